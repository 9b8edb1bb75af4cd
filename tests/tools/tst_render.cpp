// SPDX-License-Identifier: GPL-3.0-or-later
// ledgerleaf-render as a user runs it: exit code, one-line message naming
// the problem, the files it leaves (none after a failure).

#include "PdfProbe.h"
#include "SilentSpooler.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestRender : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exitCodes_data();
    void exitCodes();
    void messagesInTheUsersLanguage_data();
    void messagesInTheUsersLanguage();
    void nameNotInSystemEncodingRefused_data();
    void nameNotInSystemEncodingRefused();
    void pdfHasRealText();
    void pngSizeFollowsDpi();
    void saveKeepsTemplate();
    void helpNamesEveryOption_data();
    void helpNamesEveryOption();
    void notices_data();
    void notices();
    void blank_data();
    void blank();
    void barCodeReadsBack_data();
    void barCodeReadsBack();
    void silentSpoolerEndsTheRun();
};

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run render(const QStringList &arguments, const QString &language = QString())
{
    QProcess process;
    if (!language.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            environment.insert(QString::fromLatin1(name), language);
        process.setProcessEnvironment(environment);
    }
    process.start(QStringLiteral(LEDGERLEAF_RENDER), arguments);
    Run run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString data(const QString &name)
{
    return QStringLiteral(LEDGERLEAF_TEST_DATA "/") + name;
}

// Every file under dir, relative, sorted.
QStringList filesUnder(const QString &dir)
{
    QStringList files;
    QDir root(dir);
    for (const QFileInfo &info : root.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (info.isDir()) {
            for (const QString &inner : filesUnder(info.filePath()))
                files << info.fileName() + QLatin1Char('/') + inner;
            if (QDir(info.filePath()).isEmpty())
                files << info.fileName() + QLatin1Char('/');
        } else {
            files << info.fileName();
        }
    }
    files.sort();
    return files;
}

} // namespace

