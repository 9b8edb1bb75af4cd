// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoTextLayout_p.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rpt {

namespace {

// Bounds for a box no page holds, so that a hostile template stays cheap.
constexpr int kMaxLines = 20000;
constexpr qsizetype kMaxParagraphChars = qsizetype(1) << 18;

// Each character's own advance, without shaping: enough to bound how much of
// a paragraph some lines can hold.
class Advances {
public:
    explicit Advances(const QFont &font) : m_metrics(font) {}

    double of(QChar c)
    {
        // Spaces may hang past a line's end; surrogate halves are bounded
        // by the character count instead.
        if (c.isSpace() || c.isSurrogate())
            return 0;
        const auto found = m_cache.constFind(c.unicode());
        if (found != m_cache.constEnd())
            return *found;
        const double advance = std::max(0.0, m_metrics.horizontalAdvance(c));
        m_cache.insert(c.unicode(), advance);
        return advance;
    }
    double em() const { return m_metrics.height(); }

private:
    QFontMetricsF m_metrics;
    QHash<char16_t, double> m_cache;
};

// How many characters from `from`, going by `step`, it takes for their
// advances to reach `budget` (and at least `minChars` of them to show).
qsizetype reach(QStringView text, qsizetype from, int step, double budget, qsizetype minChars, Advances &advances)
{
    double sum = 0;
    qsizetype count = 0, shown = 0;
    for (qsizetype i = from; i >= 0 && i < text.size(); i += step, ++count) {
        if (count >= kMaxParagraphChars || (sum >= budget && shown >= minChars))
            break;
        const double advance = advances.of(text[i]);
        sum += advance;
        shown += advance > 0;
    }
    return count;
}

// A cut never leaves half of a surrogate pair at either end.
QStringView whole(QStringView text)
{
    if (!text.isEmpty() && text.front().isLowSurrogate())
        text = text.mid(1);
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return text;
}

// The part of a paragraph that `lines` lines of `width` can show, with twice
// the room the characters' own advances need (shaping, kerning and
// ligatures never widen text that much). A line that does not wrap shows its
// end when aligned right and its middle when centred.
QStringView shownPart(QStringView paragraph, double width, int lines, HAlign hAlign, bool wordWrap, Advances &advances)
{
    const qsizetype minChars = 2 * qsizetype(lines) + 16;
    if (paragraph.size() <= minChars)
        return paragraph;
    const double budget = 2.0 * lines * width + 8 * advances.em();
    const qsizetype head = reach(paragraph, 0, 1, budget, minChars, advances);
    if (head >= paragraph.size())
        return paragraph;
    if (!wordWrap && hAlign == HAlign::Right) {
        const qsizetype tail = reach(paragraph, paragraph.size() - 1, -1, budget, minChars, advances);
        return whole(paragraph.last(tail));
    }
    if (!wordWrap && hAlign == HAlign::Center) {
        const qsizetype middle = paragraph.size() / 2;
        const qsizetype before = reach(paragraph, middle - 1, -1, budget / 2, minChars / 2, advances);
        const qsizetype after = reach(paragraph, middle, 1, budget / 2, minChars / 2, advances);
        return whole(paragraph.mid(middle - before, before + after));
    }
    return whole(paragraph.first(head));
}

Qt::Alignment textAlignment(HAlign hAlign)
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

bool sameFormat(const QTextCharFormat &a, const QTextCharFormat &b)
{
    return a.properties() == b.properties();
}

// A character reference's text ("amp", "#1046", "#x416"), or a null string.
QString characterReference(QStringView name)
{
    static const struct {
        const char *name;
        char16_t character;
    } kNamed[] = {{"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", 0xA0}};
    for (const auto &named : kNamed)
        if (name == QLatin1StringView(named.name))
            return QString(QChar(named.character));
    if (name.size() > 1 && name.front() == u'#') {
        bool ok = false;
        const bool hex = name.size() > 2 && (name[1] == u'x' || name[1] == u'X');
        const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF))
            return QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
    }
    return {};
}

// The value of a tag's attribute (quoted or not), or a null view.
QStringView tagAttribute(QStringView tag, QStringView name)
{
    qsizetype at = 0;
    while ((at = tag.indexOf(name, at, Qt::CaseInsensitive)) >= 0) {
        qsizetype i = at + name.size();
        const bool starts = at > 0 && tag[at - 1].isSpace();
        while (i < tag.size() && tag[i].isSpace())
            ++i;
        if (!starts || i >= tag.size() || tag[i] != u'=') {
            at += name.size();
            continue;
        }
        ++i;
        while (i < tag.size() && tag[i].isSpace())
            ++i;
        if (i < tag.size() && (tag[i] == u'"' || tag[i] == u'\'')) {
            const QChar quote = tag[i];
            const qsizetype end = tag.indexOf(quote, i + 1);
            return end < 0 ? tag.mid(i + 1) : tag.mid(i + 1, end - i - 1);
        }
        qsizetype end = i;
        while (end < tag.size() && !tag[end].isSpace())
            ++end;
        return tag.mid(i, end - i);
    }
    return {};
}

} // namespace

