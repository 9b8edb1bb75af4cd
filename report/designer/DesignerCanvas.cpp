// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignerCanvas.h"

#include "DesignerClipboard.h"
#include "DesignerEdits.h"
#include "DesignerRuler.h"
#include "PagePainter.h"
#include "PropertyTable.h"
#include "frxResources.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace rpt {

namespace {

constexpr int kPad = 24;              // viewport px around the paper
constexpr int kRulerSize = 22;        // viewport px
constexpr double kHandleSize = 6;     // viewport px
constexpr double kEdgeGrip = 3;       // viewport px either side of a band's lower edge
constexpr int kAutoScrollMargin = 12; // viewport px from an edge where a drag scrolls

QString kindCaption(BandKind kind)
{
    switch (kind) {
    case BandKind::ReportTitle:
        return frxResources::Get(QStringLiteral("dsBandReportTitle"), QStringLiteral("Report Title"));
    case BandKind::PageHeader:
        return frxResources::Get(QStringLiteral("dsBandPageHeader"), QStringLiteral("Page Header"));
    case BandKind::Header:
        return frxResources::Get(QStringLiteral("dsBandHeader"), QStringLiteral("Header"));
    case BandKind::MasterData:
        return frxResources::Get(QStringLiteral("dsBandMasterData"), QStringLiteral("Master Data"));
    case BandKind::Footer:
        return frxResources::Get(QStringLiteral("dsBandFooter"), QStringLiteral("Footer"));
    case BandKind::ReportSummary:
        return frxResources::Get(QStringLiteral("dsBandReportSummary"), QStringLiteral("Report Summary"));
    case BandKind::PageFooter:
        return frxResources::Get(QStringLiteral("dsBandPageFooter"), QStringLiteral("Page Footer"));
    case BandKind::Child:
        return frxResources::Get(QStringLiteral("dsBandChild"), QStringLiteral("Child"));
    case BandKind::GroupHeader:
        return frxResources::Get(QStringLiteral("dsBandGroupHeader"), QStringLiteral("Group Header"));
    case BandKind::GroupFooter:
        return frxResources::Get(QStringLiteral("dsBandGroupFooter"), QStringLiteral("Group Footer"));
    case BandKind::DetailData:
        return frxResources::Get(QStringLiteral("dsBandDetailData"), QStringLiteral("Detail Data"));
    case BandKind::SubdetailData:
        return frxResources::Get(QStringLiteral("dsBandSubdetailData"), QStringLiteral("Subdetail Data"));
    case BandKind::Overlay:
        return frxResources::Get(QStringLiteral("dsBandOverlay"), QStringLiteral("Overlay"));
    case BandKind::ColumnHeader:
        return frxResources::Get(QStringLiteral("dsBandColumnHeader"), QStringLiteral("Column Header"));
    case BandKind::ColumnFooter:
        return frxResources::Get(QStringLiteral("dsBandColumnFooter"), QStringLiteral("Column Footer"));
    case BandKind::Unknown:
        break;
    }
    return frxResources::Get(QStringLiteral("dsBandUnknown"), QStringLiteral("Band"));
}

} // namespace

