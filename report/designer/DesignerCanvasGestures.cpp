// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas's gestures: pressing, dragging and releasing the pointer to
// select, move, resize, set a band's height, select by a rubber band or
// place a new object, and the edit each one makes when it ends.
#include "DesignerCanvas.h"

#include "CanvasHitTest.h"
#include "DesignerEdits.h"
#include "DesignerRuler.h"
#include "ObjectKinds.h"
#include "frxResources.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>

#include <cmath>
#include <optional>

namespace rpt {

namespace {

constexpr int kAutoScrollMargin = 12; // viewport px from an edge where a drag scrolls

} // namespace

double DesignerCanvas::snap(double value) const
{
    return m_snap ? snapValue(value, m_gridStep) : value;
}

QPointF DesignerCanvas::snapPoint(QPointF p) const
{
    return m_gridOrigin + QPointF(snap(p.x() - m_gridOrigin.x()), snap(p.y() - m_gridOrigin.y()));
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
    if (textEditor())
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
        if (page) {
            const QList<BandPlace> places = layoutBands(*page);
            const BandPlace onPage = pagePlace(*page);
            for (const ObjectRef &ref : viewsInDrawingOrder(*page, m_doc->currentPage(), places)) {
                const View &view = ref.band == -1 ? page->views[ref.view] : page->bands[ref.band].views[ref.view];
                if (area.intersects(viewRect(view, *placeOfView(places, onPage, ref)).adjusted(-0.5, -0.5, 0.5, 0.5)) &&
                    !selection.contains(ref))
                    selection.append(ref);
            }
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

void DesignerCanvas::commitCreate(QRectF rect, bool straight, bool fit)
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
    // A band lower than the object: the object takes the band's height rather
    // than reach into the next band; a band with no height grows to hold it.
    double bandHeight = place->body.height();
    std::optional<double> grownHeight;
    if (fit) {
        if (bandHeight < 1)
            grownHeight = bandHeight = rect.height();
        rect.setWidth(qMin(rect.width(), place->body.width()));
        rect.setHeight(qMin(rect.height(), bandHeight));
        rect.moveLeft(qBound(place->body.left(), rect.left(), place->body.right() - rect.width()));
        rect.moveTop(qBound(place->body.top(), rect.top(), place->body.top() + bandHeight - rect.height()));
    }
    view.left = rect.left() - place->body.left();
    view.top = rect.top() - place->body.top();
    view.width = rect.width();
    view.height = rect.height();
    view.name = uniqueName(m_doc->report(), kind->nameBase);
    const QString text = frxResources::Get(QLatin1String(kind->undoKey), QString::fromUtf8(kind->undo));
    const int pageIndex = m_doc->currentPage();
    const int index = int(m_doc->report().pages[pageIndex].bands[band].views.size());
    m_doc->modify(
        text,
        [&](ReportTemplate &t) {
            Band &into = t.pages[pageIndex].bands[band];
            if (grownHeight)
                into.height = qMax(into.height, *grownHeight);
            into.views.append(view);
        },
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
    const View *view = findView(m_doc->report(), m_grabbed);
    if (!view)
        return;
    const BandPlace onPage = pagePlace(*currentPage());
    const BandPlace *place = placeOfView(places, onPage, m_grabbed);
    if (!place)
        return;
    const View result = reshaped(*view, *place, pointer);
    const ObjectRef ref = m_grabbed;
    m_doc->modify(frxResources::Get(QStringLiteral("dsUndoResize"), QStringLiteral("Resize")),
                  [&](ReportTemplate &t) { *findView(t, ref) = result; });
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
    commitCreate(QRectF(m_pressPoint, QSizeF(0, 0)), false, true);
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

} // namespace rpt
