// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfEngine_p.h"

namespace rpt::pdf {

bool PdfEngine::begin(QPaintDevice *device)
{
    m_device = static_cast<PdfDocument *>(device);
    m_file = std::make_unique<PdfFile>(m_out);
    m_catalog = m_file->reserve();
    m_pages = m_file->reserve();
    m_resources = m_file->reserve();
    m_info = m_file->reserve();
    startPage();
    return !m_file->failed();
}

bool PdfEngine::end()
{
    if (!m_file)
        return false;
    finishPage();
    flushPages(true);
    writeFonts();
    writeDocument();
    const bool ok = m_file->finish(m_catalog, m_info);
    m_file.reset();
    return ok;
}

bool PdfEngine::newPage()
{
    if (!m_file || m_file->failed())
        return false;
    finishPage();
    flushPages(false);
    startPage();
    return !m_file->failed();
}

void PdfEngine::updateState(const QPaintEngineState &state)
{
    const DirtyFlags flags = state.state();
    if (flags & DirtyTransform) {
        m_transform = state.transform();
        const QTransform::TransformationType kind = m_transform.type();
        m_simple =
            kind <= QTransform::TxScale && qFuzzyCompare(std::abs(m_transform.m11()), std::abs(m_transform.m22()));
        m_scale = std::sqrt(std::abs(m_transform.determinant()));
        m_styleDirty = true;
    }
    if (flags & DirtyPen) {
        m_pen = state.pen();
        m_styleDirty = true;
        m_textStyleDirty = true;
    }
    if (flags & DirtyBrush) {
        m_brush = state.brush();
        m_styleDirty = true;
    }
    if (flags & DirtyClipEnabled) {
        m_clipEnabled = state.isClipEnabled();
        m_clipDirty = true;
    }
    if (flags & DirtyClipPath)
        setClip(state.clipPath(), state.clipOperation());
    if (flags & DirtyClipRegion) {
        QPainterPath path;
        for (const QRect &rect : state.clipRegion())
            path.addRect(rect);
        setClip(path, state.clipOperation());
    }
}

void PdfEngine::drawPath(const QPainterPath &path)
{
    const bool stroke = m_pen.style() != Qt::NoPen, fill = m_brush.style() != Qt::NoBrush;
    if (!stroke && !fill)
        return;
    QByteArray body;
    beginShape(body);
    appendPath(body, m_simple ? m_transform.map(path) : path);
    const bool evenOdd = path.fillRule() == Qt::OddEvenFill;
    body.append(stroke && fill ? (evenOdd ? "B*\n" : "B\n") : fill ? (evenOdd ? "f*\n" : "f\n") : "S\n");
    endShape(body);
    addOp(pathStyle(), std::move(body));
}

void PdfEngine::drawRects(const QRectF *rects, int count)
{
    const bool stroke = m_pen.style() != Qt::NoPen, fill = m_brush.style() != Qt::NoBrush;
    if (!stroke && !fill)
        return;
    QByteArray body;
    beginShape(body);
    for (int i = 0; i < count; ++i) {
        const QRectF r = m_simple ? m_transform.mapRect(rects[i]) : rects[i];
        appendPoint(body, r.topLeft());
        appendNumber(body, r.width());
        body.append(' ');
        appendNumber(body, r.height());
        // Each shape painted by itself: a renderer then sets thin
        // outlines on its pixel grid one by one, as it does for Qt's file.
        body.append(stroke && fill ? " re B\n" : fill ? " re f\n" : " re S\n");
    }
    endShape(body);
    addOp(pathStyle(), std::move(body));
}

void PdfEngine::drawLines(const QLineF *lines, int count)
{
    if (m_pen.style() == Qt::NoPen)
        return;
    QByteArray body;
    beginShape(body);
    for (int i = 0; i < count; ++i) {
        appendPoint(body, m_simple ? m_transform.map(lines[i].p1()) : lines[i].p1());
        body.append("m ");
        appendPoint(body, m_simple ? m_transform.map(lines[i].p2()) : lines[i].p2());
        body.append("l S\n");
    }
    endShape(body);
    addOp(pathStyle(), std::move(body));
}

void PdfEngine::drawPolygon(const QPointF *points, int count, PolygonDrawMode mode)
{
    if (count < 2)
        return;
    QPainterPath path;
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i)
        path.lineTo(points[i]);
    if (mode == PolylineMode) {
        const QBrush brush = m_brush;
        m_brush = Qt::NoBrush;
        m_styleDirty = true;
        drawPath(path);
        m_brush = brush;
        m_styleDirty = true;
        return;
    }
    path.closeSubpath();
    path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    drawPath(path);
}

