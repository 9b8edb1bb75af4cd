// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader meets in a window: its accessibility tree walked from
// the window down, every control a user can act on, and whether each has a name.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QList>
#include <QRect>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>

struct AccessibleAudit {
    int named = 0;
    QStringList unnamed; // "role 'description'" of each control without a name
    QStringList foreign; // names in letters of another language than the program's
    int total() const { return named + int(unnamed.size()); }
};

namespace accessibleaudit {

// Roles a user acts on or reads as a control; items inside a view are named
// by their text and are the view's content, not controls of the window.
inline bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::PageTabList:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::Link:
    case QAccessible::HotkeyField:
    case QAccessible::MenuItem:
    case QAccessible::Canvas:
    case QAccessible::Graphic:
        return true;
    default:
        return false;
    }
}

inline bool isItem(QAccessible::Role role)
{
    return role == QAccessible::TreeItem || role == QAccessible::ListItem || role == QAccessible::Cell ||
           role == QAccessible::Row || role == QAccessible::ColumnHeader || role == QAccessible::RowHeader;
}

// A standard button of a dialog's button box, a dock's title button: named by Qt.
inline bool isQtsOwn(QAccessibleInterface *node)
{
    const QObject *object = node->object();
    if (!object)
        return false;
    if (object->objectName().startsWith(QLatin1String("qt_")))
        return true;
    const auto *box = qobject_cast<const QDialogButtonBox *>(object->parent());
    const auto *button = qobject_cast<const QAbstractButton *>(object);
    return box && button && box->standardButton(const_cast<QAbstractButton *>(button)) != QDialogButtonBox::NoButton;
}

inline QString describe(QAccessibleInterface *node)
{
    QString what = QStringLiteral("role %1").arg(int(node->role()));
    if (QObject *object = node->object()) {
        what += QLatin1Char(' ') + QString::fromLatin1(object->metaObject()->className());
        if (!object->objectName().isEmpty())
            what += QLatin1Char(' ') + object->objectName();
    }
    const QString value = node->text(QAccessible::Value);
    if (!value.isEmpty())
        what += QStringLiteral(" «%1»").arg(value.left(20));
    return what;
}

inline void walk(QAccessibleInterface *node, AccessibleAudit &audit, int depth)
{
    if (!node || !node->isValid() || depth > 40)
        return;
    const QAccessible::State state = node->state();
    if (state.invisible)
        return;
    const QAccessible::Role role = node->role();
    if (isItem(role))
        return;
    // Menus closed on screen are walked by their bar's items only.
    if (role == QAccessible::PopupMenu)
        return;
    if (isControl(role)) {
        const QString name = node->text(QAccessible::Name).trimmed();
        bool labelled = false;
        for (const auto &[label, relation] : node->relations(QAccessible::Label))
            labelled = labelled || !label->text(QAccessible::Name).trimmed().isEmpty();
        bool named = !name.isEmpty() || labelled;
        // A list box is named by the item it shows on this platform: only a label says what it is for.
        if (role == QAccessible::ComboBox)
            named = labelled;
        // A field telling its value as its name says nothing of what it is for.
        else if (role == QAccessible::EditableText || role == QAccessible::SpinBox)
            named = labelled || (!name.isEmpty() && name != node->text(QAccessible::Value).trimmed());
        if (named)
            ++audit.named;
        else
            audit.unnamed << describe(node);
        // A name in words has Ukrainian ones ("100%", "A4", "IBAN" have no words to say);
        // Qt's own buttons speak as its translations do.
        const bool words = std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLower(); });
        const bool cyrillic =
            std::any_of(name.begin(), name.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
        if (words && !cyrillic && role != QAccessible::ComboBox && !isQtsOwn(node))
            audit.foreign << describe(node) + QStringLiteral(" named «%1»").arg(name);
    }
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), audit, depth + 1);
}

} // namespace accessibleaudit

inline AccessibleAudit auditAccessibleTree(QWidget *window)
{
    AccessibleAudit audit;
    accessibleaudit::walk(QAccessible::queryAccessibleInterface(window), audit, 0);
    return audit;
}

// A control Tab stopped at, and where it was in the window at that moment
// (a tabbed dock hides its neighbour's controls afterwards).
struct TabStop {
    QWidget *widget = nullptr;
    QRect place;
    QWidget *dock = nullptr; // the dock it lies in, if any, and that dock's place
    QRect dockPlace;
};

// The rounds Tab makes through the window: one from the control the window
// opens with, one from each part that F6 moves to (a part may keep Tab to
// itself, as the designer's page does for its objects). Each round goes until
// it comes back to a control it passed; `circle` says whether that was its start.
struct TabRound {
    QList<TabStop> stops;
    bool circle = true;
    bool contains(const QWidget *w) const
    {
        return std::any_of(stops.begin(), stops.end(), [w](const TabStop &stop) { return stop.widget == w; });
    }
};