DesignerCanvas::DesignerCanvas(DesignerDocument *document, QWidget *parent)
    : QAbstractScrollArea(parent), m_doc(document), m_hRuler(new DesignerRuler(this, Qt::Horizontal)),
      m_vRuler(new DesignerRuler(this, Qt::Vertical))
{
    setObjectName(QStringLiteral("DesignerCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setViewportMargins(kRulerSize, kRulerSize, 0, 0);
    m_autoScroll.setInterval(30);
    connect(&m_autoScroll, &QTimer::timeout, this, &DesignerCanvas::autoScrollStep);
    m_screenScale = qMax(0.5, logicalDpiX() / 96.0);
    connect(m_doc, &DesignerDocument::changed, this, [this] {
        if (m_editor && !findView(m_doc->report(), m_editedMemo))
            cancelTextEdit();
        updateScrollBars();
        viewport()->update();
    });
    connect(m_doc, &DesignerDocument::selectionChanged, viewport(), qOverload<>(&QWidget::update));
    connect(m_doc, &DesignerDocument::currentPageChanged, this, [this] {
        cancelTextEdit();
        applyZoomMode();
        updateScrollBars();
        viewport()->update();
    });
    updateScrollBars();
}

DesignerCanvas::~DesignerCanvas()
{
    // The editor would lose its focus while the children go and call back here.
    if (m_editor) {
        m_editor->removeEventFilter(this);
        delete m_editor.data();
    }
}

const Page *DesignerCanvas::currentPage() const
{
    return findPage(m_doc->report(), ObjectRef::forPage(m_doc->currentPage()));
}

QList<BandPlace> DesignerCanvas::bandPlaces() const
{
    const Page *page = currentPage();
    return page ? layoutBands(*page) : QList<BandPlace>();
}

QSizeF DesignerCanvas::contentSize() const
{
    const Page *page = currentPage();
    if (!page)
        return {0, 0};
    const QSizeF paper = paperSizePx(*page);
    const double bottom = stackedBottom(layoutBands(*page)) + page->bottomMargin * kPixelsPerMm;
    return {paper.width(), qMax(paper.height(), bottom)};
}

void DesignerCanvas::setZoom(double zoom)
{
    m_zoomMode = ZoomMode::Fixed;
    zoom = qBound(kMinZoom, zoom, kMaxZoom);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    if (m_editor)
        commitTextEdit();
    updateScrollBars();
    viewport()->update();
    Q_EMIT zoomChanged(m_zoom);
}

void DesignerCanvas::setZoomMode(ZoomMode mode)
{
    m_zoomMode = mode;
    applyZoomMode();
}

void DesignerCanvas::applyZoomMode()
{
    if (m_zoomMode == ZoomMode::Fixed)
        return;
    const Page *page = currentPage();
    if (!page)
        return;
    const QSizeF paper = paperSizePx(*page);
    const QSize area = viewport()->size() - QSize(2 * kPad, 2 * kPad);
    double zoom = area.width() / paper.width() / m_screenScale;
    if (m_zoomMode == ZoomMode::WholePage)
        zoom = qMin(zoom, area.height() / paper.height() / m_screenScale);
    zoom = qBound(kMinZoom, zoom, kMaxZoom);
    const ZoomMode mode = m_zoomMode;
    if (!qFuzzyCompare(zoom, m_zoom)) {
        m_zoom = zoom;
        updateScrollBars();
        viewport()->update();
        Q_EMIT zoomChanged(m_zoom);
    }
    m_zoomMode = mode;
}

void DesignerCanvas::setShowGrid(bool on)
{
    m_showGrid = on;
    viewport()->update();
}

void DesignerCanvas::setGridStep(double px)
{
    m_gridStep = qMax(0.5, px);
    viewport()->update();
}

void DesignerCanvas::setTool(Tool tool)
{
    if (m_tool == tool)
        return;
    m_tool = tool;
    viewport()->setCursor(tool.isSelect() ? Qt::ArrowCursor : Qt::CrossCursor);
    Q_EMIT toolChanged(tool);
}

void DesignerCanvas::updateScrollBars()
{
    const QSizeF size = contentSize() * scale();
    const QSize view = viewport()->size();
    const int width = int(std::ceil(size.width())) + 2 * kPad;
    const int height = int(std::ceil(size.height())) + 2 * kPad;
    horizontalScrollBar()->setRange(0, qMax(0, width - view.width()));
    verticalScrollBar()->setRange(0, qMax(0, height - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    updateRulers();
}

void DesignerCanvas::updateRulers()
{
    const QRect vp = viewport()->geometry();
    m_hRuler->setGeometry(vp.left(), vp.top() - kRulerSize, vp.width(), kRulerSize);
    m_vRuler->setGeometry(vp.left() - kRulerSize, vp.top(), kRulerSize, vp.height());
    m_hRuler->update();
    m_vRuler->update();
}

QPointF DesignerCanvas::pageOrigin() const
{
    const QSizeF size = contentSize() * scale();
    // Centre the paper when the viewport is wider than it.
    const double spare = viewport()->width() - size.width() - 2 * kPad;
    const double x = kPad + qMax(0.0, spare / 2) - horizontalScrollBar()->value();
    return {x, double(kPad - verticalScrollBar()->value())};
}

QPointF DesignerCanvas::toViewport(QPointF pagePoint) const
{
    return pageOrigin() + pagePoint * scale();
}

QPointF DesignerCanvas::toPage(QPointF viewportPoint) const
{
    return (viewportPoint - pageOrigin()) / scale();
}

QRectF DesignerCanvas::viewRectOnPage(const ObjectRef &ref) const
{
    const View *view = findView(m_doc->report(), ref);
    if (!view || ref.page != m_doc->currentPage())
        return {};
    const auto places = bandPlaces();
    const BandPlace *place = placeOfBand(places, ref.band);
    return place ? viewRect(*view, *place) : QRectF();
}

void DesignerCanvas::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    applyZoomMode();
    updateScrollBars();
}

void DesignerCanvas::scrollContentsBy(int, int)
{
    if (m_editor)
        commitTextEdit();
    viewport()->update();
    m_hRuler->update();
    m_vRuler->update();
}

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
    const QString caption = kindCaption(band.kind) + QStringLiteral(": ") + band.name;
    painter.drawText(place.caption.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, caption);
}

void DesignerCanvas::paintCanvas(QPainter &painter, const QRect &exposed)
{
    painter.fillRect(exposed, QColor(128, 128, 128));
    const Page *page = currentPage();
    if (!page)
        return;
    const QList<BandPlace> places = layoutBands(*page);
    const QSizeF paper = contentSize();

    painter.save();
    painter.translate(pageOrigin());
    painter.scale(scale(), scale());
    const QRectF exposedPage = painter.transform().inverted().mapRect(QRectF(exposed));
    painter.fillRect(QRectF(QPointF(4 / scale(), 4 / scale()), paper), QColor(90, 90, 90)); // shadow
    painter.fillRect(QRectF(QPointF(0, 0), paper), Qt::white);

    QPen marginPen(QColor(170, 170, 170), 0, Qt::DashLine);
    marginPen.setCosmetic(true);
    painter.setPen(marginPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(printableRectPx(*page));

    ExpressionContext context;
    for (const BandPlace &place : places) {
        const Band &band = page->bands[place.band];
        const QRectF whole = place.caption.united(place.body);
        if (!whole.adjusted(-2000, 0, 2000, 2000).intersects(exposedPage) && !whole.intersects(exposedPage))
            continue;
        drawBand(painter, band, place);
        if (m_showGrid)
            drawGrid(painter, place.body, exposedPage);
    }

    // Objects placed on the page outside bands, where they print; shown, not edited here.
    for (const View &view : page->views) {
        if (!view.visible)
            continue;
        View literal = view;
        literal.allowExpressions = false; // expressions as written
        paintView(painter, literal, printableRectPx(*page).topLeft() + QPointF(view.left, view.top), context);
    }

    // Views of all bands; a gesture in progress shows its result in place.
    const bool moving = m_gesture == Gesture::Move;
    const QPointF delta = moving ? moveDelta(m_currentPoint) : QPointF();
    QSet<quint64> selectedViews; // band << 32 | view, for the views of this page
    for (const ObjectRef &ref : m_doc->selection())
        if (ref.isView() && ref.page == m_doc->currentPage())
            selectedViews.insert(quint64(ref.band) << 32 | quint32(ref.view));
    QPen outline(QColor(180, 180, 200), 0, Qt::DotLine);
    outline.setCosmetic(true);
    for (const BandPlace &place : places) {
        const Band &band = page->bands[place.band];
        for (int i = 0; i < band.views.size(); ++i) {
            const View &stored = band.views[i];
            const ObjectRef ref = ObjectRef::forView(m_doc->currentPage(), place.band, i);
            QPointF origin = place.body.topLeft() + QPointF(stored.left, stored.top);
            const View *view = &stored;
            View shaped;
            if (moving && selectedViews.contains(quint64(place.band) << 32 | quint32(i)))
                origin += delta;
            if (m_gesture == Gesture::Resize && ref == m_grabbed) {
                shaped = reshaped(stored, place, m_currentPoint);
                origin = place.body.topLeft() + QPointF(shaped.left, shaped.top);
                view = &shaped;
            }
            const QRectF bounds = QRectF(origin, QSizeF(view->width, view->height)).normalized();
            if (!bounds.adjusted(-4, -4, 4, 4).intersects(exposedPage))
                continue;
            if (view->kind == ViewKind::Memo && view->text.contains(QLatin1Char('['))) {
                // The designer shows expressions as written.
                View literal = *view;
                literal.allowExpressions = false;
                paintView(painter, literal, origin, context);
            } else {
                paintView(painter, *view, origin, context);
            }
            if (view->kind == ViewKind::Memo && view->frame.typ != FrameAll) {
                painter.setPen(outline);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(bounds);
            }
        }
    }
    painter.restore();

    // Selection marks in viewport pixels, so they keep their size at any zoom.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QList<QRectF> outlines, handles;
    for (const ObjectRef &ref : m_doc->selection()) {
        if (ref.page != m_doc->currentPage())
            continue;
        if (ref.isBand()) {
            const BandPlace *place = placeOfBand(places, ref.band);
            if (!place)
                continue;
            const QRectF r(toViewport(place->caption.topLeft()), toViewport(place->body.bottomRight()));
            painter.setPen(QPen(QColor(0, 90, 200), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r.adjusted(1, 1, -1, -1));
            continue;
        }
        const View *selected = findView(m_doc->report(), ref);
        const BandPlace *place = placeOfBand(places, ref.band);
        if (!selected || !place)
            continue;
        const View shown =
            m_gesture == Gesture::Resize && ref == m_grabbed ? reshaped(*selected, *place, m_currentPoint) : *selected;
        const QPointF shift = moving ? delta : QPointF();
        const QRectF r = viewRect(shown, *place).translated(shift);
        const QRectF onScreen(toViewport(r.topLeft()), toViewport(r.bottomRight()));
        if (shown.kind != ViewKind::Line)
            outlines.append(onScreen);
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

    if (m_gesture == Gesture::Rubber || m_gesture == Gesture::Create) {
        painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        painter.setBrush(QColor(0, 90, 200, 30));
        QRectF r = m_gesture == Gesture::Create ? createRect(m_currentPoint, m_straight)
                                                : QRectF(m_pressPoint, m_currentPoint).normalized();
        if (m_gesture == Gesture::Create && m_tool.is(ViewKind::Line))
            painter.drawLine(toViewport(r.topLeft()), toViewport(r.bottomRight()));
        else
            painter.drawRect(QRectF(toViewport(r.topLeft()), toViewport(r.bottomRight())));
    }
    if (m_gesture == Gesture::BandHeight) {
        const BandPlace *place = placeOfBand(places, m_band);
        if (place) {
            const double y = qMax(place->body.top(), snap(m_currentPoint.y() - place->body.top()) + place->body.top());
            painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
            painter.drawLine(toViewport(QPointF(place->body.left(), y)), toViewport(QPointF(place->body.right(), y)));
        }
    }
}

double DesignerCanvas::snap(double value) const
{
    return m_snap ? snapValue(value, m_gridStep) : value;
}

QPointF DesignerCanvas::snapPoint(QPointF p) const
{
    return m_gridOrigin + QPointF(snap(p.x() - m_gridOrigin.x()), snap(p.y() - m_gridOrigin.y()));
}

ObjectRef DesignerCanvas::viewAt(QPointF p) const
{
    const Page *page = currentPage();
    if (!page)
        return ObjectRef::forPage(-1);
    const auto places = layoutBands(*page);
    const double grip = kEdgeGrip / scale();
    // Topmost first: later bands and later views are drawn over earlier ones.
    for (int pi = int(places.size()) - 1; pi >= 0; --pi) {
        const BandPlace &place = places[pi];
        const Band &band = page->bands[place.band];
        for (int i = int(band.views.size()) - 1; i >= 0; --i) {
            const QRectF r = viewRect(band.views[i], place).adjusted(-grip, -grip, grip, grip);
            if (r.contains(p))
                return ObjectRef::forView(m_doc->currentPage(), place.band, i);
        }
    }
    return ObjectRef::forPage(-1);
}

Handle DesignerCanvas::handleAt(QPointF p, ObjectRef *owner) const
{
    const double reach = (kHandleSize / 2 + 1) / scale();
    const auto places = bandPlaces();
    for (const ObjectRef &ref : m_doc->selectedViews()) {
        const View *view = findView(m_doc->report(), ref);
        const BandPlace *place = placeOfBand(places, ref.band);
        if (!view || !place || ref.page != m_doc->currentPage())
            continue;
        const auto points = viewHandles(*view, *place);
        for (int i = 0; i < points.size(); ++i)
            if (std::abs(points[i].x() - p.x()) <= reach && std::abs(points[i].y() - p.y()) <= reach) {
                *owner = ref;
                // A line has its two ends: the start as the top-left handle, the end as the bottom-right.
                if (view->kind == ViewKind::Line)
                    return i == 0 ? Handle::TopLeft : Handle::BottomRight;
                return Handle(i);
            }
    }
    return Handle::None;
}

QList<QPointF> DesignerCanvas::viewHandles(const View &view, const BandPlace &place) const
{
    if (view.kind == ViewKind::Line) {
        const QPointF start = place.body.topLeft() + QPointF(view.left, view.top);
        return {start, start + QPointF(view.width, view.height)};
    }
    return handlePoints(viewRect(view, place));
}

View DesignerCanvas::reshaped(const View &stored, const BandPlace &place, QPointF pointer) const
{
    const QPointF delta = pointer - m_pressPoint;
    View v = stored;
    const QPointF origin = place.body.topLeft();
    const auto snapped = [&](QPointF p) { return QPointF(snap(p.x()), snap(p.y())); }; // band coordinates
    if (stored.kind == ViewKind::Line) {
        QPointF start(stored.left, stored.top);
        QPointF end = start + QPointF(stored.width, stored.height);
        QPointF &moved = m_handle == Handle::TopLeft ? start : end;
        const QPointF &other = m_handle == Handle::TopLeft ? end : start;
        moved = snapped(moved + delta);
        if (!stored.diagonal) { // a straight line stays straight
            if (stored.height == 0)
                moved.setY(other.y());
            else if (stored.width == 0)
                moved.setX(other.x());
        }
        v.left = start.x();
        v.top = start.y();
        v.width = end.x() - start.x();
        v.height = end.y() - start.y();
        return v;
    }
    // Only the edges the handle moves go to the grid; the others stay where they are.
    const QRectF start = viewRect(stored, place).translated(-origin);
    const Handle h = m_handle;
    const bool movesLeft = h == Handle::TopLeft || h == Handle::Left || h == Handle::BottomLeft;
    const bool movesRight = h == Handle::TopRight || h == Handle::Right || h == Handle::BottomRight;
    const bool movesTop = h == Handle::TopLeft || h == Handle::Top || h == Handle::TopRight;
    const bool movesBottom = h == Handle::BottomLeft || h == Handle::Bottom || h == Handle::BottomRight;
    double dx = delta.x(), dy = delta.y();
    if (movesLeft)
        dx = snap(start.left() + dx) - start.left();
    else if (movesRight)
        dx = snap(start.right() + dx) - start.right();
    if (movesTop)
        dy = snap(start.top() + dy) - start.top();
    else if (movesBottom)
        dy = snap(start.bottom() + dy) - start.bottom();
    const QRectF r = resizedRect(start, h, QPointF(dx, dy));
    const bool flipX = stored.width < 0, flipY = stored.height < 0;
    v.left = flipX ? r.right() : r.left();
    v.top = flipY ? r.bottom() : r.top();
    v.width = flipX ? -r.width() : r.width();
    v.height = flipY ? -r.height() : r.height();
    return v;
}

int DesignerCanvas::bandEdgeAt(QPointF p) const
{
    const double grip = kEdgeGrip / scale();
    for (const BandPlace &place : bandPlaces())
        if (std::abs(p.y() - place.body.bottom()) <= grip && p.x() >= place.body.left() && p.x() <= place.body.right())
            return place.band;
    return -1;
}

QPointF DesignerCanvas::moveDelta(QPointF p) const
{
    QPointF delta = p - m_pressPoint;
    if (!m_snap)
        return delta;
    // Snap the grabbed view's corner, relative to its band, to the grid.
    const View *view = findView(m_doc->report(), m_grabbed);
    if (!view)
        return delta;
    const double left = qMin(view->left, view->left + view->width);
    const double top = qMin(view->top, view->top + view->height);
    return {snap(left + delta.x()) - left, snap(top + delta.y()) - top};
}

void DesignerCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    if (m_editor)
        commitTextEdit();
    const QPointF p = toPage(event->position());
    m_pressPoint = m_currentPoint = p;
    m_pressViewportPoint = event->position();
    m_dragged = false;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int pageIndex = m_doc->currentPage();

    if (!m_tool.isSelect()) {
        m_gesture = Gesture::Create;
        // The grid runs from the band's corner, so the new view's place is a multiple of it.
        const auto places = bandPlaces();
        int band = bandBodyAt(places, p);
        if (band < 0)
            band = nearestBand(places, p);
        const BandPlace *place = placeOfBand(places, band);
        m_gridOrigin = place ? place->body.topLeft() : QPointF();
        m_pressPoint = m_currentPoint = snapPoint(p);
        m_straight = shift;
        viewport()->update();
        return;
    }
    ObjectRef owner;
    const Handle handle = handleAt(p, &owner);
    if (handle != Handle::None) {
        m_gesture = Gesture::Resize;
        m_grabbed = owner;
        m_handle = handle;
        return;
    }
    const ObjectRef hit = viewAt(p);
    if (hit.isView()) {
        Selection selection = m_doc->selection();
        if (shift) {
            if (selection.contains(hit))
                selection.removeAll(hit);
            else
                selection.append(hit);
        } else if (!selection.contains(hit)) {
            selection = {hit};
        }
        // Bands and views are not moved together.
        selection.erase(
            std::remove_if(selection.begin(), selection.end(), [](const ObjectRef &r) { return !r.isView(); }),
            selection.end());
        m_doc->setSelection(selection);
        if (m_doc->isSelected(hit)) {
            m_gesture = Gesture::Move;
            m_grabbed = hit;
        }
        return;
    }
    const int edge = bandEdgeAt(p);
    if (edge >= 0) {
        m_gesture = Gesture::BandHeight;
        m_band = edge;
        m_doc->setSelection({ObjectRef::forBand(pageIndex, edge)});
        return;
    }
    const int caption = bandCaptionAt(bandPlaces(), p);
    if (caption >= 0) {
        const ObjectRef band = ObjectRef::forBand(pageIndex, caption);
        if (shift) {
            Selection selection = m_doc->selection();
            if (selection.contains(band))
                selection.removeAll(band);
            else
                selection.append(band);
            m_doc->setSelection(selection);
        } else {
            m_doc->setSelection({band});
        }
        return;
    }
    if (!shift)
        m_doc->clearSelection();
    m_gesture = Gesture::Rubber;
}

void DesignerCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = toPage(event->position());
    m_pointer = p;
    m_hRuler->update();
    m_vRuler->update();
    Q_EMIT pointerMoved(p);
    if (m_gesture == Gesture::None) {
        ObjectRef owner;
        const Handle handle = m_tool.isSelect() ? handleAt(p, &owner) : Handle::None;
        Qt::CursorShape shape = m_tool.isSelect() ? Qt::ArrowCursor : Qt::CrossCursor;
        if (handle == Handle::TopLeft || handle == Handle::BottomRight)
            shape = Qt::SizeFDiagCursor;
        else if (handle == Handle::TopRight || handle == Handle::BottomLeft)
            shape = Qt::SizeBDiagCursor;
        else if (handle == Handle::Top || handle == Handle::Bottom)
            shape = Qt::SizeVerCursor;
        else if (handle == Handle::Left || handle == Handle::Right)
            shape = Qt::SizeHorCursor;
        else if (m_tool.isSelect() && bandEdgeAt(p) >= 0 && !viewAt(p).isView())
            shape = Qt::SplitVCursor;
        viewport()->setCursor(shape);
        return;
    }
    // Moving waits for the platform's drag distance (a click with a shaking hand
    // moves nothing); a handle or band edge follows from the first pixel.
    const double moved = (event->position() - m_pressViewportPoint).manhattanLength();
    if (!m_dragged && (moved >= QApplication::startDragDistance() || (m_gesture != Gesture::Move && moved > 0)))
        m_dragged = true;
    const bool editsGeometry =
        m_gesture == Gesture::Move || m_gesture == Gesture::Resize || m_gesture == Gesture::BandHeight;
    if (editsGeometry && !m_dragged)
        return; // a click, not a drag: nothing moves
    m_currentPoint = m_gesture == Gesture::Create ? snapPoint(p) : p;
    m_lastViewportPoint = event->position();
    if (event->modifiers() & Qt::ShiftModifier)
        m_straight = true;
    // Near or past the edge the page scrolls on by itself.
    if (!viewport()
             ->rect()
             .adjusted(kAutoScrollMargin, kAutoScrollMargin, -kAutoScrollMargin, -kAutoScrollMargin)
             .contains(event->position().toPoint())) {
        if (!m_autoScroll.isActive())
            m_autoScroll.start();
    } else {
        m_autoScroll.stop();
    }
    viewport()->update();
}

void DesignerCanvas::autoScrollStep()
{
    if (m_gesture == Gesture::None) {
        m_autoScroll.stop();
        return;
    }
    const QRect area = viewport()->rect();
    const QPointF at = m_lastViewportPoint;
    const auto speed = [](double outside) { return int(qBound(2.0, outside / 2, 40.0)); };
    int dx = 0, dy = 0;
    if (at.x() < area.left() + kAutoScrollMargin)
        dx = -speed(area.left() + kAutoScrollMargin - at.x());
    else if (at.x() > area.right() - kAutoScrollMargin)
        dx = speed(at.x() - area.right() + kAutoScrollMargin);
    if (at.y() < area.top() + kAutoScrollMargin)
        dy = -speed(area.top() + kAutoScrollMargin - at.y());
    else if (at.y() > area.bottom() - kAutoScrollMargin)
        dy = speed(at.y() - area.bottom() + kAutoScrollMargin);
    const QPoint before(horizontalScrollBar()->value(), verticalScrollBar()->value());
    horizontalScrollBar()->setValue(before.x() + dx);
    verticalScrollBar()->setValue(before.y() + dy);
    if (before == QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()))
        return;
    // The pointer stays put on the screen, so it now stands over another page point.
    const QPointF p = toPage(at);
    m_currentPoint = m_gesture == Gesture::Create ? snapPoint(p) : p;
    viewport()->update();
}

void DesignerCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_gesture == Gesture::None) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    finishGesture(toPage(event->position()), event->modifiers());
}

