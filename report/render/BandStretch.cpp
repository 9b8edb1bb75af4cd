// SPDX-License-Identifier: GPL-3.0-or-later
#include "BandStretch.h"

#include "CharacterGrid_p.h"
#include "CrossTabGrid_p.h"
#include "ObjectKinds.h"
#include "PagePainter.h"
#include "TextLayoutCache_p.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace rpt {

namespace {

// Objects touching within this count as one above the other.
constexpr double kTouchPx = 0.01;
// No band comes out taller than the tallest paper, so no text is measured further.
constexpr double kTallestMeasuredPx = limits::kMaxPaperMm * kPixelsPerMm;

bool finite(const View &view)
{
    return std::isfinite(view.left) && std::isfinite(view.top) && std::isfinite(view.width) &&
           std::isfinite(view.height) && std::abs(view.width) <= limits::kMaxGeometryPx &&
           std::abs(view.height) <= limits::kMaxGeometryPx && std::abs(view.top) <= limits::kMaxGeometryPx;
}

double gap(double value)
{
    return std::isfinite(value) && std::abs(value) <= limits::kMaxGeometryPx ? value : 0;
}

// The height a memo's text takes laid out across the memo's width as the
// painter lays it out, with the gaps above and below; 0 for no text.
double textHeight(const View &view, const ExpressionContext &context)
{
    View gridded;
    const View &memo = view.dotMatrix ? (gridded = onCharacterGrid(view, nullptr)) : view;
    const QString text = expandText(memo, context);
    if (text.isEmpty())
        return 0;
    const double gapX = gap(memo.gapX), gapY = gap(memo.gapY);
    const double width = std::abs(memo.width) - 2 * gapX;
    const bool sameOnEveryCopy = !memo.allowExpressions || !memo.text.contains(QLatin1Char('['));
    const auto laidOut = laidOutText(text, memoFont(memo), QSizeF(width, kTallestMeasuredPx), memo.hAlign, VAlign::Top,
                                     memo.wordWrap, gapY, sameOnEveryCopy, memo.allowHtmlTags);
    return laidOut->layout.textHeight() + 2 * gapY;
}

// How tall a cross-tab's grid comes out: as tall as its cells.
double gridHeight(const View &view)
{
    double bottom = 0;
    for (const CrossTabCell &cell : crossTabCells(view))
        bottom = std::max(bottom, cell.rect.bottom());
    return bottom;
}

// Whether the object grows with its text: an upright memo that stretches.
bool measured(const View &view)
{
    if (view.kind != ViewKind::Memo || view.stretchMode == StretchMode::DontStretch || view.height < 0)
        return false;
    const int quarter = ((int(std::lround(view.rotation / 90.0)) % 4) + 4) % 4;
    return quarter == 0 || quarter == 2;
}

// Whether the object reaches down to the band's stretched bottom; a line only when it runs down.
bool reachesBottom(const View &view)
{
    if (view.stretchMode != StretchMode::MaxHeight || view.height < 0)
        return false;
    return view.kind != ViewKind::Line || (!view.diagonal && std::abs(view.height) > std::abs(view.width)) ||
           view.width == 0;
}

// Each object's extent down the band and across it, and how much it grows.
struct Extent {
    double top = 0, bottom = 0, left = 0, right = 0;
    bool takesPart = false;
    double grown = 0;
};

struct Measures {
    QList<Extent> extents;
    bool anyReachesBottom = false;
    bool anyGrows = false;
};

Measures measure(const Band &band, const ExpressionContext &context)
{
    Measures out;
    out.extents.resize(band.views.size());
    for (qsizetype i = 0; i < band.views.size(); ++i) {
        const View &view = band.views.at(i);
        Extent &e = out.extents[i];
        e.takesPart = view.visible && finite(view);
        if (!e.takesPart)
            continue;
        e.top = std::min(view.top, view.top + view.height);
        e.bottom = std::max(view.top, view.top + view.height);
        e.left = std::min(view.left, view.left + view.width);
        e.right = std::max(view.left, view.left + view.width);
        if (band.stretched && measured(view))
            e.grown = std::max(0.0, textHeight(view, context) - view.height);
        else if (isCrossTab(view) && view.height >= 0)
            e.grown = std::max(0.0, gridHeight(view) - view.height);
        out.anyReachesBottom = out.anyReachesBottom || reachesBottom(view);
        out.anyGrows = out.anyGrows || e.grown > 0;
    }
    return out;
}

// Top down, each object moves by the most an object above it moved and grew;
// only objects that moved or grew can move others. Returns the shifts and
// fills movers with the objects that moved or grew.
QList<double> shifts(const Band &band, const QList<Extent> &extents, QList<qsizetype> *movers)
{
    const qsizetype n = extents.size();
    QList<qsizetype> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return std::pair(extents.at(a).top, extents.at(a).bottom) < std::pair(extents.at(b).top, extents.at(b).bottom);
    });
    QList<double> shift(n, 0.0);
    for (qsizetype i : std::as_const(order)) {
        const Extent &e = extents.at(i);
        if (!e.takesPart)
            continue;
        const ShiftMode mode = band.views.at(i).shiftMode;
        if (mode != ShiftMode::DontShift)
            for (qsizetype j : std::as_const(*movers)) {
                const Extent &above = extents.at(j);
                const bool across = above.left < e.right && e.left < above.right;
                if (above.bottom <= e.top + kTouchPx && (mode == ShiftMode::Always || across))
                    shift[i] = std::max(shift.at(i), shift.at(j) + above.grown);
            }
        if (shift.at(i) > 0 || e.grown > 0)
            movers->append(i);
    }
    return shift;
}

// The band ends under the objects that moved or grew; one that hung below
// the band keeps hanging as far.
double stretchedHeight(const Band &band, const QList<Extent> &extents, const QList<double> &shift,
                       const QList<qsizetype> &movers)
{
    double height = band.height;
    for (qsizetype i : movers) {
        const Extent &e = extents.at(i);
        const double bottom = e.bottom + shift.at(i) + e.grown;
        height = std::max(height, band.height + bottom - std::max(e.bottom, band.height));
    }
    return std::min(height, std::max(band.height, limits::kMaxGeometryPx));
}

} // namespace

StretchedBand stretchBand(const Band &band, const ExpressionContext &context)
{
    StretchedBand out;
    out.height = band.height;
    const qsizetype n = band.views.size();
    out.views.reserve(n);
    for (const View &view : band.views)
        out.views.append({view.top, view.height});
    if (!bandGrows(band) || n == 0 || !std::isfinite(band.height))
        return out;
    const Measures measures = measure(band, context);
    if (!measures.anyReachesBottom && !measures.anyGrows)
        return out;
    QList<qsizetype> movers;
    const QList<double> shift = shifts(band, measures.extents, &movers);
    out.height = stretchedHeight(band, measures.extents, shift, movers);
    for (qsizetype i = 0; i < n; ++i) {
        if (!measures.extents.at(i).takesPart)
            continue;
        const View &view = band.views.at(i);
        StretchedBand::Place &place = out.views[i];
        place.top = view.top + shift.at(i);
        place.height = view.height + measures.extents.at(i).grown;
        if (reachesBottom(view))
            place.height = std::max(place.height, out.height - place.top);
    }
    return out;
}

double stretchedBandHeight(const Band &band, const ExpressionContext &context)
{
    return stretchBand(band, context).height;
}

} // namespace rpt
