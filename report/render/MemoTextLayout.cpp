// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoTextLayout_p.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QTextBoundaryFinder>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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

// Lays `count` characters (from the line's start) out as one line of
// `width`; returns how much the line is narrowed to fit when its exact
// advances are wider than the whole-pixel ones it was broken by (1 if not).
double placeLine(QTextLine &line, int count, double width)
{
    constexpr double kUnbounded = 1.0e6;
    line.setNumColumns(count, kUnbounded);
    const int length = line.textLength();
    if (length <= 0) {
        line.setLineWidth(width);
        return 1;
    }
    const double natural = line.naturalTextWidth();
    if (natural <= width) {
        line.setNumColumns(count, width);
        if (line.textLength() == length)
            return 1;
    }
    // Aligned in its own width, then narrowed into the box's.
    line.setNumColumns(count, natural + 0.05);
    if (line.textLength() != length)
        line.setNumColumns(count, kUnbounded);
    // Narrowed by what whole pixels round away; a word far wider than its
    // box keeps its shape and shows what the box holds of it.
    constexpr double kMostNarrowed = 0.85;
    const double scale = natural > width && natural > 0 ? std::max(0.0, width) / natural : 1;
    return scale >= kMostNarrowed ? scale : 1;
}

// Words measured as the designers the templates come from measured them:
// each character as wide as its advance at the font's pixel size, cut to
// whole pixels, with no kerning. Of the rules tried on templates from many
// authors, this one fits their words where they drew them; the text is then
// drawn with the font's own exact advances, narrowed into the box if need be.
class WholePixelBreaks {
public:
    WholePixelBreaks(QStringView text, const QFont &font, const QList<QTextLayout::FormatRange> &formats) : m_text(text)
    {
        m_advances.resize(text.size() + 1);
        QFontMetricsF base(font);
        QHash<char32_t, double> baseCache;
        qsizetype range = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            while (range < formats.size() && formats.at(range).start + formats.at(range).length <= i)
                ++range;
            const bool formatted = range < formats.size() && formats.at(range).start <= i;
            double advance = 0;
            const QChar c = text[i];
            if (c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()) {
                advance = 0; // counted with its high half
            } else {
                const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
                const QString character = text.mid(i, pair ? 2 : 1).toString();
                if (formatted) {
                    QFont own = formats.at(range).format.font().resolve(font);
                    advance = QFontMetricsF(own).horizontalAdvance(character);
                } else {
                    const char32_t code = pair ? QChar::surrogateToUcs4(c, text[i + 1]) : c.unicode();
                    auto found = baseCache.constFind(code);
                    if (found == baseCache.constEnd())
                        found = baseCache.insert(code, base.horizontalAdvance(character));
                    advance = *found;
                }
                advance = std::floor(std::max(0.0, advance) + 1e-3);
            }
            m_advances[i + 1] = m_advances[i] + advance;
        }
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text.data(), int(text.size()));
        for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
            m_breaks.append(at);
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.data(), int(text.size()));
        for (qsizetype at = clusters.toNextBoundary(); at > 0; at = clusters.toNextBoundary())
            m_clusters.append(at);
    }

    // How many characters from `from` the next line of `width` takes: up to
    // the last break where the text (its trailing spaces aside) fits. A word
    // longer than the line is cut where it no longer fits, unless
    // keepWordWhole: then it stays whole on the line (which shows what it can)
    // rather than carry a part of itself onto a line the box cannot show.
    qsizetype lineLength(qsizetype from, double width, bool keepWordWhole) const
    {
        qsizetype fits = -1, firstBreak = -1;
        for (qsizetype at : m_breaks) {
            if (at <= from)
                continue;
            if (firstBreak < 0)
                firstBreak = at;
            qsizetype end = at;
            while (end > from && m_text[end - 1].isSpace())
                --end;
            if (m_advances[end] - m_advances[from] > width + 1e-6)
                break;
            fits = at;
        }
        if (fits > from)
            return fits - from;
        if (firstBreak < 0)
            return m_text.size() - from;
        if (keepWordWhole)
            return firstBreak - from;
        return clusterCut(from, width, firstBreak);
    }

    // How many characters from `from`, in whole clusters and at least one,
    // fit in `width`, going no further than `limit`.
    qsizetype clusterCut(qsizetype from, double width, qsizetype limit) const
    {
        qsizetype cut = -1;
        for (qsizetype at : m_clusters) {
            if (at <= from)
                continue;
            if (cut > from && m_advances[at] - m_advances[from] > width + 1e-6)
                break;
            cut = at;
            if (at >= limit)
                break;
        }
        return std::max<qsizetype>(1, cut - from);
    }

    // Whether a line may end at `at`.
    bool isBreak(qsizetype at) const { return std::binary_search(m_breaks.cbegin(), m_breaks.cend(), at); }

    // How many characters from `from` the word there takes on a line of
    // `width` that it is too long for by its exact advances: all of it while
    // it fits by whole pixels, else up to where it no longer fits, unless
    // keepWordWhole: then it stays whole on the line (which shows what it
    // can) rather than carry a part of itself onto a line the box cannot show.
    qsizetype wordLength(qsizetype from, double width, bool keepWordWhole) const
    {
        const auto next = std::upper_bound(m_breaks.cbegin(), m_breaks.cend(), from);
        const qsizetype wordEnd = next == m_breaks.cend() ? m_text.size() : *next;
        qsizetype end = wordEnd;
        while (end > from && m_text[end - 1].isSpace())
            --end;
        if (keepWordWhole || m_advances[end] - m_advances[from] <= width + 1e-6)
            return wordEnd - from;
        return clusterCut(from, width, wordEnd);
    }

