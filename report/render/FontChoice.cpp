// SPDX-License-Identifier: GPL-3.0-or-later
// The faces objects are drawn in: the family a template names, or the one
// installed here that stands in for it, and the font made of an object's
// stated font.
#include "PagePainter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace rpt {

namespace {

// A size this large is a broken template, not a form.
constexpr int kLargestFontPixels = 2000;

// Families the templates were drawn with, and the metric-compatible ones
// installed here.
QString substituteFamily(const QString &family)
{
    const QString lower = family.toLower();
    if (lower.startsWith(QLatin1String("arial narrow")))
        return QStringLiteral("Liberation Sans Narrow");
    if (lower.startsWith(QLatin1String("arial")) || lower == QLatin1String("helvetica") ||
        lower == QLatin1String("ms sans serif") || lower == QLatin1String("tahoma") ||
        lower == QLatin1String("verdana"))
        return QStringLiteral("Liberation Sans");
    if (lower.startsWith(QLatin1String("times new roman")) || lower == QLatin1String("times") ||
        lower == QLatin1String("ms serif"))
        return QStringLiteral("Liberation Serif");
    if (lower.startsWith(QLatin1String("courier")))
        return QStringLiteral("Liberation Mono");
    if (lower.startsWith(QLatin1String("calibri")))
        return QStringLiteral("Carlito");
    if (lower.startsWith(QLatin1String("cambria")))
        return QStringLiteral("Caladea");
    return {};
}

// A family neither installed nor with a metric-compatible one here: drawn
// the width of the Windows face of its kind (as Windows itself stands in
// for a missing face) instead of the much wider default sans of this desktop.
QString standInFamily(const QString &family)
{
    const QString lower = family.toLower();
    static const char *const monospaced[] = {"mono", "consolas", "console", "fixedsys", "terminal"};
    for (const char *hint : monospaced)
        if (lower.contains(QLatin1String(hint)))
            return QStringLiteral("Liberation Mono");
    static const char *const serif[] = {"roman",   "serif",    "georgia", "garamond", "antiqua",
                                        "bookman", "palatino", "bodoni",  "century",  "baskerville"};
    if (!lower.contains(QLatin1String("sans")))
        for (const char *hint : serif)
            if (lower.contains(QLatin1String(hint)))
                return QStringLiteral("Liberation Serif");
    return QStringLiteral("Liberation Sans");
}

// Persian faces of the Windows desktops these templates come from, by the
// name without its foundry's prefix ("B Zar", "2  Nazanin"), and the free
// face of the same kind. Measured on real Persian forms: FreeFarsi's Naskh
// keeps the text faces' widths closest (Nazli draws a final noon without its
// dot, Amiri and Noto Naskh Arabic run wider and taller); Titr is the same
// heavy title design; Homa is the free face of the rounded, unmodulated kind.
struct PersianFace {
    const char *name;
    const char *freeFace;
};
constexpr PersianFace kPersianFaces[] = {
    {"nazanin", "FreeFarsi"}, {"zar", "FreeFarsi"},   {"mitra", "FreeFarsi"}, {"lotus", "FreeFarsi"},
    {"roya", "FreeFarsi"},    {"yagut", "FreeFarsi"}, {"badr", "FreeFarsi"},  {"jadid", "FreeFarsi"},
    {"compset", "FreeFarsi"}, {"titr", "Titr"},       {"koodak", "Homa"},     {"traffic", "Homa"},
    {"yekan", "Homa"},        {"homa", "Homa"},
};

QString persianFreeFace(const QString &family)
{
    QString core = family.toLower().simplified();
    if (core.startsWith(QLatin1String("b ")) || core.startsWith(QLatin1String("2 ")))
        core = core.mid(2);
    for (const PersianFace &face : kPersianFaces)
        if (core == QLatin1String(face.name) || core.startsWith(QLatin1String(face.name) + u' '))
            return QString::fromLatin1(face.freeFace);
    return {};
}

// Drawn where the face drawn has no Arabic letters: Windows' Latin faces
// (Arial, Tahoma) carry Arabic of their own, of about this width, which the
// desktop's fallback here (DejaVu Sans) far exceeds.
constexpr auto kArabicScriptFace = "FreeFarsi";

struct FamilyInfo {
    QString family;
    // Looked in, in turn, for characters the family has none of.
    QStringList fallbacks;
    double cellToEm = 0; // em height per cell height, for positive font heights
};

QStringList fallbackFamilies(const QString &family, bool persianFace)
{
    QStringList fallbacks;
    // The free Persian faces lack Latin letters (Titr, Homa) or Cyrillic,
    // which such templates mix in: drawn the Windows sans face's width.
    if (persianFace && QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        fallbacks.append(QStringLiteral("Liberation Sans"));
    else if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Arabic) &&
             QFontDatabase::hasFamily(QLatin1String(kArabicScriptFace)))
        fallbacks.append(QLatin1String(kArabicScriptFace));
    return fallbacks;
}

FamilyInfo familyInfo(const QString &requested)
{
    static QMutex mutex;
    static QHash<QString, FamilyInfo> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(requested);
    if (it != cache.constEnd())
        return *it;
    FamilyInfo info;
    info.family = requested.isEmpty() ? QStringLiteral("Liberation Sans") : requested;
    bool persianFace = false;
    if (!QFontDatabase::hasFamily(info.family)) {
        const QString substitute = substituteFamily(info.family);
        if (!substitute.isEmpty() && QFontDatabase::hasFamily(substitute)) {
            info.family = substitute;
        } else if (const QString persian = persianFreeFace(info.family); QFontDatabase::hasFamily(persian)) {
            info.family = persian;
            persianFace = true;
        } else if (const QString standIn = standInFamily(info.family); QFontDatabase::hasFamily(standIn)) {
            info.family = standIn;
        }
    }
    info.fallbacks = fallbackFamilies(info.family, persianFace);
    QFont probe(info.family);
    probe.setPixelSize(1000);
    const double cell = QFontMetricsF(probe).height();
    info.cellToEm = cell > 0 ? 1000.0 / cell : 1.0;
    cache.insert(requested, info);
    return info;
}

} // namespace

QStringList drawnFamilies(const QString &family)
{
    const FamilyInfo info = familyInfo(family);
    return QStringList{info.family} + info.fallbacks;
}

QFont viewFont(const Font &font)
{
    const FamilyInfo info = familyInfo(font.name);
    QFont result(info.family);
    if (!info.fallbacks.isEmpty())
        result.setFamilies(QStringList{info.family} + info.fallbacks);
    double pixels = 13;
    if (font.height < 0)
        pixels = -double(font.height);
    else if (font.height > 0) // cell height: ascent + descent
        pixels = std::lround(font.height * info.cellToEm);
    result.setPixelSize(int(std::clamp(pixels, 1.0, double(kLargestFontPixels))));
    result.setBold(font.style & int(FontStyle::Bold));
    result.setItalic(font.style & int(FontStyle::Italic));
    result.setUnderline(font.style & int(FontStyle::Underline));
    result.setStrikeOut(font.style & int(FontStyle::StrikeOut));
    // Unhinted outlines scale alike on every device.
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

QFont memoFont(const View &memo)
{
    QFont font = viewFont(memo.font);
    // A character grid keeps its pitch: its lines break by the exact advances.
    font.setFixedPitch(memo.dotMatrix);
    return font;
}

} // namespace rpt
