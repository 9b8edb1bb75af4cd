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
#include <utility>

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
            // On the box's last line only spaces end the line: a break inside
            // a word ("E-|mail") would carry its tail onto a line not shown.
            if (keepWordWhole && inWord(at))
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

    // Whether the text from `from` holds only spaces up to its first break,
    // and that break comes before `end`.
    bool startsWithSpaces(qsizetype from, qsizetype end) const
    {
        const auto next = std::upper_bound(m_breaks.cbegin(), m_breaks.cend(), from);
        if (next == m_breaks.cend() || *next >= end)
            return false;
        for (qsizetype i = from; i < *next; ++i)
            if (!m_text[i].isSpace())
                return false;
        return true;
    }

    // Whether a break at `at` lies inside a word (after a hyphen, between
    // ideographs) rather than after a space or at the text's end.
    bool inWord(qsizetype at) const { return at > 0 && at < m_text.size() && !m_text[at - 1].isSpace(); }

    // How many characters from `from` the word there takes on a line of
    // `width` that it is too long for by its exact advances: all of it while
    // it fits by whole pixels, else up to where it no longer fits, unless
    // keepWordWhole: then it stays whole on the line (which shows what it
    // can) rather than carry a part of itself onto a line the box cannot show.
    qsizetype wordLength(qsizetype from, double width, bool keepWordWhole) const
    {
        auto next = std::upper_bound(m_breaks.cbegin(), m_breaks.cend(), from);
        while (keepWordWhole && next != m_breaks.cend() && inWord(*next))
            ++next;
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

} // namespace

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

// One laying out of a memo's text in its box: the constructor's steps and
// what they share.
class MemoTextLayout::Placement {
public:
    Placement(MemoTextLayout &out, const MarkedText &marked, const QFont &font, QSizeF boxSize, HAlign hAlign,
              VAlign vAlign, bool wordWrap, double bleed)
        : m_out(out), m_text(marked.text), m_formats(marked.formats), m_alignments(marked.alignments), m_font(font),
          m_hAlign(hAlign), m_vAlign(vAlign), m_wordWrap(wordWrap), m_wholePixels(wordWrap && !font.fixedPitch()),
          m_width(std::max(0.0, boxSize.width())), m_height(std::max(0.0, boxSize.height())),
          m_bleed(std::max(0.0, bleed)), m_advances(font),
          // No line is lower than half the font's own line height.
          m_lowestLine(std::max(0.5, m_advances.em() / 2)),
          // Lines the box shows whole: the last of them keeps a long word whole.
          m_shownLines(
              std::max(1, int(std::floor((m_height + m_bleed + 0.5) / std::max(m_lowestLine, m_advances.em())))))
    {
        // Design metrics: advances do not depend on the device's hinting, so a
        // line that fits on screen fits on a 600 dpi printer as well. Where they
        // would cut a word, WholePixelBreaks decides (a fixed pitch asked for, as
        // on a character grid, keeps its exact advances).
        m_option.setUseDesignMetrics(true);
        m_option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    }

    // Lays the text out; when the exact advances leave text out of the box,
    // again with every line broken by whole pixels, as it was designed.
    void run()
    {
        place();
        if (m_wholePixels && (m_out.m_truncated || m_out.m_textHeight > m_height + 2 * m_bleed + 0.5)) {
            m_wholeLines = true;
            m_out.m_paragraphs.clear();
            m_out.m_lineScales.clear();
            m_out.m_truncated = false;
            m_out.m_textHeight = m_out.m_yOffset = 0;
            m_linesMade = 0;
            place();
        }
    }

private:
    void place()
    {
        if (m_vAlign == VAlign::Top) {
            m_out.m_textHeight = layOutFromTop(m_height + m_bleed, kMaxLines);
            return;
        }
        // Centred or at the bottom, the whole height decides where lines go: a
        // text a few boxes tall is laid out whole.
        const int budget = std::min(kMaxLines, 4 * linesIn(m_height + 2 * m_bleed) + 16);
        double y = layOutFromTop(std::numeric_limits<double>::infinity(), budget);
        if (m_out.m_truncated && !m_wordWrap && !m_out.m_paragraphs.empty() &&
            m_out.m_paragraphs.front()->lineCount() > 0) {
            y = layOutShownLines();
        } else if (m_out.m_truncated) {
            // Wrapped text far taller than the box shows its beginning.
            m_out.m_textHeight = y;
            return;
        }
        m_out.m_textHeight = y;
        m_out.m_yOffset = offsetOf(y);
    }

