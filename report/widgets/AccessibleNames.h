// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Names for assistive technology where no visible label gives one.

#include <QString>

class QWidget;

namespace rpt {

// Names control. A list box is announced by the item it shows on this
// platform, so it also gets a label that is never shown, as its buddy: a
// screen reader reads the label, then the item. An editable one's field is
// named too.
void nameForAssistiveTechnology(QWidget *control, const QString &name);

// Every control under root that a user can reach and that has neither a name
// nor a label is named by its tooltip (without the shortcut in brackets,
// which is told apart); a toolbar's overflow button by `moreButtons`.
void nameFromToolTips(QWidget *root, const QString &moreButtons);

} // namespace rpt
