// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenderCommand.h"

#include "BandStretch.h"
#include "BlankForm.h"
#include "NoticeText.h"
#include "OrganisationFile.h"
#include "OrganisationFolder.h"
#include "OutputProblemText.h"
#include "PagePainter.h"
#include "PdfOutput.h"
#include "PngOutput.h"
#include "PrepareProblemText.h"
#include "ReportEngine.h"
#include "SpoolerOutput.h"
#include "TemplateFormat.h"
#include "TemplateProblemText.h"

#include "UserLanguage.h"
#include "frxResources.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <memory>

namespace render {

namespace {

struct OptionSet {
    QCommandLineOption copies{QStringLiteral("copies"),
                              common::localised("Lay the form's repeating block out N times (0 to 1000000, default 1).",
                                                "Скільки разів розкласти блок бланка (від 0 до 1000000, типово 1)."),
                              QStringLiteral("N"), QStringLiteral("1")};
    QCommandLineOption pdf{QStringLiteral("pdf"),
                           common::localised("Write the pages into a PDF file.", "Записати сторінки у файл PDF."),
                           QStringLiteral("OUT.pdf")};
    QCommandLineOption pdfWriter{
        QStringLiteral("pdf-writer"),
        common::localised("Who writes the PDF: compact (what pages share written once) or qt (Qt's own writer, "
                          "every page in full); default compact.",
                          "Хто записує PDF: compact (спільне для сторінок записано один раз) або qt (власний "
                          "записувач Qt, кожна сторінка повністю); типово compact."),
        QStringLiteral("WRITER")};
    QCommandLineOption png{
        QStringLiteral("png"),
        common::localised("Write every page as DIR/page-NNNN.png.", "Записати кожну сторінку як DIR/page-NNNN.png."),
        QStringLiteral("DIR")};
    QCommandLineOption dpi{QStringLiteral("dpi"),
                           common::localised("Resolution of the PNG pages (10 to 2400, default 96).",
                                             "Роздільність сторінок PNG (від 10 до 2400, типово 96)."),
                           QStringLiteral("D"), QStringLiteral("96")};
    QCommandLineOption printer{QStringLiteral("printer"),
                               common::localised("Print on the named printer.", "Надрукувати на названому принтері."),
                               QStringLiteral("NAME")};
    QCommandLineOption spoolerWait{
        QStringLiteral("spooler-wait"),
        common::localised("With --printer: how long to wait for each answer of the printing service (1 to 600 "
                          "seconds, default 15); a service that does not answer ends the run with exit code 4.",
                          "З --printer: скільки чекати на кожну відповідь служби друку (від 1 до 600 секунд, "
                          "типово 15); служба, що не відповідає, завершує роботу з кодом виходу 4."),
        QStringLiteral("S"), QStringLiteral("15")};
    QCommandLineOption pageCount{
        QStringLiteral("page-count"),
        common::localised("Print the number of prepared pages.", "Вивести кількість підготовлених сторінок.")};
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                            common::localised("Show this help.", "Показати цю довідку.")};
    QCommandLineOption version{QStringList{QStringLiteral("v"), QStringLiteral("version")},
                               common::localised("Show the version.", "Показати версію.")};
    QCommandLineOption strict{
        QStringLiteral("strict"),
        common::localised(
            "Fail on any notice: about reading the template (exit code 2), about its conversion or layout "
            "(exit code 3).",
            "Вважати будь-яке зауваження помилкою: до читання шаблону (код виходу 2), до його перетворення "
            "чи розкладки (код виходу 3)."),
    };
    QCommandLineOption blank{
        QStringLiteral("blank"),
        common::localised(
            "Turn a template written for data into a blank form first: fields and expressions become empty "
            "text, the script and foreign data sets go; each change is a notice.",
            "Спершу перетворити шаблон, написаний для даних, на бланк: поля й вирази стають порожнім "
            "текстом, сценарій і чужі набори даних вилучаються; кожна зміна - зауваження."),
    };
    QCommandLineOption organisation{
        QStringLiteral("organisation"),
        common::localised("Print the details of the organisation of that short name (as kept in organisations.ini).",
                          "Надрукувати реквізити організації з цією короткою назвою (з organisations.ini)."),
        QStringLiteral("SHORTNAME")};
    QCommandLineOption firstNumber{QStringLiteral("first-number"),
                                   common::localised("Number the copies from N (a positive whole number).",
                                                     "Пронумерувати примірники від N (ціле додатне число)."),
                                   QStringLiteral("N")};
    QCommandLineOption numberWidth{QStringLiteral("number-width"),
                                   common::localised("Print the numbers with leading zeros to W digits (1 to 20).",
                                                     "Друкувати номери з нулями попереду до W цифр (від 1 до 20)."),
                                   QStringLiteral("W")};
    QCommandLineOption save{QStringLiteral("save"),
                            common::localised("Save the template again into a file.", "Зберегти шаблон у файл."),
                            QStringLiteral("OUT.fr3")};
};

const OptionSet &optionSet()
{
    static const OptionSet set;
    return set;
}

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

QString usage()
{
    return common::localised("usage: ", "використання: ") +
           QStringLiteral(
               "ledgerleaf-render TEMPLATE [--copies N] [--organisation SHORTNAME] [--first-number N "
               "[--number-width W]] [--blank] [--strict] (--pdf OUT.pdf [--pdf-writer compact|qt] | --png DIR "
               "[--dpi D] | --printer NAME | --page-count | --save OUT.fr3)");
}

void useUserLanguage()
{
    if (!common::userLanguageIsUkrainian())
        return;
    // Built into the tool, which is installed apart from the program's data.
    QFile texts(QStringLiteral(":/ledgerleaf-render/ukrainian.frc"));
    if (texts.open(QIODevice::ReadOnly))
        rpt::frxResources::instance().LoadFromBytes(texts.readAll());
}

void describe(QCommandLineParser *parser)
{
    const OptionSet &set = optionSet();
    parser->setApplicationDescription(common::localised(
        "Renders a form template without the window: PDF, PNG pages, a printer, the page count, or the "
        "template saved again.",
        "Виводить шаблон бланка без вікна: у PDF, сторінки PNG, на принтер, кількість сторінок або "
        "зберігає шаблон знову."));
    parser->setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser->addOptions({set.copies, set.pdf, set.png, set.dpi, set.printer, set.spoolerWait, set.pageCount, set.save,
                        set.organisation, set.firstNumber, set.numberWidth, set.strict, set.blank, set.pdfWriter,
                        set.help, set.version});
    parser->addPositionalArgument(QStringLiteral("TEMPLATE"),
                                  common::localised("The template file (.fr3).", "Файл шаблону (.fr3)."));
}

namespace {

// Why the parser refused the arguments: an unknown option, or one that needs
// a value and has none.
QString refusalText(const QCommandLineParser &parser, const QStringList &arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString name = unknown.constFirst();
        return common::localised("unknown option %1%2", "невідомий параметр %1%2")
            .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
    }
    // The one other failure is an option that needs a value and has none.
    QString error = parser.errorText();
    for (const QString &argument : arguments) {
        const QString name = argument.section(QLatin1Char('='), 0, 0);
        if (arguments.constLast() == argument && name == argument && argument.startsWith(QLatin1Char('-')))
            error = common::localised("%1 needs a value", "%1 потребує значення").arg(argument);
    }
    return error;
}

// The one output asked for, and its file, folder or printer.
bool readOutput(const QCommandLineParser &parser, RenderOptions &o, QString *error)
{
    const OptionSet &set = optionSet();
    struct Target {
        const QCommandLineOption *option;
        Output output;
    };
    const Target targets[] = {{&set.pdf, Output::Pdf},
                              {&set.png, Output::Png},
                              {&set.printer, Output::Printer},
                              {&set.pageCount, Output::PageCount},
                              {&set.save, Output::Save}};
    for (const Target &target : targets) {
        const QString name = target.option->names().constFirst();
        const int times =
            int(parser.values(*target.option).size()) + (target.output == Output::PageCount && parser.isSet(name));
        if (times == 0)
            continue;
        if (o.output != Output::None || times > 1) {
            *error = common::localised("give only one of --pdf, --png, --printer, --page-count, --save (--%1)",
                                       "вкажіть лише один з --pdf, --png, --printer, --page-count, --save (--%1)")
                         .arg(name);
            return false;
        }
        o.output = target.output;
        if (target.output != Output::PageCount)
            o.target = parser.value(*target.option);
    }
    return true;
}

// The spooler's wait, the copies count and the resolution.
bool readCounts(const QCommandLineParser &parser, RenderOptions &o, QString *error)
{
    const OptionSet &set = optionSet();
    // A value given twice is a typing slip, not a choice of the last one.
    for (const QCommandLineOption *option : {&set.copies, &set.dpi, &set.spoolerWait}) {
        if (parser.values(*option).size() > 1) {
            *error = common::localised("--%1 given more than once", "--%1 задано більше одного разу")
                         .arg(option->names().constFirst());
            return false;
        }
    }
    if (parser.isSet(set.spoolerWait) && !readInt(parser.value(set.spoolerWait), 1, 600, &o.spoolerWait)) {
        *error = common::localised("--spooler-wait: not a number from 1 to 600: %1",
                                   "--spooler-wait: не число від 1 до 600: %1")
                     .arg(parser.value(set.spoolerWait));
        return false;
    }
    if (parser.isSet(set.spoolerWait) && o.output != Output::Printer) {
        *error =
            common::localised("--spooler-wait goes with --printer only", "--spooler-wait вживається лише з --printer");
        return false;
    }
    if (parser.isSet(set.copies) && !readInt(parser.value(set.copies), 0, 1000000, &o.copies)) {
        *error =
            common::localised("--copies: not a number from 0 to 1000000: %1", "--copies: не число від 0 до 1000000: %1")
                .arg(parser.value(set.copies));
        return false;
    }
    if (parser.isSet(set.dpi) && !readInt(parser.value(set.dpi), 10, 2400, &o.dpi)) {
        *error = common::localised("--dpi: not a number from 10 to 2400: %1", "--dpi: не число від 10 до 2400: %1")
                     .arg(parser.value(set.dpi));
        return false;
    }
    return true;
}

// The first copy's number and the numbers' width.
bool readNumbering(const QCommandLineParser &parser, RenderOptions &o, QString *error)
{
    const OptionSet &set = optionSet();
    if (parser.isSet(set.firstNumber)) {
        bool ok = false;
        const QString text = parser.value(set.firstNumber);
        o.firstNumber = text.toLongLong(&ok);
        if (!ok || o.firstNumber < 1 || o.firstNumber > 999999999999LL || text.startsWith(QLatin1Char('+'))) {
            *error = common::localised("--first-number: not a positive whole number: %1",
                                       "--first-number: не ціле додатне число: %1")
                         .arg(text);
            return false;
        }
    }
    if (!parser.isSet(set.numberWidth))
        return true;
    if (!parser.isSet(set.firstNumber)) {
        *error = common::localised("--number-width goes with --first-number only",
                                   "--number-width вживається лише з --first-number");
        return false;
    }
    if (!readInt(parser.value(set.numberWidth), 1, 20, &o.numberWidth)) {
        *error = common::localised("--number-width: not a number from 1 to 20: %1",
                                   "--number-width: не число від 1 до 20: %1")
                     .arg(parser.value(set.numberWidth));
        return false;
    }
    return true;
}

bool readOrganisation(const QCommandLineParser &parser, RenderOptions &o, QString *error)
{
    const OptionSet &set = optionSet();
    if (!parser.isSet(set.organisation))
        return true;
    o.organisation = parser.value(set.organisation).trimmed();
    if (o.organisation.isEmpty()) {
        *error =
            common::localised("--organisation: the short name is empty", "--organisation: коротку назву не вказано");
        return false;
    }
    return true;
}

bool readTemplatePath(const QCommandLineParser &parser, RenderOptions &o, QString *error)
{
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        *error = common::localised("more than one template: %1", "більше одного шаблону: %1").arg(positional.at(1));
        return false;
    }
    o.templatePath = positional.value(0);
    if (o.templatePath.isEmpty()) {
        *error = common::localised("no template given", "не вказано шаблон");
        return false;
    }
    return true;
}