MarkedText markedText(QStringView html)
{
    MarkedText out;
    out.text.reserve(html.size());
    struct Open {
        QString tag;
        QTextCharFormat format; // in force inside it
    };
    QList<Open> open;
    QTextCharFormat current;
    qsizetype runStart = 0;
    const auto formatFrom = [&](const QTextCharFormat &format) {
        if (sameFormat(format, current))
            return;
        if (out.text.size() > runStart && !current.properties().isEmpty())
            out.formats.append({int(runStart), int(out.text.size() - runStart), current});
        current = format;
        runStart = out.text.size();
    };
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (c == u'&') {
            const qsizetype end = html.indexOf(u';', i + 1);
            if (end > i + 1 && end - i <= 10) {
                const QString character = characterReference(html.mid(i + 1, end - i - 1));
                if (!character.isNull()) {
                    out.text += character;
                    i = end;
                    continue;
                }
            }
            out.text += c;
            continue;
        }
        const bool closing = c == u'<' && i + 1 < html.size() && html[i + 1] == u'/';
        const qsizetype nameStart = i + (closing ? 2 : 1);
        if (c != u'<' || nameStart >= html.size() || !html[nameStart].isLetter()) {
            out.text += c;
            continue;
        }
        const qsizetype end = html.indexOf(u'>', nameStart);
        if (end < 0) {
            out.text += c;
            continue;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < end && html[nameEnd].isLetterOrNumber())
            ++nameEnd;
        const QString name = html.mid(nameStart, nameEnd - nameStart).toString().toLower();
        const QStringView attributes = html.mid(nameEnd, end - nameEnd);
        i = end;
        if (name == QLatin1String("br")) {
            out.text += u'\n';
            continue;
        }
        if (closing) {
            for (qsizetype at = open.size() - 1; at >= 0; --at)
                if (open.at(at).tag == name) {
                    open.resize(at);
                    formatFrom(open.isEmpty() ? QTextCharFormat() : open.last().format);
                    break;
                }
            continue;
        }
        QTextCharFormat format = current;
        if (name == QLatin1String("b") || name == QLatin1String("strong")) {
            format.setFontWeight(QFont::Bold);
        } else if (name == QLatin1String("i") || name == QLatin1String("em")) {
            format.setFontItalic(true);
        } else if (name == QLatin1String("u")) {
            format.setFontUnderline(true);
        } else if (name == QLatin1String("s") || name == QLatin1String("strike")) {
            format.setFontStrikeOut(true);
        } else if (name == QLatin1String("sub")) {
            format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        } else if (name == QLatin1String("sup")) {
            format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        } else if (name == QLatin1String("font")) {
            const QColor color = QColor::fromString(tagAttribute(attributes, u"color").trimmed());
            if (color.isValid())
                format.setForeground(color);
        } else {
            continue; // a tag not known: left out
        }
        if (attributes.endsWith(u'/'))
            continue; // opened and closed at once
        open.append({name, format});
        formatFrom(format);
    }
    formatFrom(QTextCharFormat());
    return out;
}

bool MemoParagraphs::next(QStringView *paragraph)
{
    if (m_done)
        return false;
    const qsizetype size = m_text.size();
    qsizetype end = m_position;
    while (end < size && m_text[end] != u'\n' && m_text[end] != u'\r')
        ++end;
    *paragraph = m_text.mid(m_position, end - m_position);
    if (end >= size) {
        m_done = true;
        return true;
    }
    qsizetype after = end + 1;
    if (m_text[end] == u'\r' && after < size && m_text[after] == u'\n')
        ++after;
    m_position = after;
    m_done = after >= size; // a final line end starts no further line
    return true;
}

QStringList memoParagraphs(const QString &text)
{
    QStringList paragraphs;
    MemoParagraphs cursor(text);
    QStringView paragraph;
    while (cursor.next(&paragraph))
        paragraphs.append(paragraph.toString());
    return paragraphs;
}

