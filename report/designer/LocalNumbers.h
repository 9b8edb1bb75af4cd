// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Numbers in the fields the user types into, written the locale's way
// ("210,00" in Ukrainian), read back in the locale's way or with a point.

#include <QLocale>
#include <QString>

#include <optional>

namespace rpt {

// Fixed decimals (a negative count: as few as the value needs), no group
// separators, so what is shown can be typed back unchanged.
QString localNumber(double value, int decimals, const QLocale &locale = QLocale());

// The number typed, in the locale's form or with '.' or ',' as the decimal
// mark; nullopt for anything else, a group separator included.
std::optional<double> readLocalNumber(const QString &text, const QLocale &locale = QLocale());

} // namespace rpt