void TestRender::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments"); // "@" stands for the output folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");   // part of the one-line message (stderr), or stdout on success
    QTest::addColumn<QStringList>("files"); // left in the output folder

    const QString good = data(QStringLiteral("two_pages.fr3"));
    const QStringList none;
    // clang-format off
    QTest::newRow("no arguments") << QStringList{} << 1 << "no template given" << none;
    QTest::newRow("no output") << QStringList{good} << 1 << "no output given" << none;
    QTest::newRow("unknown option") << QStringList{good, "--pfd", "@/a.pdf"} << 1 << "unknown option --pfd" << none;
    QTest::newRow("two outputs") << QStringList{good, "--pdf", "@/a.pdf", "--page-count"} << 1 << "only one of" << none;
    QTest::newRow("copies not a number") << QStringList{good, "--copies", "two", "--page-count"} << 1 << "--copies" << none;
    QTest::newRow("option without value") << QStringList{good, "--pdf"} << 1 << "--pdf needs a value" << none;
    QTest::newRow("copies twice") << QStringList{good, "--copies", "2", "--copies", "3", "--page-count"} << 1 << "--copies given more than once" << none;
    QTest::newRow("dpi twice") << QStringList{good, "--png", "@/p", "--dpi", "30", "--dpi=40"} << 1 << "--dpi given more than once" << none;
    QTest::newRow("spooler wait without printer") << QStringList{good, "--spooler-wait", "3", "--page-count"} << 1 << "--spooler-wait goes with --printer" << none;
    QTest::newRow("spooler wait out of range") << QStringList{good, "--spooler-wait", "0", "--printer", "p"} << 1 << "--spooler-wait: not a number" << none;
    QTest::newRow("pdf onto a device") << QStringList{good, "--pdf", "/dev/stdout"} << 4 << "not a regular file" << none;
    QTest::newRow("dpi without png") << QStringList{good, "--dpi", "150", "--pdf", "@/a.pdf"} << 1 << "--dpi goes with --png" << none;
    QTest::newRow("missing template") << QStringList{data("nothing_here.fr3"), "--pdf", "@/a.pdf"} << 2 << "nothing_here.fr3: no such file" << none;
    QTest::newRow("template is a folder") << QStringList{"@", "--page-count"} << 2 << "is a folder, not a template file" << none;
    QTest::newRow("template is a device") << QStringList{"/dev/null", "--page-count"} << 2 << "/dev/null: not a regular file" << none;
    QTest::newRow("not well-formed: line and column") << QStringList{data("broken.fr3"), "--pdf", "@/a.pdf"} << 2 << "broken.fr3:5:" << none;
    QTest::newRow("not a template") << QStringList{data("not_report.fr3"), "--pdf", "@/a.pdf"} << 2 << "not_report.fr3:2:" << none;
    QTest::newRow("preparation problem names the object") << QStringList{data("unknown_dataset.fr3"), "--pdf", "@/a.pdf"} << 3 << "MasterOrders" << none;
    QTest::newRow("unknown printer") << QStringList{good, "--printer", "no-such-printer-here"} << 4 << "unknown printer: no-such-printer-here" << none;
    QTest::newRow("pdf into a missing folder") << QStringList{good, "--pdf", "@/missing/a.pdf"} << 4 << "cannot write" << none;
    QTest::newRow("png below a file") << QStringList{good, "--png", "@/f/x"} << 4 << "cannot create" << QStringList{"f"};
    QTest::newRow("save into a missing folder") << QStringList{good, "--save", "@/missing/a.fr3"} << 4 << "a.fr3" << none;
    QTest::newRow("pdf onto a folder") << QStringList{good, "--pdf", "@"} << 4 << ": it is a folder" << none;
    // A folder without write bits stays closed to every output, even for root ("ro/" is made so).
    QTest::newRow("pdf into a read-only folder") << QStringList{good, "--pdf", "@/ro/a.pdf"} << 4 << "the folder is read-only" << QStringList{"ro/"};
    QTest::newRow("png into a read-only folder") << QStringList{good, "--png", "@/ro"} << 4 << "the folder is read-only" << QStringList{"ro/"};
    QTest::newRow("save into a read-only folder") << QStringList{good, "--save", "@/ro/a.fr3"} << 4 << "the folder is read-only" << QStringList{"ro/"};
    QTest::newRow("page count, one copy") << QStringList{good, "--page-count"} << 0 << "1\n" << none;
    QTest::newRow("option=value") << QStringList{good, "--copies=3", "--page-count"} << 0 << "3\n" << none;
    QTest::newRow("value with = after a template") << QStringList{"--page-count", good, "--copies=2"} << 0 << "2\n" << none;
    QTest::newRow("version") << QStringList{"--version"} << 0 << "ledgerleaf-render 0.7 бета\n" << none;
    QTest::newRow("page count, three copies") << QStringList{good, "--copies", "3", "--page-count"} << 0 << "3\n" << none;
    QTest::newRow("pdf") << QStringList{good, "--copies", "2", "--pdf", "@/out.pdf"} << 0 << "" << QStringList{"out.pdf"};
    QTest::newRow("png pages") << QStringList{good, "--copies", "2", "--png", "@/pages", "--dpi", "30"} << 0 << ""
                               << QStringList{"pages/page-0001.png", "pages/page-0002.png"};
    QTest::newRow("save") << QStringList{good, "--save", "@/copy.fr3"} << 0 << "" << QStringList{"copy.fr3"};
    // clang-format on
}

void TestRender::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(QStringList, files);

    QTemporaryDir out;
    QVERIFY(out.isValid());
    if (files == QStringList{QStringLiteral("f")}) { // a plain file where a folder is wanted
        QFile f(out.filePath(QStringLiteral("f")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString readOnly = out.filePath(QStringLiteral("ro"));
    if (files == QStringList{QStringLiteral("ro/")}) {
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("ro")));
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    }
    for (QString &argument : arguments)
        argument.replace(QLatin1Char('@'), out.path());

    const Run run = render(arguments);
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode == 0) {
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QCOMPARE(run.out, message);
    } else {
        const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(!lines.isEmpty() && lines.first().contains(message), qPrintable(run.err));
        QVERIFY2(lines.first().startsWith(QStringLiteral("ledgerleaf-render: ")), qPrintable(run.err));
        // Usage errors add the usage line; every other failure is one line.
        QCOMPARE(lines.size(), exitCode == 1 ? 2 : 1);
    }
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(filesUnder(out.path()), files);
}