// An output is given, named, and the options that go with one output only
// go with it.
bool checkOutput(const QCommandLineParser &parser, RenderOptions &o, QString *error)
{
    const OptionSet &set = optionSet();
    if (o.output == Output::None) {
        *error = common::localised("no output given (--pdf, --png, --printer, --page-count or --save)",
                                   "не вказано, куди виводити (--pdf, --png, --printer, --page-count або --save)");
        return false;
    }
    if (o.target.isEmpty() && o.output != Output::PageCount) {
        *error = common::localised("the output name is empty", "назву виводу не вказано");
        return false;
    }
    if (parser.isSet(set.pdfWriter)) {
        const QString writer = parser.value(set.pdfWriter);
        if (writer != QLatin1String("compact") && writer != QLatin1String("qt")) {
            *error =
                common::localised("--pdf-writer is compact or qt, not %1", "--pdf-writer буває compact або qt, не %1")
                    .arg(writer);
            return false;
        }
        if (o.output != Output::Pdf) {
            *error = common::localised("--pdf-writer goes with --pdf only", "--pdf-writer вживається лише з --pdf");
            return false;
        }
        o.qtPdf = writer == QLatin1String("qt");
    }
    if (parser.isSet(set.dpi) && o.output != Output::Png) {
        *error = common::localised("--dpi goes with --png only", "--dpi вживається лише з --png");
        return false;
    }
    return true;
}

} // namespace