void DesignerCanvas::finishGesture(QPointF p, Qt::KeyboardModifiers modifiers)
{
    m_autoScroll.stop();
    Gesture gesture = m_gesture;
    m_gesture = Gesture::None;
    // A click or double-click on an object or band edge changes nothing.
    if (!m_dragged && (gesture == Gesture::Move || gesture == Gesture::Resize || gesture == Gesture::BandHeight)) {
        viewport()->update();
        return;
    }
    m_currentPoint = gesture == Gesture::Create ? snapPoint(p) : p;
    const bool shift = modifiers & Qt::ShiftModifier;
    switch (gesture) {
    case Gesture::Move: {
        const QPointF delta = moveDelta(p);
        if (delta != QPointF())
            commitMove(delta);
        break;
    }
    case Gesture::Resize:
        commitResize(p);
        break;
    case Gesture::BandHeight: {
        const auto places = bandPlaces();
        const BandPlace *place = placeOfBand(places, m_band);
        if (!place)
            break;
        const double height = qMax(0.0, snap(p.y() - place->body.top()));
        const ObjectRef ref = ObjectRef::forBand(m_doc->currentPage(), m_band);
        m_doc->modify(frxResources::Get(QStringLiteral("dsUndoBandHeight"), QStringLiteral("Band Height")),
                      [&](ReportTemplate &t) { findBand(t, ref)->height = height; });
        break;
    }
    case Gesture::Rubber: {
        const QRectF area = QRectF(m_pressPoint, p).normalized();
        Selection selection = shift ? m_doc->selection() : Selection();
        const Page *page = currentPage();
        if (page)
            for (const BandPlace &place : layoutBands(*page))
                for (int i = 0; i < page->bands[place.band].views.size(); ++i)
                    if (area.intersects(
                            viewRect(page->bands[place.band].views[i], place).adjusted(-0.5, -0.5, 0.5, 0.5))) {
                        const ObjectRef ref = ObjectRef::forView(m_doc->currentPage(), place.band, i);
                        if (!selection.contains(ref))
                            selection.append(ref);
                    }
        m_doc->setSelection(selection);
        break;
    }
    case Gesture::Create:
        commitCreate(createRect(m_currentPoint, m_straight || shift), m_straight || shift);
        m_straight = false;
        break;
    case Gesture::None:
        break;
    }
    viewport()->update();
}