void TestRender::messagesInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("arguments"); // "@" the output folder, "%T" the template
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // the first line of stderr starts so

    const QString uk = QStringLiteral("uk_UA.UTF-8");
    const QString good = QStringLiteral("two_pages.fr3");
    // clang-format off
    QTest::newRow("no template") << uk << QStringList{} << good << 1 << "ledgerleaf-render: не вказано шаблон";
    QTest::newRow("no template, English desktop") << "C.UTF-8" << QStringList{} << good << 1 << "ledgerleaf-render: no template given";
    QTest::newRow("no output") << uk << QStringList{"%T"} << good << 1 << "ledgerleaf-render: не вказано, куди виводити (--pdf, --png, --printer, --page-count або --save)";
    QTest::newRow("unknown option") << uk << QStringList{"%T", "--pfd", "@/a.pdf"} << good << 1 << "ledgerleaf-render: невідомий параметр --pfd";
    QTest::newRow("option without value") << uk << QStringList{"%T", "--pdf"} << good << 1 << "ledgerleaf-render: --pdf потребує значення";
    QTest::newRow("copies not a number") << uk << QStringList{"%T", "--copies", "x", "--page-count"} << good << 1 << "ledgerleaf-render: --copies: не число від 0 до 1000000: x";
    QTest::newRow("two outputs") << uk << QStringList{"%T", "--pdf", "@/a.pdf", "--page-count"} << good << 1 << "ledgerleaf-render: вкажіть лише один з";
    QTest::newRow("dpi without png") << uk << QStringList{"%T", "--dpi", "150", "--pdf", "@/a.pdf"} << good << 1 << "ledgerleaf-render: --dpi вживається лише з --png";
    QTest::newRow("missing template") << uk << QStringList{"%T", "--page-count"} << "nothing_here.fr3" << 2 << "ledgerleaf-render: %T: такого файлу немає";
    QTest::newRow("template is a folder") << uk << QStringList{"@", "--page-count"} << good << 2 << "ledgerleaf-render: @: це тека, а не файл шаблону";
    QTest::newRow("not a template") << uk << QStringList{"%T", "--page-count"} << "not_report.fr3" << 2 << "ledgerleaf-render: %T:2:";
    QTest::newRow("preparation problem") << uk << QStringList{"%T", "--pdf", "@/a.pdf"} << "unknown_dataset.fr3" << 3
                                         << "ledgerleaf-render: %T: не вдалося підготувати: MasterOrders: набору даних \"Orders\" не існує";
    QTest::newRow("unknown printer") << uk << QStringList{"%T", "--printer", "no-such-printer-here"} << good << 4 << "ledgerleaf-render: невідомий принтер: no-such-printer-here";
    QTest::newRow("pdf into a missing folder") << uk << QStringList{"%T", "--pdf", "@/missing/a.pdf"} << good << 4 << "ledgerleaf-render: не вдалося записати @/missing/a.pdf";
    QTest::newRow("pdf onto a folder") << uk << QStringList{"%T", "--pdf", "@"} << good << 4 << "ledgerleaf-render: не вдалося записати @";
    QTest::newRow("save into a missing folder") << uk << QStringList{"%T", "--save", "@/missing/a.fr3"} << good << 4 << "ledgerleaf-render: ";
    // clang-format on
}

