// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QTextBrowser;

// The user's manual: the HTML pages of help/ under the program folder in a
// window of their own, so it reads without a web browser installed. Links
// within the manual stay in the window; links out (web pages, mail) go to
// the system's handler.
class ManualWindow : public QWidget {
    Q_OBJECT
public:
    explicit ManualWindow(QWidget *parent = nullptr);

    // help/index.html under the program folder.
    static QString contentsPath();

    // Shows the contents page (false, and nothing shown, when the manual is
    // not installed: the caller says so).
    bool showContents();

    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser;
};
