// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Icons of the designer's toolbar commands: the icon theme's where it has a
// standard one (save, undo, ...), else our own drawings; all are drawn at the
// size shown and stay readable on a dark ground as on a light one; an object
// kind's icon is drawn by its painter.

#include <QIcon>
#include <QString>

namespace rpt {

// The icon of the command named name (its object name, e.g. "ActInsertMemo").
QIcon commandIcon(const QString &name);

} // namespace rpt
