// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArgumentNames.h"
#include "CommandLine.h"
#include "QtTranslation.h"
#include "SessionBus.h"
#include "TApplication.h"
#include "TemplateFileWindow.h"
#include "UAbout.h"
#include "UMain.h"
#include "UserLanguage.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>
#include <vector>

namespace {

// Qt ends the program with an abort when no window system answers; a user
// starting it from a terminal (or over ssh without a display) is told so.
QtMessageHandler qtHandler = nullptr;

void startupMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        qtHandler(type, context, message);
        return;
    }
    QTextStream err(stderr);
    err << "ledgerleaf: ";
    if (message.contains(QLatin1String("platform plugin"))) {
        const bool ukrainian = common::userLanguageIsUkrainian();
        const QString display = qEnvironmentVariable("WAYLAND_DISPLAY", qEnvironmentVariable("DISPLAY"));
        err << (ukrainian ? QStringLiteral("немає дисплея, на якому можна показати вікно програми")
                          : QStringLiteral("no display to show the program's window on"));
        if (display.isEmpty())
            err << (ukrainian ? QStringLiteral(" (змінні DISPLAY і WAYLAND_DISPLAY не задано)")
                              : QStringLiteral(" (neither DISPLAY nor WAYLAND_DISPLAY is set)"));
        else
            err << (ukrainian ? QStringLiteral(" (дисплей %1 не відповідає)")
                              : QStringLiteral(" (display %1 does not answer)"))
                       .arg(display);
    } else {
        err << message;
    }
    err << Qt::endl;
    std::_Exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    // The command line is read before any window system is needed, so that
    // --help and --version work without a display.
    StartOptions options;
    QString text;
    CommandLineResult result = CommandLineResult::Run;
    if (argc > 1) { // without arguments there is nothing to read
        // "Usage:" names the program as the user calls it, not the folder
        // the launcher found it in.
        char programName[] = "ledgerleaf";
        std::vector<char *> named(argv, argv + argc);
        named[0] = programName;
        int namedCount = argc;
        QCoreApplication core(namedCount, named.data());
        if (common::userLanguageIsUkrainian())
            installQtTranslation(core); // "Usage:", "Options:"
        result = parseCommandLine(QCoreApplication::arguments(), &options, &text);
    }
    switch (result) {
    case CommandLineResult::Help:
    case CommandLineResult::Version:
        QTextStream(stdout) << text;
        return 0;
    case CommandLineResult::Error:
        QTextStream(stderr) << "ledgerleaf: " << text << Qt::endl;
        return 1;
    case CommandLineResult::Run:
        break;
    }
    // Without a session bus the menu bar's and the accessibility's first look
    // for one forks the program (a 100 MB process with several threads) to
    // run a dbus-launch that is not there: 2-3 ms of the start, on a thread
    // the window waits for. Decided before any thread exists.
    disableUnreachableSessionBus();
    qtHandler = qInstallMessageHandler(startupMessage);
    TApplication application(argc, argv);
    qInstallMessageHandler(qtHandler);
    // The font database (the font configuration's files and every installed
    // font) is read beside the building of the window, which needs it first
    // for its text. The database is guarded: the window waits for what is
    // not ready yet.
    const std::jthread fontDatabase([] { QFontDatabase::families(); });
    installQtTranslation(application);
    application.setWindowIcon(TFAbout::applicationIcon());
    TApplication::setDesktopFileName(QStringLiteral("org.ledgerleaf.Ledgerleaf"));
    try {
        // A template named in another encoding would only be "not found".
        if (const auto name = common::argumentNotInSystemEncoding(argc, argv)) {
            QString why = common::argumentNotInSystemEncodingText(*name, true);
            why[0] = why[0].toUpper();
            TApplication::showException(why);
            return 1;
        }
        if (!options.templateFile.isEmpty())
            return runTemplateFile(options);
        TFMain window;
        FMain = &window;
        window.show();
        return application.exec();
    } catch (const std::exception &e) {
        TApplication::showException(QString::fromUtf8(e.what()));
    } catch (...) {
        TApplication::showException(QString());
    }
    // The program could not start: its message was shown.
    return 1;
}
