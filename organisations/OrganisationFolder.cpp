// SPDX-License-Identifier: GPL-3.0-or-later
#include "OrganisationFolder.h"

#include "FileReplacement.h"
#include "IniFile.h"

#include <QDir>
#include <QStandardPaths>

namespace organisations {

namespace {

// Settles which folder holds the data, from a choice stored in location.ini. That file is always
// looked for in the user's own folder, never in dataFolder(), since it has to be found before the
// shared folder is known. Nothing is remembered between calls here: each path is worked out again
// from the stored choice.
QString locationPath()
{
    return userFolder() + QStringLiteral("/location.ini");
}

} // namespace

QString userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/ledgerleaf");
}

QString sharedFolder()
{
    return common::IniFile::fromFile(locationPath()).readString(QStringLiteral("shared"), QStringLiteral("folder"));
}

bool setSharedFolder(const QString &folder, QString *error)
{
    if (!QDir().mkpath(userFolder())) {
        *error = QStringLiteral("Не вдалося створити теку %1.").arg(userFolder());
        return false;
    }
    // An empty folder stays empty through cleanPath and leaves "folder=" with no value, which
    // dataFolder() takes as the user's own folder.
    const QByteArray text = "[shared]\nfolder=" + QDir::cleanPath(folder).toUtf8() + '\n';
    common::FileReplacement file(locationPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit(&text)) {
        *error = QStringLiteral("Не вдалося записати %1.").arg(locationPath());
        return false;
    }
    return true;
}

QString dataFolder()
{
    const QString shared = sharedFolder();
    return shared.isEmpty() ? userFolder() : shared;
}

QString organisationFilePath()
{
    return dataFolder() + QStringLiteral("/organisations.ini");
}

} // namespace organisations
