// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignerCanvas.h"

#include "CanvasAccessible.h"
#include "CanvasHitTest.h"
#include "DesignerClipboard.h"
#include "DesignerEdits.h"
#include "DesignerRuler.h"
#include "InPlaceTextEditor.h"
#include "frxResources.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace rpt {

namespace {

constexpr int kPad = 24;       // viewport px around the paper
constexpr int kRulerSize = 22; // viewport px

} // namespace

DesignerCanvas::DesignerCanvas(DesignerDocument *document, QWidget *parent)
    : QAbstractScrollArea(parent), m_doc(document), m_hRuler(new DesignerRuler(this, Qt::Horizontal)),
      m_vRuler(new DesignerRuler(this, Qt::Vertical)), m_textEditor(std::make_unique<InPlaceTextEditor>(viewport()))
{
    installCanvasAccessibility();
    setObjectName(QStringLiteral("DesignerCanvas"));
    setAccessibleName(frxResources::Get(QStringLiteral("dsCanvasName"), QStringLiteral("Template page")));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setViewportMargins(kRulerSize, kRulerSize, 0, 0);
    m_autoScroll.setInterval(30);
    connect(&m_autoScroll, &QTimer::timeout, this, &DesignerCanvas::autoScrollStep);
    connect(m_textEditor.get(), &InPlaceTextEditor::keepRequested, this, &DesignerCanvas::commitTextEdit);
    connect(m_textEditor.get(), &InPlaceTextEditor::cancelRequested, this, &DesignerCanvas::cancelTextEdit);
    m_screenScale = qMax(0.5, logicalDpiX() / 96.0);
    connect(m_doc, &DesignerDocument::changed, this, [this] {
        if (textEditor() && !findEditedMemo())
            cancelTextEdit();
        updateScrollBars();
        viewport()->update();
        canvasObjectsChanged(this);
    });
    connect(m_doc, &DesignerDocument::selectionChanged, viewport(), qOverload<>(&QWidget::update));
    connect(m_doc, &DesignerDocument::selectionChanged, this, [this] { canvasSelectionChanged(this); });
    connect(m_doc, &DesignerDocument::currentPageChanged, this, [this] {
        commitTextEdit(); // the memo stays on its page; what was typed is kept
        applyZoomMode();
        updateScrollBars();
        viewport()->update();
        canvasObjectsChanged(this);
    });
    updateScrollBars();
}

DesignerCanvas::~DesignerCanvas() = default;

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
    if (textEditor())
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
    const BandPlace onPage = pagePlace(*currentPage());
    const BandPlace *place = placeOfView(places, onPage, ref);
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
    if (textEditor())
        commitTextEdit();
    viewport()->update();
    m_hRuler->update();
    m_vRuler->update();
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
    if (!textEditor() && hasFocus() && selectNextView(next))
        return true;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

bool DesignerCanvas::selectNextView(bool forward)
{
    const Page *page = currentPage();
    if (!page)
        return false;
    const Selection all = viewsInDrawingOrder(*page, m_doc->currentPage(), bandPlaces());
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

ObjectRef DesignerCanvas::viewAt(QPointF pagePoint) const
{
    const Page *page = currentPage();
    return page ? rpt::viewAt(*page, m_doc->currentPage(), layoutBands(*page), pagePoint, kEdgeGrip / scale())
                : ObjectRef::forPage(-1);
}

Handle DesignerCanvas::handleAt(QPointF pagePoint, ObjectRef *owner) const
{
    return rpt::handleAt(m_doc->report(), m_doc->currentPage(), m_doc->selectedViews(), bandPlaces(), pagePoint,
                         (kHandleSize / 2 + 1) / scale(), owner);
}

int DesignerCanvas::bandEdgeAt(QPointF pagePoint) const
{
    return rpt::bandEdgeAt(bandPlaces(), pagePoint, kEdgeGrip / scale());
}

} // namespace rpt
