// ledgerleaf-render: the report component on the command line.

#include "RenderCommand.h"

#include <QGuiApplication>
#include <QTextStream>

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

    QStringList arguments = QGuiApplication::arguments();
    arguments.removeFirst();
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        QTextStream(stdout) << render::usage() << Qt::endl;
        return 0;
    }
    QTextStream err(stderr);
    render::RenderOptions options;
    QString error;
    if (!render::parseArguments(arguments, &options, &error)) {
        err << "ledgerleaf-render: " << error << Qt::endl << render::usage() << Qt::endl;
        return render::ExitUsage;
    }
    const int code = render::run(options, &error);
    if (code != render::ExitOk)
        err << "ledgerleaf-render: " << error << Qt::endl;
    return code;
}
