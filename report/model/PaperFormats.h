// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The papers a template names by number (a page's PaperSize) and the page
// edits they imply. The reader, the engine, the designer's page setup and its
// new pages all take a paper's size from here.

#include "ReportModel.h"

#include <QList>
#include <QSizeF>
#include <QString>

namespace rpt {

struct PaperFormat {
    int code = 0;     // PaperSize as the file states it
    QString name;     // "A4", as offered to the user
    double width = 0; // portrait, mm
    double height = 0;
};

// A size of the user's own; the page's width and height are all there is.
inline constexpr int kPaperCustom = 256;

// A3, A4, A5, B5 (JIS, as printers call it), Letter, Legal, in the order offered.
const QList<PaperFormat> &paperFormats();
// The format with this code, or null (custom and unknown codes).
const PaperFormat *findPaperFormat(int code);
// The code of the format whose size is width x height in either orientation
// (within 0.5 mm), else kPaperCustom.
int paperCodeForSize(double width, double height);
// The size the code gives as printed in the orientation (mm); A4's for
// custom and unknown codes.
QSizeF paperSizeMm(int code, Orientation orientation);

// Sets the paper size: a known code takes its size in the page's orientation;
// kPaperCustom (or an unknown code) keeps the current size as custom.
void setPaperSize(Page &page, int code);
// Sets the orientation; width and height are stated as printed, so they swap
// when the orientation changes.
void setOrientation(Page &page, Orientation orientation);
// Sets the size as printed; the paper code follows (a known size or custom)
// and so does the orientation when width and height differ.
void setPaperDimensions(Page &page, double width, double height);

} // namespace rpt
