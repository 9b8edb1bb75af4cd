// SPDX-License-Identifier: GPL-3.0-or-later
// Opens one of the program's windows by name and keeps it open, for the
// screen-reader walk (tests/app/atspi_walk.py) and for looking at it.
//     program_windows_show WINDOW DATA_FOLDER
#include "ProgramFolder.h"
#include "ProgramWindows.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || !programwindows::windowNames().contains(args.at(1))) {
        std::fprintf(stderr, "usage: program_windows_show {%s} DATA_FOLDER\n",
                     qPrintable(programwindows::windowNames().join(QLatin1Char('|'))));
        return 2;
    }
    common::setProgramFolder(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data"));
    const std::unique_ptr<QWidget> window = programwindows::openWindow(args.at(1), args.at(2));
    window->setObjectName(window->objectName().isEmpty() ? args.at(1) : window->objectName());
    window->show();
    return app.exec();
}
