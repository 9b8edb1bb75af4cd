// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArgumentNames.h"
#include "CommandLine.h"
#include "QtTranslation.h"
#include "TApplication.h"
#include "TemplateFileWindow.h"
#include "UAbout.h"
#include "UMain.h"
#include "UserLanguage.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    // The command line is read before any window system is needed, so that
    // --help and --version work without a display.
    StartOptions options;
    QString text;
    CommandLineResult result = CommandLineResult::Run;
    {
        QCoreApplication core(argc, argv);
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
    TApplication application(argc, argv);
    installQtTranslation(application);
    application.setWindowIcon(TFAbout::applicationIcon());
    TApplication::setDesktopFileName(QStringLiteral("org.ledgerleaf.Ledgerleaf"));
    try {
        // A template named in another encoding would only be "not found".
        if (const auto name = common::argumentNotInSystemEncoding(argc, argv)) {
            QString why = common::argumentNotInSystemEncodingText(*name);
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
