// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A band that stretches (Band::stretched) grows to the texts of its objects:
// a memo that stretches takes the height its text needs when laid out as the
// painter lays it out, the objects below it move down by what it grew, and
// the band ends under the lowest of them. A cross-tab grows to its grid in
// any band, as the objects below move. Layout measures with the same
// function the painter draws with, so what is measured is what is drawn.

#include "ReportEngine.h"
#include "ReportModel.h"

#include <QList>

namespace rpt {

struct StretchedBand {
    double height = 0; // never less than the band's own height
    // Per view of the band: where it is drawn from the band's top, and how
    // tall (its own top and height when it neither moves nor grows).
    struct Place {
        double top = 0;
        double height = 0;
    };
    QList<Place> views;
};

// The band's objects as they come out in one instance with these values of
// its expressions. A band that does not stretch comes out as designed.
StretchedBand stretchBand(const Band &band, const ExpressionContext &context);

// stretchBand(band, context).height, for PrepareOptions::stretchedHeight.
double stretchedBandHeight(const Band &band, const ExpressionContext &context);

} // namespace rpt
