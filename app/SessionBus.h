// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The desktop's message bus for the program's session (menus shown by the
// desktop, assistive technology). Where none is given, the bus library starts
// one with dbus-launch, forking the program to run it.

#include <QProcessEnvironment>
#include <QStringList>

// Whether the session has no bus and none can be started for it: no address
// given, no bus socket in the user's runtime folder, and no dbus-launch in
// launcherFolders. Then every attempt to reach the bus can only fail.
bool sessionBusUnreachable(const QProcessEnvironment &environment, const QStringList &launcherFolders);

// Where the bus library looks for dbus-launch: its own folder, then PATH.
QStringList sessionBusLauncherFolders(const QProcessEnvironment &environment);

// Where the bus is unreachable, gives the process an address that fails at
// once, so that no attempt forks the program only to find no dbus-launch.
// Must run before any thread is started (it changes the environment).
void disableUnreachableSessionBus();
