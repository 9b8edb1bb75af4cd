// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontSubset_p.h"

#include <algorithm>
#include <vector>

namespace rpt::pdf {

namespace {

quint16 u16(const QByteArray &table, qsizetype at)
{
    if (at < 0 || at + 2 > table.size())
        return 0;
    return quint16((uchar(table[at]) << 8) | uchar(table[at + 1]));
}
qint16 s16(const QByteArray &table, qsizetype at)
{
    return qint16(u16(table, at));
}
quint32 u32(const QByteArray &table, qsizetype at)
{
    return (quint32(u16(table, at)) << 16) | u16(table, at + 2);
}

void put16(QByteArray &out, qsizetype at, quint16 value)
{
    out[at] = char(value >> 8);
    out[at + 1] = char(value & 0xFF);
}
void add16(QByteArray &out, quint16 value)
{
    out.append(char(value >> 8)).append(char(value & 0xFF));
}
void add32(QByteArray &out, quint32 value)
{
    add16(out, quint16(value >> 16));
    add16(out, quint16(value & 0xFFFF));
}

quint32 checksum(const QByteArray &table)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < table.size() ? uchar(table[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// The font's PostScript name (name record 6), kept to the characters PDF names allow.
QString postScriptName(const QByteArray &name)
{
    const int count = u16(name, 2), strings = u16(name, 4);
    QString found;
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        const int platform = u16(name, record), id = u16(name, record + 6);
        const int length = u16(name, record + 8), offset = u16(name, record + 10);
        if (id != 6 || strings + offset + length > name.size())
            continue;
        QString text;
        if (platform == 3 || platform == 0) {
            for (int k = 0; k + 1 < length; k += 2)
                text.append(QChar(u16(name, strings + offset + k)));
        } else if (platform == 1) {
            text = QString::fromLatin1(name.constData() + strings + offset, length);
        }
        if (!text.isEmpty()) {
            found = text;
            break;
        }
    }
    QString clean;
    for (QChar c : std::as_const(found))
        if (c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')))
            clean.append(c);
    return clean;
}

} // namespace

FontSubset::FontSubset(const QRawFont &font)
{
    m_head = font.fontTable("head");
    m_hhea = font.fontTable("hhea");
    m_maxp = font.fontTable("maxp");
    m_loca = font.fontTable("loca");
    m_glyf = font.fontTable("glyf");
    m_hmtx = font.fontTable("hmtx");
    m_cvt = font.fontTable("cvt ");
    m_fpgm = font.fontTable("fpgm");
    m_prep = font.fontTable("prep");
    if (m_head.size() < 54 || m_hhea.size() < 36 || m_maxp.size() < 6 || m_loca.isEmpty() || m_glyf.isEmpty() ||
        m_hmtx.isEmpty())
        return;
    m_glyphCount = u16(m_maxp, 4);
    m_hMetrics = std::min<int>(u16(m_hhea, 34), int(m_hmtx.size() / 4));
    m_longLoca = s16(m_head, 50) != 0;
    if (m_glyphCount == 0 || m_hMetrics == 0 || m_loca.size() < (m_glyphCount + 1) * (m_longLoca ? 4 : 2))
        return;
    const int units = u16(m_head, 18);
    m_metrics.unitsPerEm = units > 0 ? units : 1000;
    const double scale = 1000.0 / m_metrics.unitsPerEm;
    m_metrics.ascent = s16(m_hhea, 4) * scale;
    m_metrics.descent = s16(m_hhea, 6) * scale;
    for (int i = 0; i < 4; ++i)
        m_metrics.bbox[i] = s16(m_head, 36 + 2 * i) * scale;
    const QByteArray os2 = font.fontTable("OS/2");
    m_metrics.capHeight = u16(os2, 0) >= 2 && os2.size() >= 90 ? s16(os2, 88) * scale : m_metrics.ascent;
    if (m_metrics.ascent == 0 && os2.size() >= 72) {
        m_metrics.ascent = s16(os2, 68) * scale;
        m_metrics.descent = s16(os2, 70) * scale;
    }
    const QByteArray post = font.fontTable("post");
    m_metrics.italicAngle = post.size() >= 16 ? qint32(u32(post, 4)) / 65536.0 : 0;
    m_metrics.fixedPitch = u32(post, 12) != 0;
    m_metrics.serif = os2.size() > 32 && uchar(os2[32]) == 2 && uchar(os2[33]) < 11; // PANOSE: text serif
    m_metrics.italic = m_metrics.italicAngle != 0 || (u16(m_head, 44) & 2);
    m_metrics.postScriptName = postScriptName(font.fontTable("name"));
    if (m_metrics.postScriptName.isEmpty())
        m_metrics.postScriptName = QStringLiteral("Font");
    m_valid = true;
}

double FontSubset::advance(quint32 glyph) const
{
    if (!m_valid)
        return 0;
    const int index = std::min<int>(int(glyph), m_hMetrics - 1);
    return u16(m_hmtx, qsizetype(index) * 4) * 1000.0 / m_metrics.unitsPerEm;
}

bool FontSubset::glyphRange(quint32 glyph, quint32 *from, quint32 *to) const
{
    if (int(glyph) >= m_glyphCount)
        return false;
    if (m_longLoca) {
        *from = u32(m_loca, qsizetype(glyph) * 4);
        *to = u32(m_loca, qsizetype(glyph) * 4 + 4);
    } else {
        *from = quint32(u16(m_loca, qsizetype(glyph) * 2)) * 2;
        *to = quint32(u16(m_loca, qsizetype(glyph) * 2 + 2)) * 2;
    }
    return *from <= *to && *to <= quint32(m_glyf.size());
}

void FontSubset::addCompositeParts(std::set<quint32> &glyphs) const
{
    std::vector<quint32> pending(glyphs.begin(), glyphs.end());
    while (!pending.empty()) {
        const quint32 glyph = pending.back();
        pending.pop_back();
        quint32 from = 0, to = 0;
        if (!glyphRange(glyph, &from, &to) || to - from < 10 || s16(m_glyf, from) >= 0)
            continue; // not a composite
        qsizetype at = from + 10;
        for (int guard = 0; guard < 256 && at + 4 <= to; ++guard) {
            const quint16 flags = u16(m_glyf, at);
            const quint16 part = u16(m_glyf, at + 2);
            if (glyphs.insert(part).second)
                pending.push_back(part);
            at += 4 + ((flags & 0x1) ? 4 : 2);
            if (flags & 0x8)
                at += 2;
            else if (flags & 0x40)
                at += 4;
            else if (flags & 0x80)
                at += 8;
            if (!(flags & 0x20))
                break;
        }
    }
}

void FontSubset::keptOutlines(const std::set<quint32> &glyphs, QByteArray *glyf, QByteArray *loca) const
{
    loca->reserve((m_glyphCount + 1) * 4);
    for (int glyph = 0; glyph < m_glyphCount; ++glyph) {
        add32(*loca, quint32(glyf->size()));
        quint32 from = 0, to = 0;
        if (glyphs.count(quint32(glyph)) && glyphRange(quint32(glyph), &from, &to)) {
            glyf->append(m_glyf.constData() + from, to - from);
            while (glyf->size() % 4)
                glyf->append('\0');
        }
    }
    add32(*loca, quint32(glyf->size()));
}

// Metrics of glyphs left out are zero; the last long metric stays, as later
// glyphs take their advance from it.
QByteArray FontSubset::keptMetrics(const std::set<quint32> &glyphs) const
{
    QByteArray hmtx(m_hmtx.size(), '\0');
    for (quint32 glyph : glyphs) {
        if (int(glyph) < m_hMetrics) {
            std::copy_n(m_hmtx.constData() + glyph * 4, 4, hmtx.data() + glyph * 4);
        } else {
            const qsizetype at = qsizetype(m_hMetrics) * 4 + (qsizetype(glyph) - m_hMetrics) * 2;
            if (at + 2 <= hmtx.size())
                std::copy_n(m_hmtx.constData() + at, 2, hmtx.data() + at);
        }
    }
    std::copy_n(m_hmtx.constData() + (m_hMetrics - 1) * 4, 4, hmtx.data() + (m_hMetrics - 1) * 4);
    return hmtx;
}

QByteArray FontSubset::subsetHead() const
{
    QByteArray head = m_head;
    put16(head, 8, 0); // checksum adjustment, left unset
    put16(head, 10, 0);
    put16(head, 50, 1); // long offsets in loca
    return head;
}

namespace {

struct Table {
    const char *tag;
    const QByteArray *data;
};

// A TrueType file of the tables (those with no data left out).
QByteArray fontFile(std::vector<Table> tables)
{
    tables.erase(std::remove_if(tables.begin(), tables.end(), [](const Table &t) { return t.data->isEmpty(); }),
                 tables.end());
    const quint16 count = quint16(tables.size());
    quint16 power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    add32(out, 0x00010000);
    add16(out, count);
    add16(out, quint16(power * 16));
    add16(out, log2);
    add16(out, quint16(count * 16 - power * 16));
    quint32 offset = 12 + 16 * count;
    for (const Table &t : tables) {
        out.append(t.tag, 4);
        add32(out, checksum(*t.data));
        add32(out, offset);
        add32(out, quint32(t.data->size()));
        offset += quint32((t.data->size() + 3) & ~3);
    }
    for (const Table &t : tables) {
        out.append(*t.data);
        while (out.size() % 4)
            out.append('\0');
    }
    return out;
}

} // namespace

QByteArray FontSubset::subset(std::set<quint32> glyphs) const
{
    if (!m_valid)
        return {};
    glyphs.insert(0); // .notdef
    addCompositeParts(glyphs);
    QByteArray glyf, loca;
    keptOutlines(glyphs, &glyf, &loca);
    const QByteArray hmtx = keptMetrics(glyphs);
    const QByteArray head = subsetHead();
    return fontFile({{"cvt ", &m_cvt},
                     {"fpgm", &m_fpgm},
                     {"glyf", &glyf},
                     {"head", &head},
                     {"hhea", &m_hhea},
                     {"hmtx", &hmtx},
                     {"loca", &loca},
                     {"maxp", &m_maxp},
                     {"prep", &m_prep}});
}

} // namespace rpt::pdf
