// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Attribute value texts of the template format: parsing (lenient) and
// formatting (exact). Shared by the reader and the writer.

#include "ObjectKinds.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace rpt::format {

// Values beyond these are clamped so that a hostile file cannot hand the
// layout absurd sizes.
inline constexpr double kMaxMagnitude = 1e6;
inline constexpr int kMaxInteger = 1000000000;

// "12.5", "12,5", "6,6E-7", " -3 ". NaN, infinity and garbage give nothing.
std::optional<double> parseNumber(QStringView text);
// Integral numbers; "15.0" is accepted, fractions are rounded.
std::optional<int> parseInteger(QStringView text, int lowest = -kMaxInteger, int highest = kMaxInteger);
// "True" / "False", any case.
std::optional<bool> parseBoolean(QStringView text);
// Decimal (negative keeps the 32-bit pattern), "$hex" or "0xhex".
std::optional<quint32> parseColor(QStringView text);
// A font style written as a set: "[fsBold,fsItalic]".
std::optional<int> parseFontStyleSet(QStringView text);
// Hex digits, whitespace ignored; odd length or other characters give nothing.
std::optional<QByteArray> parseHex(QStringView text);

// '.' decimals, at most five places, no trailing zeros, never "-0".
QString formatNumber(double value);
// Signed decimal, as the format writes colours.
QString formatColor(quint32 value);
QString formatBoolean(bool value);
QString formatHex(const QByteArray &bytes);

// The first character that may not stand in an XML 1.0 document (an unpaired
// surrogate, a control character but tab and line ends, U+FFFE / U+FFFF), or -1.
qsizetype findNonXmlChar(QStringView text);

// An enumeration's values and their spellings (the kinds' descriptions list theirs).
using EnumName = ValueChoice;

// A spelling, or with ordinals a number counted in their order ("2" = ordinals[2]).
std::optional<int> parseEnum(QStringView text, std::span<const EnumName> names, std::span<const int> ordinals = {});
QString formatEnum(int value, std::span<const EnumName> names);

inline constexpr EnumName kStretchModeNames[] = {{0, "smDontStretch"}, {1, "smActualHeight"}, {2, "smMaxHeight"}};
inline constexpr EnumName kShiftModeNames[] = {{0, "smAlways"}, {1, "smWhenOverlapped"}, {2, "smDontShift"}};

} // namespace rpt::format
