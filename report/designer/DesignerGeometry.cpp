// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignerGeometry.h"

#include <QSet>

#include <cmath>

namespace rpt {

QList<int> bandLayoutOrder(const Page &page)
{
    return printedBandOrder(page);
}

QSizeF paperSizePx(const Page &page)
{
    return {page.paperWidth * kPixelsPerMm, page.paperHeight * kPixelsPerMm};
}

QRectF printableRectPx(const Page &page)
{
    return QRectF(page.leftMargin * kPixelsPerMm, page.topMargin * kPixelsPerMm, page.contentWidthPx(),
                  page.contentHeightPx());
}

QList<BandPlace> layoutBands(const Page &page)
{
    QList<BandPlace> places;
    const QRectF printable = printableRectPx(page);
    double y = printable.top();
    for (int index : bandLayoutOrder(page)) {
        const Band &band = page.bands[index];
        BandPlace place;
        place.band = index;
        place.caption = QRectF(printable.left(), y, printable.width(), kBandCaptionHeight);
        y += kBandCaptionHeight;
        place.body = QRectF(printable.left() + band.left, y, printable.width(), qMax(0.0, band.height));
        y += qMax(0.0, band.height);
        places.append(place);
    }
    return places;
}

double stackedBottom(const QList<BandPlace> &places)
{
    return places.isEmpty() ? 0 : places.last().body.bottom();
}

BandPlace pagePlace(const Page &page)
{
    return {-1, QRectF(), printableRectPx(page)};
}

const BandPlace *placeOfView(const QList<BandPlace> &places, const BandPlace &onPage, const ObjectRef &view)
{
    return view.band == -1 ? &onPage : placeOfBand(places, view.band);
}

QList<ObjectRef> viewsInDrawingOrder(const Page &page, int pageIndex, const QList<BandPlace> &places)
{
    QList<ObjectRef> views;
    for (int i = 0; i < page.views.size(); ++i)
        views.append(ObjectRef::forPageView(pageIndex, i));
    for (const BandPlace &place : places)
        for (int i = 0; i < page.bands[place.band].views.size(); ++i)
            views.append(ObjectRef::forView(pageIndex, place.band, i));
    return views;
}

const BandPlace *placeOfBand(const QList<BandPlace> &places, int band)
{
    for (const auto &place : places)
        if (place.band == band)
            return &place;
    return nullptr;
}

QRectF viewRect(const View &view, const BandPlace &place)
{
    return QRectF(place.body.left() + view.left, place.body.top() + view.top, view.width, view.height).normalized();
}

int bandBodyAt(const QList<BandPlace> &places, QPointF point)
{
    for (const auto &place : places)
        if (point.y() >= place.body.top() && point.y() < place.body.bottom() && point.x() >= place.caption.left() &&
            point.x() <= place.caption.right())
            return place.band;
    return -1;
}

int bandCaptionAt(const QList<BandPlace> &places, QPointF point)
{
    for (const auto &place : places)
        if (place.caption.contains(point))
            return place.band;
    return -1;
}

int nearestBand(const QList<BandPlace> &places, QPointF point)
{
    int best = -1;
    double bestDistance = 0;
    for (const auto &place : places) {
        double distance = 0;
        if (point.y() < place.body.top())
            distance = place.body.top() - point.y();
        else if (point.y() > place.body.bottom())
            distance = point.y() - place.body.bottom();
        if (best < 0 || distance < bestDistance) {
            best = place.band;
            bestDistance = distance;
        }
    }
    return best;
}

QList<QPointF> handlePoints(const QRectF &r)
{
    const double cx = r.center().x(), cy = r.center().y();
    return {r.topLeft(),     {cx, r.top()},    r.topRight(),   {r.right(), cy},
            r.bottomRight(), {cx, r.bottom()}, r.bottomLeft(), {r.left(), cy}};
}

QRectF resizedRect(const QRectF &rect, Handle handle, QPointF delta)
{
    double left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
    switch (handle) {
    case Handle::TopLeft:
        left += delta.x();
        top += delta.y();
        break;
    case Handle::Top:
        top += delta.y();
        break;
    case Handle::TopRight:
        right += delta.x();
        top += delta.y();
        break;
    case Handle::Right:
        right += delta.x();
        break;
    case Handle::BottomRight:
        right += delta.x();
        bottom += delta.y();
        break;
    case Handle::Bottom:
        bottom += delta.y();
        break;
    case Handle::BottomLeft:
        left += delta.x();
        bottom += delta.y();
        break;
    case Handle::Left:
        left += delta.x();
        break;
    case Handle::None:
        break;
    }
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

double snapValue(double value, double step)
{
    if (step <= 0)
        return value;
    return std::round(value / step) * step;
}

} // namespace rpt
