// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Opening a link with the system's handler, and saying so when there is none.

#include <QString>

class QWidget;

// A message box (object name "LinkErrorBox") that names the address, lets it
// be selected, and copies it with a button. Texts from the language file's
// [Messages] section.
void showLinkNotOpened(QWidget *parent, const QString &target);

// A message box (object name "PageMissingBox") saying that a local page is not there.
void showPageMissing(QWidget *parent, const QString &path);

// Opens the target; shows showPageMissing() for a local file that is not
// there, showLinkNotOpened() when it cannot be opened.
bool openLinkOrExplain(QWidget *parent, const QString &target);