MemoTextLayout::MemoTextLayout(const QString &source, const QFont &font, QSizeF boxSize, HAlign hAlign, VAlign vAlign,
                               bool wordWrap, double bleed, bool htmlTags)
{
    MarkedText marked;
    if (htmlTags)
        marked = markedText(source);
    const QString &text = htmlTags ? marked.text : source;
    // The formats of the characters of `part` (a piece of text), from its start.
    const auto formatsOf = [&](QStringView part) {
        QList<QTextLayout::FormatRange> formats;
        const qsizetype from = part.data() - text.data(), to = from + part.size();
        for (const QTextLayout::FormatRange &range : std::as_const(marked.formats)) {
            const qsizetype start = std::max<qsizetype>(range.start, from);
            const qsizetype end = std::min<qsizetype>(range.start + range.length, to);
            if (start < end)
                formats.append({int(start - from), int(end - start), range.format});
        }
        return formats;
    };

    // Design metrics: advances do not depend on the device's hinting, so a
    // line that fits on screen fits on a 600 dpi printer as well.
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setAlignment(textAlignment(hAlign));

    const double width = std::max(0.0, boxSize.width());
    const double height = std::max(0.0, boxSize.height());
    bleed = std::max(0.0, bleed);
    Advances advances(font);
    // No line is lower than half the font's own line height.
    const double lowestLine = std::max(0.5, advances.em() / 2);
    auto linesIn = [&](double span) {
        return int(std::min(double(kMaxLines), std::ceil(std::max(0.0, span) / lowestLine) + 2));
    };

    // Lays out `part` from y on, making lines while they start above stopAt
    // and linesLeft lasts; false when part of it was left out.
    int linesLeft = kMaxLines;
    auto layOut = [&](QStringView part, double &y, double stopAt) {
        auto layout = std::make_unique<QTextLayout>(part.toString(), font);
        layout->setTextOption(option);
        if (!marked.formats.isEmpty())
            layout->setFormats(formatsOf(part));
        layout->setCacheEnabled(true);
        layout->beginLayout();
        qsizetype laidOut = 0;
        for (;;) {
            if (linesLeft <= 0 || y > stopAt)
                break;
            QTextLine line = layout->createLine();
            if (!line.isValid()) {
                laidOut = part.size();
                break;
            }
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
            --linesLeft;
            laidOut = line.textStart() + line.textLength();
        }
        layout->endLayout();
        m_paragraphs.push_back(std::move(layout));
        return laidOut >= part.size();
    };
    // Lays the paragraphs out from the top until stopAt.
    auto layOutFromTop = [&](double stopAt, int budgetLines) {
        linesLeft = budgetLines;
        double y = 0;
        MemoParagraphs paragraphs(text);
        QStringView paragraph;
        while (paragraphs.next(&paragraph)) {
            if (y > stopAt || linesLeft <= 0) {
                m_truncated = true;
                break;
            }
            const QStringView part =
                shownPart(paragraph, width, std::min(linesLeft, linesIn(stopAt - y)), hAlign, wordWrap, advances);
            m_truncated = m_truncated || part.size() < paragraph.size();
            if (!layOut(part, y, stopAt))
                m_truncated = true;
        }
        return y;
    };

    if (vAlign == VAlign::Top) {
        m_textHeight = layOutFromTop(height + bleed, kMaxLines);
        return;
    }
    // Centred or at the bottom, the whole height decides where lines go: a
    // text a few boxes tall is laid out whole.
    const int budget = std::min(kMaxLines, 4 * linesIn(height + 2 * bleed) + 16);
    double y = layOutFromTop(std::numeric_limits<double>::infinity(), budget);
    if (m_truncated && !wordWrap && !m_paragraphs.empty() && m_paragraphs.front()->lineCount() > 0) {
        // Unwrapped, every paragraph is a line of the same height: only the
        // ones the box shows are laid out, each in its place.
        const double lineHeight = std::max(lowestLine, m_paragraphs.front()->lineAt(0).height());
        m_paragraphs.clear();
        qsizetype count = 0;
        MemoParagraphs counting(text);
        QStringView paragraph;
        while (counting.next(&paragraph))
            ++count;
        y = double(count) * lineHeight;
        const double offset = vAlign == VAlign::Center ? (height - y) / 2 : height - y;
        const qsizetype first = std::max<qsizetype>(0, qsizetype(std::floor((-offset - bleed) / lineHeight)) - 1);
        const qsizetype last =
            std::min(first + kMaxLines, qsizetype(std::ceil((height + bleed - offset) / lineHeight)) + 1);
        MemoParagraphs paragraphs(text);
        linesLeft = kMaxLines;
        for (qsizetype index = 0; index <= last && paragraphs.next(&paragraph); ++index) {
            if (index < first)
                continue;
            double top = double(index) * lineHeight;
            layOut(shownPart(paragraph, width, 1, hAlign, wordWrap, advances), top,
                   std::numeric_limits<double>::infinity());
        }
    } else if (m_truncated) {
        // Wrapped text far taller than the box shows its beginning.
        m_textHeight = y;
        return;
    }
    m_textHeight = y;
    m_yOffset = vAlign == VAlign::Center ? (height - y) / 2 : height - y;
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

QRectF MemoTextLayout::inkBounds() const
{
    QRectF bounds;
    for (const auto &layout : m_paragraphs)
        for (const QGlyphRun &run : layout->glyphRuns())
            bounds |= run.boundingRect();
    return bounds.translated(0, m_yOffset);
}

void MemoTextLayout::draw(QPainter &painter, QPointF topLeft) const
{
    const QPointF position = topLeft + QPointF(0, m_yOffset);
    for (const auto &layout : m_paragraphs)
        layout->draw(&painter, position);
}

} // namespace rpt