// Every line a Ukrainian user meets is Ukrainian: what is left once the
// names the user typed (files, options, the program) are taken out holds no
// English word.
void TestRender::messagesInTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, arguments);
    QFETCH(QString, templateName);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QString templatePath = data(templateName);
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("%T"), templatePath).replace(QLatin1Char('@'), out.path());
    message.replace(QStringLiteral("%T"), templatePath).replace(QLatin1Char('@'), out.path());

    const Run run = render(arguments, language);
    QCOMPARE(run.exitCode, exitCode);
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty() && lines.first().startsWith(message), qPrintable(run.err));
    if (!language.startsWith(QLatin1String("uk")))
        return;
    for (QString line : lines) {
        line.remove(templatePath).remove(out.path());
        line.remove(QRegularExpression(QStringLiteral("--[a-z-]+|ledgerleaf-render|\\b[A-Z]+\\b|\\S*\\.(fr3|pdf)\\b|"
                                                      "compact\\|qt|page-NNNN|SHORTNAME|MasterOrders|Orders|"
                                                      "no-such-printer-here|Workbook|Tfrx[A-Za-z]+")));
        const QRegularExpressionMatch english = QRegularExpression(QStringLiteral("[A-Za-z]{3,}")).match(line);
        QVERIFY2(!english.hasMatch(), qPrintable(QStringLiteral("«%1» in: %2").arg(english.captured(), run.err)));
    }
}

void TestRender::nameNotInSystemEncodingRefused_data()
{
    // sh gets the program, a template and a folder; the names are Windows-1251
    // bytes. Then it counts what the folder holds and empties it (Qt can
    // neither list nor remove such a name).
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("filesLeft"); // in the folder
    QTest::newRow("template") << R"sh(n="$3/$(printf '\321\362\356\360').fr3"; cp "$2" "$n"; "$1" "$n" --page-count)sh"
                              << 1;
    // Written, it would land under a name of U+FFFD characters.
    QTest::newRow("pdf") << R"sh("$1" "$2" --pdf "$3/$(printf '\302\373\365').pdf")sh" << 0;
    QTest::newRow("png folder") << R"sh("$1" "$2" --png "$3/$(printf '\302\373\365')")sh" << 0;
}

// Not "no such file", and never a file under another name.
void TestRender::nameNotInSystemEncodingRefused()
{
    QFETCH(QString, script);
    QFETCH(int, filesLeft);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess process;
    process.start(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), script + QStringLiteral(R"sh(; c=$?; ls -A "$3" | wc -l; rm -rf "$3"/*; exit $c)sh"),
         QStringLiteral("sh"), QStringLiteral(LEDGERLEAF_RENDER), data(QStringLiteral("two_pages.fr3")), dir.path()});
    QVERIFY(process.waitForFinished(120000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(err.startsWith(QStringLiteral("ledgerleaf-render: the name \"")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("is not in the system's encoding (UTF-8)")), qPrintable(err));
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).trimmed(), QString::number(filesLeft));
}

void TestRender::pdfHasRealText()
{
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("form.pdf"));
    const Run run = render({data(QStringLiteral("two_pages.fr3")), QStringLiteral("--copies"), QStringLiteral("2"),
                            QStringLiteral("--pdf"), pdf});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fixture::pdfPageCount(pdf), 2);
    QCOMPARE(fixture::pdfPageSizes(pdf), QStringList(2, QStringLiteral("595x842")));
    const QString text = fixture::pdfText(pdf);
    QCOMPARE(text.count(QStringLiteral("ПРИБУТКОВИЙ КАСОВИЙ ОРДЕР")), 2);
    QVERIFY2(text.contains(QStringLiteral("Ledgerleaf copy 2")), qPrintable(text));
    for (const auto &font : fixture::pdfFonts(pdf))
        QVERIFY2(font.embedded, qPrintable(font.name));
}

void TestRender::pngSizeFollowsDpi()
{
    QTemporaryDir out;
    const Run run = render({data(QStringLiteral("two_pages.fr3")), QStringLiteral("--png"), out.path(),
                            QStringLiteral("--dpi"), QStringLiteral("48")});
    QCOMPARE(run.exitCode, 0);
    const QImage page(out.filePath(QStringLiteral("page-0001.png")));
    QVERIFY(!page.isNull());
    // A4 at 48 dpi: 210 mm and 297 mm are 396.9 and 561.3 pixels.
    QCOMPARE(page.size(), QSize(397, 561));
    // Something is drawn: not every pixel is white.
    bool inked = false;
    for (int y = 0; y < page.height() && !inked; ++y)
        for (int x = 0; x < page.width() && !inked; ++x)
            inked = page.pixel(x, y) != qRgb(255, 255, 255);
    QVERIFY(inked);
}

