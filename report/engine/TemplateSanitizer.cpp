// SPDX-License-Identifier: GPL-3.0-or-later
// Sizes a layout and a painter can work with. A template from a file may hold
// anything a number can: NaN, infinities, negative heights, paper a
// kilometre wide. Such values are clamped in one copy of the template; a sound
// template is shared as it is.

#include "PaperFormats.h"
#include "ReportEngine.h"
#include "SharedTemplate.h"

#include <cmath>

namespace rpt {

namespace {

using limits::kMaxGeometryPx;
using limits::kMaxPaperMm;
using limits::kMinPaperMm;

constexpr double kMaxMarginShare = 0.9; // margins keep at least a tenth of the paper
constexpr double kMaxFrameWidthPx = 1000;
constexpr double kMaxGapPx = 10000;

bool outside(double v, double lo, double hi)
{
    return !std::isfinite(v) || v < lo || v > hi;
}

double clamped(double v, double lo, double hi, double fallback)
{
    if (!std::isfinite(v))
        return fallback;
    return v < lo ? lo : (v > hi ? hi : v);
}

// Calls f(value, lo, hi, fallback) for every number of the object that has a
// range; stops and returns true as soon as f does. Works on const objects
// (to check) and mutable ones (to fix).
template <typename V, typename F> bool eachViewNumber(V &view, F f)
{
    return f(view.left, -kMaxGeometryPx, kMaxGeometryPx, 0.0) || f(view.top, -kMaxGeometryPx, kMaxGeometryPx, 0.0) ||
           f(view.width, -kMaxGeometryPx, kMaxGeometryPx, 0.0) ||
           f(view.height, -kMaxGeometryPx, kMaxGeometryPx, 0.0) || f(view.gapX, -kMaxGapPx, kMaxGapPx, 0.0) ||
           f(view.gapY, -kMaxGapPx, kMaxGapPx, 0.0) || f(view.frame.width, 0.0, kMaxFrameWidthPx, 1.0);
}

template <typename B, typename F> bool eachBandNumber(B &band, F f)
{
    return f(band.left, -kMaxGeometryPx, kMaxGeometryPx, 0.0) || f(band.top, -kMaxGeometryPx, kMaxGeometryPx, 0.0) ||
           f(band.width, 0.0, kMaxGeometryPx, 0.0) || f(band.height, 0.0, kMaxGeometryPx, 0.0);
}

template <typename P, typename F> bool eachPageNumber(P &page, F f)
{
    // A side that cannot be used takes the size its paper code gives.
    const QSizeF paper = paperSizeMm(page.paperSize, page.orientation);
    return f(page.paperWidth, kMinPaperMm, kMaxPaperMm, paper.width()) ||
           f(page.paperHeight, kMinPaperMm, kMaxPaperMm, paper.height()) || f(page.leftMargin, 0.0, kMaxPaperMm, 0.0) ||
           f(page.rightMargin, 0.0, kMaxPaperMm, 0.0) || f(page.topMargin, 0.0, kMaxPaperMm, 0.0) ||
           f(page.bottomMargin, 0.0, kMaxPaperMm, 0.0);
}

bool marginsTooWide(double a, double b, double side)
{
    return a + b > side * kMaxMarginShare;
}

void shrinkMargins(double &a, double &b, double side)
{
    if (!marginsTooWide(a, b, side))
        return;
    const double factor = side * kMaxMarginShare / (a + b);
    a *= factor;
    b *= factor;
}

const auto isOutside = [](const double &v, double lo, double hi, double) { return outside(v, lo, hi); };
const auto clampIt = [](double &v, double lo, double hi, double fallback) {
    v = clamped(v, lo, hi, fallback);
    return false;
};

bool needsFix(const ReportTemplate &report)
{
    for (const Page &page : report.pages) {
        if (eachPageNumber(page, isOutside) || marginsTooWide(page.leftMargin, page.rightMargin, page.paperWidth) ||
            marginsTooWide(page.topMargin, page.bottomMargin, page.paperHeight))
            return true;
        for (const Band &band : page.bands) {
            if (eachBandNumber(band, isOutside))
                return true;
            for (const View &view : band.views)
                if (eachViewNumber(view, isOutside))
                    return true;
        }
    }
    return false;
}

} // namespace

std::shared_ptr<const ReportTemplate> sanitizedTemplate(const ReportTemplate &report)
{
    if (!needsFix(report))
        return nullptr;
    ReportTemplate fixed = report;
    for (Page &page : fixed.pages) {
        eachPageNumber(page, clampIt);
        shrinkMargins(page.leftMargin, page.rightMargin, page.paperWidth);
        shrinkMargins(page.topMargin, page.bottomMargin, page.paperHeight);
        for (Band &band : page.bands) {
            eachBandNumber(band, clampIt);
            for (View &view : band.views)
                eachViewNumber(view, clampIt);
        }
    }
    return shareTemplate(std::move(fixed));
}

} // namespace rpt
