// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignerEdits.h"

#include "DesignerGeometry.h"
#include "PropertyTable.h"

#include <algorithm>

namespace rpt {

// Computes the template that results from moving, restacking or adding objects on a page. Each
// function edits a copy and returns it with a selection that names the edited objects where they
// ended up, which matters because references are list indexes and shift when lists change. Moving
// has two phases: the target bands are all worked out from the layout of the unchanged page, and
// only then are views in bands rewritten, removed and appended in the copy. No state is kept
// between calls, so a result can be handed to a document as one change.
EditResult moveViews(const ReportTemplate &report, int pageIndex, const Selection &views, QPointF delta,
                     double snapStep)
{
    EditResult result{report, {}};
    const Page *page = findPage(report, ObjectRef::forPage(pageIndex));
    if (!page)
        return result;
    const auto places = layoutBands(*page);
    struct Target {
        ObjectRef from;
        int band;
        View view;
    };
    QList<Target> targets;
    for (const ObjectRef &ref : views) {
        const View *view = findView(report, ref);
        if (view && ref.page == pageIndex && ref.band == -1) { // on the page itself: stays there
            View &moved = result.report.pages[pageIndex].views[ref.view];
            moved.left += delta.x();
            moved.top += delta.y();
            result.selection.append(ref);
            continue;
        }
        // References that name no view, or a view on another page, are skipped and so are also
        // absent from the returned selection.
        const BandPlace *from = placeOfBand(places, ref.band);
        if (!view || !from || ref.page != pageIndex)
            continue;
        // Goes from band to page coordinates. A view at (10, 5) in a body starting at (40, 100),
        // moved by (0, 30), has its corner at (50, 135).
        const QPointF corner = from->body.topLeft() + QPointF(view->left, view->top) + delta;
        int band = bandBodyAt(places, corner);
        if (band < 0)
            band = nearestBand(places, corner);
        // Never null: the view's own band has a place, so the list is not empty and nearestBand()
        // finds one.
        const BandPlace *to = placeOfBand(places, band);
        View changed = *view;
        // Back to coordinates of the target band. With a body starting at (40, 126), the corner
        // (50, 135) becomes left 10, top 9; a snap step of 8 then makes the top 8 if the band
        // changed.
        changed.left = corner.x() - to->body.left();
        changed.top = corner.y() - to->body.top();
        if (band != ref.band) // on the grid of the band it joins
            changed.top = snapValue(changed.top, snapStep);
        targets.append({ref, band, changed});
    }
    Page &p = result.report.pages[pageIndex];
    // Views staying in their band keep their index; the others leave their
    // band (highest index first) and join the end of the new one.
    QList<Target> leaving;
    for (const Target &target : targets) {
        if (target.band == target.from.band) {
            p.bands[target.band].views[target.from.view] = target.view;
            result.selection.append(target.from);
        } else {
            leaving.append(target);
        }
    }
    // Removing from the back keeps the remaining indexes of a band valid: after view 3 is taken
    // out, index 1 still names the same view.
    std::sort(leaving.begin(), leaving.end(),
              [](const Target &a, const Target &b) { return a.from.view > b.from.view; });
    // All removals come before the first append. At this point the selection holds only views that
    // stay, and each moves down one index per removed view before it: if view 0 leaves, a selected
    // view 2 becomes view 1.
    for (const Target &target : leaving) {
        p.bands[target.from.band].views.removeAt(target.from.view);
        for (ObjectRef &ref : result.selection)
            if (ref.band == target.from.band && ref.view > target.from.view)
                --ref.view;
    }
    // They join in the order they had.
    std::reverse(leaving.begin(), leaving.end());
    for (const Target &target : leaving) {
        p.bands[target.band].views.append(target.view);
        result.selection.append(ObjectRef::forView(pageIndex, target.band, int(p.bands[target.band].views.size()) - 1));
    }
    return result;
}

// Splits each affected list into chosen and remaining views and joins the two parts again. With A,
// B, C, D and B and D chosen, to front gives A, C, B, D with indexes 2 and 3 selected; to back
// gives B, D, A, C with 0 and 1.
EditResult reorderViews(const ReportTemplate &report, const Selection &views, bool toFront)
{
    EditResult result{report, {}};
    // Each list appears once, because the indexes in views refer to the original order and would
    // pick wrong views from a list already rearranged.
    QList<std::pair<int, int>> bands; // page, band
    for (const ObjectRef &ref : views)
        if (ref.isView() && findView(report, ref) && !bands.contains(std::pair(ref.page, ref.band)))
            bands.append({ref.page, ref.band});
    for (const auto &[pageIndex, b] : bands) {
        Page &page = result.report.pages[pageIndex];
        QList<View> &list = b == -1 ? page.views : page.bands[b].views;
        QList<View> chosen, rest;
        for (int i = 0; i < list.size(); ++i)
            (views.contains(ObjectRef::forView(pageIndex, b, i)) ? chosen : rest).append(list[i]);
        list = toFront ? rest + chosen : chosen + rest;
        const int first = toFront ? int(rest.size()) : 0;
        for (int i = 0; i < chosen.size(); ++i)
            result.selection.append(ObjectRef::forView(pageIndex, b, first + i));
    }
    return result;
}

// The page index must name an existing page. A header or group header gets a Top one less than the
// smallest Top of the data bands, unless it is lower already; with a data band at 16 it becomes
// 15.
EditResult addBand(const ReportTemplate &report, int pageIndex, BandKind kind, const Selection &selection)
{
    EditResult result{report, {}};
    Page &page = result.report.pages[pageIndex];
    Band band;
    band.kind = kind;
    band.name = uniqueName(report, nameBaseFor(kind));
    band.width = page.contentWidthPx();
    band.height = kind == BandKind::MasterData ? 37.79528 : 22.67717;
    if (kind == BandKind::MasterData)
        band.rowCount = 1;
    const auto places = layoutBands(page);
    // stackedBottom() measures from the paper's edge, so the top margin is taken off. With one
    // band of height 30, that leaves 16 + 30 = 46, and room for the new caption makes the Top 62.
    band.top = places.isEmpty() ? kBandCaptionHeight
                                : stackedBottom(places) - page.topMargin * kPixelsPerMm + kBandCaptionHeight;
    // Bands print in the order of their Top within a role: a header goes above
    // the first data band, so that it prints (and shows) with it.
    if (kind == BandKind::Header || kind == BandKind::GroupHeader)
        for (const Band &other : page.bands)
            if (other.kind == BandKind::MasterData)
                band.top = std::min(band.top, other.top - 1);
    // When several selected bands have no child yet, the last one in the selection becomes the
    // parent. When there is none, the child band is added without a link.
    int parentBand = -1;
    if (kind == BandKind::Child)
        for (const ObjectRef &ref : selection)
            if (ref.isBand() && ref.page == pageIndex && ref.band >= 0 && ref.band < page.bands.size() &&
                page.bands[ref.band].child.isEmpty())
                parentBand = ref.band;
    // The link is made by name, which is why the name had to be unique in the whole template.
    if (parentBand >= 0)
        page.bands[parentBand].child = band.name;
    // Appending leaves the indexes of the existing bands unchanged, so references to them still
    // hold.
    page.bands.append(band);
    result.selection = {ObjectRef::forBand(pageIndex, int(page.bands.size()) - 1)};
    return result;
}

} // namespace rpt
