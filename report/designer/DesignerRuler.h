// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A ruler in millimetres along one side of the designer's canvas, from the
// paper's corner, with a mark where the pointer is.

#include <QWidget>

class QPainter;

namespace rpt {

class DesignerCanvas;

class DesignerRuler : public QWidget {
public:
    DesignerRuler(DesignerCanvas *canvas, Qt::Orientation orientation);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintPointer(QPainter &painter, double at, bool horizontal) const;

    DesignerCanvas *m_canvas;
    Qt::Orientation m_orientation;
};

} // namespace rpt
