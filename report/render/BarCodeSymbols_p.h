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

// What a bar code object asks zint for: its symbology, the text it encodes
// (its expression's value when it has one, a constant; a field's value is not
// the form's, else its text) and the ratio of wide bars to narrow ones.
struct Code {
    int symbology = 0;
    QString text;
    double wideRatio = 2;
};
Code codeOf(const View &view);

// Whether a code with a text draws nothing: the text is no code of its kind.
bool drawsNothing(const Code &code);

} // namespace rpt::barcode
