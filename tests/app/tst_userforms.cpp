// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignerWindow.h"
#include "IniFile.h"
#include "ProgramFolderFixture.h"
#include "TemplateFormat.h"
#include "TemplateProblemText.h"
#include "TextCodec.h"
#include "TfrxReport.h"
#include "UMain.h"
#include "UserCatalogue.h"
#include "UserFormPrompts.h"
#include "UserForms.h"
#include "UserFormsFixture.h"
#include "WindowParts.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <sys/stat.h>

#include <functional>

namespace {

const QString kCatalogue = QStringLiteral("[r0]\nname=Бланки\nfilename=\n"
                                          "[r1]\nname=Форма Б\nfilename=one_band.fr3\n"
                                          "[r2]\nname=Форма А\nfilename=other.fr3\n");

} // namespace

class TestUserForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void treeShowsEveryNamedSection_data();
    void treeShowsEveryNamedSection();
    void tooLargeCatalogueSaysSo();
    void userFormsInTheTree();
    void usersCopyTakesShippedFormsPlace();
    void menuOpensByMouseAndKeyboard();
    void menuTextsFromLanguageFile();
    void newForm();
    void newFormNotSavedWritesNothing();
    void newFromAnother();
    void renameAndRemove();
    void removedTemplateGoesToTheUsersTrash();
    void import();
    void staleTreeActsOnTheFormItShows();
    void pipeAsCatalogueRefusesAdding();
    void importBringsTheParents();
    void longMessageShowsItsFirstLines_data();
    void longMessageShowsItsFirstLines();
    void saveLocation_data();
    void saveLocation();
    void saveIntoUserFolderWhenProgramFolderReadOnly();

private:
    // Opens the tree's menu on the node by a right click and chooses the command.
    void choose(TFMain &window, QTreeWidgetItem *node, QAction *command);
    // Saves in the designer once it is open, then closes it.
    void saveInDesigner(TFMain &window, QString *statusMessage = nullptr);
    // Silences the window's report and gives it answers set in advance; the
    // window owns them.
    static ScriptedPrompts *installPrompts(TFMain &window);
};

ScriptedPrompts *TestUserForms::installPrompts(TFMain &window)
{
    part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
    auto prompts = std::make_unique<ScriptedPrompts>();
    ScriptedPrompts *asked = prompts.get();
    window.setUserFormPrompts(std::move(prompts));
    return asked;
}

void TestUserForms::choose(TFMain &window, QTreeWidgetItem *node, QAction *command)
{
    bool chosen = false;
    whenReady(
        &window, [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; },
        [&chosen, command] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!command->isEnabled()) {
                menu->close();
                return;
            }
            chosen = true;
            menu->setActiveAction(command);
            QTest::keyClick(menu, Qt::Key_Return);
        });
    QWidget *viewport = part<QTreeWidget>(window, "Tree")->viewport();
    const QPoint at =
        node ? part<QTreeWidget>(window, "Tree")->visualItemRect(node).center() : QPoint(5, viewport->height() - 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    QVERIFY2(chosen, qPrintable(command->objectName() + QStringLiteral(" not enabled")));
}

void TestUserForms::saveInDesigner(TFMain &window, QString *statusMessage)
{
    // A failed save asks in a message box: answered, and the test fails.
    whenReady(
        &window, [] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr; },
        [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            qWarning("designer says: %s", qPrintable(box->text()));
            box->reject();
        });
    whenReady(
        &window,
        [&window] {
            return part<rpt::TfrxReport>(window, "Report")->DesignerWindow() &&
                   part<rpt::TfrxReport>(window, "Report")->DesignerWindow()->isVisible();
        },
        [&window, statusMessage] {
            QWidget *designer = part<rpt::TfrxReport>(window, "Report")->DesignerWindow();
            designer->findChild<QAction *>(QStringLiteral("ActSave"))->trigger();
            if (statusMessage)
                *statusMessage = designer->findChild<QStatusBar *>()->currentMessage();
            designer->close();
        });
}

void TestUserForms::treeShowsEveryNamedSection_data()
{
    QTest::addColumn<int>("sections");
    QTest::addColumn<int>("unnamed"); // section without a name, -1: none
    QTest::addColumn<int>("shown");   // nodes under the heading
    QTest::newRow("25 sections") << 25 << -1 << 24;
    QTest::newRow("105 sections") << 105 << -1 << 104;
    QTest::newRow("stops at the first unnamed") << 105 << 41 << 40;
}

void TestUserForms::treeShowsEveryNamedSection()
{
    QFETCH(int, sections);
    QFETCH(int, unnamed);
    QFETCH(int, shown);
    QString catalogue;
    for (int i = 0; i < sections; ++i)
        catalogue += i == unnamed ? QStringLiteral("[r%1]\nfilename=x.fr3\n").arg(i)
                                  : QStringLiteral("[r%1]\nname=Бланк %2\nfilename=one_band.fr3\n")
                                        .arg(i)
                                        .arg(i, 3, 10, QLatin1Char('0'));
    ProgramFolderFixture folders(catalogue);
    TFMain window;
    QCOMPARE(part<QTreeWidget>(window, "Tree")->topLevelItemCount(), 1);
    QCOMPARE(part<QTreeWidget>(window, "Tree")->topLevelItem(0)->text(0), QStringLiteral("Бланк 000"));
    const QStringList names = childNames(part<QTreeWidget>(window, "Tree"));
    QCOMPARE(names.size(), shown);
    QCOMPARE(names.back(), QStringLiteral("Бланк %1").arg(shown, 3, 10, QLatin1Char('0')));
}

