// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Icons of the designer's toolbar commands: the style's own where it has one
// (save, undo, ...), else drawn; drawn icons stay readable on a dark ground
// as on a light one, and an object kind's icon is drawn by its painter.

#include <QIcon>
#include <QString>

class QStyle;

namespace rpt {

// The icon of the command named name (its object name, e.g. "ActInsertMemo").
QIcon commandIcon(const QString &name, const QStyle &style);

} // namespace rpt
