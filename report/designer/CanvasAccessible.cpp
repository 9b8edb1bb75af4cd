// SPDX-License-Identifier: GPL-3.0-or-later
#include "CanvasAccessible.h"

#include "DesignerCanvas.h"
#include "PropertyTable.h"
#include "frxResources.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QWindow>

#include <optional>

namespace rpt {

namespace {

// The canvas's objects in the order they are drawn: each band, then its views;
// the views placed on the page itself last.
QList<ObjectRef> canvasObjects(const DesignerCanvas &canvas)
{
    QList<ObjectRef> objects;
    const DesignerDocument &doc = *canvas.document();
    const int page = doc.currentPage();
    if (page < 0 || page >= doc.report().pages.size())
        return objects;
    const Page &shown = doc.report().pages.at(page);
    for (const BandPlace &place : canvas.bandPlaces()) {
        objects << ObjectRef::forBand(page, place.band);
        for (int view = 0; view < shown.bands.at(place.band).views.size(); ++view)
            objects << ObjectRef::forView(page, place.band, view);
    }
    for (int view = 0; view < shown.views.size(); ++view)
        objects << ObjectRef::forPageView(page, view);
    return objects;
}

QString millimetres(double px)
{
    return QLocale().toString(px / kPixelsPerMm, 'f', 1);
}

// One object on the canvas: the i-th of the page as it stands now.
class CanvasObjectAccessible : public QAccessibleInterface {
public:
    CanvasObjectAccessible(DesignerCanvas *canvas, int index) : m_canvas(canvas), m_index(index) {}

    bool isValid() const override { return m_canvas && ref().has_value(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_canvas ? m_canvas->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_canvas.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        const std::optional<ObjectRef> object = ref();
        if (!object)
            return {};
        const ReportTemplate &report = m_canvas->document()->report();
        switch (t) {
        case QAccessible::Name: {
            const QString caption = namedCaption(report, *object); // "Memo1: Напис"
            const View *view = object->isView() ? findView(report, *object) : nullptr;
            return view && !view->text.isEmpty() ? caption + QStringLiteral(" «%1»").arg(view->text.left(80)) : caption;
        }
        case QAccessible::Value:
            if (const View *view = object->isView() ? findView(report, *object) : nullptr)
                return view->text;
            return {};
        case QAccessible::Description: {
            const QRectF place = pagePlace(*object);
            return frxResources::Get(QStringLiteral("dsObjectPlace"),
                                     QStringLiteral("%1; left %2 mm, top %3 mm, %4 mm wide, %5 mm high"))
                .arg(objectKindName(report, *object), millimetres(place.left()), millimetres(place.top()),
                     millimetres(place.width()))
                .arg(millimetres(place.height()));
        }
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        const std::optional<ObjectRef> object = ref();
        if (!object)
            return {};
        const QRectF page = pagePlace(*object);
        const QRectF onViewport(m_canvas->toViewport(page.topLeft()), m_canvas->toViewport(page.bottomRight()));
        const QPoint origin = m_canvas->viewport()->mapToGlobal(QPoint(0, 0));
        return onViewport.normalized().toAlignedRect().translated(origin);
    }

    QAccessible::Role role() const override
    {
        const std::optional<ObjectRef> object = ref();
        if (!object)
            return QAccessible::NoRole;
        if (object->isBand())
            return QAccessible::Grouping;
        const View *view = findView(m_canvas->document()->report(), *object);
        return view && view->kind == ViewKind::Memo ? QAccessible::StaticText : QAccessible::Graphic;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const std::optional<ObjectRef> object = ref();
        if (!object) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = m_canvas->document()->isSelected(*object);
        state.focused = state.selected && m_canvas->hasFocus();
        if (!m_canvas->viewport()->rect().intersects(rect().translated(-m_canvas->viewport()->mapToGlobal(QPoint()))))
            state.offscreen = true;
        return state;
    }

private:
    std::optional<ObjectRef> ref() const
    {
        if (!m_canvas)
            return std::nullopt;
        const QList<ObjectRef> objects = canvasObjects(*m_canvas);
        if (m_index < 0 || m_index >= objects.size())
            return std::nullopt;
        return objects.at(m_index);
    }

    QRectF pagePlace(const ObjectRef &object) const
    {
        if (object.isView())
            return m_canvas->viewRectOnPage(object);
        for (const BandPlace &place : m_canvas->bandPlaces())
            if (place.band == object.band)
                return place.body;
        return {};
    }

    QPointer<DesignerCanvas> m_canvas;
    int m_index;
};

class CanvasAccessible : public QAccessibleWidget {
public:
    explicit CanvasAccessible(DesignerCanvas *canvas) : QAccessibleWidget(canvas, QAccessible::Canvas) {}
    ~CanvasAccessible() override { forgetChildren(); }

    int childCount() const override { return int(canvasObjects(*canvas()).size()); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto id = m_children.constFind(index);
        if (id == m_children.constEnd())
            id = m_children.insert(
                index, QAccessible::registerAccessibleInterface(new CanvasObjectAccessible(canvas(), index)));
        return QAccessible::accessibleInterface(*id);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = m_children.constBegin(); it != m_children.constEnd(); ++it)
            if (QAccessible::accessibleInterface(*it) == child)
                return it.key();
        return QAccessibleWidget::indexOfChild(child);
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = childCount() - 1; i >= 0; --i) // the last drawn lies on top
            if (QAccessibleInterface *object = child(i);
                object && object->rect().contains(x, y) && object->role() != QAccessible::Grouping)
                return object;
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *band = child(i); band && band->rect().contains(x, y))
                return band;
        return nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        const Selection &selection = canvas()->document()->selection();
        if (selection.isEmpty())
            return nullptr;
        const int index = int(canvasObjects(*canvas()).indexOf(selection.first()));
        return index < 0 ? nullptr : child(index);
    }

    // The objects are taken anew after a change: no interface outlives what it stood for.
    void forgetChildren()
    {
        for (QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
        m_children.clear();
    }

private:
    DesignerCanvas *canvas() const { return static_cast<DesignerCanvas *>(widget()); }

    mutable QHash<int, QAccessible::Id> m_children;
};

QAccessibleInterface *canvasFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("rpt::DesignerCanvas") && object && object->isWidgetType())
        return new CanvasAccessible(static_cast<DesignerCanvas *>(object));
    return nullptr;
}

} // namespace

void installCanvasAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(canvasFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void canvasObjectsChanged(DesignerCanvas *canvas)
{
    if (!QAccessible::isActive())
        return;
    if (auto *accessible = dynamic_cast<CanvasAccessible *>(QAccessible::queryAccessibleInterface(canvas)))
        accessible->forgetChildren();
    QAccessibleEvent event(canvas, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

void canvasSelectionChanged(DesignerCanvas *canvas)
{
    if (!QAccessible::isActive() || !canvas->hasFocus())
        return;
    auto *accessible = QAccessible::queryAccessibleInterface(canvas);
    if (!accessible)
        return;
    if (QAccessibleInterface *focused = accessible->focusChild()) {
        QAccessibleEvent event(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace rpt
