// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas's painting: paper, bands with their captions and grid, the
// views by the component's painter, selection marks and the gesture in progress.
#include "DesignerCanvas.h"

#include "CanvasHitTest.h"
#include "PagePainter.h"
#include "PropertyTable.h"
#include "frxResources.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSet>

#include <cmath>

namespace rpt {

namespace {

// An object kept but not drawn (a sub-report, a kind not known here) shows as
// its box with its name, to be seen, chosen and moved like the others.
void paintKeptObject(QPainter &painter, const View &view, const QRectF &bounds)
{
    painter.save();
    QPen edge(QColor(110, 110, 140), 0, Qt::DashLine);
    edge.setCosmetic(true);
    painter.setPen(edge);
    painter.setBrush(QColor(232, 232, 242));
    painter.drawRect(bounds);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(QColor(50, 50, 80));
    painter.setClipRect(bounds, Qt::IntersectClip);
    painter.drawText(bounds.adjusted(3, 2, -3, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     view.name.isEmpty() ? view.unknown.tag : view.name);
    painter.restore();
}

} // namespace

void DesignerCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    paintCanvas(painter, event->rect());
}

void DesignerCanvas::drawGrid(QPainter &painter, const QRectF &body, const QRectF &exposedPage) const
{
    // Every grid step when the dots stay apart on screen, else every fifth.
    double step = m_gridStep;
    while (step * scale() < 6)
        step *= 5;
    const QRectF area = body.intersected(exposedPage);
    if (area.isEmpty())
        return;
    QList<QPointF> dots;
    const double x0 = body.left() + std::ceil((area.left() - body.left()) / step) * step;
    const double y0 = body.top() + std::ceil((area.top() - body.top()) / step) * step;
    for (double y = y0; y <= area.bottom(); y += step)
        for (double x = x0; x <= area.right(); x += step)
            dots.append(QPointF(x, y));
    QPen pen(QColor(190, 190, 190));
    pen.setWidthF(1.0 / scale());
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawPoints(dots.constData(), int(dots.size()));
}

void DesignerCanvas::drawBand(QPainter &painter, const Band &band, const BandPlace &place) const
{
    painter.fillRect(place.caption, QColor(232, 236, 244));
    QPen edge(QColor(150, 160, 180));
    edge.setCosmetic(true);
    painter.setPen(edge);
    painter.drawLine(place.body.bottomLeft(), place.body.bottomRight());
    painter.drawLine(place.caption.topLeft(), place.caption.topRight());
    painter.setPen(QColor(70, 80, 100));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    painter.setFont(font);
    const QString caption = bandCaption(band);
    painter.drawText(place.caption.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, caption);
}

void DesignerCanvas::paintCanvas(QPainter &painter, const QRect &exposed)
{
    painter.fillRect(exposed, QColor(128, 128, 128));
    const Page *page = currentPage();
    if (!page)
        return;
    const QList<BandPlace> places = layoutBands(*page);
    const BandPlace onPage = pagePlace(*page);

    painter.save();
    painter.translate(pageOrigin());
    painter.scale(scale(), scale());
    const QRectF exposedPage = painter.transform().inverted().mapRect(QRectF(exposed));
    paintPaper(painter, *page);
    paintBands(painter, *page, places, exposedPage);
    ExpressionContext context;
    paintPageViews(painter, *page, onPage, context);
    paintBandViews(painter, *page, places, exposedPage, context);
    painter.restore();

    // Selection marks and gestures in viewport pixels, so they keep their size at any zoom.
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintSelection(painter, places, onPage);
    paintGesture(painter, places);
}

void DesignerCanvas::paintPaper(QPainter &painter, const Page &page) const
{
    const QSizeF paper = contentSize();
    painter.fillRect(QRectF(QPointF(4 / scale(), 4 / scale()), paper), QColor(90, 90, 90)); // shadow
    painter.fillRect(QRectF(QPointF(0, 0), paper), Qt::white);
    // The letterhead or watermark the page prints on, as on screen.
    paintBackPicture(painter, page, false);

    QPen marginPen(QColor(170, 170, 170), 0, Qt::DashLine);
    marginPen.setCosmetic(true);
    painter.setPen(marginPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(printableRectPx(page));
}

void DesignerCanvas::paintBands(QPainter &painter, const Page &page, const QList<BandPlace> &places,
                                const QRectF &exposedPage) const
{
    for (const BandPlace &place : places) {
        const QRectF whole = place.caption.united(place.body);
        if (!whole.adjusted(-2000, 0, 2000, 2000).intersects(exposedPage) && !whole.intersects(exposedPage))
            continue;
        drawBand(painter, page.bands[place.band], place);
        if (m_showGrid)
            drawGrid(painter, place.body, exposedPage);
    }
}

QPointF DesignerCanvas::gestureShift() const
{
    return m_gesture == Gesture::Move ? moveDelta(m_currentPoint) : QPointF();
}

// Objects placed on the page outside bands, where they print, under the
// bands' objects; a gesture in progress shows its result in place.
void DesignerCanvas::paintPageViews(QPainter &painter, const Page &page, const BandPlace &onPage,
                                    const ExpressionContext &context) const
{
    const QPointF delta = gestureShift();
    for (int i = 0; i < page.views.size(); ++i) {
        if (!page.views[i].visible)
            continue;
        const ObjectRef ref = ObjectRef::forPageView(m_doc->currentPage(), i);
        View literal = m_gesture == Gesture::Resize && ref == m_grabbed
                           ? reshaped(page.views[i], onPage, m_currentPoint)
                           : page.views[i];
        literal.allowExpressions = false; // expressions as written
        QPointF origin = onPage.body.topLeft() + QPointF(literal.left, literal.top);
        if (m_gesture == Gesture::Move && m_doc->isSelected(ref))
            origin += delta;
        if (literal.kind == ViewKind::Unknown)
            paintKeptObject(painter, literal, QRectF(origin, QSizeF(literal.width, literal.height)).normalized());
        else
            paintView(painter, literal, origin, context);
    }
}

void DesignerCanvas::paintBandViews(QPainter &painter, const Page &page, const QList<BandPlace> &places,
                                    const QRectF &exposedPage, const ExpressionContext &context) const
{
    const bool moving = m_gesture == Gesture::Move;
    const QPointF delta = gestureShift();
    QSet<quint64> selectedViews; // band << 32 | view, for the views of this page
    if (moving)
        for (const ObjectRef &ref : m_doc->selection())
            if (ref.isView() && ref.page == m_doc->currentPage())
                selectedViews.insert(quint64(ref.band) << 32 | quint32(ref.view));
    for (const BandPlace &place : places) {
        const Band &band = page.bands[place.band];
        for (int i = 0; i < band.views.size(); ++i) {
            const View &stored = band.views[i];
            const ObjectRef ref = ObjectRef::forView(m_doc->currentPage(), place.band, i);
            if (m_gesture == Gesture::Resize && ref == m_grabbed) {
                const View shaped = reshaped(stored, place, m_currentPoint);
                paintBandView(painter, shaped, place.body.topLeft() + QPointF(shaped.left, shaped.top), exposedPage,
                              context);
                continue;
            }
            QPointF origin = place.body.topLeft() + QPointF(stored.left, stored.top);
            if (moving && selectedViews.contains(quint64(place.band) << 32 | quint32(i)))
                origin += delta;
            paintBandView(painter, stored, origin, exposedPage, context);
        }
    }
}

void DesignerCanvas::paintBandView(QPainter &painter, const View &view, QPointF origin, const QRectF &exposedPage,
                                   const ExpressionContext &context) const
{
    const QRectF bounds = QRectF(origin, QSizeF(view.width, view.height)).normalized();
    if (!bounds.adjusted(-4, -4, 4, 4).intersects(exposedPage))
        return;
    if (view.kind == ViewKind::Unknown) {
        paintKeptObject(painter, view, bounds);
    } else if ((view.kind == ViewKind::Memo && view.text.contains(QLatin1Char('['))) ||
               view.kind == ViewKind::RichText) {
        // The designer shows expressions as written.
        View literal = view;
        literal.allowExpressions = false;
        paintView(painter, literal, origin, context);
    } else {
        paintView(painter, view, origin, context);
    }
    if ((view.kind == ViewKind::Memo || view.kind == ViewKind::RichText) && view.frame.typ != FrameAll) {
        // A text with no whole frame shows its box.
        QPen outline(QColor(180, 180, 200), 0, Qt::DotLine);
        outline.setCosmetic(true);
        painter.setPen(outline);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bounds);
    }
}

void DesignerCanvas::paintSelection(QPainter &painter, const QList<BandPlace> &places, const BandPlace &onPage) const
{
    const QPointF shift = gestureShift();
    QList<QRectF> outlines, handles;
    for (const ObjectRef &ref : m_doc->selection()) {
        if (ref.page != m_doc->currentPage())
            continue;
        if (ref.isBand()) {
            paintBandSelected(painter, placeOfBand(places, ref.band));
            continue;
        }
        const View *selected = findView(m_doc->report(), ref);
        const BandPlace *place = placeOfView(places, onPage, ref);
        if (!selected || !place)
            continue;
        const View shown =
            m_gesture == Gesture::Resize && ref == m_grabbed ? reshaped(*selected, *place, m_currentPoint) : *selected;
        const QRectF r = viewRect(shown, *place).translated(shift);
        if (shown.kind != ViewKind::Line)
            outlines.append(QRectF(toViewport(r.topLeft()), toViewport(r.bottomRight())));
        for (const QPointF &point : viewHandles(shown, *place))
            handles.append(QRectF(toViewport(point + shift) - QPointF(kHandleSize / 2, kHandleSize / 2),
                                  QSizeF(kHandleSize, kHandleSize)));
    }
    // Drawn in two batches: a large selection stays cheap.
    painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRects(outlines.constData(), int(outlines.size()));
    painter.setPen(Qt::black);
    painter.setBrush(QColor(0, 90, 200));
    painter.drawRects(handles.constData(), int(handles.size()));
}

void DesignerCanvas::paintBandSelected(QPainter &painter, const BandPlace *place) const
{
    if (!place)
        return;
    const QRectF r(toViewport(place->caption.topLeft()), toViewport(place->body.bottomRight()));
    painter.setPen(QPen(QColor(0, 90, 200), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(1, 1, -1, -1));
}

// The rubber band or the new object's outline, or the band's new bottom edge.
void DesignerCanvas::paintGesture(QPainter &painter, const QList<BandPlace> &places) const
{
    if (m_gesture == Gesture::Rubber || m_gesture == Gesture::Create) {
        painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        painter.setBrush(QColor(0, 90, 200, 30));
        const QRectF r = m_gesture == Gesture::Create ? createRect(m_currentPoint, m_straight)
                                                      : QRectF(m_pressPoint, m_currentPoint).normalized();
        if (m_gesture == Gesture::Create && m_tool.is(ViewKind::Line))
            painter.drawLine(toViewport(r.topLeft()), toViewport(r.bottomRight()));
        else
            painter.drawRect(QRectF(toViewport(r.topLeft()), toViewport(r.bottomRight())));
        return;
    }
    if (m_gesture != Gesture::BandHeight)
        return;
    if (const BandPlace *place = placeOfBand(places, m_band)) {
        const double y = qMax(place->body.top(), snap(m_currentPoint.y() - place->body.top()) + place->body.top());
        painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        painter.drawLine(toViewport(QPointF(place->body.left(), y)), toViewport(QPointF(place->body.right(), y)));
    }
}

} // namespace rpt