void TestUserForms::tooLargeCatalogueSaysSo()
{
    QString catalogue;
    for (int i = 0; i <= TReports::kMaxSections; ++i)
        catalogue += QStringLiteral("[r%1]\nname=N%1\n").arg(i);
    ProgramFolderFixture folders(catalogue);
    TFMain window;
    window.show();
    QCOMPARE(part<QTreeWidget>(window, "Tree")->topLevelItem(0)->childCount(), TReports::kMaxSections - 1);
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = window.findChild<QMessageBox *>(QStringLiteral("CatalogueTooLarge"))) && box->isVisible());
    QVERIFY(box->text().contains(QString::number(TReports::kMaxSections)));
    box->accept();
}

void TestUserForms::userFormsInTheTree()
{
    ProgramFolderFixture folders(kCatalogue);
    ProgramFolderFixture::writeFile(folders.user() + QStringLiteral("Reports.ini"),
                                    QStringLiteral("[r0]\nname=не читається\n[r1]\nname=Акт звірки\nfilename=akt.fr3\n"
                                                   "[r2]\nname=Zeta\nfilename=z.fr3\n")
                                        .toUtf8());
    TFMain window;
    QCOMPARE(part<QTreeWidget>(window, "Tree")->topLevelItemCount(), 1);
    QCOMPARE(part<QTreeWidget>(window, "Tree")->topLevelItem(0)->text(0), QStringLiteral("Бланки"));
    QCOMPARE(childNames(part<QTreeWidget>(window, "Tree")), (QStringList{"Zeta", "Акт звірки", "Форма А", "Форма Б"}));

    // A broken user catalogue is as none.
    ProgramFolderFixture::writeFile(folders.user() + QStringLiteral("Reports.ini"), QByteArray("\x00\xFF[r1", 5));
    window.reloadCatalogue();
    QCOMPARE(childNames(part<QTreeWidget>(window, "Tree")), (QStringList{"Форма А", "Форма Б"}));
}

