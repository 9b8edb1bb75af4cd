// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text and icon colours kept readable on whatever ground the palette gives.

#include <QColor>

namespace common {

// The contrast ratio of two colours (1 to 21) by their relative luminance.
double contrastRatio(const QColor &a, const QColor &b);

// `wanted` itself on a light ground (the colours the windows are designed
// with); on a dark ground, `wanted` made lighter until it reaches
// `minimumRatio` against `ground`.
QColor readableOn(const QColor &wanted, const QColor &ground, double minimumRatio = 4.5);

} // namespace common