    // Where text of `height`, centred or at the bottom, starts.
    double offsetOf(double height) const
    {
        return m_vAlign == VAlign::Center ? (m_height - height) / 2 : m_height - height;
    }

    // How many lines a span can hold, a line above and below it included.
    int linesIn(double span) const
    {
        return int(std::min(double(kMaxLines), std::ceil(std::max(0.0, span) / m_lowestLine) + 2));
    }

    // Lays the paragraphs out from the top until stopAt, making at most
    // budgetLines lines; returns the height they take.
    double layOutFromTop(double stopAt, int budgetLines)
    {
        m_linesLeft = budgetLines;
        double y = 0;
        MemoParagraphs paragraphs(m_text);
        QStringView paragraph;
        for (qsizetype index = 0; paragraphs.next(&paragraph); ++index) {
            if (y > stopAt || m_linesLeft <= 0) {
                m_out.m_truncated = true;
                break;
            }
            const QStringView part = shownPart(paragraph, m_width, std::min(m_linesLeft, linesIn(stopAt - y)), m_hAlign,
                                               m_wordWrap, m_advances);
            m_out.m_truncated = m_out.m_truncated || part.size() < paragraph.size();
            if (!layOut(part, index, y, stopAt))
                m_out.m_truncated = true;
        }
        return y;
    }

    // Unwrapped, every paragraph is a line of the same height: only the ones
    // the box shows are laid out, each in its place. Returns the height of
    // all of them.
    double layOutShownLines()
    {
        const double lineHeight = std::max(m_lowestLine, m_out.m_paragraphs.front()->lineAt(0).height());
        m_out.m_paragraphs.clear();
        m_out.m_lineScales.clear();
        qsizetype count = 0;
        MemoParagraphs counting(m_text);
        QStringView paragraph;
        while (counting.next(&paragraph))
            ++count;
        const double height = double(count) * lineHeight;
        const double offset = offsetOf(height);
        const qsizetype first = std::max<qsizetype>(0, qsizetype(std::floor((-offset - m_bleed) / lineHeight)) - 1);
        const qsizetype last =
            std::min(first + kMaxLines, qsizetype(std::ceil((m_height + m_bleed - offset) / lineHeight)) + 1);
        MemoParagraphs paragraphs(m_text);
        m_linesLeft = kMaxLines;
        for (qsizetype index = 0; index <= last && paragraphs.next(&paragraph); ++index) {
            if (index < first)
                continue;
            double top = double(index) * lineHeight;
            layOut(shownPart(paragraph, m_width, 1, m_hAlign, m_wordWrap, m_advances), index, top,
                   std::numeric_limits<double>::infinity());
        }
        return height;
    }

    // Lays `part` (of paragraph number `paragraph`) out from y on, making
    // lines while they start above stopAt and m_linesLeft lasts; false when
    // part of it was left out.
    bool layOut(QStringView part, qsizetype paragraph, double &y, double stopAt)
    {
        std::unique_ptr<QTextLayout> layout = newLayout(part, paragraph);
        layout->beginLayout();
        std::optional<WholePixelBreaks> breaks;
        QList<double> scales; // of the lines narrowed, and those before them
        if (m_wholePixels)
            breaks.emplace(part, m_font, m_formats.isEmpty() ? QList<QTextLayout::FormatRange>() : formatsOf(part));
        qsizetype laidOut = 0;
        while (m_linesLeft > 0 && !(y > stopAt)) {
            QTextLine line = layout->createLine();
            if (!line.isValid()) {
                laidOut = part.size();
                break;
            }
            const qsizetype count = wholePixelLength(line, part.size(), breaks);
            if (count >= 0)
                keepScale(scales, line, placeLine(line, int(count), m_width));
            ++m_linesMade;
            line.setPosition(QPointF(0, y));
            y += line.height();
            --m_linesLeft;
            laidOut = line.textStart() + line.textLength();
        }
        layout->endLayout();
        m_out.m_paragraphs.push_back(std::move(layout));
        m_out.m_lineScales.push_back(std::move(scales));
        return laidOut >= part.size();
    }

