// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfEngine_p.h"

#include <optional>

namespace rpt::pdf {

void PdfEngine::drawTextItem(const QPointF &origin, const QTextItem &item)
{
    const QString text = item.text();
    if (text.isEmpty())
        return;
    const ShapedText &shaped = shape(text, item.font(), item.ascent());
    // Justified lines are wider than the text by itself: the spaces take the rest.
    const double extra = shaped.spaces > 0 && std::abs(item.width() - shaped.width) > 0.01
                             ? (item.width() - shaped.width) / shaped.spaces
                             : 0;
    QByteArray body;
    double shift = 0;
    for (const ShapedRun &run : shaped.runs) {
        const QPointF start = run.positions.front() + QPointF(shift, 0);
        body.append(run.selectFont);
        appendMatrix(body, QTransform(1, 0, 0, -1, 0, 0) *
                               QTransform::fromTranslate(origin.x() + start.x(), origin.y() + start.y()) * m_transform);
        body.append("Tm\n");
        if (extra == 0)
            body.append(run.glyphArray);
        else
            appendGlyphArray(body, run, extra, shift);
    }
    if (body.isEmpty())
        return;
    if (m_textStyleDirty) {
        m_textStyle.clear();
        appendColour(m_textStyle, m_pen.color(), "rg");
        m_textStyleDirty = false;
    }
    addOp(m_textStyle, std::move(body));
}

// The run's glyphs as a TJ array: each glyph moved from where its
// advance puts it to where the layout has it (kerning, rounding), and
// extra added after each space (shift carries it into later runs).
void PdfEngine::appendGlyphArray(QByteArray &body, const ShapedRun &run, double extra, double &shift)
{
    const double first = run.positions.front().x() + shift;
    body.append('[');
    const double unitsPerPixel = 1000.0 / run.size;
    double pen = 0; // where the glyph would go by its advance, from the first
    bool open = false;
    static const char hex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
        const double x = run.positions[i].x() + shift - first;
        const double adjust = std::round((pen - x) * unitsPerPixel);
        if (std::abs(adjust) >= kLeastAdjustment) {
            if (open)
                body.append('>');
            open = false;
            appendNumber(body, adjust);
            pen -= adjust / unitsPerPixel;
        }
        if (!open)
            body.append('<');
        open = true;
        const quint32 glyph = run.glyphs[i];
        body.append(hex[(glyph >> 12) & 0xF]).append(hex[(glyph >> 8) & 0xF]);
        body.append(hex[(glyph >> 4) & 0xF]).append(hex[glyph & 0xF]);
        pen += run.font->subset->advance(glyph) / unitsPerPixel;
        if (run.spaces[i])
            shift += extra;
    }
    if (open)
        body.append('>');
    body.append("]TJ ET\n");
}

EmbeddedFont *PdfEngine::fontFor(const QRawFont &raw)
{
    const QString key = raw.familyName() + QLatin1Char('|') + raw.styleName() + QLatin1Char('|') +
                        QString::number(raw.weight()) + QLatin1Char('|') + QString::number(int(raw.style()));
    auto &slot = m_fonts[key];
    if (!slot) {
        slot = std::make_unique<EmbeddedFont>();
        slot->index = int(m_fonts.size() - 1);
        slot->object = m_file->reserve();
        slot->subset = std::make_unique<FontSubset>(raw);
        if (!slot->subset->isValid() && m_unsupported.isEmpty())
            m_unsupported = QStringLiteral("font %1 has no TrueType outlines").arg(raw.familyName());
    }
    return slot.get();
}

QString PdfEngine::shapedKey(const QString &text, const QFont &font, double ascent)
{
    if (!m_lastFontValid || !(font == m_lastFont) || font.resolveMask() != m_lastFont.resolveMask()) {
        m_lastFont = font;
        m_lastFontKey = font.key() + QChar(0);
        m_lastFontValid = true;
    }
    // The same font asked for at another resolution is another size:
    // its ascent tells them apart.
    const qint64 bits = qint64(std::llround(ascent * 4096));
    QString key = m_lastFontKey;
    key.reserve(key.size() + 4 + text.size());
    for (int shift = 0; shift < 64; shift += 16)
        key.append(QChar(ushort((bits >> shift) & 0xFFFF)));
    key.append(text);
    return key;
}