private:
    QStringView m_text;
    QList<double> m_advances; // sums from the start, per character
    QList<qsizetype> m_breaks, m_clusters;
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
    : MemoTextLayout(htmlTags ? markedText(source) : MarkedText{source, {}, {}}, font, boxSize, hAlign, vAlign,
                     wordWrap, bleed)
{
}

MemoTextLayout::MemoTextLayout(const MarkedText &marked, const QFont &font, QSizeF boxSize, HAlign hAlign,
                               VAlign vAlign, bool wordWrap, double bleed)
{
    const QString &text = marked.text;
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
    // line that fits on screen fits on a 600 dpi printer as well. Where they
    // would cut a word, WholePixelBreaks decides (a fixed pitch asked for, as
    // on a character grid, keeps its exact advances).
    QTextOption option;
    option.setUseDesignMetrics(true);
    const bool wholePixels = wordWrap && !font.fixedPitch();
    option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // A paragraph may have an alignment of its own.
    const auto optionFor = [&](qsizetype paragraph) {
        QTextOption own = option;
        const std::optional<HAlign> align =
            paragraph < marked.alignments.size() ? marked.alignments.at(paragraph) : std::nullopt;
        own.setAlignment(textAlignment(align.value_or(hAlign)));
        return own;
    };

    const double width = std::max(0.0, boxSize.width());
    const double height = std::max(0.0, boxSize.height());
    bleed = std::max(0.0, bleed);
    Advances advances(font);
    // No line is lower than half the font's own line height.
    const double lowestLine = std::max(0.5, advances.em() / 2);
    // Lines the box shows whole: the last of them keeps a long word whole.
    const int shownLines = std::max(1, int(std::floor((height + bleed + 0.5) / std::max(lowestLine, advances.em()))));
    int linesMade = 0;
    // Whether every line breaks by whole pixels: when the exact advances
    // leave text out of the box, the text is laid out as it was designed.
    bool wholeLines = false;
    auto linesIn = [&](double span) {
        return int(std::min(double(kMaxLines), std::ceil(std::max(0.0, span) / lowestLine) + 2));
    };

    // Lays out `part` from y on, making lines while they start above stopAt
    // and linesLeft lasts; false when part of it was left out.
    int linesLeft = kMaxLines;
    auto layOut = [&](QStringView part, qsizetype paragraph, double &y, double stopAt) {
        auto layout = std::make_unique<QTextLayout>(part.toString(), font);
        layout->setTextOption(optionFor(paragraph));
        if (!marked.formats.isEmpty())
            layout->setFormats(formatsOf(part));
        layout->setCacheEnabled(true);
        layout->beginLayout();
        std::optional<WholePixelBreaks> breaks;
        QList<double> scales; // of the lines narrowed, and those before them
        if (wholePixels)
            breaks.emplace(part, font, marked.formats.isEmpty() ? QList<QTextLayout::FormatRange>() : formatsOf(part));
        qsizetype laidOut = 0;
        for (;;) {
            if (linesLeft <= 0 || y > stopAt)
                break;
            QTextLine line = layout->createLine();
            if (!line.isValid()) {
                laidOut = part.size();
                break;
            }
            const bool lastShown = linesMade + 1 >= shownLines;
            qsizetype count = -1;
            if (breaks && wholeLines) {
                count = breaks->lineLength(line.textStart(), width, lastShown);
            } else {
                line.setLineWidth(width);
                const qsizetype from = line.textStart(), end = from + line.textLength();
                // The exact advances cut a word: it is measured as designed.
                if (breaks && end < part.size() && !breaks->isBreak(end))
                    count = breaks->wordLength(from, width, lastShown);
            }
            if (count >= 0) {
                const double scale = placeLine(line, int(count), width);
                if (scale != 1) {
                    scales.resize(line.lineNumber(), 1.0);
                    scales.append(scale);
                }
            }
            ++linesMade;
            line.setPosition(QPointF(0, y));
            y += line.height();
            --linesLeft;
            laidOut = line.textStart() + line.textLength();
        }
        layout->endLayout();
        m_paragraphs.push_back(std::move(layout));
        m_lineScales.push_back(std::move(scales));
        return laidOut >= part.size();
    };
    // Lays the paragraphs out from the top until stopAt.
    auto layOutFromTop = [&](double stopAt, int budgetLines) {
        linesLeft = budgetLines;
        double y = 0;
        MemoParagraphs paragraphs(text);
        QStringView paragraph;
        for (qsizetype index = 0; paragraphs.next(&paragraph); ++index) {
            if (y > stopAt || linesLeft <= 0) {
                m_truncated = true;
                break;
            }
            const QStringView part =
                shownPart(paragraph, width, std::min(linesLeft, linesIn(stopAt - y)), hAlign, wordWrap, advances);
            m_truncated = m_truncated || part.size() < paragraph.size();
            if (!layOut(part, index, y, stopAt))
                m_truncated = true;
        }
        return y;
    };

    const auto place = [&] {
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
            m_lineScales.clear();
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
                layOut(shownPart(paragraph, width, 1, hAlign, wordWrap, advances), index, top,
                       std::numeric_limits<double>::infinity());
            }
        } else if (m_truncated) {
            // Wrapped text far taller than the box shows its beginning.
            m_textHeight = y;
            return;
        }
        m_textHeight = y;
        m_yOffset = vAlign == VAlign::Center ? (height - y) / 2 : height - y;
    };
    place();
    if (wholePixels && (m_truncated || m_textHeight > height + 2 * bleed + 0.5)) {
        wholeLines = true;
        m_paragraphs.clear();
        m_lineScales.clear();
        m_truncated = false;
        m_textHeight = m_yOffset = 0;
        linesMade = 0;
        place();
    }
}

