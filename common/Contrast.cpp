// SPDX-License-Identifier: GPL-3.0-or-later
#include "Contrast.h"

#include <cmath>

namespace common {

namespace {
double channel(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}
} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &wanted, const QColor &ground, double minimumRatio)
{
    if (luminance(ground) >= 0.18 || contrastRatio(wanted, ground) >= minimumRatio)
        return wanted;
    // Towards white, keeping the hue: mix in steps until the ratio holds.
    const QColor from = wanted.toRgb();
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor mixed =
            QColor::fromRgbF(float(from.redF() + (1 - from.redF()) * t), float(from.greenF() + (1 - from.greenF()) * t),
                             float(from.blueF() + (1 - from.blueF()) * t));
        if (contrastRatio(mixed, ground) >= minimumRatio)
            return mixed;
    }
    return QColor(Qt::white);
}

} // namespace common
