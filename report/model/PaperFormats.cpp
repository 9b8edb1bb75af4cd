// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaperFormats.h"

#include <cmath>
#include <utility>

namespace rpt {

// Matches paper codes to sizes in millimetres and keeps a page's code, width, height and
// orientation in step. The setters change the page; the lookups beneath them read one constant
// table. That table is portrait, while a page stores its sides as turned, so landscape A4 is 297
// wide and 210 high.
const QList<PaperFormat> &paperFormats()
{
    static const QList<PaperFormat> formats = {
        {8, QStringLiteral("A3"), 297, 420},         {9, QStringLiteral("A4"), 210, 297},
        {11, QStringLiteral("A5"), 148, 210},        {13, QStringLiteral("B5"), 182, 257},
        {1, QStringLiteral("Letter"), 215.9, 279.4}, {5, QStringLiteral("Legal"), 215.9, 355.6},
    };
    return formats;
}

const PaperFormat *findPaperFormat(int code)
{
    // Bound by reference, so the returned pointer leads into the static table and not to a loop
    // copy.
    for (const auto &format : paperFormats())
        if (format.code == code)
            return &format;
    return nullptr;
}

int paperCodeForSize(double width, double height)
{
    const auto near = [](double a, double b) { return std::abs(a - b) < 0.5; };
    // Either way round matches: 297 by 210.4 still gives 9.
    for (const auto &f : paperFormats())
        if ((near(f.width, width) && near(f.height, height)) || (near(f.width, height) && near(f.height, width)))
            return f.code;
    return kPaperCustom;
}

QSizeF paperSizeMm(int code, Orientation orientation)
{
    const PaperFormat *format = findPaperFormat(code);
    // An unknown code is measured as A4, so format is not null below.
    if (!format)
        format = findPaperFormat(9);
    const QSizeF portrait(format->width, format->height);
    return orientation == Orientation::Landscape ? portrait.transposed() : portrait;
}

void setPaperSize(Page &page, int code)
{
    // An unknown code leaves the page's dimensions as they were.
    if (!findPaperFormat(code)) {
        page.paperSize = kPaperCustom;
        return;
    }
    page.paperSize = code;
    const QSizeF size = paperSizeMm(code, page.orientation);
    page.paperWidth = size.width();
    page.paperHeight = size.height();
}

void setOrientation(Page &page, Orientation orientation)
{
    if (page.orientation == orientation)
        return;
    page.orientation = orientation;
    const bool wide = page.paperWidth > page.paperHeight;
    // Sides already lying the new way are not swapped back.
    if (wide != (orientation == Orientation::Landscape))
        std::swap(page.paperWidth, page.paperHeight);
}

void setPaperDimensions(Page &page, double width, double height)
{
    page.paperWidth = width;
    page.paperHeight = height;
    page.paperSize = paperCodeForSize(width, height);
    // A square page keeps its orientation.
    if (width != height)
        page.orientation = width > height ? Orientation::Landscape : Orientation::Portrait;
}

} // namespace rpt
