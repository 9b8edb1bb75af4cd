// SPDX-License-Identifier: GPL-3.0-or-later
// The paper a page is drawn on: its size, where its printable area starts,
// and the picture printed under everything on it.
#include "PagePainter.h"

#include "PictureCache_p.h"

#include <QImage>
#include <QMutex>
#include <QMutexLocker>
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

bool statesFalse(const RawAttribute &attribute)
{
    return attribute.value.trimmed().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
}

// The picture of the hex text last drawn, held with that text: every page of
// every copy of a form names the same text, which is then neither turned
// into bytes nor hashed again. Holding the text keeps its buffer, so the same
// buffer is the same text.
QImage pictureOfHex(const QString &hex)
{
    static QMutex mutex;
    static QString lastHex;
    static QImage lastImage;
    {
        QMutexLocker lock(&mutex);
        if (hex.constData() == lastHex.constData() && hex.size() == lastHex.size())
            return lastImage;
    }
    const QImage image = decodedPicture(QByteArray::fromHex(hex.toLatin1()));
    QMutexLocker lock(&mutex);
    lastHex = hex;
    lastImage = image;
    return image;
}

QImage backPicture(const Page &page, bool printing)
{
    const QString *hex = nullptr;
    bool shown = true;
    for (const RawAttribute &attribute : page.extraAttributes) {
        if (attribute.name == QLatin1String("BackPicture.PropData"))
            hex = &attribute.value;
        else if (attribute.name == QLatin1String("BackPictureVisible") ||
                 (attribute.name == QLatin1String("BackPicturePrintable") && printing))
            shown = shown && !statesFalse(attribute);
    }
    if (!shown || !hex || hex->isEmpty())
        return {};
    return pictureOfHex(*hex);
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
