// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A TrueType font cut down to the glyphs a document uses, for embedding.

#include <QByteArray>
#include <QRawFont>

#include <set>

namespace rpt::pdf {

// What a PDF font descriptor and width array need, in 1/1000 of the em.
struct FontMetrics {
    double ascent = 0, descent = 0, capHeight = 0;
    double bbox[4] = {0, 0, 0, 0};
    double italicAngle = 0;
    bool fixedPitch = false, serif = false, italic = false;
    int unitsPerEm = 1000;
    QString postScriptName;
};

class FontSubset {
public:
    explicit FontSubset(const QRawFont &font);
    // Whether the font has TrueType outlines this class can cut.
    bool isValid() const { return m_valid; }
    const FontMetrics &metrics() const { return m_metrics; }
    // Advance of a glyph in 1/1000 of the em.
    double advance(quint32 glyph) const;
    // The font file with only `glyphs` (and what they are made of) kept;
    // glyph numbers stay as they are.
    QByteArray subset(std::set<quint32> glyphs) const;

private:
    QByteArray m_head, m_hhea, m_maxp, m_loca, m_glyf, m_hmtx, m_cvt, m_fpgm, m_prep;
    FontMetrics m_metrics;
    int m_glyphCount = 0, m_hMetrics = 0;
    bool m_longLoca = false, m_valid = false;
    bool glyphRange(quint32 glyph, quint32 *from, quint32 *to) const;
    // The steps of a subset: the parts of composite glyphs join them, then
    // the kept glyphs' outlines and offsets, their metrics, the header.
    void addCompositeParts(std::set<quint32> &glyphs) const;
    void keptOutlines(const std::set<quint32> &glyphs, QByteArray *glyf, QByteArray *loca) const;
    QByteArray keptMetrics(const std::set<quint32> &glyphs) const;
    QByteArray subsetHead() const;
};

} // namespace rpt::pdf
