// SPDX-License-Identifier: GPL-3.0-or-later
#include "Alignment.h"

#include <algorithm>
#include <numeric>

namespace rpt {

namespace {

// Objects keep their order on the axis (by leading edge, then by index) and
// the outermost two stay put; the free space between them is shared evenly.
QList<QRectF> distribute(const QList<QRectF> &rects, bool horizontal)
{
    QList<QRectF> out = rects;
    const auto lead = [horizontal](const QRectF &r) { return horizontal ? r.left() : r.top(); };
    const auto extent = [horizontal](const QRectF &r) { return horizontal ? r.width() : r.height(); };
    QList<int> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return lead(rects[a]) < lead(rects[b]); });
    const QRectF &first = rects[order.front()];
    const QRectF &last = rects[order.back()];
    const double span = lead(last) + extent(last) - lead(first);
    double occupied = 0;
    for (const QRectF &r : rects)
        occupied += extent(r);
    const double gap = (span - occupied) / double(rects.size() - 1);
    double pos = lead(first);
    for (int index : order) {
        QRectF &r = out[index];
        if (horizontal)
            r.moveLeft(pos);
        else
            r.moveTop(pos);
        pos += extent(r) + gap;
    }
    // The last one ends where it ended; keep it exact despite rounding.
    if (horizontal)
        out[order.back()].moveLeft(last.left());
    else
        out[order.back()].moveTop(last.top());
    return out;
}

} // namespace

int minimumObjects(AlignCommand command)
{
    switch (command) {
    case AlignCommand::CenterInBandH:
    case AlignCommand::CenterInBandV:
        return 1;
    case AlignCommand::DistributeH:
    case AlignCommand::DistributeV:
        return 3;
    default:
        return 2;
    }
}

QList<QRectF> alignRects(AlignCommand command, const QList<QRectF> &rects, const QList<QRectF> &containers)
{
    if (rects.size() < minimumObjects(command))
        return rects;
    if (command == AlignCommand::DistributeH || command == AlignCommand::DistributeV)
        return distribute(rects, command == AlignCommand::DistributeH);

    const QRectF ref = rects.front();
    QList<QRectF> out = rects;
    for (qsizetype i = 0; i < out.size(); ++i) {
        QRectF &r = out[i];
        switch (command) {
        case AlignCommand::Lefts:
            r.moveLeft(ref.left());
            break;
        case AlignCommand::Rights:
            r.moveLeft(ref.left() + ref.width() - r.width());
            break;
        case AlignCommand::Tops:
            r.moveTop(ref.top());
            break;
        case AlignCommand::Bottoms:
            r.moveTop(ref.top() + ref.height() - r.height());
            break;
        case AlignCommand::HCenters:
            r.moveLeft(ref.left() + (ref.width() - r.width()) / 2);
            break;
        case AlignCommand::VCenters:
            r.moveTop(ref.top() + (ref.height() - r.height()) / 2);
            break;
        case AlignCommand::SameWidth:
            r.setWidth(ref.width());
            break;
        case AlignCommand::SameHeight:
            r.setHeight(ref.height());
            break;
        case AlignCommand::SameSize:
            r.setSize(ref.size());
            break;
        case AlignCommand::CenterInBandH:
            if (i < containers.size())
                r.moveLeft(containers[i].left() + (containers[i].width() - r.width()) / 2);
            break;
        case AlignCommand::CenterInBandV:
            if (i < containers.size())
                r.moveTop(containers[i].top() + (containers[i].height() - r.height()) / 2);
            break;
        case AlignCommand::DistributeH:
        case AlignCommand::DistributeV:
            break;
        }
    }
    return out;
}

} // namespace rpt
