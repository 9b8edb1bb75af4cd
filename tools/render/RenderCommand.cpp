#include "RenderCommand.h"

#include "PageOutput.h"
#include "PagePainter.h"
#include "TemplateFormat.h"
#include "TfrxReport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cmath>

namespace render {

QString usage()
{
    return QStringLiteral("usage: ledgerleaf-render TEMPLATE [--copies N] (--pdf OUT.pdf | --png DIR [--dpi D] | "
                          "--printer NAME | --page-count | --save OUT.fr3)");
}

namespace {

bool readInt(const QString &text, int low, int high, int *value)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < low || n > high)
        return false;
    *value = n;
    return true;
}

} // namespace

bool parseArguments(const QStringList &arguments, RenderOptions *options, QString *error)
{
    RenderOptions o;
    bool dpiGiven = false;
    auto setOutput = [&](Output output, const QString &target, const QString &option) {
        if (o.output != Output::None) {
            *error = QStringLiteral("give only one of --pdf, --png, --printer, --page-count, --save (%1)").arg(option);
            return false;
        }
        o.output = output;
        o.target = target;
        return true;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        auto value = [&](QString *out) {
            if (i + 1 >= arguments.size()) {
                *error = QStringLiteral("%1 needs a value").arg(argument);
                return false;
            }
            *out = arguments.at(++i);
            return true;
        };
        QString v;
        if (argument == QStringLiteral("--copies")) {
            if (!value(&v))
                return false;
            if (!readInt(v, 0, 1000000, &o.copies)) {
                *error = QStringLiteral("--copies: not a number from 0 to 1000000: %1").arg(v);
                return false;
            }
        } else if (argument == QStringLiteral("--dpi")) {
            if (!value(&v))
                return false;
            if (!readInt(v, 10, 2400, &o.dpi)) {
                *error = QStringLiteral("--dpi: not a number from 10 to 2400: %1").arg(v);
                return false;
            }
            dpiGiven = true;
        } else if (argument == QStringLiteral("--pdf") || argument == QStringLiteral("--png") ||
                   argument == QStringLiteral("--printer") || argument == QStringLiteral("--save")) {
            if (!value(&v))
                return false;
            const Output output = argument == QStringLiteral("--pdf")    ? Output::Pdf
                                  : argument == QStringLiteral("--png")  ? Output::Png
                                  : argument == QStringLiteral("--save") ? Output::Save
                                                                         : Output::Printer;
            if (!setOutput(output, v, argument))
                return false;
        } else if (argument == QStringLiteral("--page-count")) {
            if (!setOutput(Output::PageCount, QString(), argument))
                return false;
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            *error = QStringLiteral("unknown option %1").arg(argument);
            return false;
        } else if (o.templatePath.isEmpty()) {
            o.templatePath = argument;
        } else {
            *error = QStringLiteral("more than one template: %1").arg(argument);
            return false;
        }
    }
    if (o.templatePath.isEmpty()) {
        *error = QStringLiteral("no template given");
        return false;
    }
    if (o.output == Output::None) {
        *error = QStringLiteral("no output given (--pdf, --png, --printer, --page-count or --save)");
        return false;
    }
    if (o.target.isEmpty() && o.output != Output::PageCount) {
        *error = QStringLiteral("the output name is empty");
        return false;
    }
    if (dpiGiven && o.output != Output::Png) {
        *error = QStringLiteral("--dpi goes with --png only");
        return false;
    }
    *options = o;
    return true;
}

