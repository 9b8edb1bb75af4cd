// SPDX-License-Identifier: GPL-3.0-or-later
// What the painter leaves out of an object, said before it is drawn: the
// same layout that draws the text judges what of it shows.
#include "PagePainter.h"

#include "BlankForm.h"
#include "PictureCache_p.h"
#include "RichTextLayout_p.h"
#include "TextLayoutCache_p.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <optional>

namespace rpt {

namespace {

constexpr qsizetype kShownTextLength = 40;

// The beginning of a text as a notice names it: its first line, cut short.
QString textStart(const QString &text)
{
    QString line = text.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    if (line.size() > kShownTextLength)
        line = line.first(kShownTextLength) + QChar(0x2026);
    return line;
}

// Whether some line shows less than half of itself in the object, or runs
// past its sides: `area` is the object's box around the text box's corner.
bool linesCut(const MemoTextLayout &layout, const QRectF &area, bool stretches)
{
    if (layout.truncated() && !stretches)
        return true;
    constexpr double kSlack = 1.0;
    for (const QRectF &line : layout.lineRects()) {
        if (line.isEmpty())
            continue;
        if (line.left() < area.left() - kSlack || line.right() > area.right() + kSlack)
            return true;
        if (!stretches && (line.center().y() > area.bottom() || line.center().y() < area.top()))
            return true;
    }
    return false;
}

// The characters a font draws (with the fallbacks the text layout takes):
// a glyph other than the empty box. Kept per font, as forms use few.
class DrawnCharacters {
public:
    explicit DrawnCharacters(const QFont &font) : m_font(font), m_metrics(font)
    {
        static QMutex mutex;
        static QHash<QString, std::shared_ptr<Known>> fonts;
        QMutexLocker lock(&mutex);
        std::shared_ptr<Known> &known = fonts[font.key()];
        if (!known)
            known = std::make_shared<Known>();
        m_known = known;
    }

    bool drawn(char32_t character)
    {
        if (m_metrics.inFontUcs4(character))
            return true;
        {
            QMutexLocker lock(&m_known->mutex);
            const auto found = m_known->drawn.constFind(character);
            if (found != m_known->drawn.constEnd())
                return *found;
        }
        QTextLayout layout(QString::fromUcs4(&character, 1), m_font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        bool result = true;
        for (const QGlyphRun &run : layout.glyphRuns())
            for (quint32 glyph : run.glyphIndexes())
                result = result && glyph != 0;
        QMutexLocker lock(&m_known->mutex);
        m_known->drawn.insert(character, result);
        return result;
    }

private:
    struct Known {
        QMutex mutex;
        QHash<char32_t, bool> drawn; // of the characters not in the font itself
    };
    QFont m_font;
    QFontMetricsF m_metrics;
    std::shared_ptr<Known> m_known;
};

// The characters of the text no font draws, each once, with their code
// (most such characters show as nothing in a message either).
QString missingCharacters(const QString &text, const QFont &font)
{
    QStringList missing;
    std::optional<DrawnCharacters> drawn;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t character = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (character < 0x80 && character >= 0x20) // every font here has ASCII
            continue;
        const QChar::Category category = QChar::category(character);
        if (QChar::isSpace(character) || category == QChar::Other_Control || category == QChar::Other_Format ||
            category == QChar::Mark_NonSpacing)
            continue;
        if (!drawn)
            drawn.emplace(font);
        if (drawn->drawn(character))
            continue;
        const QString code = QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
        if (!missing.contains(code))
            missing.append(code);
    }
    return missing.join(QLatin1Char(' '));
}

void note(Notices &notices, NoticeKind kind, QStringList args, const QString &name)
{
    Notice notice;
    notice.kind = kind;
    notice.args = std::move(args);
    notice.objectName = name;
    notices.append(std::move(notice));
}

double sized(double value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0e6) : 0;
}

} // namespace

Notices drawingLosses(const View &view)
{
    Notices notices;
    if (!view.visible || view.dotMatrix)
        return notices;
    const bool stretches = view.stretchMode != StretchMode::DontStretch;
    QSizeF box(sized(std::abs(view.width)), sized(std::abs(view.height)));
    const double gapX = std::isfinite(view.gapX) ? view.gapX : 0, gapY = std::isfinite(view.gapY) ? view.gapY : 0;
    if (view.kind == ViewKind::Memo) {
        // A text of built-ins alone is judged as the first page shows it
        // ("Page 1 of 1"); one with data in it changes from copy to copy.
        const bool expands = view.allowExpressions && view.text.contains(QLatin1Char('['));
        if (view.text.trimmed().isEmpty() || (expands && !blankExpressionSpans(view.text).isEmpty()))
            return notices;
        ExpressionContext firstPage;
        firstPage.line = 1;
        firstPage.now = QDateTime::currentDateTime();
        const QString text = expands ? expandText(view, firstPage) : view.text;
        if (autoWidth(view))
            box.setWidth(sized(autoWidthView(view, firstPage).width));
        const int rotation = ((int(std::lround(view.rotation / 90.0)) % 4) + 4) % 4;
        if (rotation % 2 == 1)
            box.transpose();
        const QFont font = memoFont(view);
        const std::shared_ptr<const LaidOutText> laidOut =
            laidOutText(text, font, QSizeF(box.width() - 2 * gapX, box.height() - 2 * gapY), view.hAlign, view.vAlign,
                        view.wordWrap, gapY, !expands, view.allowHtmlTags);
        if (linesCut(laidOut->layout, QRectF(-gapX, -gapY, box.width(), box.height()), stretches))
            note(notices, NoticeKind::TextClipped, {textStart(view.text)}, view.name);
        if (const QString missing = missingCharacters(text, font); !missing.isEmpty())
            note(notices, NoticeKind::GlyphsMissing, {missing}, view.name);
    } else if (view.kind == ViewKind::Picture) {
        if (!view.picture.isEmpty() && decodedPicture(view.picture).isNull())
            note(notices, NoticeKind::PictureNotDecoded, {}, view.name);
    } else if (view.kind == ViewKind::RichText) {
        // Judged as the first page shows it (a page number is a digit or two).
        const RichTextDocument document = expandedRichText(richTextOf(view), ExpressionContext{});
        if (document.picturesLeftOut)
            note(notices, NoticeKind::RichTextPicturesLeftOut, {}, view.name);
        if (document.layoutLeftOut)
            note(notices, NoticeKind::RichTextLayoutLeftOut, {}, view.name);
        if (document.text.trimmed().isEmpty())
            return notices;
        const QFont font = memoFont(view);
        const MemoTextLayout layout(richMarkedText(document, drawnFamilies), font,
                                    QSizeF(box.width() - 2 * gapX, box.height() - 2 * gapY), view.hAlign, VAlign::Top,
                                    true, gapY);
        if (linesCut(layout, QRectF(-gapX, -gapY, box.width(), box.height()), stretches))
            note(notices, NoticeKind::TextClipped, {textStart(document.text)}, view.name);
        if (const QString missing = missingCharacters(document.text, font); !missing.isEmpty())
            note(notices, NoticeKind::GlyphsMissing, {missing}, view.name);
    }
    return notices;
}

} // namespace rpt
