// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace common {

// Folder of the running executable, ending with '/'. Can be overridden for
// tests (setProgramFolder); an empty override restores the real one.
QString programFolder();
void setProgramFolder(const QString &folder);

// A data path written with '\' (as the catalogue and the built-in names do)
// relative to the program folder, with '/' separators.
QString dataPath(const QString &relative);

// The user's own forms folder, $XDG_DATA_HOME/ledgerleaf/ (by default
// ~/.local/share/ledgerleaf/), ending with '/'. It need not exist. Can be
// overridden for tests; an empty override restores the real one.
QString userFolder();
void setUserFolder(const QString &folder);

// Like dataPath, relative to the user's forms folder.
QString userDataPath(const QString &relative);

// Whether new files can be written into the folder: it exists, carries a
// write permission bit and this process may write there. The bits count
// even for a user the system lets through, so a folder made read-only
// stays so.
bool isWritableFolder(const QString &folder);

// Finds a file whose name differs only in case from the one asked for,
// component by component below base. Returns the path as asked when nothing
// matches.
QString resolveCaseInsensitive(const QString &base, const QString &relative);

// Opens a document or address with the system's handler; false when no
// handler took it (the caller says so).
bool openExternal(const QString &target);

} // namespace common
