// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the program's start: the plainest Qt Widgets program that
// shows a window of the same size, and nothing else.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Plain window"));
    window.resize(719, 437);
    window.show();
    return app.exec();
}
