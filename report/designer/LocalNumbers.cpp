// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalNumbers.h"

#include <cmath>

namespace rpt {

QString localNumber(double value, int decimals, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    if (value == 0)
        value = 0; // no "-0,00"
    return decimals < 0 ? plain.toString(value, 'g', QLocale::FloatingPointShortest)
                        : plain.toString(value, 'f', decimals);
}

std::optional<double> readLocalNumber(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QLocale strict = locale;
    strict.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = strict.toDouble(trimmed, &ok);
    if (!ok) {
        QString point = trimmed;
        point.replace(QLatin1Char(','), QLatin1Char('.'));
        value = QLocale::c().toDouble(point, &ok);
    }
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace rpt
