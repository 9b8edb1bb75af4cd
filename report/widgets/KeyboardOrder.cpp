// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyboardOrder.h"

#include <QApplication>
#include <QLayout>
#include <QSplitter>
#include <QWidget>

namespace rpt {

namespace {

bool takesTab(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

void collect(QWidget *w, QList<QWidget *> &out);

void collectLayout(QLayout *layout, QList<QWidget *> &out)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *w = item->widget())
            collect(w, out);
        else if (QLayout *inner = item->layout())
            collectLayout(inner, out);
    }
}

// A widget's controls as they are laid out (a splitter's side by side, a
// layout's in its order), then any others inside in the focus chain's order.
void collect(QWidget *w, QList<QWidget *> &out)
{
    if (takesTab(w) && !out.contains(w))
        out << w;
    if (auto *splitter = qobject_cast<QSplitter *>(w))
        for (int i = 0; i < splitter->count(); ++i)
            collect(splitter->widget(i), out);
    if (QLayout *layout = w->layout())
        collectLayout(layout, out);
    for (QWidget *next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain())
        if (w->isAncestorOf(next) && takesTab(next) && !out.contains(next) && next->window() == w->window())
            out << next;
}

// The part's controls in reading order: the part itself when it takes the
// focus, then what lies inside it.
QList<QWidget *> controlsOf(QWidget *part)
{
    QList<QWidget *> controls;
    collect(part, controls);
    return controls;
}

QWidget *firstControl(QWidget *part)
{
    for (QWidget *w : controlsOf(part))
        if (w->isVisible() && w->isEnabled())
            return w;
    return nullptr;
}

} // namespace

void setTabOrder(const QList<QWidget *> &parts)
{
    QList<QWidget *> chain;
    for (QWidget *part : parts)
        for (QWidget *w : controlsOf(part))
            if (!chain.contains(w))
                chain << w;
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

qsizetype focusedPart(const QList<QWidget *> &parts)
{
    for (QWidget *focus = QApplication::focusWidget(); focus; focus = focus->parentWidget())
        if (const qsizetype at = parts.indexOf(focus); at >= 0)
            return at;
    return -1;
}

void focusNextPart(const QList<QWidget *> &parts, bool forward)
{
    if (parts.isEmpty())
        return;
    const qsizetype count = parts.size();
    const qsizetype at = focusedPart(parts);
    for (qsizetype step = 1; step <= count; ++step) {
        const qsizetype next =
            at < 0 ? (forward ? step - 1 : count - step) : (at + (forward ? step : count - step)) % count;
        QWidget *part = parts.at(next);
        if (!part->isVisible())
            continue;
        if (QWidget *target = firstControl(part)) {
            target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

} // namespace rpt