void TestRender::saveKeepsTemplate()
{
    QTemporaryDir out;
    const QString saved = out.filePath(QStringLiteral("again.fr3"));
    QCOMPARE(render({data(QStringLiteral("two_pages.fr3")), QStringLiteral("--save"), saved}).exitCode, 0);
    // The saved file renders the same pages as the original.
    const Run original = render({data(QStringLiteral("two_pages.fr3")), QStringLiteral("--copies"), QStringLiteral("4"),
                                 QStringLiteral("--page-count")});
    const Run again = render({saved, QStringLiteral("--copies"), QStringLiteral("4"), QStringLiteral("--page-count")});
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.out, original.out);
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("ПРИБУТКОВИЙ КАСОВИЙ ОРДЕР"));
}

void TestRender::helpNamesEveryOption_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("heading");
    QTest::newRow("English") << "C.UTF-8"
                             << "Renders a form template";
    QTest::newRow("Ukrainian") << "uk_UA.UTF-8"
                               << "Виводить шаблон бланка";
}

void TestRender::helpNamesEveryOption()
{
    QFETCH(QString, language);
    QFETCH(QString, heading);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANG"), language);
    environment.insert(QStringLiteral("LC_ALL"), language);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LEDGERLEAF_RENDER), {QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(help.contains(heading), qPrintable(help));
    for (const char *option : {"--copies", "--pdf", "--png", "--dpi", "--printer", "--page-count", "--save",
                               "--version", "--blank", "--strict"})
        QVERIFY2(help.contains(QLatin1String(option)), option);
}

void TestRender::notices_data()
{
    QTest::addColumn<bool>("withNotice");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("clean template, strict") << false << true << 0;
    QTest::newRow("notice, not strict") << true << false << 0;
    QTest::newRow("notice, strict") << true << true << 2;
}

// Notices go to stderr, one line each with file, line, column and object;
// --strict makes any of them a failure that writes nothing.
void TestRender::notices()
{
    QFETCH(bool, withNotice);
    QFETCH(bool, strict);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.fr3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("<TfrxReport>\n"
                          "  <TfrxReportPage Name=\"Page1\">\n"
                          "    <TfrxMasterData Name=\"MasterData1\" RowCount=\"1\" Height=\"") +
               (withNotice ? "tall" : "20") +
               "\">\n"
               "      <TfrxMemoView Name=\"Memo1\" Width=\"100\" Height=\"20\" Text=\"x\"/>\n"
               "    </TfrxMasterData>\n"
               "  </TfrxReportPage>\n"
               "</TfrxReport>\n");
    file.close();
    QStringList arguments{path, QStringLiteral("--pdf"), dir.filePath(QStringLiteral("out.pdf"))};
    if (strict)
        arguments << QStringLiteral("--strict");
    const Run run = render(arguments);
    QCOMPARE(run.exitCode, exitCode);
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!withNotice) {
        QVERIFY2(lines.isEmpty(), qPrintable(run.err));
    } else {
        QCOMPARE(lines.value(0),
                 path + QStringLiteral(":3:61: MasterData1: Height=\"tall\" could not be read; the default is used"));
        QCOMPARE(lines.size(), strict ? 2 : 1);
    }
    QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("out.pdf"))), exitCode == 0);
}

