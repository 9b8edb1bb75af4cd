// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The user-form commands' questions answered in advance, and a way to act
// once a modal loop (a menu, a box) is up (ModalWatch.h).

#include "ModalWatch.h"
#include "UserFormPrompts.h"

#include <QStringList>

// Answers given in advance; what was asked is recorded.
class ScriptedPrompts : public UserFormPrompts {
public:
    QStringList names;   // answers to the name questions, in order ("=": keep the offered name)
    QStringList offered; // the names offered
    bool confirm = true;
    QStringList questions;
    QString importFile;
    QStringList messages;

    QString askFormName(QWidget *, const QString &, const QString &, const QString &initial) override
    {
        offered << initial;
        const QString answer = names.isEmpty() ? QString() : names.takeFirst();
        return answer == QLatin1String("=") ? initial : answer;
    }
    bool confirmRemove(QWidget *, const QString &, const QString &question) override
    {
        questions << question;
        return confirm;
    }
    QStringList confirmations; // the object names of the other questions asked
    bool askYesNo(QWidget *, const QString &name, const QString &, const QString &question) override
    {
        confirmations << name;
        questions << question;
        return confirm;
    }
    bool undo = false;      // the answer to every offer to take a command back
    QStringList undoOffers; // what each said was done
    bool offerUndo(QWidget *, const QString &, const QString &text) override
    {
        undoOffers << text;
        return undo;
    }
    QString askImportFile(QWidget *, const QString &, const QString &, const QString &) override { return importFile; }
    void inform(QWidget *, const QString &, const QString &text, bool) override { messages << text; }
};