QRectF DesignerCanvas::createRect(QPointF p, bool straight) const
{
    QPointF end = p;
    if (m_tool.is(ViewKind::Line) && straight) {
        // Horizontal or vertical, whichever the pointer is nearer to.
        if (std::abs(end.x() - m_pressPoint.x()) >= std::abs(end.y() - m_pressPoint.y()))
            end.setY(m_pressPoint.y());
        else
            end.setX(m_pressPoint.x());
    }
    return QRectF(m_pressPoint, end); // not normalised: a line keeps its direction
}

void DesignerCanvas::commitCreate(QRectF rect, bool straight)
{
    const Tool tool = m_tool;
    setTool(Tool::select());
    if (tool.isSelect())
        return;
    const auto places = bandPlaces();
    int band = bandBodyAt(places, rect.topLeft());
    if (band < 0)
        band = nearestBand(places, rect.topLeft());
    if (band < 0) { // a page without bands has nowhere to put a view
        Q_EMIT statusMessage(frxResources::Get(QStringLiteral("dsNoBand"),
                                               QStringLiteral("Insert a band first: objects are placed on bands.")));
        return;
    }
    const BandPlace *place = placeOfBand(places, band);
    const KindDescription *kind = describeKind(*tool.inserts);
    View view = makeView(kind->kind);
    const bool clicked = std::abs(rect.width()) < 2 && std::abs(rect.height()) < 2;
    if (clicked)
        rect.setSize(kind->defaultSize);
    if (kind->kind == ViewKind::Memo)
        view.font = m_defaultFont;
    if (kind->kind == ViewKind::Line)
        view.diagonal = !straight && rect.width() != 0 && rect.height() != 0;
    if (kind->kind == ViewKind::Picture) {
        view.picture = m_pendingPicture;
        QImage image;
        if (clicked && image.loadFromData(m_pendingPicture)) {
            QSizeF size = image.size();
            const double room = place->body.right() - rect.left();
            if (size.width() > room && room > 8)
                size *= room / size.width();
            rect.setSize(size);
        }
    }
    if (!kind->signedSize)
        rect = rect.normalized();
    view.left = rect.left() - place->body.left();
    view.top = rect.top() - place->body.top();
    view.width = rect.width();
    view.height = rect.height();
    view.name = uniqueName(m_doc->report(), kind->nameBase);
    const QString text = frxResources::Get(QLatin1String(kind->undoKey), QString::fromUtf8(kind->undo));
    const int pageIndex = m_doc->currentPage();
    const int index = int(m_doc->report().pages[pageIndex].bands[band].views.size());
    m_doc->modify(
        text, [&](ReportTemplate &t) { t.pages[pageIndex].bands[band].views.append(view); },
        Selection{ObjectRef::forView(pageIndex, band, index)});
}

