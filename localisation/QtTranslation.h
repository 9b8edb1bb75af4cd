// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// Makes Qt's own dialogs (file chooser, colour picker, standard buttons)
// speak Ukrainian: loads Qt's Ukrainian translation from lang/ beside the
// program, else from the system's Qt translations, and installs it in the
// application. Returns whether a translation was installed.
bool installQtTranslation(QCoreApplication &application);
