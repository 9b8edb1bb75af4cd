// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A tooltip shows its text as rich text when the text looks like markup: a
// name or hint such as "<b>Акт</b>" would show bold, an <img> would load a
// file. Text given here shows as written.

#include <QString>

namespace common {

QString plainToolTip(const QString &text);

} // namespace common