void DesignerCanvas::commitMove(QPointF delta)
{
    const EditResult moved =
        moveViews(m_doc->report(), m_doc->currentPage(), m_doc->selectedViews(), delta, m_snap ? m_gridStep : 0);
    m_doc->modify(
        frxResources::Get(QStringLiteral("dsUndoMove"), QStringLiteral("Move")),
        [&](ReportTemplate &t) { t = moved.report; }, moved.selection);
}

void DesignerCanvas::commitResize(QPointF pointer)
{
    const auto places = bandPlaces();
    const BandPlace *place = placeOfBand(places, m_grabbed.band);
    const View *view = findView(m_doc->report(), m_grabbed);
    if (!place || !view)
        return;
    const View result = reshaped(*view, *place, pointer);
    const ObjectRef ref = m_grabbed;
    m_doc->modify(frxResources::Get(QStringLiteral("dsUndoResize"), QStringLiteral("Resize")),
                  [&](ReportTemplate &t) { *findView(t, ref) = result; });
}

void DesignerCanvas::moveSelection(double dx, double dy)
{
    const Selection views = m_doc->selectedViews();
    if (views.isEmpty())
        return;
    m_doc->modify(frxResources::Get(QStringLiteral("dsUndoMove"), QStringLiteral("Move")), [&](ReportTemplate &t) {
        for (const ObjectRef &ref : views) {
            View *v = findView(t, ref);
            v->left += dx;
            v->top += dy;
        }
    });
}

