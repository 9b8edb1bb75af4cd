// SPDX-License-Identifier: GPL-3.0-or-later
#include "SessionBus.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kAddress = QStringLiteral("DBUS_SESSION_BUS_ADDRESS");

} // namespace

bool sessionBusUnreachable(const QProcessEnvironment &environment, const QStringList &launcherFolders)
{
    // Even an empty address is the user's choice: the library then starts nothing.
    if (environment.contains(kAddress))
        return false;
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return false;
    for (const QString &folder : launcherFolders) {
        const QFileInfo launcher(QDir(folder), QStringLiteral("dbus-launch"));
        if (launcher.isFile() && launcher.isExecutable())
            return false;
    }
    return true;
}

QStringList sessionBusLauncherFolders(const QProcessEnvironment &environment)
{
    QStringList folders{QStringLiteral("/usr/bin")};
    // An empty entry of PATH is the current folder, as for any program started by name.
    for (const QString &folder : environment.value(QStringLiteral("PATH")).split(QDir::listSeparator()))
        folders.append(folder.isEmpty() ? QStringLiteral(".") : folder);
    return folders;
}

void disableUnreachableSessionBus()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (sessionBusUnreachable(environment, sessionBusLauncherFolders(environment)))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}