namespace {

// Writes every page as DIR/page-NNNN.png; on a failure removes what it wrote.
bool writePngs(const rpt::PreparedReport &prepared, const QString &dirName, int dpi, QString *error)
{
    QDir dir(dirName);
    const bool created = !dir.exists();
    if (created && !QDir().mkpath(dirName)) {
        *error = QStringLiteral("%1: cannot create the folder").arg(dirName);
        return false;
    }
    QStringList written;
    auto fail = [&](const QString &message) {
        for (const QString &file : written)
            QFile::remove(file);
        if (created)
            QDir().rmdir(dirName);
        *error = message;
        return false;
    };
    const double scale = dpi / 96.0;
    for (int i = 0; i < prepared.pages.size(); ++i) {
        const QSizeF size = rpt::pageSizePx(prepared, i) * scale;
        QImage image(qMax(1, int(std::lround(size.width()))), qMax(1, int(std::lround(size.height()))),
                     QImage::Format_RGB32);
        image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.scale(scale, scale);
            rpt::paintPage(painter, prepared, i, true);
        }
        const QString fileName = dir.filePath(QStringLiteral("page-%1.png").arg(i + 1, 4, 10, QLatin1Char('0')));
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
        if (!image.save(&file, "PNG") || !file.commit())
            return fail(QStringLiteral("%1: cannot write: %2").arg(fileName, file.errorString()));
        written << fileName;
    }
    return true;
}

} // namespace

int run(const RenderOptions &options, QString *error)
{
    rpt::TfrxReport report;
    report.SilentMode = true;
    rpt::TfrxUserDataSet dataSet;
    dataSet.UserName = QStringLiteral("DataSet");
    dataSet.RangeEndCount = options.copies;
    report.addDataSet(&dataSet);

    if (!QFileInfo(options.templatePath).isFile()) {
        *error = QStringLiteral("%1: no such file").arg(options.templatePath);
        return ExitTemplate;
    }
    report.LoadFromFile(options.templatePath);
    if (!report.Errors().isEmpty()) {
        *error = report.Errors().constFirst();
        return ExitTemplate;
    }

    if (options.output == Output::Save) {
        QString saveError;
        if (!rpt::saveTemplateFile(report.Template(), options.target, &saveError)) {
            *error = QStringLiteral("%1: %2").arg(options.target, saveError);
            return ExitOutput;
        }
        return ExitOk;
    }

    // Known before preparing, so a long layout is not wasted on a typo.
    if (options.output == Output::Printer && QPrinterInfo::printerInfo(options.target).isNull()) {
        *error = QStringLiteral("unknown printer: %1").arg(options.target);
        return ExitOutput;
    }

    if (!report.PrepareReport()) {
        *error = QStringLiteral("%1: cannot prepare: %2")
                     .arg(options.templatePath, report.Errors().value(0, QStringLiteral("unknown problem")));
        return ExitPrepare;
    }
    const rpt::PreparedReport &prepared = report.Prepared();
    QList<int> all;
    for (int i = 0; i < prepared.pages.size(); ++i)
        all << i;

    switch (options.output) {
    case Output::PageCount:
        QTextStream(stdout) << prepared.pages.size() << Qt::endl;
        return ExitOk;
    case Output::Pdf: {
        const rpt::PrintResult result =
            rpt::writePdf(options.target, prepared, all, {}, QFileInfo(options.templatePath).completeBaseName());
        if (!result.ok()) {
            *error = result.error == rpt::PrintError::NothingToPrint
                         ? QStringLiteral("%1: the report has no pages").arg(options.templatePath)
                         : QStringLiteral("cannot write %1").arg(result.detail);
            return ExitOutput;
        }
        return ExitOk;
    }
    case Output::Png:
        if (prepared.pages.isEmpty()) {
            *error = QStringLiteral("%1: the report has no pages").arg(options.templatePath);
            return ExitOutput;
        }
        return writePngs(prepared, options.target, options.dpi, error) ? ExitOk : ExitOutput;
    case Output::Printer: {
        QPrinter printer(QPrinterInfo::printerInfo(options.target), QPrinter::HighResolution);
        printer.setDocName(QFileInfo(options.templatePath).completeBaseName());
        const rpt::PrintResult result = rpt::printPages(printer, prepared, all);
        if (!result.ok()) {
            *error = result.error == rpt::PrintError::NothingToPrint
                         ? QStringLiteral("%1: the report has no pages").arg(options.templatePath)
                         : QStringLiteral("printing on %1 failed").arg(options.target);
            return ExitOutput;
        }
        return ExitOk;
    }
    case Output::None:
    case Output::Save:
        break;
    }
    return ExitOk;
}

} // namespace render