void DesignerCanvas::resizeSelection(double dw, double dh)
{
    const Selection views = m_doc->selectedViews();
    if (views.isEmpty())
        return;
    m_doc->modify(frxResources::Get(QStringLiteral("dsUndoResize"), QStringLiteral("Resize")), [&](ReportTemplate &t) {
        for (const ObjectRef &ref : views) {
            View *v = findView(t, ref);
            if (v->kind == ViewKind::Line && !v->diagonal) {
                if (v->height == 0)
                    dh = 0;
                else if (v->width == 0)
                    dw = 0;
            }
            v->width = v->width < 0 ? qMin(0.0, v->width - dw) : qMax(0.0, v->width + dw);
            v->height = v->height < 0 ? qMin(0.0, v->height - dh) : qMax(0.0, v->height + dh);
        }
    });
}

void DesignerCanvas::deleteSelection()
{
    const Selection selection = m_doc->selection();
    if (selection.isEmpty())
        return;
    // Views, bands and pages alike; the last page stays.
    m_doc->modify(
        frxResources::Get(QStringLiteral("dsUndoDelete"), QStringLiteral("Delete")),
        [&](ReportTemplate &t) { removeObjects(t, selection); }, Selection());
}

void DesignerCanvas::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const double step = ctrl ? 1.0 : m_gridStep;
    double dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -step;
        break;
    case Qt::Key_Right:
        dx = step;
        break;
    case Qt::Key_Up:
        dy = -step;
        break;
    case Qt::Key_Down:
        dy = step;
        break;
    case Qt::Key_Delete:
        deleteSelection();
        return;
    case Qt::Key_Escape:
        if (m_gesture != Gesture::None) {
            m_gesture = Gesture::None;
            viewport()->update();
        } else if (!m_tool.isSelect()) {
            setTool(Tool::select());
        } else {
            m_doc->clearSelection();
        }
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        selectNextView(event->key() == Qt::Key_Tab && !shift);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (!m_tool.isSelect()) { // the keyboard's way to place a new object
            insertAtDefaultPlace();
            return;
        }
        const Selection views = m_doc->selectedViews();
        if (views.size() == 1 && findView(m_doc->report(), views.first())->kind == ViewKind::Memo) {
            editText(views.first());
            return;
        }
        break;
    }
    default:
        break;
    }
    if (dx == 0 && dy == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (m_doc->selectedViews().isEmpty()) {
        // Shift+Up/Down on a selected band changes its height.
        const Selection selection = m_doc->selection();
        if (shift && dy != 0 && selection.size() == 1 && selection.first().isBand()) {
            const ObjectRef ref = selection.first();
            m_doc->modify(frxResources::Get(QStringLiteral("dsUndoBandHeight"), QStringLiteral("Band Height")),
                          [&](ReportTemplate &t) {
                              Band *band = findBand(t, ref);
                              band->height = qMax(0.0, band->height + dy);
                          });
            return;
        }
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (shift)
        resizeSelection(dx, dy);
    else
        moveSelection(dx, dy);
}

void DesignerCanvas::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // The point under the pointer stays where it is.
        const QPointF at = event->position();
        const QPointF fixed = toPage(at);
        const double factor = event->angleDelta().y() > 0 ? 1.25 : 0.8;
        setZoom(m_zoom * factor);
        const QPointF moved = toViewport(fixed) - at;
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(moved.x()));
        verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(moved.y()));
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

