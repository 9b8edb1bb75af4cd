// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureCache_p.h"

#include <QCache>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace rpt {

namespace {

// Picture bytes as designers store them may start with the image class's
// name (and a size) before the image itself; the image is found by its
// signature within the first bytes.
QImage decodeAtSignature(const QByteArray &bytes)
{
    QImage image = QImage::fromData(bytes);
    if (!image.isNull())
        return image;
    constexpr qsizetype kSearched = 64;
    static const QByteArray signatures[] = {QByteArray("\x89PNG\r\n\x1a\n"), QByteArray("\xFF\xD8\xFF"),
                                            QByteArray("BM"), QByteArray("GIF8")};
    const QByteArray head = bytes.left(kSearched);
    QList<qsizetype> starts;
    for (const QByteArray &signature : signatures)
        for (qsizetype at = head.indexOf(signature, 1); at > 0; at = head.indexOf(signature, at + 1))
            starts.append(at);
    std::sort(starts.begin(), starts.end());
    for (qsizetype at : starts) {
        image = QImage::fromData(QByteArrayView(bytes).sliced(at));
        if (!image.isNull())
            break;
    }
    return image;
}

} // namespace

// Decoded pictures, so a page shown again is not decoded again.
QImage decodedPicture(const QByteArray &bytes)
{
    static QMutex mutex;
    static QCache<QByteArray, QImage> cache(64 * 1024 * 1024);
    {
        QMutexLocker lock(&mutex);
        if (const QImage *image = cache.object(bytes))
            return *image;
    }
    // A picture too large for the cache still is decoded once for all the
    // copies of a form that show it, one after another.
    static QByteArray largestBytes;
    static QImage largest;
    {
        QMutexLocker lock(&mutex);
        if (!largestBytes.isNull() && largestBytes == bytes)
            return largest;
    }
    QImage image = decodeAtSignature(bytes);
    const qsizetype cost = std::max<qsizetype>(1, image.sizeInBytes());
    QMutexLocker lock(&mutex);
    if (cost > cache.maxCost()) {
        largestBytes = bytes;
        largest = image;
    } else {
        cache.insert(bytes, new QImage(image), cost);
    }
    return image;
}

} // namespace rpt
