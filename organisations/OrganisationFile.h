// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// organisations.ini: UTF-8, one section per organisation named by its short
// name, key = value lines. Reading keeps every key (known or not) and the
// order of sections and keys; writing puts them back in that order, through
// an atomic replacement, so a crash leaves the old file or the new one whole.
// A file another program (or another desktop on a shared folder) changed
// since it was read is not overwritten.

#include "Organisation.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace organisations {

struct OrganisationFileContent {
    QList<Organisation> organisations;
    QByteArray bytes; // as read, to tell later whether the file changed since
    bool exists = false;
    QString error; // why the file could not be read (it is then treated as unreadable, not as empty)
};

OrganisationFileContent readOrganisationFile(const QString &path);

// The file's text for these organisations.
QByteArray organisationFileText(const QList<Organisation> &organisations);

// Writes the organisations, creating the folder when needed. `readBefore` is
// what the file held when the caller read it: when the file now holds
// something else, nothing is written and the error says so. Every
// organisation must be sound (organisationProblem). Returns false with a
// message in Ukrainian on failure.
bool writeOrganisationFile(const QString &path, const QList<Organisation> &organisations,
                           const OrganisationFileContent &readBefore, QString *error);

} // namespace organisations
