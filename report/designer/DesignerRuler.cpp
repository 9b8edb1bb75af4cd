// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignerRuler.h"

#include "DesignerCanvas.h"

#include <QPainter>

#include <cmath>

namespace rpt {

DesignerRuler::DesignerRuler(DesignerCanvas *canvas, Qt::Orientation orientation)
    : QWidget(canvas), m_canvas(canvas), m_orientation(orientation)
{
    setObjectName(orientation == Qt::Horizontal ? QStringLiteral("HorizontalRuler") : QStringLiteral("VerticalRuler"));
}

void DesignerRuler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().windowText().color());
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    const bool horizontal = m_orientation == Qt::Horizontal;
    // Offset between this widget and the viewport along the ruler.
    const QPoint viewportPos = m_canvas->viewport()->mapTo(m_canvas, QPoint(0, 0)) - pos();
    const double zoom = m_canvas->scale();
    const QPointF origin = m_canvas->toViewport(QPointF(0, 0)) + QPointF(viewportPos);
    const double start = horizontal ? origin.x() : origin.y();
    const int length = horizontal ? width() : height();
    const int depth = horizontal ? height() : width();
    const double mmPx = kPixelsPerMm * zoom;
    // Label every 10 mm, or coarser when zoomed far out.
    const int labelEvery = mmPx * 10 < 24 ? 50 : 10;
    const int firstMm = int(std::floor((0 - start) / mmPx));
    const int lastMm = int(std::ceil((length - start) / mmPx));
    for (int mm = firstMm; mm <= lastMm; ++mm) {
        if (mmPx < 2 && mm % 5 != 0)
            continue;
        const double at = start + mm * mmPx;
        const int tick = mm % 10 == 0 ? depth / 2 : (mm % 5 == 0 ? depth / 3 : depth / 6);
        if (horizontal)
            p.drawLine(QPointF(at, depth - tick), QPointF(at, depth));
        else
            p.drawLine(QPointF(depth - tick, at), QPointF(depth, at));
        if (mm % labelEvery == 0 && mm >= 0) {
            const QString label = QString::number(mm); // millimetres
            if (horizontal)
                p.drawText(QPointF(at + 2, 10), label);
            else
                p.drawText(QPointF(2, at + 10), label);
        }
    }
    // Where the pointer is, as a mark across the ruler.
    if (const auto pointer = m_canvas->pointerPosition()) {
        const QPointF onRuler = m_canvas->toViewport(*pointer) + QPointF(viewportPos);
        paintPointer(p, horizontal ? onRuler.x() : onRuler.y(), horizontal);
    }
}

void DesignerRuler::paintPointer(QPainter &p, double at, bool horizontal) const
{
    p.setPen(QPen(QColor(200, 30, 30), 1));
    if (horizontal)
        p.drawLine(QPointF(at, 0), QPointF(at, height()));
    else
        p.drawLine(QPointF(0, at), QPointF(width(), at));
}

} // namespace rpt
