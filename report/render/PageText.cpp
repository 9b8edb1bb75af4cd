// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageText.h"

#include "PagePainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

namespace rpt {

namespace {

// A paint engine that draws nothing and keeps the text items it is given.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }
    void drawTextItem(const QPointF &baseline, const QTextItem &item) override
    {
        const QString text = item.text();
        if (text.trimmed().isEmpty())
            return;
        const QRectF local(baseline.x(), baseline.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        m_runs.append({text, m_transform.mapRect(local), item.font()});
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}

    QList<TextRun> m_runs;

private:
    QTransform m_transform;
};

class TextDevice : public QPaintDevice {
public:
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QList<TextRun> take() { return std::move(m_engine.m_runs); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 100000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 26458; // 100000 px at 96 dpi
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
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

private:
    mutable TextRecorder m_engine;
};

} // namespace

QList<TextRun> pageTextRuns(const PreparedReport &prepared, int pageIndex)
{
    TextDevice device;
    {
        QPainter painter(&device);
        PagePaintOptions options;
        options.fillPaper = false;
        options.clipToPaper = false;
        paintPage(painter, prepared, pageIndex, options);
    }
    return device.take();
}

QRectF textRunPart(const TextRun &run, qsizetype from, qsizetype length)
{
    from = std::clamp<qsizetype>(from, 0, run.text.size());
    length = std::clamp<qsizetype>(length, 0, run.text.size() - from);
    const QFontMetricsF metrics(run.font);
    const double full = metrics.horizontalAdvance(run.text);
    // The run as drawn may be scaled against the font's own metrics.
    const double factor = full > 0 ? run.rect.width() / full : 1;
    const double left = metrics.horizontalAdvance(run.text.left(from)) * factor;
    const double width = metrics.horizontalAdvance(run.text.mid(from, length)) * factor;
    return QRectF(run.rect.left() + left, run.rect.top(), width, run.rect.height());
}

} // namespace rpt
