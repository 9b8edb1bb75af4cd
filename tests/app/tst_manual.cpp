// SPDX-License-Identifier: GPL-3.0-or-later
// The user's manual: opened by F1 and the Help menu in a window of its own,
// speaking of the program's windows in their own words, whole (every link
// and picture there).
#include "ManualWindow.h"
#include "ModalWatch.h"
#include "ProgramFolderFixture.h"
#include "TextCodec.h"
#include "TfrxDesigner.h"
#include "UMain.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

class TestManual : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesTheProgramsWords_data();
    void namesTheProgramsWords();
    void linksAndPicturesAreThere();
    void f1OpensTheManual();
    void f1OpensTheManualFromTheDesigner();
    void missingManualIsSaid();
};

namespace {

const QString kManual = QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/help/index.html");

QString readUtf8(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A text of the shipped window texts (lang/ukr.lng), without its accelerator mark.
QString shippedCaption(const QString &key)
{
    QFile file(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/lang/ukr.lng"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QString &line : common::decodeDataFile(file.readAll()).split(QLatin1Char('\n')))
        if (line.section(QLatin1Char('='), 0, 0).trimmed() == key)
            return line.section(QLatin1Char('='), 1).trimmed().remove(QLatin1Char('&'));
    return {};
}

// The plain text of the manual's section of that id, up to the next heading of its level.
QString sectionText(const QString &html, const QString &id)
{
    const qsizetype start = html.indexOf(QStringLiteral("<h2 id=\"%1\">").arg(id));
    if (start < 0)
        return {};
    qsizetype end = html.indexOf(QStringLiteral("<h2"), start + 1);
    if (end < 0)
        end = html.size();
    QTextDocument document;
    document.setHtml(html.mid(start, end - start));
    return document.toPlainText().simplified();
}

// The program folder's help/, as the build lays it out: the pages, and the pictures it made.
void layOutManual(const ProgramFolderFixture &folder)
{
    QDir().mkpath(folder.program() + QStringLiteral("help/images"));
    QFile::copy(kManual, folder.program() + QStringLiteral("help/index.html"));
}

} // namespace

void TestManual::namesTheProgramsWords_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("words"); // a key of the window texts, or the words themselves
    // clang-format off
    QTest::newRow("tree: its caption") << "tree" << "Tree.Caption";
    QTest::newRow("preview: whole page") << "preview" << "btnWholePage.Hint";
    QTest::newRow("preview: page width") << "preview" << "btnPageWidth.Hint";
    QTest::newRow("preview: thumbnails key") << "preview" << "F4";
    QTest::newRow("copies: the count's label") << "copies" << "LabKolvo.Caption";
    QTest::newRow("copies: organisations") << "copies" << "MDocOrganisations.Caption";
    QTest::newRow("copies: register") << "copies" << "MDocIssuedNumbers.Caption";
    QTest::newRow("copies: first number") << "copies" << "LabFirstNumber.Caption";
    QTest::newRow("printing: the command") << "printing" << "ADocPrint.Caption";
    QTest::newRow("printing: PDF") << "printing" << "PDF";
    QTest::newRow("user forms: new") << "userforms" << "AFormNew.Caption";
    QTest::newRow("user forms: new from this") << "userforms" << "AFormNewFrom.Caption";
    QTest::newRow("user forms: rename") << "userforms" << "AFormRename.Caption";
    QTest::newRow("user forms: remove") << "userforms" << "AFormRemove.Caption";
    QTest::newRow("user forms: restore") << "userforms" << "AFormRestore.Caption";
    QTest::newRow("user forms: import") << "userforms" << "AFormImport.Caption";
    QTest::newRow("designer: the command") << "designer" << "ADocDesign.Caption";
    QTest::newRow("designer: the date as printed") << "designer" << "[Date]";
    QTest::newRow("renderer: its name") << "render" << "ledgerleaf-render";
    QTest::newRow("renderer: pdf") << "render" << "--pdf";
    QTest::newRow("renderer: exit codes") << "render" << "4 — не вдалося записати";
    QTest::newRow("keys: the manual itself") << "keys" << "F1";
    // clang-format on
}

// Where the manual names a control, it uses the words the window shows.
void TestManual::namesTheProgramsWords()
{
    QFETCH(QString, section);
    QFETCH(QString, words);
    const QString html = readUtf8(kManual);
    QVERIFY2(!html.isEmpty(), qPrintable(kManual));
    const QString text = sectionText(html, section);
    QVERIFY2(!text.isEmpty(), qPrintable(section));
    QString expected = words;
    if (words.contains(QLatin1Char('.')) && !words.startsWith(QLatin1Char('-'))) {
        expected = shippedCaption(words);
        QVERIFY2(!expected.isEmpty(), qPrintable(words));
    }
    expected.remove(QChar(0x2026)); // «Дизайнер…» is named with or without its dots
    QVERIFY2(text.contains(expected), qPrintable(QStringLiteral("«%1» not in %2").arg(expected, section)));
}

void TestManual::linksAndPicturesAreThere()
{
    const QString html = readUtf8(kManual);
    QSet<QString> ids;
    for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral("id=\"([^\"]+)\"")).globalMatch(html))
        ids.insert(m.captured(1));
    int links = 0;
    for (const QRegularExpressionMatch &m :
         QRegularExpression(QStringLiteral("href=\"#([^\"]+)\"")).globalMatch(html)) {
        QVERIFY2(ids.contains(m.captured(1)), qPrintable(m.captured(1)));
        ++links;
    }
    QVERIFY(links > 0);
    // The pictures are the build's screenshots.
