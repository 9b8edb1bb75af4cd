// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateValues_p.h"

#include "ReportModel.h"

#include <QList>

#include <algorithm>
#include <charconv>

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rpt::format {

namespace {

// Designers write numbers with the desktop's decimal separator: ',' in much
// of Europe, '/' on Persian desktops, U+066B on Arabic ones.
bool isDesktopPoint(char16_t c)
{
    return c == u',' || c == u'/' || c == u'\u066B';
}

// Plain numerals with '.' or a lone desktop separator as decimal point, as
// ASCII; nothing for anything else (no "inf", "nan", group separators).
bool numeralText(QStringView text, char (&buffer)[72], qsizetype *length)
{
    text = text.trimmed();
    if (text.startsWith(u'+'))
        text = text.mid(1);
    if (text.isEmpty() || text.size() > 64)
        return false;
    // One pass: a desktop separator is the point only when it is the one
    // separator and no '.' is written.
    qsizetype points = 0;
    qsizetype desktopPoints = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if ((c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E') {
            points += c == u'.';
            buffer[i] = char(c);
        } else if (isDesktopPoint(c)) {
            ++desktopPoints;
            buffer[i] = '.';
        } else {
            return false;
        }
    }
    if (desktopPoints > 1 || (desktopPoints == 1 && points > 0))
        return false;
    *length = text.size();
    return true;
}

// Decimal digits after an optional sign, few enough for a long long: most
// integers a file holds. Read as toLongLong() reads them.
std::optional<qlonglong> plainInteger(QStringView text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text.front() == u'-';
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+'))
        i = 1;
    if (i == text.size() || text.size() - i > 18)
        return std::nullopt;
    qlonglong value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

std::optional<double> numeralValue(QStringView text)
{
    char buffer[72];
    qsizetype length = 0;
    if (!numeralText(text, buffer, &length))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + length, value);
    if (error != std::errc() || end != buffer + length || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> parseNumber(QStringView text)
{
    const std::optional<double> value = numeralValue(text);
    if (!value)
        return std::nullopt;
    return std::clamp(*value, -kMaxMagnitude, kMaxMagnitude);
}

std::optional<int> parseInteger(QStringView text, int lowest, int highest)
{
    const QStringView trimmed = text.trimmed();
    if (const std::optional<qlonglong> plain = plainInteger(trimmed))
        return int(std::clamp<qlonglong>(*plain, lowest, highest));
    bool ok = false;
    const qlonglong whole = trimmed.toLongLong(&ok);
    if (ok)
        return int(std::clamp<qlonglong>(whole, lowest, highest));
    // Not a plain integer: a number with a fraction or exponent, unclamped.
    const std::optional<double> value = numeralValue(text);
    if (!value)
        return std::nullopt;
    return int(std::clamp(std::round(*value), double(lowest), double(highest)));
}

std::optional<bool> parseBoolean(QStringView text)
{
    text = text.trimmed();
    if (text == u"True" || text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text == u"False" || text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // As some designers wrote them.
    if (text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<quint32> parseColor(QStringView text)
{
    text = text.trimmed();
    // Colours some designers write by name.
    static constexpr struct {
        const char *name;
        quint32 value;
    } kNamed[] = {
        {"clBlack", 0x000000},  {"clMaroon", 0x000080},   {"clGreen", 0x008000},        {"clOlive", 0x008080},
        {"clNavy", 0x800000},   {"clPurple", 0x800080},   {"clTeal", 0x808000},         {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},      {"clLime", 0x00FF00},         {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF},  {"clAqua", 0xFFFF00},         {"clWhite", 0xFFFFFF},
        {"clNone", 0x1FFFFFFF}, {"clWindow", 0x80000005}, {"clWindowText", 0x80000008}, {"clBtnFace", 0x8000000F},
    };
    if (text.startsWith(QLatin1String("cl")))
        for (const auto &named : kNamed)
            if (text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
                return named.value;
    bool ok = false;
    qlonglong value = 0;
    if (text.startsWith(QLatin1Char('$')))
        value = text.mid(1).toLongLong(&ok, 16);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toLongLong(&ok, 16);
    else
        value = text.toLongLong(&ok, 10);
    if (!ok || value < qlonglong(INT32_MIN) || value > qlonglong(UINT32_MAX))
        return std::nullopt;
    return quint32(value); // a negative value keeps its two's-complement bits
}

std::optional<int> parseFontStyleSet(QStringView text)
{
    text = text.trimmed();
    if (!text.startsWith(u'[') || !text.endsWith(u']'))
        return std::nullopt;
    int style = 0;
    for (QStringView item : text.mid(1, text.size() - 2).split(u',', Qt::SkipEmptyParts)) {
        item = item.trimmed();
        if (item.compare(QLatin1String("fsBold"), Qt::CaseInsensitive) == 0)
            style |= int(rpt::FontStyle::Bold);
        else if (item.compare(QLatin1String("fsItalic"), Qt::CaseInsensitive) == 0)
            style |= int(rpt::FontStyle::Italic);
        else if (item.compare(QLatin1String("fsUnderline"), Qt::CaseInsensitive) == 0)
            style |= int(rpt::FontStyle::Underline);
        else if (item.compare(QLatin1String("fsStrikeOut"), Qt::CaseInsensitive) == 0)
            style |= int(rpt::FontStyle::StrikeOut);
        else
            return std::nullopt;
    }
    return style;
}

std::optional<QByteArray> parseHex(QStringView text)
{
    QByteArray digits;
    digits.reserve(text.size());
    for (QChar c : text) {
        if (c.isSpace())
            continue;
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return std::nullopt;
        digits.append(char(u));
    }
    if (digits.size() % 2 != 0)
        return std::nullopt;
    return QByteArray::fromHex(digits);
}

QString formatNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    QString text = QString::number(value, 'f', 5);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        return QStringLiteral("0");
    return text;
}

QString formatColor(quint32 value)
{
    return QString::number(qint32(value));
}

QString formatBoolean(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString formatHex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

namespace {

// Whether the eight characters at `data` all lie from U+0020 to U+D7FF.
bool plainCharacters(const char16_t *data)
{
#if defined(__SSE2__)
    // Unsigned c - 0x20 < 0xD7E0, as a signed comparison with the sign bits flipped.
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data));
    const __m128i shifted = _mm_xor_si128(_mm_sub_epi16(v, _mm_set1_epi16(0x20)), _mm_set1_epi16(short(0x8000)));
    const __m128i below = _mm_cmplt_epi16(shifted, _mm_set1_epi16(short((0xD800 - 0x20) ^ 0x8000)));
    return _mm_movemask_epi8(below) == 0xFFFF;
#else
    for (int i = 0; i < 8; ++i)
        if (char16_t(data[i] - 0x20) >= char16_t(0xD800 - 0x20))
            return false;
    return true;
#endif
}

} // namespace

qsizetype findNonXmlChar(QStringView text)
{
    const qsizetype size = text.size();
    const char16_t *data = text.utf16();
    qsizetype i = 0;
    while (i < size) {
        // Nearly all of a document is such characters: passed over eight at a time.
        while (i + 8 <= size && plainCharacters(data + i))
            i += 8;
        const qsizetype blockEnd = std::min(size, i + 8);
        for (; i < blockEnd; ++i) {
            const char16_t c = data[i];
            if (c >= 0x20 && c < 0xD800)
                continue;
            if (c == 0x9 || c == 0xA || c == 0xD || (c >= 0xE000 && c <= 0xFFFD))
                continue;
            if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(data[i + 1])) {
                ++i;
                continue;
            }
            return i;
        }
    }
    return -1;
}

std::optional<int> parseEnum(QStringView text, std::span<const EnumName> names, std::span<const int> ordinals)
{
    text = text.trimmed();
    for (const EnumName &entry : names)
        if (const QLatin1String spelling(entry.spelling);
            spelling.size() == text.size() && (text == spelling || text.compare(spelling, Qt::CaseInsensitive) == 0))
            return entry.value;
    bool ok = false;
    const uint index = text.toUInt(&ok);
    if (ok && index < ordinals.size())
        return ordinals[index];
    return std::nullopt;
}

QString formatEnum(int value, std::span<const EnumName> names)
{
    for (const EnumName &entry : names)
        if (entry.value == value)
            return QLatin1String(entry.spelling);
    return QLatin1String(names.front().spelling);
}

} // namespace rpt::format