void TestRender::blank_data()
{
    QTest::addColumn<QString>("page"); // the page's content
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines"); // stderr, the file's path left out
    QTest::addColumn<int>("pages");         // in --page-count's answer, -1 for none

    const QString forData = QStringLiteral(
        "    <TfrxMasterData Name=\"MasterData1\" Height=\"40\" DataSetName=\"Orders\">\n"
        "      <TfrxMemoView Name=\"Memo1\" Width=\"300\" Height=\"20\" Text=\"Sum: [Orders.&#34;Total&#34;] "
        "UAH\"/>\n"
        "    </TfrxMasterData>\n");
    const QStringList converted{"MasterData1: the band is no longer bound to data set Orders",
                                "Memo1: [Orders.\"Total\"] is left empty on the blank form"};
    QTest::newRow("written for data, not converted")
        << forData << QStringList() << 3 << QStringList{"cannot prepare: Memo1: unknown expression [Orders.\"Total\"]"}
        << -1;
    QTest::newRow("converted") << forData << QStringList{"--blank"} << 0 << converted << 1;
    QTest::newRow("converted, strict") << forData << QStringList{"--blank", "--strict"} << 3
                                       << (converted + QStringList{"2 notice(s) about converting or laying out the "
                                                                   "template; --strict makes them a failure"})
                                       << -1;
    const QString blankForm = QStringLiteral("    <TfrxMasterData Name=\"MasterData1\" Height=\"40\" RowCount=\"1\">\n"
                                             "      <TfrxMemoView Name=\"Memo1\" Width=\"300\" Height=\"20\" "
                                             "Text=\"Sum: ______ UAH\"/>\n"
                                             "    </TfrxMasterData>\n");
    QTest::newRow("a blank form converts to itself")
        << blankForm << QStringList{"--blank", "--strict"} << 0 << QStringList() << 1;
    // Objects placed on the page itself make a page of their own.
    QTest::newRow("objects on the page")
        << QStringLiteral("    <TfrxMemoView Name=\"Memo1\" Width=\"300\" Height=\"20\" Text=\"Act\"/>\n")
        << QStringList{"--strict"} << 0 << QStringList() << 1;
    // Nothing silent: what is not drawn, and a page that comes out blank.
    QTest::newRow("kind not drawn, page blank")
        << QStringLiteral("    <TfrxMasterData Name=\"MasterData1\" Height=\"40\" RowCount=\"1\">\n"
                          "      <TfrxGaugeView Name=\"Gauge1\" Width=\"300\" Height=\"20\"/>\n"
                          "    </TfrxMasterData>\n")
        << QStringList{"--blank"} << 0
        << QStringList{"4:7: Gauge1: TfrxGaugeView is not understood; it is kept as it is but not drawn",
                       "Page1: nothing on page Page1 is drawn"}
        << 1;
}

// --blank as a user runs it on a template written for data: notices on
// stderr, one a line; with --strict they fail the run (exit code 3).
void TestRender::blank()
{
    QFETCH(QString, page);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    QFETCH(int, pages);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.fr3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<TfrxReport ScriptText.Text=\"begin end.\">\n  <TfrxReportPage Name=\"Page1\">\n" + page.toUtf8() +
               "  </TfrxReportPage>\n</TfrxReport>\n");
    file.close();
    const Run run = render(QStringList{path, QStringLiteral("--page-count")} + options);
    QCOMPARE(run.exitCode, exitCode);
    QStringList got = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : got)
        line.remove(QStringLiteral("ledgerleaf-render: "))
            .remove(path + QLatin1Char(':'))
            .remove(0, line.startsWith(u' '));
    QCOMPARE(got, lines);
    QCOMPARE(run.out.trimmed(), pages < 0 ? QString() : QString::number(pages));
}

