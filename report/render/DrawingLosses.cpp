// SPDX-License-Identifier: GPL-3.0-or-later
// What the painter leaves out of an object, said before it is drawn: the
// same layout that draws the text judges what of it shows.
#include "PagePainter.h"

#include "RichTextLayout_p.h"
#include "TextLayoutCache_p.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTextLayout>

#include <cmath>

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

// Whether the font (with the fallbacks the text layout takes) draws the
// character: a glyph other than the empty box.
bool drawable(const QFont &font, char32_t character)
{
    static QMutex mutex;
    static QHash<QString, bool> known;
    const QString key = font.key() + QChar(0) + QString::number(uint(character));
    {
        QMutexLocker lock(&mutex);
        const auto found = known.constFind(key);
        if (found != known.constEnd())
            return *found;
    }
    bool result = QFontMetricsF(font).inFontUcs4(character);
    if (!result) {
        QTextLayout layout(QString::fromUcs4(&character, 1), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        result = true;
        for (const QGlyphRun &run : layout.glyphRuns())
            for (quint32 glyph : run.glyphIndexes())
                result = result && glyph != 0;
    }
    QMutexLocker lock(&mutex);
    known.insert(key, result);
    return result;
}

// The characters of the text no font draws, each once, with their code
// (most such characters show as nothing in a message either).
QString missingCharacters(const QString &text, const QFont &font)
{
    QStringList missing;
    const QList<uint> characters = text.toUcs4();
    for (uint character : characters) {
        const QChar::Category category = QChar::category(character);
        if (QChar::isSpace(character) || category == QChar::Other_Control || category == QChar::Other_Format ||
            category == QChar::Mark_NonSpacing)
            continue;
        const QString code = QStringLiteral("U+%1").arg(character, 4, 16, QLatin1Char('0')).toUpper();
        if (!missing.contains(code) && !drawable(font, character))
            missing.append(code);
    }
    return missing.join(QLatin1Char(' '));
}

void note(Notices &notices, NoticeKind kind, const QString &arg, const QString &name)
{
    Notice notice;
    notice.kind = kind;
    notice.args = {arg};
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
        if (view.text.trimmed().isEmpty() || (view.allowExpressions && view.text.contains(QLatin1Char('['))))
            return notices;
        const int rotation = ((int(std::lround(view.rotation / 90.0)) % 4) + 4) % 4;
        if (rotation % 2 == 1)
            box.transpose();
        const QFont font = memoFont(view);
        const std::shared_ptr<const LaidOutText> laidOut =
            laidOutText(view.text, font, QSizeF(box.width() - 2 * gapX, box.height() - 2 * gapY), view.hAlign,
                        view.vAlign, view.wordWrap, gapY, true, view.allowHtmlTags);
        if (linesCut(laidOut->layout, QRectF(-gapX, -gapY, box.width(), box.height()), stretches))
            note(notices, NoticeKind::TextClipped, textStart(view.text), view.name);
        if (const QString missing = missingCharacters(view.text, font); !missing.isEmpty())
            note(notices, NoticeKind::GlyphsMissing, missing, view.name);
    } else if (view.kind == ViewKind::RichText) {
        // Judged as the first page shows it (a page number is a digit or two).
        const RichTextDocument document = expandedRichText(richTextOf(view), ExpressionContext{});
        if (document.text.trimmed().isEmpty())
            return notices;
        const QFont font = memoFont(view);
        const MemoTextLayout layout(richMarkedText(document, drawnFamily), font,
                                    QSizeF(box.width() - 2 * gapX, box.height() - 2 * gapY), view.hAlign, VAlign::Top,
                                    true, gapY);
        if (linesCut(layout, QRectF(-gapX, -gapY, box.width(), box.height()), stretches))
            note(notices, NoticeKind::TextClipped, textStart(document.text), view.name);
        if (const QString missing = missingCharacters(document.text, font); !missing.isEmpty())
            note(notices, NoticeKind::GlyphsMissing, missing, view.name);
    }
    return notices;
}

} // namespace rpt