bool DesignerCanvas::focusNextPrevChild(bool next)
{
    // Tab walks through the page's objects while the canvas has the focus.
    if (!m_editor && hasFocus() && selectNextView(next))
        return true;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

bool DesignerCanvas::selectNextView(bool forward)
{
    Selection all;
    for (const BandPlace &place : bandPlaces())
        for (int i = 0; i < currentPage()->bands[place.band].views.size(); ++i)
            all.append(ObjectRef::forView(m_doc->currentPage(), place.band, i));
    if (all.isEmpty())
        return false;
    const Selection views = m_doc->selectedViews();
    qsizetype index = views.isEmpty() ? -1 : all.indexOf(views.last());
    if (index < 0)
        index = forward ? 0 : all.size() - 1;
    else
        index = (index + (forward ? 1 : all.size() - 1)) % all.size();
    m_doc->setSelection({all[index]});
    ensureVisible(all[index]);
    return true;
}

void DesignerCanvas::ensureVisible(const ObjectRef &ref)
{
    const QRectF r = viewRectOnPage(ref);
    if (r.isNull() && r.topLeft().isNull())
        return;
    const QRectF onScreen(toViewport(r.topLeft()), toViewport(r.bottomRight()));
    const QRect area = viewport()->rect().adjusted(10, 10, -10, -10);
    if (onScreen.left() < area.left() || onScreen.right() > area.right())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() +
                                        int(onScreen.center().x() - area.center().x()));
    if (onScreen.top() < area.top() || onScreen.bottom() > area.bottom())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + int(onScreen.center().y() - area.center().y()));
}

