// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The order the keyboard goes through a window's parts in.

#include <QList>

class QWidget;

namespace rpt {

// Tab visits the parts in the order given; a part with controls inside
// (a panel, a bar) has them visited in the order they already had, as a block.
void setTabOrder(const QList<QWidget *> &parts);

// The part that holds the focus now (the focused widget or one of its
// parents among parts), or -1.
qsizetype focusedPart(const QList<QWidget *> &parts);

// Moves the focus to the next (or previous) visible part after the focused
// one, to its first control that takes the keyboard, as F6 does.
void focusNextPart(const QList<QWidget *> &parts, bool forward);

} // namespace rpt