// Where a control is in the window as laid out, before any scrolling of the
// area it lies in (focus scrolls it into view as Tab goes on).
inline QRect readingPlace(QWidget *w, QWidget *window)
{
    QPoint at = w->mapTo(window, QPoint(0, 0));
    for (QWidget *a = w->parentWidget(); a && a != window; a = a->parentWidget())
        if (QWidget *viewport = a->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(viewport->parentWidget()); area && area->widget() == a)
                at -= a->pos();
    return QRect(at, w->size());
}

inline QList<TabRound> tabRounds(QWidget *window)
{
    QList<TabRound> rounds;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return rounds;
    if (!QApplication::focusWidget())
        QTest::keyClick(window, Qt::Key_Tab);
    QList<QWidget *> starts;
    for (int f6 = 0; f6 < 12; ++f6) {
        QWidget *start = QApplication::focusWidget();
        if (!start || starts.contains(start))
            break;
        starts << start;
        TabRound round;
        QWidget *w = start;
        for (; w && !round.contains(w) && round.stops.size() < 300; w = QApplication::focusWidget()) {
            TabStop stop{w, readingPlace(w, window), nullptr, QRect()};
            for (QWidget *a = w; a && a != window && !stop.dock; a = a->parentWidget())
                if (qobject_cast<QDockWidget *>(a))
                    stop = TabStop{w, stop.place, a, QRect(a->mapTo(window, QPoint(0, 0)), a->size())};
            round.stops << stop;
            QTest::keyClick(w, Qt::Key_Tab);
            QCoreApplication::sendPostedEvents(); // the layout of a part that came to the front
        }
        round.circle = w == start;
        rounds << round;
        start->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(start, Qt::Key_F6);
    }
    return rounds;
}

inline QString widgetName(const QWidget *w)
{
    return w->objectName() + QLatin1Char('(') + QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(')');
}

// The controls a user could type in or press that no round reaches.
inline QStringList unreached(QWidget *window, const QList<TabRound> &rounds)
{
    const auto visited = [&rounds](const QWidget *v) {
        return std::any_of(rounds.begin(), rounds.end(), [v](const TabRound &round) { return round.contains(v); });
    };
    QStringList missed;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->window() != window)
            continue;
        QWidget *target = w;
        while (target->focusProxy())
            target = target->focusProxy();
        bool reached = visited(w) || visited(target);
        for (QWidget *parent = w->parentWidget(); parent && !reached; parent = parent->parentWidget())
            reached = visited(parent) && qobject_cast<QAbstractScrollArea *>(parent) != nullptr; // a view's own parts
        if (!reached)
            missed << widgetName(w);
    }
    return missed;
}

// Where a Tab step goes back against reading order (up in the same column,
// or left on the same line): "from -> to" for each such step. The one step
// that comes round to the top-left stop again is the round's wrap.
inline QStringList stepsAgainstReadingOrder(const TabRound &round)
{
    const QList<TabStop> &stops = round.stops;
    QStringList against;
    if (stops.size() < 2)
        return against;
    qsizetype start = 0;
    for (qsizetype i = 1; i < stops.size(); ++i) {
        const QPoint at = stops.at(i).place.topLeft(), first = stops.at(start).place.topLeft();
        if (at.y() < first.y() || (at.y() == first.y() && at.x() < first.x()))
            start = i;
    }
    const qsizetype steps = round.circle ? stops.size() : stops.size() - 1;
    for (qsizetype i = 0; i < steps; ++i) {
        const qsizetype next = (i + 1) % stops.size();
        if (next == start)
            continue;
        // From one dock to another tabbed in the same place: a page of its own.
        if (stops.at(i).dock && stops.at(next).dock && stops.at(i).dock != stops.at(next).dock &&
            stops.at(i).dockPlace.intersects(stops.at(next).dockPlace))
            continue;
        const QRect from = stops.at(i).place, to = stops.at(next).place;
        // Up only to the top of a column of its own on the right.
        const bool above = to.bottom() < from.top() && to.left() <= from.right();
        const bool sameLine = to.top() <= from.bottom() && to.bottom() >= from.top();
        const bool left = to.right() < from.left();
        if (above || (sameLine && left))
            against << QStringLiteral("%1 at %2,%3 -> %4 at %5,%6")
                           .arg(widgetName(stops.at(i).widget))
                           .arg(from.x())
                           .arg(from.y())
                           .arg(widgetName(stops.at(next).widget))
                           .arg(to.x())
                           .arg(to.y());
    }
    return against;
}
