// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Icons drawn at the size and pixel ratio they are shown at (sharp at any
// scale), their ink in the palette's colours so that they stand out on a dark
// ground as on a light one.

#include <QColor>
#include <QIcon>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

namespace rpt {

// The colours an icon is drawn in for the palette and the icon's state.
struct IconColours {
    QColor ground; // what the icon is shown on
    QColor ink;    // outlines and glyphs: the palette's text colour
    QColor paper;  // the inside of a page or a box
    QColor accent; // a coloured mark, readable on the ground
};

IconColours iconColours(QIcon::Mode mode);

// A drawing on a design grid of `design` units (e.g. 24 x 24), scaled to the
// size asked for.
using IconDrawing = std::function<void(QPainter &, const IconColours &)>;
QIcon paintedIcon(QSizeF design, IconDrawing draw);

// An SVG drawing of ours (a resource) whose black is drawn in the ink, white
// in the paper and #1f6fd1 in the accent. The icon theme's icon of
// `themeName` is shown instead where the theme has one that stands out from
// the ground by 3 : 1 or more.
QIcon themedIcon(const QString &themeName, const QString &svgResource);

// Closing a bar or a panel: the theme's window-close, else ours.
QIcon closeIcon();

// How far an icon's ink stands out from a ground: the contrast that the
// strongest tenth of its drawn area reaches (1 for an empty icon).
double inkContrast(const QImage &icon, const QColor &ground);

} // namespace rpt
