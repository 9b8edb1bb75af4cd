// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

// The application object: an exception that leaves an event handler is shown
// in a message box with its text, and the program goes on.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    static void showException(const QString &message);
    // The application's title (shown by the task bar through the main window).
    static QString title();
    static void setTitle(const QString &title);
};