void TestRender::barCodeReadsBack_data()
{
    QTest::addColumn<QString>("barType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("width"); // px
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("zoom"); // px a module
    QTest::addColumn<QString>("read"); // what the decoder reads, when not the text
    QTest::newRow("Code 128") << "bcCode128"
                              << "LEDGER-2024"
                              << "300"
                              << "90"
                              << "1" << QString();
    QTest::newRow("EAN-13") << "bcCodeEAN13"
                            << "5901234123457"
                            << "260"
                            << "110"
                            << "1" << QString();
    QTest::newRow("Code 39") << "bcCode39"
                             << "INV42"
                             << "300"
                             << "90"
                             << "1" << QString();
    QTest::newRow("QR code") << "bcCodeQR" << QStringLiteral("Рахунок № 42") << "150"
                             << "150"
                             << "1" << QString();
    QTest::newRow("Code 128, Zoom 2") << "bcCode128"
                                      << "LEDGER-2024"
                                      << "400"
                                      << "90"
                                      << "2" << QString();
    QTest::newRow("Code 39, Zoom 1.5") << "bcCode39"
                                       << "INV42"
                                       << "300"
                                       << "90"
                                       << "1,5" << QString();
    QTest::newRow("Interleaved 2 of 5, Zoom 3") << "bcCode_2_5_interleaved"
                                                << "12345678"
                                                << "262,4"
                                                << "100"
                                                << "3" << QString();
    QTest::newRow("GS1-128 A") << "bcCodeEAN128A"
                               << "(01)09501101530003"
                               << "400"
                               << "90"
                               << "1"
                               << "0109501101530003";
    QTest::newRow("GS1-128 B, two identifiers") << "bcCodeEAN128B"
                                                << "(01)09501101530003(10)AB12"
                                                << "500"
                                                << "90"
                                                << "1"
                                                << "010950110153000310AB12";
    QTest::newRow("GS1-128 C, in brackets") << "bcCodeEAN128C"
                                            << "[01]09501101530003"
                                            << "400"
                                            << "90"
                                            << "1"
                                            << "0109501101530003";
    QTest::newRow("Codabar") << "bcCodeCodabar"
                             << "A40156B"
                             << "300"
                             << "90"
                             << "1" << QString();
    QTest::newRow("Codabar, start and stop given in lower case") << "bcCodeCodabar"
                                                                 << "c40156d"
                                                                 << "300"
                                                                 << "90"
                                                                 << "1"
                                                                 << "C40156D";
    QTest::newRow("Codabar without start and stop") << "bcCodeCodabar"
                                                    << "40156"
                                                    << "300"
                                                    << "90"
                                                    << "1"
                                                    << "A40156A";
    QTest::newRow("Code 93 extended") << "bcCode93Extended"
                                      << "Inv-42a"
                                      << "300"
                                      << "90"
                                      << "1" << QString();
    QTest::newRow("UPC-E") << "bcCodeUPC_E0"
                           << "123456"
                           << "200"
                           << "90"
                           << "1"
                           << "0012345000065"; // as the UPC-A it stands for
}

// A bar code drawn on the page is one a decoder reads back.
void TestRender::barCodeReadsBack()
{
    QFETCH(QString, barType);
    QFETCH(QString, text);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, zoom);
    QFETCH(QString, read);
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        QFAIL("zbarimg is missing (zbar-tools; scripts/setup installs it)");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("code.fr3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<TfrxReport>\n  <TfrxReportPage Name=\"Page1\">\n"
                              "    <TfrxMasterData Name=\"MasterData1\" Height=\"200\" RowCount=\"1\">\n"
                              "      <TfrxBarCodeView Name=\"BarCode1\" Left=\"40\" Top=\"40\" Width=\"%1\" "
                              "Height=\"%2\" BarType=\"%3\" Text=\"%4\" Zoom=\"%5\"/>\n"
                              "    </TfrxMasterData>\n  </TfrxReportPage>\n</TfrxReport>\n")
                   .arg(width, height, barType, text, zoom)
                   .toUtf8());
    file.close();
    const Run run = render({path, QStringLiteral("--strict"), QStringLiteral("--png"),
                            dir.filePath(QStringLiteral("out")), QStringLiteral("--dpi"), QStringLiteral("200")});
    QCOMPARE(run.exitCode, 0);
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--quiet"), QStringLiteral("--raw"), dir.filePath(QStringLiteral("out/page-0001.png"))});
    QVERIFY(zbar.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), read.isNull() ? text : read);
}

void TestRender::silentSpoolerEndsTheRun()
{
    // A spooler that takes the connection and never answers (a stopped cupsd).
    const SilentSpooler spooler;
    QVERIFY(spooler.isListening());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), spooler.path());
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(LEDGERLEAF_RENDER),
                  {data(QStringLiteral("two_pages.fr3")), QStringLiteral("--printer"), QStringLiteral("queue"),
                   QStringLiteral("--spooler-wait"), QStringLiteral("1")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 4);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("the printing service does not answer (waited 1 s for queue)")),
             qPrintable(err));
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(TestRender)
#include "tst_render.moc"