void PdfEngine::drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source)
{
    drawImage(rect, pixmap.toImage(), source, Qt::AutoColor);
}

void PdfEngine::drawImage(const QRectF &rect, const QImage &image, const QRectF &source, Qt::ImageConversionFlags)
{
    if (image.isNull() || rect.isEmpty())
        return;
    const QRect part = source.toAlignedRect().intersected(image.rect());
    if (part.isEmpty())
        return;
    const QImage piece = part == image.rect() ? image : image.copy(part);
    const int index = imageIndex(piece);
    QByteArray body("q ");
    appendMatrix(body, QTransform(rect.width(), 0, 0, -rect.height(), rect.left(), rect.bottom()) * m_transform);
    body.append("cm /Im");
    appendNumber(body, index);
    body.append(" Do Q\n");
    addOp({}, std::move(body));
}

void PdfEngine::drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap, const QPointF &offset)
{
    if (pixmap.isNull() || rect.isEmpty())
        return;
    const double w = pixmap.width(), h = pixmap.height();
    const double startX = rect.left() - std::fmod(offset.x(), w), startY = rect.top() - std::fmod(offset.y(), h);
    const QImage image = pixmap.toImage();
    for (double y = startY; y < rect.bottom(); y += h)
        for (double x = startX; x < rect.right(); x += w) {
            const QRectF tile = QRectF(x, y, w, h).intersected(rect);
            if (!tile.isEmpty())
                drawImage(tile, image, tile.translated(-x, -y), Qt::AutoColor);
        }
}

int PdfEngine::imageIndex(const QImage &image)
{
    const qint64 cacheKey = image.cacheKey();
    const auto known = m_imageByCacheKey.constFind(cacheKey);
    if (known != m_imageByCacheKey.constEnd())
        return known.value();
    const bool alpha = image.hasAlphaChannel();
    const bool grey = !alpha && image.allGray();
    const QImage pixels = image.convertToFormat(alpha  ? QImage::Format_RGBA8888
                                                : grey ? QImage::Format_Grayscale8
                                                       : QImage::Format_RGB888);
    QByteArray samples, mask;
    const int w = pixels.width(), h = pixels.height();
    samples.reserve(w * h * (grey ? 1 : 3));
    for (int y = 0; y < h; ++y) {
        const uchar *line = pixels.constScanLine(y);
        if (alpha) {
            for (int x = 0; x < w; ++x) {
                samples.append(reinterpret_cast<const char *>(line + 4 * x), 3);
                mask.append(char(line[4 * x + 3]));
            }
        } else {
            samples.append(reinterpret_cast<const char *>(line), w * (grey ? 1 : 3));
        }
    }
    const QByteArray key = digest(samples + mask) + QByteArray::number(w) + 'x' + QByteArray::number(h);
    int index = m_imageByDigest.value(key, -1);
    if (index < 0) {
        index = int(m_images.size());
        const int object = m_file->reserve();
        m_images.push_back(object);
        m_imageByDigest.insert(key, index);
        QByteArray size("/Width ");
        appendNumber(size, w);
        size.append("/Height ");
        appendNumber(size, h);
        size.append("/BitsPerComponent 8");
        QByteArray dictionary = "/Type/XObject/Subtype/Image" + size;
        dictionary.append(grey ? "/ColorSpace/DeviceGray" : "/ColorSpace/DeviceRGB");
        if (alpha) {
            const int maskObject = m_file->reserve();
            m_file->writeStream(maskObject, "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceGray", mask);
            dictionary.append("/SMask ");
            appendNumber(dictionary, maskObject);
            dictionary.append(" 0 R");
        }
        // A photograph is far smaller as JPEG (as Qt's writer keeps it);
        // drawn art stays lossless when that is as small.
        const QByteArray packed = deflate(samples);
        QByteArray jpeg;
        if (!alpha && !grey && w * h >= 64 * 64) {
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "jpeg");
            writer.setQuality(94);
            if (!writer.write(pixels))
                jpeg.clear();
        }
        if (!jpeg.isEmpty() && jpeg.size() < packed.size())
            m_file->writeStream(object, dictionary + "/Filter/DCTDecode", jpeg, false);
        else
            m_file->writeStream(object, dictionary + "/Filter/FlateDecode", packed, false);
    }
    m_imageByCacheKey.insert(cacheKey, index);
    return index;
}