    std::unique_ptr<QTextLayout> newLayout(QStringView part, qsizetype paragraph) const
    {
        auto layout = std::make_unique<QTextLayout>(part.toString(), m_font);
        // A paragraph may have an alignment of its own.
        QTextOption option = m_option;
        const std::optional<HAlign> align = paragraph < m_alignments.size() ? m_alignments.at(paragraph) : std::nullopt;
        option.setAlignment(textAlignment(align.value_or(m_hAlign)));
        layout->setTextOption(option);
        if (!m_formats.isEmpty())
            layout->setFormats(formatsOf(part));
        layout->setCacheEnabled(true);
        return layout;
    }

    // How many characters the line takes by whole pixels, or -1 where the
    // line's own breaking by its exact advances (done here) stands.
    qsizetype wholePixelLength(QTextLine &line, qsizetype partSize, const std::optional<WholePixelBreaks> &breaks) const
    {
        const bool lastShown = m_linesMade + 1 >= m_shownLines;
        if (breaks && m_wholeLines)
            return breaks->lineLength(line.textStart(), m_width, lastShown);
        line.setLineWidth(m_width);
        const qsizetype from = line.textStart(), end = from + line.textLength();
        // The exact advances cut a word: it is measured as designed. A line
        // that starts with an indent of spaces is broken as designed whole:
        // the spaces alone are no word to keep (the line would end at them).
        if (breaks && end < partSize && (!breaks->isBreak(end) || (lastShown && breaks->inWord(end))))
            return breaks->startsWithSpaces(from, end) ? breaks->lineLength(from, m_width, lastShown)
                                                       : breaks->wordLength(from, m_width, lastShown);
        return -1;
    }

    static void keepScale(QList<double> &scales, const QTextLine &line, double scale)
    {
        if (scale == 1)
            return;
        scales.resize(line.lineNumber(), 1.0);
        scales.append(scale);
    }

    // The formats of the characters of `part` (a piece of the text), from its start.
    QList<QTextLayout::FormatRange> formatsOf(QStringView part) const
    {
        QList<QTextLayout::FormatRange> formats;
        const qsizetype from = part.data() - m_text.data(), to = from + part.size();
        for (const QTextLayout::FormatRange &range : m_formats) {
            const qsizetype start = std::max<qsizetype>(range.start, from);
            const qsizetype end = std::min<qsizetype>(range.start + range.length, to);
            if (start < end)
                formats.append({int(start - from), int(end - start), range.format});
        }
        return formats;
    }

    MemoTextLayout &m_out;
    const QString &m_text;
    const QList<QTextLayout::FormatRange> &m_formats;
    const QList<std::optional<HAlign>> &m_alignments;
    const QFont &m_font;
    const HAlign m_hAlign;
    const VAlign m_vAlign;
    const bool m_wordWrap;
    const bool m_wholePixels;
    const double m_width, m_height, m_bleed;
    Advances m_advances;
    const double m_lowestLine;
    const int m_shownLines;
    QTextOption m_option;
    int m_linesMade = 0;
    int m_linesLeft = kMaxLines;
    // Whether every line breaks by whole pixels: when the exact advances
    // leave text out of the box, the text is laid out as it was designed.
    bool m_wholeLines = false;
};

MemoTextLayout::MemoTextLayout(const QString &source, const QFont &font, QSizeF boxSize, HAlign hAlign, VAlign vAlign,
                               bool wordWrap, double bleed, bool htmlTags)
    : MemoTextLayout(htmlTags ? markedText(source) : MarkedText{source, {}, {}}, font, boxSize, hAlign, vAlign,
                     wordWrap, bleed)
{
}

MemoTextLayout::MemoTextLayout(const MarkedText &marked, const QFont &font, QSizeF boxSize, HAlign hAlign,
                               VAlign vAlign, bool wordWrap, double bleed)
{
    Placement(*this, marked, font, boxSize, hAlign, vAlign, wordWrap, bleed).run();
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
