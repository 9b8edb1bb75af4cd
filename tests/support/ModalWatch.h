// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Acting on what a command opens, from the event loop (modal loops included).

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs act once, as soon as ready() holds; given up when the context (the
// test's window) goes.
inline void whenReady(QObject *context, std::function<bool()> ready, std::function<void()> act, int triesLeft = 3000)
{
    QTimer::singleShot(5, context, [=] {
        if (ready())
            act();
        else if (triesLeft > 0)
            whenReady(context, ready, act, triesLeft - 1);
    });
}

// Closes the first modal window to open, noting its object name and, for a
// message box, its text.
inline void closeFirstModal(QObject *context, QString *name, QString *text)
{
    whenReady(
        context, [] { return QApplication::activeModalWidget() != nullptr; },
        [name, text] {
            QWidget *modal = QApplication::activeModalWidget();
            *name = modal->objectName();
            if (auto *message = qobject_cast<QMessageBox *>(modal))
                *text = message->text();
            modal->close();
        });
}
