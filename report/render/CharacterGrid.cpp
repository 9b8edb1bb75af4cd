// SPDX-License-Identifier: GPL-3.0-or-later
#include "CharacterGrid_p.h"

#include "PagePainter.h"

#include <QFontMetricsF>

#include <cmath>

namespace rpt {

namespace {

constexpr double kTenPitchCell = 96.0 / 10;

QString fontStyle(const QList<RawAttribute> &attributes)
{
    for (const RawAttribute &attribute : attributes)
        if (attribute.name == QLatin1String("FontStyle"))
            return attribute.value;
    return {};
}

QString styleOf(const View &memo, const Page *page)
{
    const QString own = fontStyle(memo.extraAttributes);
    return own.isEmpty() && page ? fontStyle(page->extraAttributes) : own;
}

Font fixedPitch()
{
    Font font;
    font.name = QStringLiteral("Courier New"); // drawn in a metric-compatible face where it is missing
    return font;
}

// A character's advance per em of the fixed-pitch face.
double advancePerEm()
{
    static const double ratio = [] {
        Font probe = fixedPitch();
        probe.height = -1000;
        const double advance = QFontMetricsF(viewFont(probe)).horizontalAdvance(QLatin1Char('0'));
        return advance > 0 ? advance / 1000 : 0.6;
    }();
    return ratio;
}

} // namespace

double characterCellWidth(const View &memo, const Page *page)
{
    const QString style = styleOf(memo, page);
    double perInch = 10;
    if (style.contains(QLatin1String("fsx15cpi"), Qt::CaseInsensitive))
        perInch = 15;
    else if (style.contains(QLatin1String("fsx12cpi"), Qt::CaseInsensitive))
        perInch = 12;
    if (style.contains(QLatin1String("fsxCondensed"), Qt::CaseInsensitive))
        perInch *= 12.0 / 7; // 10 cpi condensed is 17.1
    return perInch == 10 ? kTenPitchCell : 96.0 / perInch;
}

View onCharacterGrid(const View &view, const Page *page)
{
    if (!view.dotMatrix || view.kind != ViewKind::Memo)
        return view;
    View drawn = view;
    const QString style = styleOf(view, page);
    drawn.font = fixedPitch();
    drawn.font.height = -std::max(1, int(std::lround(characterCellWidth(view, page) / advancePerEm())));
    const auto has = [&](const char *name) { return style.contains(QLatin1String(name), Qt::CaseInsensitive); };
    drawn.font.style = (has("fsxBold") ? int(FontStyle::Bold) : 0) | (has("fsxItalic") ? int(FontStyle::Italic) : 0) |
                       (has("fsxUnderline") ? int(FontStyle::Underline) : 0);
    drawn.gapX = drawn.gapY = 0;
    return drawn;
}

} // namespace rpt
