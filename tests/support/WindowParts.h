// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parts of a window, found as the language file finds them: by object
// name. A part that is not there stops the test, as nothing after it holds.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

template <class T> T *part(const QObject &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(window.objectName()), T::staticMetaObject.className(),
               qPrintable(name));
    return found;
}