void DesignerCanvas::insertAtDefaultPlace()
{
    // On the selected band, or the band of the selected object, else the first band.
    const auto places = bandPlaces();
    if (places.isEmpty()) {
        commitCreate(QRectF(), false);
        return;
    }
    int band = places.first().band;
    for (const ObjectRef &ref : m_doc->selection())
        if ((ref.isBand() || ref.isView()) && ref.page == m_doc->currentPage())
            band = ref.band;
    const BandPlace *place = placeOfBand(places, band);
    const double offset = snapValue(8, m_gridStep);
    m_pressPoint = place->body.topLeft() + QPointF(offset, offset);
    commitCreate(QRectF(m_pressPoint, QSizeF(0, 0)), false);
}

void DesignerCanvas::contextMenuEvent(QContextMenuEvent *event)
{
    if (actions().isEmpty())
        return;
    const ObjectRef hit = viewAt(toPage(QPointF(viewport()->mapFrom(this, event->pos()))));
    if (event->reason() == QContextMenuEvent::Mouse && hit.isView() && !m_doc->isSelected(hit))
        m_doc->setSelection({hit});
    QMenu::exec(actions(), event->globalPos(), nullptr, this);
}

void DesignerCanvas::bringToFront(bool front)
{
    const Selection views = m_doc->selectedViews();
    if (views.isEmpty())
        return;
    const EditResult reordered = reorderViews(m_doc->report(), views, front);
    m_doc->modify(
        front ? frxResources::Get(QStringLiteral("dsUndoBringToFront"), QStringLiteral("Bring to Front"))
              : frxResources::Get(QStringLiteral("dsUndoSendToBack"), QStringLiteral("Send to Back")),
        [&](ReportTemplate &t) { t = reordered.report; }, reordered.selection);
}

void DesignerCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_tool.isSelect()) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    m_gesture = Gesture::None;
    const ObjectRef hit = viewAt(toPage(event->position()));
    if (hit.isView() && findView(m_doc->report(), hit)->kind == ViewKind::Memo)
        editText(hit);
}

void DesignerCanvas::editText(const ObjectRef &memo)
{
    const View *view = findView(m_doc->report(), memo);
    if (!view || view->kind != ViewKind::Memo)
        return;
    if (m_editor)
        commitTextEdit();
    m_doc->setSelection({memo});
    m_editedMemo = memo;
    auto *editor = new QPlainTextEdit(viewport());
    editor->setObjectName(QStringLiteral("InPlaceTextEditor"));
    QString text = view->text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    editor->setPlainText(text);
    QFont font = viewFont(view->font);
    font.setPixelSize(qMax(1, int(std::lround(font.pixelSize() * scale()))));
    editor->setFont(font);
    editor->setFrameShape(QFrame::Box);
    // A small memo's editor has no room for scroll bars; wrapped text needs no horizontal one.
    editor->document()->setDocumentMargin(1);
    editor->setHorizontalScrollBarPolicy(view->wordWrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Laid out as the memo lays it out.
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    QTextOption option = editor->document()->defaultTextOption();
    option.setAlignment(horizontal[int(view->hAlign)]);
    option.setWrapMode(view->wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    editor->document()->setDefaultTextOption(option);
    const QRectF r = viewRectOnPage(memo);
    QRect onScreen = QRectF(toViewport(r.topLeft()), toViewport(r.bottomRight())).toAlignedRect();
    onScreen.setWidth(qMax(onScreen.width(), 60));
    onScreen.setHeight(qMax(onScreen.height(), editor->fontMetrics().height() * 2 + 8));
    editor->setGeometry(onScreen);
    editor->installEventFilter(this);
    editor->show();
    editor->setFocus();
    editor->selectAll();
    m_editor = editor;
}

void DesignerCanvas::commitTextEdit()
{
    if (!m_editor)
        return;
    QString text = m_editor->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const ObjectRef ref = m_editedMemo;
    QPlainTextEdit *editor = m_editor;
    m_editor = nullptr;
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    if (findView(m_doc->report(), ref))
        m_doc->modify(frxResources::Get(QStringLiteral("dsUndoEditText"), QStringLiteral("Edit Text")),
                      [&](ReportTemplate &t) { findView(t, ref)->text = text; });
    setFocus();
}

void DesignerCanvas::cancelTextEdit()
{
    if (!m_editor)
        return;
    QPlainTextEdit *editor = m_editor;
    m_editor = nullptr;
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    setFocus();
}

bool DesignerCanvas::eventFilter(QObject *watched, QEvent *event)
{
    if (m_editor && watched == m_editor) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape) {
                cancelTextEdit();
                return true;
            }
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & Qt::ControlModifier)) {
                commitTextEdit();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            commitTextEdit();
            return false;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

} // namespace rpt
