// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: what each form of it starts, and what the
// program prints and returns without opening a window.

#include "CommandLine.h"
#include "ProgramFolder.h"
#include "TemplateFileWindow.h"
#include "TfrxPreview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <stdexcept>

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void printsWithoutDisplay_data();
    void printsWithoutDisplay();
    void saysWhenThereIsNoDisplay_data();
    void saysWhenThereIsNoDisplay();
    void previewShowsTemplatePages();
    void notATemplateFileRaises_data();
    void notATemplateFileRaises();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("text"); // part of the help, version or error text

    const int run = int(CommandLineResult::Run), help = int(CommandLineResult::Help),
              version = int(CommandLineResult::Version), error = int(CommandLineResult::Error);
    // clang-format off
    QTest::newRow("nothing: the catalogue") << QStringList{} << run << "" << false << "";
    QTest::newRow("a template") << QStringList{"a.fr3"} << run << "a.fr3" << false << "";
    QTest::newRow("a template in preview") << QStringList{"--preview", "a.fr3"} << run << "a.fr3" << true << "";
    QTest::newRow("Qt's own options pass") << QStringList{"-platform", "offscreen", "-reverse", "a.fr3"} << run << "a.fr3" << false << "";
    QTest::newRow("help") << QStringList{"--help"} << help << "" << false << "--preview";
    QTest::newRow("help, short") << QStringList{"-h"} << help << "" << false << "FILE.fr3";
    QTest::newRow("version") << QStringList{"--version"} << version << "" << false << "ledgerleaf 0.7 бета\n";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << error << "" << false << "bogus";
    QTest::newRow("two templates") << QStringList{"a.fr3", "b.fr3"} << error << "" << false << "one template";
    QTest::newRow("preview without a template") << QStringList{"--preview"} << error << "" << false << "--preview";
    // clang-format on
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, result);
    QFETCH(QString, file);
    QFETCH(bool, preview);
    QFETCH(QString, text);
    arguments.prepend(QStringLiteral("ledgerleaf"));
    StartOptions options;
    QString said;
    QCOMPARE(int(parseCommandLine(arguments, &options, &said)), result);
    QCOMPARE(options.templateFile, file);
    QCOMPARE(options.preview, preview);
    QVERIFY2(said.contains(text), qPrintable(said));
}

void TestCommandLine::printsWithoutDisplay_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("version") << "--version" << 0 << "ledgerleaf 0.7 бета\n"
                             << "";
    QTest::newRow("help") << "--help" << 0 << "--version"
                          << "";
    QTest::newRow("unknown option") << "--bogus" << 1 << ""
                                    << "ledgerleaf: ";
    // The program's own name, whatever path it was started by.
    QTest::newRow("help names the program") << "--help" << 0 << ": ledgerleaf ["
                                            << "";
}

// The real program, with no display at all: help, version and a wrong
// option need none.
void TestCommandLine::printsWithoutDisplay()
{
    QFETCH(QString, argument);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LEDGERLEAF_PROGRAM), {argument});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    const QString stdOut = QString::fromUtf8(process.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.contains(out), qPrintable(stdOut));
    QVERIFY2(err.isEmpty() ? stdErr.isEmpty() : stdErr.startsWith(err), qPrintable(stdErr));
}

void TestCommandLine::saysWhenThereIsNoDisplay_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("said");
    QTest::newRow("none set") << ""
                              << "DISPLAY";
    QTest::newRow("one that does not answer") << ":97"
                                              << ":97";
}

// Started for its window where there is none: a message and status 1, not
// an abort.
void TestCommandLine::saysWhenThereIsNoDisplay()
{
    QFETCH(QString, display);
    QFETCH(QString, said);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LEDGERLEAF_PROGRAM), QStringList{});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString stdErr = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(stdErr.contains(QLatin1String("ledgerleaf: no display")) && stdErr.contains(said), qPrintable(stdErr));
}

void TestCommandLine::previewShowsTemplatePages()
{
    int pages = -1;
    QString title;
    QString zoomText;
    QString printAction;
    bool counter = false;
    bool active = false;
    QTimer::singleShot(0, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() != QLatin1String("TemplatePreviewWindow"))
                continue;
            if (auto *preview = window->findChild<rpt::TfrxPreview *>()) {
                pages = preview->pageCount();
                window->activateWindow();
                active = QTest::qWaitForWindowActive(window);
                // Zoomed from the keyboard, the list tells the zoom.
                preview->setZoom(1);
                QTest::keyClick(preview, Qt::Key_Minus, Qt::ControlModifier);
                if (auto *zoomList = window->findChild<QComboBox *>(QStringLiteral("cbZoom")))
                    zoomText = zoomList->currentText();
            }
            for (QAction *action : window->actions())
                if (action->shortcut() == QKeySequence(QKeySequence::Print))
                    printAction = action->text();
            counter = window->findChild<QWidget *>(QStringLiteral("PageCounter")) != nullptr;
            title = window->windowTitle();
            window->close();
        }
    });
    StartOptions options;
    options.templateFile = QStringLiteral(LEDGERLEAF_TEST_DATA "/rep/one_band.fr3");
    options.preview = true;
    QCOMPARE(runTemplateFile(options), 0);
    QCOMPARE(pages, 1);
    QVERIFY(active); // the keys below went to the preview window
    QCOMPARE(zoomText, QStringLiteral("80%"));
    QVERIFY(!printAction.isEmpty());
    QVERIFY(counter);
    QVERIFY2(title.startsWith(QStringLiteral("one_band.fr3")), qPrintable(title));
}

void TestCommandLine::notATemplateFileRaises_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text"); // of the message, in the program's Ukrainian
    QTest::newRow("missing") << "/nowhere/none.fr3"
                             << "Файл /nowhere/none.fr3 не знайдено";
    // A folder or a device is there: calling it missing would mislead.
    QTest::newRow("folder") << "/tmp"
                            << "/tmp — це тека, а не файл шаблону";
    QTest::newRow("device") << "/dev/null"
                            << "/dev/null — не звичайний файл (канал або пристрій)";
}

void TestCommandLine::notATemplateFileRaises()
{
    QFETCH(QString, path);
    QFETCH(QString, text);
    common::setProgramFolder(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data"));
    StartOptions options;
    options.templateFile = path;
    QString message;
    try {
        runTemplateFile(options);
    } catch (const std::runtime_error &e) {
        message = QString::fromUtf8(e.what());
    }
    common::setProgramFolder(QString());
    QCOMPARE(message, text);
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
