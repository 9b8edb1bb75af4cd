// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lays a memo's text out in its box, in page units and independent of the
// device it is drawn on, so that line breaks are the same on screen, printer
// and PDF. Lines break by whole-pixel advances, as the templates' designers
// measured (a font asked for a fixed pitch breaks by its exact advances).
//
// Only what the box can show is laid out: lines below the box are not made,
// and a paragraph longer than the box could ever show is cut before layout,
// so a memo of megabytes costs what a full box costs.

#include "MarkedText_p.h"
#include "ReportModel.h"

#include <QFont>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <vector>

namespace rpt {

class MemoTextLayout {
public:
    // Lays out text in a box of boxSize (already inset by the gaps, in the
    // text's own direction). bleed: how far beyond the box above and below
    // the text still shows (the gap inside the object's edge).
    // htmlTags: the text's simple HTML tags format it (see markedText) and are not shown.
    MemoTextLayout(const QString &text, const QFont &font, QSizeF boxSize, HAlign hAlign, VAlign vAlign, bool wordWrap,
                   double bleed = 0, bool htmlTags = false);
    // Lays out a text that comes with its formatting (rich text, or text
    // whose tags were read already).
    MemoTextLayout(const MarkedText &text, const QFont &font, QSizeF boxSize, HAlign hAlign, VAlign vAlign,
                   bool wordWrap, double bleed = 0);

    int lineCount() const;
    // The text of each line laid out, its trailing spaces included.
    QStringList lineTexts() const;
    // Whether a line broken by whole-pixel advances was wider by its exact
    // ones and is drawn narrowed into the box.
    bool narrowed() const;
    // The inked extent of each line relative to the box's top-left corner.
    QList<QRectF> lineRects() const;
    // The height of the lines laid out; with truncated(), only a lower bound
    // of what the whole text needs.
    double textHeight() const { return m_textHeight; }
    // Whether text was left out because the box cannot show it.
    bool truncated() const { return m_truncated; }
    // Bounds of the glyphs as drawn (their ink, which may reach beyond the
    // advances), relative to the box's top-left corner.
    QRectF inkBounds() const;

    // Draws with the box's top-left corner at topLeft.
    void draw(QPainter &painter, QPointF topLeft) const;

private:
    class Placement;
    double lineScale(size_t paragraph, int line) const;

    std::vector<std::unique_ptr<QTextLayout>> m_paragraphs;
    // Per paragraph, the horizontal scale of its lines up to the last one
    // narrowed; empty when none is.
    std::vector<QList<double>> m_lineScales;
    double m_textHeight = 0;
    double m_yOffset = 0; // vertical alignment
    bool m_truncated = false;
};

// The paragraphs of a memo's text: "\r\n", "\n" or "\r" end a line; a final
// line end does not start another line.
QStringList memoParagraphs(const QString &text);

// The same paragraphs, one at a time and without copying the text.
class MemoParagraphs {
public:
    explicit MemoParagraphs(QStringView text) : m_text(text) {}
    // The next paragraph, or false after the last.
    bool next(QStringView *paragraph);

private:
    QStringView m_text;
    qsizetype m_position = 0;
    bool m_done = false;
};

} // namespace rpt