void PdfEngine::writeDocument()
{
    QByteArray resources("<</ProcSet[/PDF/Text/ImageB/ImageC]/Font<<");
    for (const auto &[key, font] : m_fonts) {
        resources.append("/F");
        appendNumber(resources, font->index);
        resources.append(' ');
        appendNumber(resources, font->object);
        resources.append(" 0 R");
    }
    resources.append(">>/XObject<<");
    for (std::size_t i = 0; i < m_forms.size(); ++i) {
        resources.append("/Fm");
        appendNumber(resources, double(i));
        resources.append(' ');
        appendNumber(resources, m_forms[i]);
        resources.append(" 0 R");
    }
    for (std::size_t i = 0; i < m_images.size(); ++i) {
        resources.append("/Im");
        appendNumber(resources, double(i));
        resources.append(' ');
        appendNumber(resources, m_images[i]);
        resources.append(" 0 R");
    }
    resources.append(">>>>");
    m_file->writeObject(m_resources, resources);

    QByteArray pages("<</Type/Pages/Count ");
    appendNumber(pages, double(m_pageObjects.size()));
    pages.append("/Kids[");
    for (int page : m_pageObjects) {
        appendNumber(pages, page);
        pages.append(" 0 R ");
    }
    pages.append("]>>");
    m_file->writeObject(m_pages, pages);

    QByteArray catalog("<</Type/Catalog/Pages ");
    appendNumber(catalog, m_pages);
    catalog.append(" 0 R>>");
    m_file->writeObject(m_catalog, catalog);

    QByteArray info("<</Title ");
    info.append(textString(m_title)).append("/Creator ").append(textString(m_creator));
    info.append("/Producer ").append(textString(m_creator));
    info.append("/CreationDate (D:")
        .append(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1())
        .append("Z)>>");
    m_file->writeObject(m_info, info);
}

PdfDocument::PdfDocument(QIODevice *out, const QString &title, const QString &creator)
    : m_engine(std::make_unique<PdfEngine>(out, title, creator))
{
}

PdfDocument::~PdfDocument() = default;

void PdfDocument::setPageLayout(const QPageLayout &layout)
{
    m_layout = layout;
}

bool PdfDocument::newPage()
{
    return m_engine->newPage();
}

QString PdfDocument::unsupported() const
{
    return m_engine->unsupported();
}

QPaintEngine *PdfDocument::paintEngine() const
{
    return m_engine.get();
}

int PdfDocument::metric(PaintDeviceMetric metric) const
{
    const QRect pixels = m_layout.fullRectPixels(kResolution);
    const QRectF millimetres = m_layout.fullRect(QPageLayout::Millimeter);
    switch (metric) {
    case PdmWidth:
        return pixels.width();
    case PdmHeight:
        return pixels.height();
    case PdmWidthMM:
        return qRound(millimetres.width());
    case PdmHeightMM:
        return qRound(millimetres.height());
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return kResolution;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    }
    return 0;
}

} // namespace rpt::pdf