int MemoTextLayout::lineCount() const
{
    int count = 0;
    for (const auto &layout : m_paragraphs)
        count += layout->lineCount();
    return count;
}

QStringList MemoTextLayout::lineTexts() const
{
    QStringList texts;
    for (const auto &layout : m_paragraphs)
        for (int i = 0; i < layout->lineCount(); ++i)
            texts.append(layout->text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength()));
    return texts;
}

double MemoTextLayout::lineScale(size_t paragraph, int line) const
{
    const QList<double> &scales = m_lineScales.at(paragraph);
    return line < scales.size() ? scales.at(line) : 1.0;
}

bool MemoTextLayout::narrowed() const
{
    return std::any_of(m_lineScales.cbegin(), m_lineScales.cend(),
                       [](const QList<double> &scales) { return !scales.isEmpty(); });
}

QList<QRectF> MemoTextLayout::lineRects() const
{
    QList<QRectF> rects;
    for (size_t p = 0; p < m_paragraphs.size(); ++p)
        for (int i = 0; i < m_paragraphs[p]->lineCount(); ++i) {
            const QRectF rect = m_paragraphs[p]->lineAt(i).naturalTextRect().translated(0, m_yOffset);
            const double scale = lineScale(p, i);
            rects.append(QRectF(rect.left() * scale, rect.top(), rect.width() * scale, rect.height()));
        }
    return rects;
}

QRectF MemoTextLayout::inkBounds() const
{
    QRectF bounds;
    for (size_t p = 0; p < m_paragraphs.size(); ++p) {
        if (m_lineScales[p].isEmpty()) {
            for (const QGlyphRun &run : m_paragraphs[p]->glyphRuns())
                bounds |= run.boundingRect();
            continue;
        }
        for (int i = 0; i < m_paragraphs[p]->lineCount(); ++i) {
            const double scale = lineScale(p, i);
            for (const QGlyphRun &run : m_paragraphs[p]->lineAt(i).glyphRuns()) {
                const QRectF rect = run.boundingRect();
                bounds |= QRectF(rect.left() * scale, rect.top(), rect.width() * scale, rect.height());
            }
        }
    }
    return bounds.translated(0, m_yOffset);
}

void MemoTextLayout::draw(QPainter &painter, QPointF topLeft) const
{
    const QPointF position = topLeft + QPointF(0, m_yOffset);
    for (size_t p = 0; p < m_paragraphs.size(); ++p) {
        const QTextLayout &layout = *m_paragraphs[p];
        if (m_lineScales[p].isEmpty()) {
            layout.draw(&painter, position);
            continue;
        }
        for (int i = 0; i < layout.lineCount(); ++i) {
            const double scale = lineScale(p, i);
            if (scale == 1) {
                layout.lineAt(i).draw(&painter, position);
                continue;
            }
            painter.save();
            painter.translate(position);
            painter.scale(scale, 1);
            layout.lineAt(i).draw(&painter, QPointF(0, 0));
            painter.restore();
        }
    }
}

} // namespace rpt
