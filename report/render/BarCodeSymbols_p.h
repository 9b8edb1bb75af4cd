// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a bar code encodes and how its symbols come out, from zint: the
// painter places and scales them.

#include "ReportModel.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

namespace rpt::barcode {

// Zint's symbology for a bar code's BarType (the choices of its description).
int zintSymbology(int barType);
bool isTwoDimensional(int symbology);

// A 2-D code as zint draws it (its modules square), or a null image when its
// text is not a code of its kind.
QImage twoDimensionalImage(int symbology, const QString &text);

// A 1-D code's bars in narrow modules from its left edge, and the text under them.
struct Bars {
    QList<QPair<double, double>> bars; // left, width
    double width = 0;                  // modules, the spaces included
    QString text;
};

// The bars of a 1-D code, or none when its text is not a code of its kind.
Bars barsOf(int symbology, const QString &text, double wideRatio);

// The text a bar code encodes: its expression's value when it has one (a
// constant; a field's value is not the form's), else its text.
QString barCodeText(const View &view);

} // namespace rpt::barcode
