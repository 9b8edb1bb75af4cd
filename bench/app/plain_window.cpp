// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the program's start: the plainest Qt Widgets program that
// shows a window of the given size (width and height in pixels as its two
// arguments) and nothing else.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Plain window"));
    const int width = argc > 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    const int height = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    window.resize(width > 0 ? width : 640, height > 0 ? height : 480);
    window.show();
    return app.exec();
}
