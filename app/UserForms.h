// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The user's own forms folder: its "Reports.ini" and rep/. Nothing is
// written there until the user saves, adds or imports a form.

#include "UserCatalogue.h"

#include <QString>
#include <QStringList>

namespace rpt {
struct ReportTemplate;
class TfrxDesigner;
} // namespace rpt

namespace userforms {

// The user's rep/ and catalogue file.
QString repFolder();
QString catalogueFile();

// Whether a template file could be written where it is (its folder can be
// written, and so can the file when it exists).
bool canWrite(const QString &path);

// Where a designer save of the template at path goes: a template of the
// program folder's rep/ goes to the user's rep/ under the same name (the
// shipped file is never overwritten). Makes the folder of a place in the
// user's folder.
QString saveLocation(const QString &path);

// A file name for a new template in the user's rep/, made from the form's
// name, that no file in either rep/ and no name in `taken` (compared
// without regard to case) already has.
QString freeFileName(const QString &formName, const QString &suffix, const QStringList &taken);

// Whether path lies inside the user's rep/; *relative gets its name there.
bool inUserRep(const QString &path, QString *relative = nullptr);

// An empty page of the designer's default paper and margins with one master
// data band bound to "DataSet".
rpt::ReportTemplate blankTemplate(const rpt::TfrxDesigner &settings);

// Entries of the user's catalogue, each made on the file as it is now under
// its lock; an entry is found by its name and file name. Each returns false
// with *error, a sentence for the user, on failure; *gone: the entry is no
// longer in the file as the tree shows it (another window changed it).
bool addEntry(const QString &name, const QString &fileName, int *section, QString *error);
bool renameEntry(const usercatalogue::EntryKey &entry, const QString &name, QString *error, bool *gone);
// *fileName gets the template the entry named.
bool removeEntry(const usercatalogue::EntryKey &entry, QString *fileName, QString *error, bool *gone);

} // namespace userforms
