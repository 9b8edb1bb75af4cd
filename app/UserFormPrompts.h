// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The questions the tree's form commands ask the user. Tests replace them
// with answers given in advance.

#include <QString>
#include <QStringList>

class QWidget;

class UserFormPrompts {
public:
    virtual ~UserFormPrompts() = default;

    // The name of a form; empty cancels.
    virtual QString askFormName(QWidget *parent, const QString &title, const QString &label, const QString &initial);
    // Whether to go on (removing a form, restoring a shipped one, importing
    // a file again); the box's object name says which.
    virtual bool confirmRemove(QWidget *parent, const QString &title, const QString &question);
    virtual bool askYesNo(QWidget *parent, const QString &name, const QString &title, const QString &question);
    // What was done, with «Скасувати» to take it back; true: take it back.
    virtual bool offerUndo(QWidget *parent, const QString &title, const QString &text);
    // A template file to import; empty cancels.
    virtual QString askImportFile(QWidget *parent, const QString &title, const QString &startDir,
                                  const QString &filter);
    // A message: what an import changed, or why a command failed. Of a long
    // text the first kShownLines lines show, all of it under the details.
    virtual void inform(QWidget *parent, const QString &title, const QString &text, bool failure);

    static constexpr int kShownLines = 15;
};
