// SPDX-License-Identifier: GPL-3.0-or-later
#include "Glyphs.h"

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace {

// A glyph drawn on a transparent 16 x 16 ground, with the ink and paper of a
// page outline set.
QIcon glyph(const std::function<void(QPainter &)> &draw)
{
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::white);
    draw(p);
    p.end();
    return QIcon(pix);
}

} // namespace

QIcon wholePageGlyph()
{
    return glyph([](QPainter &p) {
        p.drawRect(3, 1, 9, 13);
        p.setPen(QColor(120, 120, 120));
        for (int y = 4; y <= 11; y += 2)
            p.drawLine(5, y, 10, y);
    });
}

QIcon pageWidthGlyph()
{
    return glyph([](QPainter &p) {
        p.drawRect(1, 3, 13, 10);
        p.setPen(QColor(0, 0, 160));
        p.drawLine(3, 8, 12, 8);
        p.drawLine(3, 8, 5, 6);
        p.drawLine(3, 8, 5, 10);
        p.drawLine(12, 8, 10, 6);
        p.drawLine(12, 8, 10, 10);
    });
}

QIcon thumbnailsGlyph()
{
    return glyph([](QPainter &p) {
        p.drawRect(1, 1, 5, 6);
        p.drawRect(1, 9, 5, 6);
        p.setPen(QColor(120, 120, 120));
        for (int y = 3; y <= 13; y += 3)
            p.drawLine(9, y, 14, y);
    });
}

QIcon usersFormGlyph()
{
    // A page with a person's head and shoulders in the corner.
    return glyph([](QPainter &p) {
        p.drawRect(2, 1, 9, 13);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 110, 60));
        p.drawEllipse(QRectF(9.5, 7, 4, 4));
        p.drawPie(QRectF(7.5, 11, 8, 8), 0, 180 * 16);
    });
}

QIcon changedFormGlyph()
{
    // A page with a pencil across it.
    return glyph([](QPainter &p) {
        p.drawRect(2, 1, 9, 13);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(170, 90, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 6), QPointF(8, 13));
        p.setPen(QPen(QColor(40, 40, 40), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 13), QPointF(7, 14.5));
    });
}