#ifndef LEDGERLEAF_SCREENSHOT_DIR
    QSKIP("this build makes no screenshots (LEDGERLEAF_SCREENSHOTS is off)");
#else
    int pictures = 0;
    for (const QRegularExpressionMatch &m :
         QRegularExpression(QStringLiteral("<img src=\"images/([^\"]+)\"")).globalMatch(html)) {
        const QString made = QStringLiteral(LEDGERLEAF_SCREENSHOT_DIR "/") + m.captured(1);
        QVERIFY2(QImage(made).width() >= 800, qPrintable(made));
        ++pictures;
    }
    QVERIFY(pictures > 0);
#endif
}

void TestManual::f1OpensTheManual()
{
    ProgramFolderFixture folder(QString{});
    layOutManual(folder);
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *help = window.findChild<QMenu *>(QStringLiteral("MHelp"));
    auto *manual = window.findChild<QAction *>(QStringLiteral("MHelpManual"));
    auto *about = window.findChild<QAction *>(QStringLiteral("MHelpAbout"));
    QVERIFY(help && manual && about);
    QVERIFY(help->actions().contains(manual));
    QVERIFY(help->actions().contains(about)); // the About box stays in its menu
    QCOMPARE(manual->shortcut(), QKeySequence(QKeySequence::HelpContents));
    QVERIFY(about->shortcut().isEmpty());

    QTest::keyClick(&window, Qt::Key_F1);
    auto *shown = window.findChild<ManualWindow *>();
    QVERIFY(shown);
    QTRY_VERIFY(shown->isVisible());
    QCOMPARE(shown->browser()->source(), QUrl::fromLocalFile(folder.program() + QStringLiteral("help/index.html")));
    QVERIFY(shown->browser()->toPlainText().contains(QStringLiteral("Посібник користувача Ledgerleaf")));
    // A link within the manual stays in its window, and back returns.
    shown->browser()->setSource(QUrl(QStringLiteral("#designer")));
    QVERIFY(shown->browser()->isBackwardAvailable());
    shown->close();
    // Asked again, the same window comes back on the contents.
    manual->trigger();
    QCOMPARE(window.findChildren<ManualWindow *>().size(), 1);
    QTRY_VERIFY(shown->isVisible());
    QVERIFY(!shown->browser()->isBackwardAvailable());
}

// The designer's window, as the component shows it, answers F1 with the
// manual in a window of its own.
void TestManual::f1OpensTheManualFromTheDesigner()
{
    ProgramFolderFixture folder(QString{});
    layOutManual(folder);
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMainWindow designer;
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    auto *component = window.findChild<rpt::TfrxDesigner *>(QStringLiteral("Designer"));
    QVERIFY(component);
    Q_EMIT component->OnShow(&designer);
    Q_EMIT component->OnShow(&designer); // shown again: still one command
    QCOMPARE(designer.findChildren<QAction *>(QStringLiteral("ADesignerManual")).size(), 1);
    designer.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&designer));
    QTest::keyClick(&designer, Qt::Key_F1);
    auto *shown = designer.findChild<ManualWindow *>();
    QVERIFY(shown);
    QTRY_VERIFY(shown->isVisible());
    QVERIFY(shown->browser()->toPlainText().contains(QStringLiteral("Посібник користувача Ledgerleaf")));
}

void TestManual::missingManualIsSaid()
{
    ProgramFolderFixture folder(QString{});
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString box, said;
    closeFirstModal(&window, &box, &said);
    window.findChild<QAction *>(QStringLiteral("MHelpManual"))->trigger();
    QCOMPARE(box, QStringLiteral("PageMissingBox"));
    QVERIFY2(said.contains(QDir::toNativeSeparators(folder.program() + QStringLiteral("help/index.html"))),
             qPrintable(said));
    const ManualWindow *manual = window.findChild<ManualWindow *>();
    QVERIFY(!manual || !manual->isVisible());
}

QTEST_MAIN(TestManual)
#include "tst_manual.moc"
