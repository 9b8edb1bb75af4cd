// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a catalogue entry's template lies, and what to tell the user when
// it, or the catalogue itself, cannot be shown.

#include <QString>

namespace formfiles {

// Path of an entry's template under rep/ (the user's rep/ when the file is
// there, else the program folder's), or empty when the name leads outside rep/.
QString templatePath(const QString &fileName);
// Where the program folder's template of an entry lies (empty outside rep/).
QString shippedPath(const QString &fileName);
// The user's own version of a shipped template (a save of it), or empty
// when there is none.
QString usersCopy(const QString &fileName);
// Why an entry's form cannot be shown, or nothing when its file is a form file.
QString templateMessage(const QString &fileName, const QString &path);
// Why the tree is empty: no catalogue, one that is not a file, or one without forms.
QString catalogueMessage();

} // namespace formfiles