namespace {

// The text laid out as one line at its natural width; none when it makes no line.
std::optional<QTextLine> singleLine(QTextLayout &layout)
{
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(1e7);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    return line.isValid() ? std::optional<QTextLine>(line) : std::nullopt;
}

// What each glyph stands for, by the font's own character map.
void mapCharacters(EmbeddedFont &font, const QRawFont &raw, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        const QList<quint32> mapped = raw.glyphIndexesForString(character);
        if (mapped.size() == 1 && mapped.front() != 0)
            font.text.emplace(mapped.front(), character);
    }
}

} // namespace

void PdfEngine::addRun(ShapedText &shaped, const QGlyphRun &glyphRun, const QString &text, double baseline)
{
    const QRawFont raw = glyphRun.rawFont();
    ShapedRun run;
    run.font = fontFor(raw);
    if (!run.font->subset->isValid())
        return;
    run.size = raw.pixelSize();
    const QList<quint32> glyphs = glyphRun.glyphIndexes();
    const QList<QPointF> positions = glyphRun.positions();
    run.glyphs.assign(glyphs.begin(), glyphs.end());
    for (const QPointF &p : positions)
        run.positions.push_back(p - QPointF(0, baseline));
    run.positions.resize(run.glyphs.size());
    run.spaces.assign(run.glyphs.size(), false);
    mapCharacters(*run.font, raw, text);
    const QList<quint32> spaceGlyph = raw.glyphIndexesForString(QStringLiteral(" "));
    const bool hasSpace = !spaceGlyph.isEmpty() && spaceGlyph.front() != 0;
    for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
        run.font->glyphs.insert(run.glyphs[i]);
        if (hasSpace && run.glyphs[i] == spaceGlyph.front()) {
            run.spaces[i] = true;
            ++shaped.spaces;
        }
    }
    if (run.glyphs.empty() || run.size <= 0)
        return;
    run.selectFont = "BT /F";
    appendNumber(run.selectFont, run.font->index);
    run.selectFont.append(' ');
    appendNumber(run.selectFont, run.size);
    run.selectFont.append(" Tf ");
    double shift = 0;
    appendGlyphArray(run.glyphArray, run, 0, shift);
    shaped.runs.push_back(std::move(run));
}

const ShapedText &PdfEngine::shape(const QString &text, const QFont &font, double ascent)
{
    QString key = shapedKey(text, font, ascent);
    const auto found = m_shaped.constFind(key);
    if (found != m_shaped.constEnd())
        return found.value();
    if (m_shaped.size() >= kShapedTextsKept)
        m_shaped.clear();
    ShapedText shaped;
    QTextLayout layout(text, font);
    if (const std::optional<QTextLine> line = singleLine(layout)) {
        shaped.width = line->horizontalAdvance();
        for (const QGlyphRun &glyphRun : layout.glyphRuns())
            addRun(shaped, glyphRun, text, line->ascent());
    }
    return m_shaped.insert(key, std::move(shaped)).value();
}

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void appendGlyphHex(QByteArray &out, quint32 glyph)
{
    out.append('<').append(kHex[(glyph >> 12) & 0xF]).append(kHex[(glyph >> 8) & 0xF]);
    out.append(kHex[(glyph >> 4) & 0xF]).append(kHex[glyph & 0xF]).append('>');
}

// The subset's name: six letters from what it holds, then the font's own.
QByteArray subsetName(const QString &key, const EmbeddedFont &font)
{
    QByteArray seed = key.toUtf8();
    for (quint32 glyph : font.glyphs)
        seed.append(reinterpret_cast<const char *>(&glyph), sizeof glyph);
    const QByteArray hash = digest(seed);
    QByteArray name;
    for (int i = 0; i < 6; ++i)
        name.append(char('A' + uchar(hash[i]) % 26));
    name.append('+').append(font.subset->metrics().postScriptName.toLatin1());
    return name;
}

