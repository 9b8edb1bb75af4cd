// SPDX-License-Identifier: GPL-3.0-or-later
// The paper a page is drawn on: its size, where its printable area starts,
// and the picture printed under everything on it.
#include "PagePainter.h"

#include "PictureCache_p.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace rpt {

// Paper of no size or of absurd size is drawn as A4's side; up to 5 m is paper.
static double paperSide(double mm, double fallback)
{
    return std::isfinite(mm) && mm > 0 ? std::min(mm, 5000.0) : fallback;
}

static double margin(double mm)
{
    return std::isfinite(mm) ? std::clamp(mm, -5000.0, 5000.0) : 0;
}

QSizeF pageSizePx(const Page &page)
{
    return QSizeF(paperSide(page.paperWidth, 210) * kPixelsPerMm, paperSide(page.paperHeight, 297) * kPixelsPerMm);
}

QPointF printableOrigin(const Page &page)
{
    return QPointF(margin(page.leftMargin) * kPixelsPerMm, margin(page.topMargin) * kPixelsPerMm);
}

QSizeF pageSizePx(const PreparedReport &prepared, int pageIndex)
{
    if (prepared.report && pageIndex >= 0 && pageIndex < prepared.pages.size()) {
        const int templatePage = prepared.pages.at(pageIndex).templatePage;
        if (templatePage >= 0 && templatePage < prepared.report->pages.size())
            return pageSizePx(prepared.report->pages.at(templatePage));
    }
    return pageSizePx(Page());
}

namespace {

QImage backPicture(const Page &page, bool printing)
{
    QStringView hex;
    bool shown = true;
    for (const RawAttribute &attribute : page.extraAttributes) {
        const bool no = attribute.value.trimmed().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
        if (attribute.name == QLatin1String("BackPicture.PropData"))
            hex = attribute.value;
        else if (attribute.name == QLatin1String("BackPictureVisible"))
            shown = shown && !no;
        else if (attribute.name == QLatin1String("BackPicturePrintable") && printing)
            shown = shown && !no;
    }
    if (!shown || hex.isEmpty())
        return {};
    return decodedPicture(QByteArray::fromHex(hex.toLatin1()));
}

} // namespace

void paintBackPicture(QPainter &painter, const Page &page, bool printing)
{
    const QImage back = backPicture(page, printing);
    if (back.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), pageSizePx(page)), back);
    painter.restore();
}

} // namespace rpt
