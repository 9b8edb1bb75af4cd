// SPDX-License-Identifier: GPL-3.0-or-later
#include "CanvasHitTest.h"

#include <cmath>

namespace rpt {

ObjectRef viewAt(const Page &page, int pageIndex, const QList<BandPlace> &places, QPointF p, double grip)
{
    for (int pi = int(places.size()) - 1; pi >= 0; --pi) {
        const BandPlace &place = places[pi];
        const Band &band = page.bands[place.band];
        for (int i = int(band.views.size()) - 1; i >= 0; --i) {
            const QRectF r = viewRect(band.views[i], place).adjusted(-grip, -grip, grip, grip);
            if (r.contains(p))
                return ObjectRef::forView(pageIndex, place.band, i);
        }
    }
    // Objects on the page itself lie under the bands' objects, as they are drawn.
    const BandPlace onPage = pagePlace(page);
    for (int i = int(page.views.size()) - 1; i >= 0; --i)
        if (page.views[i].visible && viewRect(page.views[i], onPage).adjusted(-grip, -grip, grip, grip).contains(p))
            return ObjectRef::forPageView(pageIndex, i);
    return ObjectRef::forPage(-1);
}

QList<QPointF> viewHandles(const View &view, const BandPlace &place)
{
    if (view.kind == ViewKind::Line) {
        const QPointF start = place.body.topLeft() + QPointF(view.left, view.top);
        return {start, start + QPointF(view.width, view.height)};
    }
    return handlePoints(viewRect(view, place));
}

Handle handleAt(const ReportTemplate &report, int pageIndex, const Selection &views, const QList<BandPlace> &places,
                QPointF p, double reach, ObjectRef *owner)
{
    const Page *page = findPage(report, ObjectRef::forPage(pageIndex));
    if (!page)
        return Handle::None;
    const BandPlace onPage = pagePlace(*page);
    for (const ObjectRef &ref : views) {
        const View *view = findView(report, ref);
        const BandPlace *place = placeOfView(places, onPage, ref);
        if (!view || !place || ref.page != pageIndex)
            continue;
        const auto points = viewHandles(*view, *place);
        for (int i = 0; i < points.size(); ++i)
            if (std::abs(points[i].x() - p.x()) <= reach && std::abs(points[i].y() - p.y()) <= reach) {
                *owner = ref;
                if (view->kind == ViewKind::Line)
                    return i == 0 ? Handle::TopLeft : Handle::BottomRight;
                return Handle(i);
            }
    }
    return Handle::None;
}

int bandEdgeAt(const QList<BandPlace> &places, QPointF p, double grip)
{
    for (const BandPlace &place : places)
        if (std::abs(p.y() - place.body.bottom()) <= grip && p.x() >= place.body.left() && p.x() <= place.body.right())
            return place.band;
    return -1;
}

} // namespace rpt