QByteArray fontDescriptor(const QByteArray &name, const FontMetrics &metrics, int file)
{
    QByteArray d("<</Type/FontDescriptor/FontName/");
    d.append(name).append("/Flags ");
    appendNumber(d, 4 + (metrics.fixedPitch ? 1 : 0) + (metrics.serif ? 2 : 0) + (metrics.italic ? 64 : 0));
    d.append("/FontBBox[");
    for (double v : metrics.bbox) {
        appendNumber(d, v);
        d.append(' ');
    }
    d.append("]/ItalicAngle ");
    appendNumber(d, metrics.italicAngle);
    d.append("/Ascent ");
    appendNumber(d, metrics.ascent);
    d.append("/Descent ");
    appendNumber(d, metrics.descent);
    d.append("/CapHeight ");
    appendNumber(d, metrics.capHeight);
    d.append("/StemV 80/FontFile2 ");
    appendNumber(d, file);
    d.append(" 0 R>>");
    return d;
}

// The glyphs' widths, a run of consecutive glyphs in one array.
QByteArray widthArray(const EmbeddedFont &font)
{
    QByteArray widths("[");
    for (auto it = font.glyphs.begin(); it != font.glyphs.end();) {
        appendNumber(widths, *it);
        widths.append('[');
        quint32 next = *it;
        while (it != font.glyphs.end() && *it == next) {
            appendNumber(widths, font.subset->advance(*it));
            widths.append(' ');
            ++it;
            ++next;
        }
        widths.append(']');
    }
    widths.append(']');
    return widths;
}

// The map from glyphs back to the characters they stand for, a hundred a block.
QByteArray toUnicodeMap(const EmbeddedFont &font)
{
    QByteArray map("/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                   "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
                   "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
                   "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n");
    std::vector<std::pair<quint32, QString>> entries;
    for (quint32 glyph : font.glyphs) {
        const auto text = font.text.find(glyph);
        if (text != font.text.end())
            entries.emplace_back(glyph, text->second);
    }
    for (std::size_t from = 0; from < entries.size(); from += 100) {
        const std::size_t to = std::min(entries.size(), from + 100);
        appendNumber(map, double(to - from));
        map.append(" beginbfchar\n");
        for (std::size_t i = from; i < to; ++i) {
            appendGlyphHex(map, entries[i].first);
            map.append('<');
            for (QChar ch : entries[i].second) {
                const ushort u = ch.unicode();
                map.append(kHex[u >> 12]).append(kHex[(u >> 8) & 0xF]).append(kHex[(u >> 4) & 0xF]);
                map.append(kHex[u & 0xF]);
            }
            map.append(">\n");
        }
        map.append("endbfchar\n");
    }
    map.append("endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n");
    return map;
}

} // namespace

void PdfEngine::writeFonts()
{
    for (auto &[key, font] : m_fonts) {
        if (!font->subset->isValid()) {
            m_file->writeObject(font->object, "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>");
            continue;
        }
        const QByteArray name = subsetName(key, *font);
        const int file = m_file->reserve(), descriptor = m_file->reserve(), cid = m_file->reserve(),
                  unicode = m_file->reserve();
        const QByteArray program = font->subset->subset(font->glyphs);
        QByteArray length("/Length1 ");
        appendNumber(length, program.size());
        m_file->writeStream(file, length, program);
        m_file->writeObject(descriptor, fontDescriptor(name, font->subset->metrics(), file));

        QByteArray c("<</Type/Font/Subtype/CIDFontType2/BaseFont/");
        c.append(name).append("/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor ");
        appendNumber(c, descriptor);
        c.append(" 0 R/CIDToGIDMap/Identity/W").append(widthArray(*font)).append(">>");
        m_file->writeObject(cid, c);
        m_file->writeStream(unicode, {}, toUnicodeMap(*font));

        QByteArray f("<</Type/Font/Subtype/Type0/BaseFont/");
        f.append(name).append("/Encoding/Identity-H/DescendantFonts[");
        appendNumber(f, cid);
        f.append(" 0 R]/ToUnicode ");
        appendNumber(f, unicode);
        f.append(" 0 R>>");
        m_file->writeObject(font->object, f);
    }
}

} // namespace rpt::pdf