bool parseArguments(const QStringList &arguments, RenderOptions *options, QString *error)
{
    QCommandLineParser parser;
    describe(&parser);
    QStringList all = arguments;
    all.prepend(QStringLiteral("ledgerleaf-render"));
    if (!parser.parse(all)) {
        *error = refusalText(parser, arguments);
        return false;
    }
    RenderOptions o;
    if (!readOutput(parser, o, error) || !readCounts(parser, o, error) || !readNumbering(parser, o, error) ||
        !readOrganisation(parser, o, error) || !readTemplatePath(parser, o, error) || !checkOutput(parser, o, error))
        return false;
    o.strict = parser.isSet(optionSet().strict);
    o.blank = parser.isSet(optionSet().blank);
    *options = o;
    return true;
}

namespace {

QString spoolerSilent(const RenderOptions &options)
{
    return common::localised("the printing service does not answer (waited %1 s for %2); nothing was printed",
                             "служба друку не відповідає (чекали %1 с на %2); нічого не надруковано")
        .arg(options.spoolerWait)
        .arg(options.target);
}

// Notices of conversion and layout, one line each on stderr; with --strict a failure.
int reportNotices(rpt::Notices notices, const RenderOptions &options, QString *error)
{
    if (notices.isEmpty())
        return ExitOk;
    QTextStream err(stderr);
    for (rpt::Notice &notice : notices) {
        notice.fileName = options.templatePath;
        err << rpt::noticeLine(notice) << Qt::endl;
    }
    if (!options.strict)
        return ExitOk;
    *error =
        common::localised("%1: %2 notice(s) about converting or laying out the template; --strict makes them a failure",
                          "%1: зауважень до перетворення чи розкладки шаблону: %2; з --strict це помилка")
            .arg(options.templatePath)
            .arg(notices.size());
    return ExitPrepare;
}

} // namespace

