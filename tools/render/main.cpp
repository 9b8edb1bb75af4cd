// SPDX-License-Identifier: GPL-3.0-or-later
// ledgerleaf-render: the report component on the command line.

#include "ArgumentNames.h"
#include "ProductVersion.h"
#include "RenderCommand.h"
#include "UserLanguage.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTextStream>
#include <QTranslator>

#include <new>

namespace {
// The tool's own output is its one-line message; Qt's chatter about the
// environment (no runtime folder, no display) would only muddle it.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg || qEnvironmentVariableIsSet("LEDGERLEAF_RENDER_VERBOSE"))
        QTextStream(stderr) << message << Qt::endl;
}
} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quietHandler);
    // The tool never shows a window; it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("ledgerleaf-render"));
    QGuiApplication::setApplicationVersion(GetProductVersion());
    // The help's own headings ("Usage:", "Options:") in the user's language.
    QTranslator qtTexts;
    if (common::userLanguageIsUkrainian() &&
        qtTexts.load(QStringLiteral("qtbase_uk"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    render::useUserLanguage();

    QStringList arguments = QGuiApplication::arguments();
    arguments.removeFirst();
    const bool help = arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")) ||
                      arguments.contains(QStringLiteral("-?"));
    if (help) {
        QCommandLineParser parser;
        render::describe(&parser);
        QTextStream(stdout) << parser.helpText();
        return render::ExitOk;
    }
    if (arguments.contains(QStringLiteral("--version")) || arguments.contains(QStringLiteral("-v"))) {
        QTextStream(stdout) << QGuiApplication::applicationName() << ' ' << QGuiApplication::applicationVersion()
                            << Qt::endl;
        return render::ExitOk;
    }
    QTextStream err(stderr);
    if (const auto name = common::argumentNotInSystemEncoding(argc, argv)) {
        err << "ledgerleaf-render: " << common::argumentNotInSystemEncodingText(*name) << Qt::endl;
        return render::ExitUsage;
    }
    render::RenderOptions options;
    QString error;
    if (!render::parseArguments(arguments, &options, &error)) {
        err << "ledgerleaf-render: " << error << Qt::endl << render::usage() << Qt::endl;
        return render::ExitUsage;
    }
    int code = render::ExitOk;
    try {
        code = render::run(options, &error);
    } catch (const std::bad_alloc &) {
        // Nothing was written: every output replaces its file only when whole.
        error = common::localised("%1: not enough memory to read, lay out or draw the form",
                                  "%1: не вистачає пам'яті, щоб прочитати, розкласти чи намалювати бланк")
                    .arg(options.templatePath);
        code = render::ExitOutput;
    }
    if (code != render::ExitOk)
        err << "ledgerleaf-render: " << error << Qt::endl;
    return code;
}
