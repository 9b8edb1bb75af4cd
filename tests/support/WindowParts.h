// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parts of a window, found as the language file finds them: by object
// name. A part that is not there stops the test, as nothing after it holds.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtGlobal>

template <class T> T *part(const QObject &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(window.objectName()), T::staticMetaObject.className(),
               qPrintable(name));
    return found;
}

// The catalogue tree's node showing a name, or null.
inline QTreeWidgetItem *nodeNamed(QTreeWidget *tree, const QString &name)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == name)
            return *it;
    return nullptr;
}

// The names under the tree's heading, in the tree's order.
inline QStringList childNames(QTreeWidget *tree)
{
    QStringList names;
    if (QTreeWidgetItem *top = tree->topLevelItem(0))
        for (int i = 0; i < top->childCount(); ++i)
            names << top->child(i)->text(0);
    return names;
}

// All nodes of the tree, at every level.
inline int nodeCount(QTreeWidget *tree)
{
    int count = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++count;
    return count;
}
