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

// Finds a file whose name differs only in case from the one asked for,
// component by component below base. Returns the path as asked when nothing
// matches.
QString resolveCaseInsensitive(const QString &base, const QString &relative);

// Opens a document or address with the system's handler; false when no
// handler took it (the caller says so).
bool openExternal(const QString &target);

} // namespace common
