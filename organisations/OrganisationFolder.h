// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the organisations and the register of issued numbers are kept: the
// user's own folder ($XDG_CONFIG_HOME/ledgerleaf), or a folder the user
// chose (a network share an office uses together). The choice itself is
// kept in the user's own folder, in location.ini.

#include <QString>

namespace organisations {

// $XDG_CONFIG_HOME/ledgerleaf (~/.config/ledgerleaf).
QString userFolder();

// The folder the user chose to share; empty when none is chosen.
QString sharedFolder();

// Chooses the shared folder (empty: back to the user's own). False with a
// message when the choice could not be kept.
bool setSharedFolder(const QString &folder, QString *error);

// The shared folder when one is chosen, else the user's own.
QString dataFolder();

// dataFolder()/organisations.ini
QString organisationFilePath();

} // namespace organisations
