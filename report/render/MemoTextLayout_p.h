#pragma once

// Lays a memo's text out in its box, in page units and independent of the
// device it is drawn on, so that line breaks are the same on screen, printer
// and PDF.

#include "ReportModel.h"

#include <QFont>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace rpt {

class MemoTextLayout {
public:
    // Lays out text in a box of boxSize (already inset by the gaps, in the
    // text's own direction).
    MemoTextLayout(const QString &text, const QFont &font, QSizeF boxSize, HAlign hAlign, VAlign vAlign, bool wordWrap);

    int lineCount() const;
    // The inked extent of each line relative to the box's top-left corner.
    QList<QRectF> lineRects() const;
    double textHeight() const { return m_textHeight; }

    // Draws with the box's top-left corner at topLeft.
    void draw(QPainter &painter, QPointF topLeft) const;

private:
    std::vector<std::unique_ptr<QTextLayout>> m_paragraphs;
    double m_textHeight = 0;
    double m_yOffset = 0; // vertical alignment
};

// The paragraphs of a memo's text: "\r\n", "\n" or "\r" end a line; a final
// line end does not start another line.
QStringList memoParagraphs(const QString &text);

} // namespace rpt
