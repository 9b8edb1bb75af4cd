#include "MemoTextLayout_p.h"

#include <QTextOption>

#include <algorithm>

namespace rpt {

QStringList memoParagraphs(const QString &text)
{
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList paragraphs = normalised.split(QLatin1Char('\n'));
    if (paragraphs.size() > 1 && paragraphs.constLast().isEmpty())
        paragraphs.removeLast();
    return paragraphs;
}

static Qt::Alignment textAlignment(HAlign hAlign)
{
    switch (hAlign) {
    case HAlign::Center:
        return Qt::AlignHCenter;
    case HAlign::Right:
        return Qt::AlignRight;
    case HAlign::Block:
        return Qt::AlignJustify;
    case HAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

MemoTextLayout::MemoTextLayout(const QString &text, const QFont &font, QSizeF boxSize, HAlign hAlign, VAlign vAlign,
                               bool wordWrap)
{
    // Design metrics: advances do not depend on the device's hinting, so a
    // line that fits on screen fits on a 600 dpi printer as well.
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setAlignment(textAlignment(hAlign));

    const double width = std::max(0.0, boxSize.width());
    double y = 0;
    const QStringList paragraphs = memoParagraphs(text);
    m_paragraphs.reserve(size_t(paragraphs.size()));
    for (const QString &paragraph : paragraphs) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (;;) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();
        m_paragraphs.push_back(std::move(layout));
    }
    m_textHeight = y;
    switch (vAlign) {
    case VAlign::Top:
        m_yOffset = 0;
        break;
    case VAlign::Center:
        m_yOffset = (boxSize.height() - y) / 2;
        break;
    case VAlign::Bottom:
        m_yOffset = boxSize.height() - y;
        break;
    }
}

int MemoTextLayout::lineCount() const
{
    int count = 0;
    for (const auto &layout : m_paragraphs)
        count += layout->lineCount();
    return count;
}

QList<QRectF> MemoTextLayout::lineRects() const
{
    QList<QRectF> rects;
    for (const auto &layout : m_paragraphs)
        for (int i = 0; i < layout->lineCount(); ++i)
            rects.append(layout->lineAt(i).naturalTextRect().translated(0, m_yOffset));
    return rects;
}

void MemoTextLayout::draw(QPainter &painter, QPointF topLeft) const
{
    const QPointF position = topLeft + QPointF(0, m_yOffset);
    for (const auto &layout : m_paragraphs)
        layout->draw(&painter, position);
}

} // namespace rpt