namespace {

// The details and numbering asked for; false (with the message) when the
// organisation is not kept.
bool documentValues(const RenderOptions &options, std::shared_ptr<const rpt::DocumentValues> *out, QString *error)
{
    if (options.organisation.isEmpty() && options.firstNumber <= 0)
        return true;
    auto values = std::make_shared<rpt::DocumentValues>();
    values->firstNumber = options.firstNumber;
    values->numberWidth = options.numberWidth;
    if (!options.organisation.isEmpty()) {
        const QString path = organisations::organisationFilePath();
        const organisations::OrganisationFileContent content = organisations::readOrganisationFile(path);
        if (!content.error.isEmpty()) {
            *error = content.error;
            return false;
        }
        const qsizetype found = organisations::indexOfOrganisation(content.organisations, options.organisation);
        if (found < 0) {
            *error = common::localised("unknown organisation: %1 (%2 has no section of that short name)",
                                       "невідома організація: %1 (у %2 немає розділу з такою короткою назвою)")
                         .arg(options.organisation, path);
            return false;
        }
        values->organisation = organisations::printedValues(content.organisations.at(found));
    }
    *out = std::move(values);
    return true;
}

} // namespace

namespace {

// Reads the template; its notices go to stderr, and with --strict they are a failure.
int loadTemplate(const RenderOptions &options, rpt::ReportTemplate *loaded, rpt::Notices *notices, QString *error)
{
    const QFileInfo templateInfo(options.templatePath);
    if (!templateInfo.isFile()) {
        // A folder or a device given by mistake is there: "no such file" would mislead.
        const QString why =
            !templateInfo.exists() ? common::localised("no such file", "такого файлу немає")
            : templateInfo.isDir()
                ? common::localised("is a folder, not a template file", "це тека, а не файл шаблону")
                : common::localised("not a regular file (a pipe or a device)", "не звичайний файл (канал чи пристрій)");
        *error = QStringLiteral("%1: %2").arg(options.templatePath, why);
        return ExitTemplate;
    }
    rpt::LoadProblem problem;
    if (!rpt::readTemplateFile(options.templatePath, loaded, &problem, notices)) {
        *error = rpt::loadProblemText(problem);
        return ExitTemplate;
    }
    if (notices->isEmpty())
        return ExitOk;
    QTextStream err(stderr);
    for (const rpt::Notice &notice : std::as_const(*notices))
        err << rpt::noticeLine(notice) << Qt::endl;
    if (!options.strict)
        return ExitOk;
    *error = common::localised("%1: %2 notice(s) about the template; --strict makes them a failure",
                               "%1: зауважень до шаблону: %2; з --strict це помилка")
                 .arg(options.templatePath)
                 .arg(notices->size());
    return ExitTemplate;
}

int saveTemplate(const rpt::ReportTemplate &report, const RenderOptions &options, QString *error)
{
    rpt::SaveProblem saveProblem;
    if (!rpt::saveTemplateFile(report, options.target, &saveProblem)) {
        *error = rpt::saveProblemText(saveProblem);
        return ExitOutput;
    }
    return ExitOk;
}

// Known before preparing, so a long layout is not wasted on a typo.
int checkPrinter(const RenderOptions &options, QString *error)
{
    bool silent = false;
    rpt::setSpoolerAnswerTimeout(options.spoolerWait * 1000);
    if (options.output == Output::Printer && !rpt::printerExists(options.target, &silent)) {
        *error = silent ? spoolerSilent(options)
                        : common::localised("unknown printer: %1", "невідомий принтер: %1").arg(options.target);
        return ExitOutput;
    }
    return ExitOk;
}

int prepare(const RenderOptions &options, std::shared_ptr<const rpt::ReportTemplate> report,
            std::shared_ptr<const rpt::DocumentValues> values, rpt::PreparedReport *prepared, QString *error)
{
    rpt::PrepareOptions prepareOptions;
    prepareOptions.dataSets.append({QStringLiteral("DataSet"), options.copies});
    prepareOptions.stretchedHeight = rpt::stretchedBandHeight;
    prepareOptions.drawsEmpty = rpt::barCodeDrawsEmpty;
    prepareOptions.drawingLosses = rpt::drawingLosses;
    prepareOptions.values = std::move(values);
    QList<rpt::PrepareProblem> problems;
    *prepared = rpt::prepareReport(std::move(report), prepareOptions, &problems);
    if (!problems.isEmpty()) {
        *error = common::localised("%1: cannot prepare: %2", "%1: не вдалося підготувати: %2")
                     .arg(options.templatePath, rpt::prepareProblemText(problems.constFirst()));
        return ExitPrepare;
    }
    return ExitOk;
}

// Objects the reading already named as not understood are not named twice.
rpt::Notices notNamedBefore(rpt::Notices layoutNotices, const rpt::Notices &readingNotices)
{
    layoutNotices.removeIf([&](const rpt::Notice &notice) {
        return notice.kind == rpt::NoticeKind::KindNotDrawn &&
               std::any_of(readingNotices.cbegin(), readingNotices.cend(), [&](const rpt::Notice &read) {
                   return read.kind == rpt::NoticeKind::ElementNotUnderstood && read.args == notice.args &&
                          read.objectName == notice.objectName;
               });
    });
    return layoutNotices;
}

QString noPagesText(const RenderOptions &options)
{
    return common::localised("%1: the report has no pages", "%1: у звіті немає сторінок").arg(options.templatePath);
}

QList<int> allPages(const rpt::PreparedReport &prepared)
{
    QList<int> all;
    for (int i = 0; i < prepared.pages.size(); ++i)
        all << i;
    return all;
}

int writePdfFile(const RenderOptions &options, const rpt::PreparedReport &prepared, QString *error)
{
    const rpt::OutputResult result = rpt::writePdf(
        options.target, prepared, allPages(prepared), {}, QFileInfo(options.templatePath).completeBaseName(),
        options.qtPdf ? rpt::PdfWriterKind::Qt : rpt::PdfWriterKind::Compact);
    if (result.ok())
        return ExitOk;
    *error = result.error == rpt::OutputError::NothingToWrite
                 ? noPagesText(options)
                 : common::localised("cannot write %1", "не вдалося записати %1").arg(rpt::writeFailureText(result));
    return ExitOutput;
}

int writePngFiles(const RenderOptions &options, const rpt::PreparedReport &prepared, QString *error)
{
    const rpt::OutputResult result = rpt::writePngPages(options.target, prepared, options.dpi);
    if (!result.ok()) {
        *error =
            result.error == rpt::OutputError::NothingToWrite ? noPagesText(options) : rpt::writeFailureText(result);
        return ExitOutput;
    }
    if (result.stalePagesRemoved > 0)
        QTextStream(stderr) << common::localised(
                                   "ledgerleaf-render: removed %1 page images of an earlier run from %2",
                                   "ledgerleaf-render: вилучено зображень сторінок попереднього запуску: %1, з %2")
                                   .arg(result.stalePagesRemoved)
                                   .arg(options.target)
                            << Qt::endl;
    return ExitOk;
}

int printPages(const RenderOptions &options, const rpt::PreparedReport &prepared, QString *error)
{
    const rpt::OutputResult result = rpt::spoolPages(options.target, prepared, allPages(prepared), {},
                                                     QFileInfo(options.templatePath).completeBaseName());
    if (result.ok())
        return ExitOk;
    *error = result.error == rpt::OutputError::NothingToWrite ? noPagesText(options)
             : result.error == rpt::OutputError::SpoolerSilent
                 ? spoolerSilent(options)
                 : common::localised("printing on %1 failed", "не вдалося надрукувати на %1").arg(result.detail) +
                       (result.reason.isEmpty() ? QString() : QStringLiteral(": ") + result.reason);
    return ExitOutput;
}

int writeOutput(const RenderOptions &options, const rpt::PreparedReport &prepared, QString *error)
{
    switch (options.output) {
    case Output::PageCount:
        QTextStream(stdout) << prepared.pages.size() << Qt::endl;
        return ExitOk;
    case Output::Pdf:
        return writePdfFile(options, prepared, error);
    case Output::Png:
        return writePngFiles(options, prepared, error);
    case Output::Printer:
        return printPages(options, prepared, error);
    case Output::None:
    case Output::Save:
        break;
    }
    return ExitOk;
}

} // namespace

int run(const RenderOptions &options, QString *error)
{
    std::shared_ptr<const rpt::DocumentValues> values;
    if (!documentValues(options, &values, error))
        return ExitUsage;

    rpt::ReportTemplate loaded;
    rpt::Notices readingNotices;
    if (int code = loadTemplate(options, &loaded, &readingNotices, error); code != ExitOk)
        return code;
    if (options.blank)
        if (int code = reportNotices(rpt::convertToBlankForm(loaded), options, error); code != ExitOk)
            return code;
    const auto report = std::make_shared<const rpt::ReportTemplate>(std::move(loaded));
    if (options.output == Output::Save)
        return saveTemplate(*report, options, error);
    if (int code = checkPrinter(options, error); code != ExitOk)
        return code;

    rpt::PreparedReport prepared;
    if (int code = prepare(options, report, values, &prepared, error); code != ExitOk)
        return code;
    if (int code = reportNotices(notNamedBefore(prepared.notices, readingNotices), options, error); code != ExitOk)
        return code;
    return writeOutput(options, prepared, error);
}

} // namespace render
