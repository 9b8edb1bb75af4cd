// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Alignment of several objects as pure functions on rectangles: the designer
// maps the selection to rectangles in one coordinate system (its page), asks
// for new ones and turns the difference into one undoable edit.

#include <QList>
#include <QRectF>

namespace rpt {

enum class AlignCommand {
    Lefts,         // lefts to the first object's left
    Rights,        // rights to the first object's right
    Tops,          // tops to the first object's top
    Bottoms,       // bottoms to the first object's bottom
    HCenters,      // horizontal centres to the first object's centre
    VCenters,      // vertical centres to the first object's centre
    SameWidth,     // width of the first object
    SameHeight,    // height of the first object
    SameSize,      // width and height of the first object
    DistributeH,   // equal horizontal gaps between the outermost objects
    DistributeV,   // equal vertical gaps between the outermost objects
    CenterInBandH, // each object centred horizontally in its container
    CenterInBandV, // each object centred vertically in its container
};

// How many objects a command needs to change anything: centring in the band
// works on one, alignment on two, distribution on three.
int minimumObjects(AlignCommand command);

// Returns the rectangles after the command, in the order given. The first
// rectangle is the reference ("the first selected"). containers[i] is the band
// that holds rects[i] (same coordinates); it is only read by CenterInBand*,
// which leaves a rectangle without a container where it is.
QList<QRectF> alignRects(AlignCommand command, const QList<QRectF> &rects, const QList<QRectF> &containers = {});

} // namespace rpt
