// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small prepared reports built by hand: one page, one band, the given views.

#include "PagePainter.h"

#include <QImage>
#include <QPainter>

#include <memory>

namespace fixture {

// A page of paper size widthMm x heightMm, no margins, one band holding views
// placed at the top of the printable area.
inline rpt::PreparedReport singleBand(const QList<rpt::View> &views, double bandHeight = 400, double placedHeight = -1,
                                      double widthMm = 100, double heightMm = 100, double marginMm = 0)
{
    auto report = std::make_shared<rpt::ReportTemplate>();
    rpt::Page page = rpt::defaultPage(QStringLiteral("Page1"));
    page.paperWidth = widthMm;
    page.paperHeight = heightMm;
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = marginMm;
    rpt::Band band;
    band.kind = rpt::BandKind::MasterData;
    band.name = QStringLiteral("MasterData1");
    band.height = bandHeight;
    band.views = views;
    page.bands.append(band);
    report->pages.append(page);

    rpt::PreparedReport prepared;
    prepared.report = report;
    rpt::PreparedPage placed;
    placed.bands.append({0, 0, placedHeight < 0 ? bandHeight : placedHeight, 1});
    prepared.pages.append(placed);
    return prepared;
}

inline rpt::View memo(double left, double top, double width, double height, const QString &text = {})
{
    rpt::View view;
    view.kind = rpt::ViewKind::Memo;
    view.name = QStringLiteral("Memo1");
    view.left = left;
    view.top = top;
    view.width = width;
    view.height = height;
    view.text = text;
    return view;
}

inline rpt::View line(double left, double top, double width, double height, double penWidth = 1)
{
    rpt::View view;
    view.kind = rpt::ViewKind::Line;
    view.left = left;
    view.top = top;
    view.width = width;
    view.height = height;
    view.frame.width = penWidth;
    return view;
}

// Renders page 0 at `scale` device pixels per page unit onto white.
inline QImage render(const rpt::PreparedReport &prepared, double scale = 1, int page = 0)
{
    const QSizeF size = rpt::pageSizePx(prepared, page) * scale;
    QImage image(int(std::ceil(size.width())), int(std::ceil(size.height())), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    rpt::paintPage(painter, prepared, page);
    painter.end();
    return image;
}

inline bool isInk(QRgb pixel)
{
    return qGray(pixel) < 200;
}

// Bounding box of the ink (non-white pixels) inside area, empty when none.
inline QRect inkBounds(const QImage &image, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    area &= image.rect();
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isInk(line[x])) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (left > right)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

inline int inkCount(const QImage &image, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    area &= image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += isInk(image.pixel(x, y)) ? 1 : 0;
    return count;
}

} // namespace fixture
