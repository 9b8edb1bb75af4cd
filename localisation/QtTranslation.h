// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QCoreApplication;

// Makes Qt's own dialogs (file chooser, colour picker, standard buttons)
// speak Ukrainian: loads Qt's Ukrainian translation from lang/ beside the
// program, else from `systemFolder` (the system's Qt translations), and
// installs it in the application. Above it goes the program's own words for
// the standard buttons, message boxes and edit menus, so that they say what
// the program's windows say («Гаразд», where Qt's says «OK») and stay
// Ukrainian when Qt's translation is not installed. Returns whether Qt's
// translation was found.
bool installQtTranslation(QCoreApplication &application, const QString &systemFolder = QString());