void TestUserForms::usersCopyTakesShippedFormsPlace()
{
    ProgramFolderFixture folders(kCatalogue);
    TFMain window;
    part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
    part<QTreeWidget>(window, "Tree")
        ->setCurrentItem(nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Форма Б")));
    QCOMPARE(part<rpt::TfrxReport>(window, "Report")->FileName(),
             folders.program() + QStringLiteral("rep/one_band.fr3"));
    QVERIFY(!QFileInfo::exists(folders.user())); // nothing written by looking

    ProgramFolderFixture::writeFile(
        folders.user() + QStringLiteral("rep/one_band.fr3"),
        ProgramFolderFixture::readFile(folders.program() + QStringLiteral("rep/Other.FR3")));
    part<QTreeWidget>(window, "Tree")
        ->setCurrentItem(nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Форма А")));
    part<QTreeWidget>(window, "Tree")
        ->setCurrentItem(nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Форма Б")));
    QCOMPARE(part<rpt::TfrxReport>(window, "Report")->FileName(), folders.user() + QStringLiteral("rep/one_band.fr3"));
    // A name that differs only in case finds the user's copy too; others still the program's.
    QCOMPARE(TFMain::templatePath(QStringLiteral("ONE_BAND.fr3")), folders.user() + QStringLiteral("rep/one_band.fr3"));
    QCOMPARE(TFMain::templatePath(QStringLiteral("other.fr3")), folders.program() + QStringLiteral("rep/Other.FR3"));
}

void TestUserForms::menuOpensByMouseAndKeyboard()
{
    ProgramFolderFixture folders(kCatalogue);
    ProgramFolderFixture::writeFile(folders.user() + QStringLiteral("Reports.ini"),
                                    QStringLiteral("[r1]\nname=Мій\nfilename=one_band.fr3\n").toUtf8());
    TFMain window;
    part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    part<QTreeWidget>(window, "Tree")->setFocus();
    part<QTreeWidget>(window, "Tree")
        ->setCurrentItem(nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Форма А")));

    struct Seen {
        bool open = false, newFrom = false, rename = false;
    };
    auto expectMenu = [&window](Seen *seen) {
        whenReady(
            &window, [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; },
            [seen] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                seen->open = menu->objectName() == QLatin1String("TreeMenu");
                for (QAction *a : menu->actions()) {
                    if (a->objectName() == QLatin1String("AFormNewFrom"))
                        seen->newFrom = a->isEnabled();
                    if (a->objectName() == QLatin1String("AFormRename"))
                        seen->rename = a->isEnabled();
                }
                QTest::keyClick(menu, Qt::Key_Escape);
            });
    };
    // The Menu key: on the current node, a shipped form (no rename).
    Seen key;
    expectMenu(&key);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0),
                              part<QTreeWidget>(window, "Tree")->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(part<QTreeWidget>(window, "Tree"), &menuKey);
    QVERIFY(key.open);
    QVERIFY(key.newFrom);
    QVERIFY(!key.rename);
    // Shift+F10 on the user's own form: rename offered.
    part<QTreeWidget>(window, "Tree")
        ->setCurrentItem(nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Мій")));
    Seen shiftF10;
    expectMenu(&shiftF10);
    QTest::keyClick(part<QTreeWidget>(window, "Tree"), Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(shiftF10.open);
    QVERIFY(shiftF10.rename);
    // A right click on the heading, which has no template: no copy of it.
    Seen mouse;
    expectMenu(&mouse);
    const QPoint at =
        part<QTreeWidget>(window, "Tree")->visualItemRect(part<QTreeWidget>(window, "Tree")->topLevelItem(0)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at,
                            part<QTreeWidget>(window, "Tree")->viewport()->mapToGlobal(at));
    QApplication::sendEvent(part<QTreeWidget>(window, "Tree")->viewport(), &click);
    QVERIFY(mouse.open);
    QVERIFY(!mouse.newFrom);
    QVERIFY(!mouse.rename);
}

void TestUserForms::menuTextsFromLanguageFile()
{
    ProgramFolderFixture folders(kCatalogue);
    ProgramFolderFixture::writeFile(
        folders.program() + QStringLiteral("lang/ukr.lng"),
        ProgramFolderFixture::readFile(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/lang/ukr.lng")));
    TFMain window;
    window.LoadLanguage(QStringLiteral("ukr.lng"), QStringLiteral("FMain"));
    QCOMPARE(part<QAction>(window, QStringLiteral("AFormNew"))->text(), QStringLiteral("&Новий бланк…"));
    QCOMPARE(part<QAction>(window, QStringLiteral("AFormNewFrom"))->text(), QStringLiteral("Новий на &основі цього…"));
    QCOMPARE(part<QAction>(window, QStringLiteral("AFormRename"))->text(), QStringLiteral("&Перейменувати…"));
    QCOMPARE(part<QAction>(window, QStringLiteral("AFormRemove"))->text(), QStringLiteral("&Вилучити…"));
    QCOMPARE(part<QAction>(window, QStringLiteral("AFormImport"))->text(), QStringLiteral("&Імпортувати бланк…"));
    QCOMPARE(TFMain::languageText(QStringLiteral("MsgFormName"), QString()), QStringLiteral("Назва бланка в дереві:"));
    // A changed file changes the texts.
    ProgramFolderFixture::writeFile(
        folders.program() + QStringLiteral("lang/ukr.lng"),
        common::toWindows1251(QStringLiteral("[FMain]\nAFormNew.Caption=Створити\n[Messages]\nMsgFormName=Ім'я:\n")));
    window.LoadLanguage(QStringLiteral("ukr.lng"), QStringLiteral("FMain"));
    QCOMPARE(part<QAction>(window, QStringLiteral("AFormNew"))->text(), QStringLiteral("Створити"));
    QCOMPARE(TFMain::languageText(QStringLiteral("MsgFormName"), QString()), QStringLiteral("Ім'я:"));
}

void TestUserForms::newForm()
{
    ProgramFolderFixture folders(kCatalogue);
    TFMain window;
    ScriptedPrompts *asked = installPrompts(window);
    asked->names << QStringLiteral("Мій акт");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    saveInDesigner(window);
    choose(window, nullptr, part<QAction>(window, QStringLiteral("AFormNew")));
    QCOMPARE(asked->offered, QStringList{QString()});
    QVERIFY(asked->messages.isEmpty());

    const QString file = folders.user() + QStringLiteral("rep/Мій_акт.fr3");
    QVERIFY(QFileInfo(file).isFile());
    rpt::ReportTemplate report;
    rpt::LoadProblem problem;
    QVERIFY2(rpt::readTemplateFile(file, &report, &problem), qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(report.pages.size(), 1);
    QCOMPARE(report.pages[0].paperSize, 9);
    QCOMPARE(report.pages[0].leftMargin, 10.0);
    QCOMPARE(report.pages[0].bands.size(), 1);
    QCOMPARE(report.pages[0].bands[0].kind, rpt::BandKind::MasterData);
    QCOMPARE(report.pages[0].bands[0].dataSetName, QStringLiteral("DataSet"));

    const QByteArray ini = ProgramFolderFixture::readFile(folders.user() + QStringLiteral("Reports.ini"));
    QVERIFY(ini.startsWith("\xEF\xBB\xBF"));
    const common::IniFile catalogue = common::IniFile::fromBytes(ini);
    QCOMPARE(catalogue.readString(QStringLiteral("r1"), QStringLiteral("name")), QStringLiteral("Мій акт"));
    QCOMPARE(catalogue.readString(QStringLiteral("r1"), QStringLiteral("filename")), QStringLiteral("Мій_акт.fr3"));
    // The new form is in the tree, selected and on view.
    QCOMPARE(childNames(part<QTreeWidget>(window, "Tree")), (QStringList{"Мій акт", "Форма А", "Форма Б"}));
    QVERIFY(window.selectedNode());
    QCOMPARE(window.selectedNode()->text(0), QStringLiteral("Мій акт"));
    QCOMPARE(part<rpt::TfrxReport>(window, "Report")->FileName(), file);
    QVERIFY(!part<rpt::TfrxReport>(window, "Report")->Prepared().isEmpty());
}

void TestUserForms::newFormNotSavedWritesNothing()
{
    ProgramFolderFixture folders(kCatalogue);
    TFMain window;
    ScriptedPrompts *asked = installPrompts(window);
    asked->names << QStringLiteral("Чернетка");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    part<QTreeWidget>(window, "Tree")
        ->setCurrentItem(nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Форма А")));
    whenReady(
        &window,
        [&window] {
            return part<rpt::TfrxReport>(window, "Report")->DesignerWindow() &&
                   part<rpt::TfrxReport>(window, "Report")->DesignerWindow()->isVisible();
        },
        [&window] { part<rpt::TfrxReport>(window, "Report")->DesignerWindow()->close(); });
    choose(window, window.selectedNode(), part<QAction>(window, QStringLiteral("AFormNew")));
    QVERIFY(!QFileInfo::exists(folders.user()));
    QCOMPARE(childNames(part<QTreeWidget>(window, "Tree")), (QStringList{"Форма А", "Форма Б"}));
    // The form on view is the one the report holds again.
    QCOMPARE(part<rpt::TfrxReport>(window, "Report")->FileName(), folders.program() + QStringLiteral("rep/Other.FR3"));
}

void TestUserForms::newFromAnother()
{
    ProgramFolderFixture folders(kCatalogue);
    TFMain window;
    ScriptedPrompts *asked = installPrompts(window);
    asked->names << QStringLiteral("=");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    saveInDesigner(window);
    choose(window, nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Форма Б")),
           part<QAction>(window, QStringLiteral("AFormNewFrom")));
    QCOMPARE(asked->offered, QStringList{QStringLiteral("Форма Б (копія)")});
    const QString copy = folders.user() + QStringLiteral("rep/Форма_Б_копія.fr3");
    QVERIFY(QFileInfo(copy).isFile());
    rpt::ReportTemplate original, copied;
    rpt::LoadProblem problem;
    QVERIFY(rpt::readTemplateFile(folders.program() + QStringLiteral("rep/one_band.fr3"), &original, &problem));
    QVERIFY(rpt::readTemplateFile(copy, &copied, &problem));
    QCOMPARE(copied.pages.size(), original.pages.size());
    QCOMPARE(copied.pages[0].bands.size(), original.pages[0].bands.size());
    QCOMPARE(childNames(part<QTreeWidget>(window, "Tree")), (QStringList{"Форма А", "Форма Б", "Форма Б (копія)"}));
    QCOMPARE(window.selectedNode()->text(0), QStringLiteral("Форма Б (копія)"));
}

void TestUserForms::renameAndRemove()
{
    ProgramFolderFixture folders(kCatalogue);
    ProgramFolderFixture::writeFile(
        folders.user() + QStringLiteral("Reports.ini"),
        QStringLiteral("; мої\n[r1]\nname=Перший\nfilename=first.fr3\n[r2]\nname=Другий\nfilename=second.fr3\n"
                       "[r3]\nname=Третій\nfilename=one_band.fr3\n")
            .toUtf8());
    for (const char *name : {"first.fr3", "second.fr3", "one_band.fr3"})
        ProgramFolderFixture::writeFile(
            folders.user() + QStringLiteral("rep/") + QLatin1String(name),
            ProgramFolderFixture::readFile(folders.program() + QStringLiteral("rep/one_band.fr3")));
    TFMain window;
    ScriptedPrompts *asked = installPrompts(window);
    asked->names << QStringLiteral("Перейменований");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Shipped forms cannot be renamed or removed.
    bool renameOffered = true, removeOffered = true;
    whenReady(
        &window, [] { return QApplication::activePopupWidget() != nullptr; },
        [&] {
            renameOffered = part<QAction>(window, QStringLiteral("AFormRename"))->isEnabled();
            removeOffered = part<QAction>(window, QStringLiteral("AFormRemove"))->isEnabled();
            QApplication::activePopupWidget()->close();
        });
    QContextMenuEvent onShipped(
        QContextMenuEvent::Mouse,
        part<QTreeWidget>(window, "Tree")
            ->visualItemRect(nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Форма А")))
            .center(),
        QPoint());
    QApplication::sendEvent(part<QTreeWidget>(window, "Tree")->viewport(), &onShipped);
    QVERIFY(!renameOffered);
    QVERIFY(!removeOffered);

    choose(window, nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Другий")),
           part<QAction>(window, QStringLiteral("AFormRename")));
    QCOMPARE(asked->offered, QStringList{QStringLiteral("Другий")});
    common::IniFile ini = common::IniFile::fromFile(folders.user() + QStringLiteral("Reports.ini"));
    QCOMPARE(ini.readString(QStringLiteral("r2"), QStringLiteral("name")), QStringLiteral("Перейменований"));
    QCOMPARE(window.selectedNode()->text(0), QStringLiteral("Перейменований"));
    QVERIFY(ProgramFolderFixture::readFile(folders.user() + QStringLiteral("Reports.ini")).contains("; мої"));

    // Asked first; "no" changes nothing.
    asked->confirm = false;
    choose(window, nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Перший")),
           part<QAction>(window, QStringLiteral("AFormRemove")));
    QCOMPARE(asked->questions.size(), 1);
    QVERIFY(asked->questions[0].contains(QStringLiteral("Перший")));
    QVERIFY(nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Перший")));

    asked->confirm = true;
    part<QTreeWidget>(window, "Tree")
        ->setCurrentItem(nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Перший")));
    choose(window, nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Перший")),
           part<QAction>(window, QStringLiteral("AFormRemove")));
    QVERIFY(!nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Перший")));
    QVERIFY(!QFileInfo::exists(folders.user() + QStringLiteral("rep/first.fr3")));
    QVERIFY(part<rpt::TfrxReport>(window, "Report")->Prepared().isEmpty()); // it was on view
    // The later sections moved down: both still read.
    ini = common::IniFile::fromFile(folders.user() + QStringLiteral("Reports.ini"));
    QCOMPARE(ini.readString(QStringLiteral("r1"), QStringLiteral("name")), QStringLiteral("Перейменований"));
    QCOMPARE(ini.readString(QStringLiteral("r2"), QStringLiteral("name")), QStringLiteral("Третій"));
    QCOMPARE(childNames(part<QTreeWidget>(window, "Tree")),
             (QStringList{"Перейменований", "Третій", "Форма А", "Форма Б"}));

    // A template that a shipped entry also names stays.
    choose(window, nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Третій")),
           part<QAction>(window, QStringLiteral("AFormRemove")));
    QVERIFY(!nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Третій")));
    QVERIFY(QFileInfo::exists(folders.user() + QStringLiteral("rep/one_band.fr3")));
}

void TestUserForms::removedTemplateGoesToTheUsersTrash()
{
    // A new account has no data folder yet: the template still goes to the
    // user's trash, not into a folder of wherever the program was started.
    ProgramFolderFixture folders(kCatalogue);
    ProgramFolderFixture::writeFile(folders.user() + QStringLiteral("Reports.ini"),
                                    QByteArray("[r1]\nname=Мій\nfilename=mine.fr3\n"));
    ProgramFolderFixture::writeFile(
        folders.user() + QStringLiteral("rep/mine.fr3"),
        ProgramFolderFixture::readFile(folders.program() + QStringLiteral("rep/one_band.fr3")));
    // The home folder beside the forms: a form on another file system than the
    // home goes to that file system's own trash instead.
    QTemporaryDir home, started;
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME"), homeWas = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/no/data/yet")).toLocal8Bit());
    const QString wasCurrent = QDir::currentPath();
    QDir::setCurrent(started.path());
    const auto restore = qScopeGuard([&] {
        QDir::setCurrent(wasCurrent);
        qputenv("XDG_DATA_HOME", dataHome);
        qputenv("HOME", homeWas);
    });
    TFMain window;
    ScriptedPrompts *asked = installPrompts(window);
    asked->confirm = true;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    choose(window, nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Мій")),
           part<QAction>(window, QStringLiteral("AFormRemove")));
    QVERIFY(!nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Мій")));
    QVERIFY(QFileInfo::exists(home.path() + QStringLiteral("/no/data/yet/Trash/files/mine.fr3")));
    QCOMPARE(QDir(started.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestUserForms::staleTreeActsOnTheFormItShows()
{
    // Another window (or program) removes «Аа» after this window read the
    // catalogue: removing «Бб» here removes «Бб», not «Вв» that moved into its section.
    ProgramFolderFixture folders(kCatalogue);
    const QString catalogue = folders.user() + QStringLiteral("Reports.ini");
    ProgramFolderFixture::writeFile(catalogue, QStringLiteral("[r1]\nname=Аа\nfilename=a.fr3\n[r2]\nname=Бб\n"
                                                              "filename=b.fr3\n[r3]\nname=Вв\nfilename=c.fr3\n")
                                                   .toUtf8());
    for (const char *name : {"a.fr3", "b.fr3", "c.fr3"})
        ProgramFolderFixture::writeFile(
            folders.user() + QStringLiteral("rep/") + QLatin1String(name),
            ProgramFolderFixture::readFile(folders.program() + QStringLiteral("rep/one_band.fr3")));
    TFMain window;
    ScriptedPrompts *asked = installPrompts(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTreeWidget *tree = part<QTreeWidget>(window, "Tree");

    QVERIFY(usercatalogue::remove(catalogue, {1, QStringLiteral("Аа"), QStringLiteral("a.fr3")}).ok());
    choose(window, nodeNamed(tree, QStringLiteral("Бб")), part<QAction>(window, QStringLiteral("AFormRemove")));
    const common::IniFile ini = common::IniFile::fromFile(catalogue);
    QCOMPARE(ini.readString(QStringLiteral("r1"), QStringLiteral("name")), QStringLiteral("Вв"));
    QVERIFY(!QFileInfo::exists(folders.user() + QStringLiteral("rep/b.fr3")));
    QVERIFY(QFileInfo::exists(folders.user() + QStringLiteral("rep/c.fr3")));
    QVERIFY(asked->messages.isEmpty());

    // «Вв» renamed by the other window meanwhile: this one's rename is refused,
    // said, and the tree shows the file as it is now.
    QVERIFY(usercatalogue::rename(catalogue, {1, QStringLiteral("Вв"), QStringLiteral("c.fr3")}, QStringLiteral("Гг"))
                .ok());
    asked->names << QStringLiteral("Дд");
    choose(window, nodeNamed(tree, QStringLiteral("Вв")), part<QAction>(window, QStringLiteral("AFormRename")));
    QCOMPARE(asked->messages.size(), 1);
    QVERIFY2(asked->messages[0].contains(QStringLiteral("іншому вікні")), qPrintable(asked->messages[0]));
    QCOMPARE(common::IniFile::fromFile(catalogue).readString(QStringLiteral("r1"), QStringLiteral("name")),
             QStringLiteral("Гг"));
    QVERIFY(nodeNamed(tree, QStringLiteral("Гг")));
    QVERIFY(!nodeNamed(tree, QStringLiteral("Вв")));
}

void TestUserForms::pipeAsCatalogueRefusesAdding()
{
    // Adding a form when the user's catalogue is a pipe: said, never waited on.
    ProgramFolderFixture folders(kCatalogue);
    const QString catalogue = folders.user() + QStringLiteral("Reports.ini");
    QDir().mkpath(folders.user());
    QVERIFY(::mkfifo(QFile::encodeName(catalogue).constData(), 0600) == 0);
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(QStringLiteral("form.fr3"));
    ProgramFolderFixture::writeFile(
        source, ProgramFolderFixture::readFile(folders.program() + QStringLiteral("rep/one_band.fr3")));
    TFMain window;
    ScriptedPrompts *asked = installPrompts(window);
    asked->importFile = source;
    asked->names << QStringLiteral("=");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    choose(window, nullptr, part<QAction>(window, QStringLiteral("AFormImport")));
    QCOMPARE(asked->messages.size(), 1);
    QVERIFY2(asked->messages[0].contains(QStringLiteral("не звичайний файл")), qPrintable(asked->messages[0]));
    QVERIFY(!QFileInfo::exists(folders.user() + QStringLiteral("rep/form.fr3"))); // the copy went again
}

void TestUserForms::importBringsTheParents()
{
    // An inherited template and its parent elsewhere: the imported form
    // prints from the user's folder, where no parent is.
    ProgramFolderFixture folders(kCatalogue);
    QTemporaryDir elsewhere;
    ProgramFolderFixture::writeFile(
        elsewhere.filePath(QStringLiteral("base.fr3")),
        ProgramFolderFixture::readFile(folders.program() + QStringLiteral("rep/one_band.fr3")));
    const QString child = elsewhere.filePath(QStringLiteral("child.fr3"));
    ProgramFolderFixture::writeFile(child, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                           "<inherited ParentReport=\"base.fr3\">\n</inherited>\n");
    TFMain window;
    ScriptedPrompts *asked = installPrompts(window);
    asked->importFile = child;
    asked->names << QStringLiteral("Дочірній");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    choose(window, nullptr, part<QAction>(window, QStringLiteral("AFormImport")));
    QCOMPARE(asked->messages.size(), 1);
    QVERIFY2(asked->messages[0].contains(QStringLiteral("батьківські шаблони")), qPrintable(asked->messages[0]));
    rpt::ReportTemplate copy;
    rpt::LoadProblem problem;
    QVERIFY2(rpt::readTemplateFile(folders.user() + QStringLiteral("rep/Дочірній.fr3"), &copy, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    QVERIFY(copy.parent.isEmpty());
    QCOMPARE(window.selectedNode()->text(0), QStringLiteral("Дочірній"));
    QVERIFY(!part<rpt::TfrxReport>(window, "Report")->Prepared().isEmpty());
}

void TestUserForms::import()
{
    ProgramFolderFixture folders(kCatalogue);
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(QStringLiteral("Накладна.fr3"));
    ProgramFolderFixture::writeFile(
        source, ProgramFolderFixture::readFile(folders.program() + QStringLiteral("rep/one_band.fr3")));
    QFile(source).setPermissions(QFile::ReadOwner); // a read-only original: the copy can still be edited
    TFMain window;
    ScriptedPrompts *asked = installPrompts(window);
    asked->importFile = source;
    asked->names << QStringLiteral("=");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    choose(window, nullptr, part<QAction>(window, QStringLiteral("AFormImport")));
    QCOMPARE(asked->offered, QStringList{QStringLiteral("Накладна")});
    QVERIFY(asked->messages.isEmpty()); // already a blank form: nothing to tell
    const QString copy = folders.user() + QStringLiteral("rep/Накладна.fr3");
    QCOMPARE(ProgramFolderFixture::readFile(copy), ProgramFolderFixture::readFile(source));
    QVERIFY(userforms::canWrite(copy));
    QCOMPARE(window.selectedNode()->text(0), QStringLiteral("Накладна"));
    QCOMPARE(part<rpt::TfrxReport>(window, "Report")->FileName(), copy);

    // Importing the same file again asks first, then keeps both, under another file name.
    asked->names << QStringLiteral("Накладна 2");
    choose(window, nullptr, part<QAction>(window, QStringLiteral("AFormImport")));
    QCOMPARE(asked->confirmations, QStringList{QStringLiteral("ImportAgainQuestion")});
    QVERIFY(QFileInfo::exists(folders.user() + QStringLiteral("rep/Накладна_2.fr3")));

    // A template written for data arrives as a blank form, and the user is told what changed.
    const QString invoice = elsewhere.filePath(QStringLiteral("invoice.fr3"));
    ProgramFolderFixture::writeFile(invoice, R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="3.20" ScriptLanguage="PascalScript" ScriptText.Text="begin&#13;&#10;  ShowMessage('x');&#13;&#10;end.">
  <TfrxReportPage Name="Page1">
    <TfrxMasterData Name="Rows" Top="40" Width="718" Height="30" DataSetName="Customers" RowCount="2">
      <TfrxMemoView Name="Buyer" Width="300" Height="22" Text="Покупець: [Customers.&#34;Name&#34;]"/>
      <TfrxMemoView Name="Total" Left="300" Width="100" Height="22" DataSet="Customers" DataField="Sum" Text="[Customers.&#34;Sum&#34;]"/>
    </TfrxMasterData>
  </TfrxReportPage>
</TfrxReport>
)");
    asked->importFile = invoice;
    asked->names << QStringLiteral("Рахунок");
    asked->messages.clear();
    choose(window, nullptr, part<QAction>(window, QStringLiteral("AFormImport")));
    QCOMPARE(asked->messages.size(), 1);
    const QString told = asked->messages[0];
    QVERIFY2(told.contains(QStringLiteral("Рахунок")) && told.contains(QStringLiteral("Buyer")) &&
                 told.contains(QStringLiteral("Customers")),
             qPrintable(told));
    QVERIFY2(told.count(QStringLiteral("• ")) >= 3, qPrintable(told)); // expression, script, data set
    QCOMPARE(told.count(QStringLiteral("• Total: ")), 1);              // its field and its text name one expression
    rpt::ReportTemplate blank;
    rpt::LoadProblem problem;
    QVERIFY2(rpt::readTemplateFile(folders.user() + QStringLiteral("rep/Рахунок.fr3"), &blank, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(blank.pages[0].bands[0].dataSetName, QString());
    QCOMPARE(blank.pages[0].bands[0].views[0].text, QStringLiteral("Покупець: "));
    QCOMPARE(window.selectedNode()->text(0), QStringLiteral("Рахунок"));
    QVERIFY(!part<rpt::TfrxReport>(window, "Report")->Prepared().isEmpty());

    // A file that is no template is refused with a message; nothing added.
    const QString junk = elsewhere.filePath(QStringLiteral("junk.fr3"));
    ProgramFolderFixture::writeFile(junk, "not a template");
    asked->importFile = junk;
    asked->messages.clear();
    choose(window, nullptr, part<QAction>(window, QStringLiteral("AFormImport")));
    QCOMPARE(asked->messages.size(), 1);
    QVERIFY(!QFileInfo::exists(folders.user() + QStringLiteral("rep/junk.fr3")));
    QCOMPARE(childNames(part<QTreeWidget>(window, "Tree")).size(), 5);
}

void TestUserForms::longMessageShowsItsFirstLines_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short") << 5 << false;
    QTest::newRow("one line over the shown ones") << UserFormPrompts::kShownLines + 1 << false;
    QTest::newRow("hundreds") << 301 << true;
}

void TestUserForms::longMessageShowsItsFirstLines()
{
    QFETCH(int, lines);
    QFETCH(bool, cut);
    QStringList all{QStringLiteral("Бланк «Рахунок» імпортовано. Що змінено:")};
    for (int i = 1; i < lines; ++i)
        all << QStringLiteral("• Memo%1: [Customers.\"Name\"] залишено порожнім на бланку").arg(i);
    const QString text = all.join(QLatin1Char('\n'));
    QWidget parent;
    parent.show();
    QString shown, details;
    int height = 0;
    whenReady(
        &parent, [] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr; },
        [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            shown = box->text();
            details = box->detailedText();
            height = box->sizeHint().height();
            box->accept();
        });
    UserFormPrompts().inform(&parent, QStringLiteral("Імпортувати бланк"), text, false);
    // The box and its button stay on the screen.
    QVERIFY2(height <= parent.screen()->availableGeometry().height(), qPrintable(QString::number(height)));
    if (!cut) {
        QCOMPARE(shown, text);
        QCOMPARE(details, QString());
        return;
    }
    const QStringList shownLines = shown.split(QLatin1Char('\n'));
    QCOMPARE(shownLines.size(), UserFormPrompts::kShownLines + 1);
    QCOMPARE(shownLines.mid(0, UserFormPrompts::kShownLines), all.mid(0, UserFormPrompts::kShownLines));
    QVERIFY2(shownLines.back().contains(QString::number(lines - UserFormPrompts::kShownLines)),
             qPrintable(shownLines.back()));
    QCOMPARE(details, text); // every line is still there
}

void TestUserForms::saveLocation_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<bool>("readOnlyFile");
    QTest::addColumn<QString>("template_");
    QTest::addColumn<QString>("expected"); // "program", "user" or "" (as it is)
    // A shipped form is never overwritten, even where it could be.
    QTest::newRow("writable program folder") << false << false << "rep/one_band.fr3"
                                             << "user";
    QTest::newRow("read-only program folder") << true << false << "rep/one_band.fr3"
                                              << "user";
    QTest::newRow("read-only template") << false << true << "rep/one_band.fr3"
                                        << "user";
    QTest::newRow("read-only folder, in a subfolder") << true << false << "rep/sub/form.fr3"
                                                      << "user";
    QTest::newRow("outside rep") << true << false << "Reports.ini"
                                 << "";
}

void TestUserForms::saveLocation()
{
    QFETCH(bool, readOnlyFolder);
    QFETCH(bool, readOnlyFile);
    QFETCH(QString, template_);
    QFETCH(QString, expected);
    ProgramFolderFixture folders(kCatalogue);
    QDir().mkpath(folders.program() + QStringLiteral("rep/sub"));
    const QString path = folders.program() + template_;
    if (readOnlyFile)
        QFile(path).setPermissions(QFile::ReadOwner | QFile::ReadGroup);
    if (readOnlyFolder) {
        QFile(folders.program() + QStringLiteral("rep/sub")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        QFile(folders.program() + QStringLiteral("rep")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    const QString target = userforms::saveLocation(path);
    QFile(folders.program() + QStringLiteral("rep"))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile(folders.program() + QStringLiteral("rep/sub"))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (expected.isEmpty()) {
        QCOMPARE(target, QString());
        QVERIFY(!QFileInfo::exists(folders.user()));
    } else {
        QCOMPARE(target, folders.user() + template_);
        QVERIFY(QFileInfo(target).absoluteDir().exists()); // made, ready to be written
    }
}

void TestUserForms::saveIntoUserFolderWhenProgramFolderReadOnly()
{
    ProgramFolderFixture folders(kCatalogue);
    const QString shipped = folders.program() + QStringLiteral("rep/one_band.fr3");
    const QByteArray before = ProgramFolderFixture::readFile(shipped);
    // The program's own test, which counts permission bits, says the folder
    // cannot be written, for root as for anyone.
    QFile(folders.program() + QStringLiteral("rep"))
        .setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                        QFile::ExeOther);
    QVERIFY(!common::isWritableFolder(folders.program() + QStringLiteral("rep")));

    TFMain window;
    part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    part<QTreeWidget>(window, "Tree")
        ->setCurrentItem(nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Форма Б")));
    QCOMPARE(part<rpt::TfrxReport>(window, "Report")->FileName(), shipped);

    // Save As starts at the user's copy, in the user's rep/; cancelled here.
    struct SaveAsStart : rpt::DesignerPrompts {
        QString *start;
        explicit SaveAsStart(QString *s) : start(s) {}
        QString askSaveFileName(QWidget *, const QString &startPath) override
        {
            *start = startPath;
            return {};
        }
        bool saveFailed(QWidget *, const QString &, const QString &message) override
        {
            qWarning("save failed: %s", qPrintable(message));
            return false;
        }
    };
    QString saveAsStart, status;
    whenReady(
        &window,
        [&window] {
            return part<rpt::TfrxReport>(window, "Report")->DesignerWindow() &&
                   part<rpt::TfrxReport>(window, "Report")->DesignerWindow()->isVisible();
        },
        [&window, &saveAsStart, &status] {
            auto *designer =
                qobject_cast<rpt::DesignerWindow *>(part<rpt::TfrxReport>(window, "Report")->DesignerWindow());
            designer->setPrompts(std::make_unique<SaveAsStart>(&saveAsStart));
            designer->command(QStringLiteral("ActSaveAs"))->trigger();
            // Then Save.
            designer->command(QStringLiteral("ActSave"))->trigger();
            status = designer->statusBar()->currentMessage();
            designer->close();
        });
    part<QAction>(window, "ADocDesign")->trigger();
    QCOMPARE(saveAsStart, folders.user() + QStringLiteral("rep/one_band.fr3"));

    const QString copy = folders.user() + QStringLiteral("rep/one_band.fr3");
    QVERIFY(QFileInfo(copy).isFile());
    QCOMPARE(ProgramFolderFixture::readFile(shipped), before);
    QVERIFY2(status.contains(QDir::toNativeSeparators(copy)), qPrintable(status));
    QVERIFY2(status.contains(QDir::toNativeSeparators(shipped)), qPrintable(status));
    // The catalogue now shows the user's copy; nothing was added to it.
    part<QTreeWidget>(window, "Tree")
        ->setCurrentItem(nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Форма А")));
    part<QTreeWidget>(window, "Tree")
        ->setCurrentItem(nodeNamed(part<QTreeWidget>(window, "Tree"), QStringLiteral("Форма Б")));
    QCOMPARE(part<rpt::TfrxReport>(window, "Report")->FileName(), copy);
    QVERIFY(!QFileInfo::exists(folders.user() + QStringLiteral("Reports.ini")));
    QCOMPARE(childNames(part<QTreeWidget>(window, "Tree")), (QStringList{"Форма А", "Форма Б"}));
}

QTEST_MAIN(TestUserForms)
#include "tst_userforms.moc"
