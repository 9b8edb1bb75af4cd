// SPDX-License-Identifier: GPL-3.0-or-later
// The user's catalogue through the real window: nothing the user does to a
// form is lost, the user's forms are told apart, and the keyboard, the menu,
// a drop and the next start find them.
#include "ProgramFolderFixture.h"
#include "TfrxPreview.h"
#include "TfrxReport.h"
#include "UMain.h"
#include "UserFormsFixture.h"
#include "WindowParts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

const QString kCatalogue = QStringLiteral("[r0]\nname=Бланки\nfilename=\n"
                                          "[r1]\nname=Форма Б\nfilename=one_band.fr3\n"
                                          "[r2]\nname=Форма А\nfilename=other.fr3\n");

// Two forms of the user's own beside the shipped ones.
void writeUsersForms(const ProgramFolderFixture &folders)
{
    ProgramFolderFixture::writeFile(folders.user() + QStringLiteral("Reports.ini"),
                                    QByteArray("[r1]\nname=Мій акт\nfilename=act.fr3\n"
                                               "[r2]\nname=Моя накладна\nfilename=note.fr3\n"));
    for (const char *name : {"act.fr3", "note.fr3"})
        ProgramFolderFixture::writeFile(
            folders.user() + QStringLiteral("rep/") + QLatin1String(name),
            ProgramFolderFixture::readFile(folders.program() + QStringLiteral("rep/one_band.fr3")));
}

// A window with scripted answers, shown.
struct Window {
    TFMain window;
    ScriptedPrompts *asked = nullptr;
    Window()
    {
        part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
        auto prompts = std::make_unique<ScriptedPrompts>();
        asked = prompts.get();
        window.setUserFormPrompts(std::move(prompts));
        window.show();
    }
    QTreeWidget *tree() { return part<QTreeWidget>(window, "Tree"); }
    void select(const QString &name) { tree()->setCurrentItem(nodeNamed(tree(), name)); }
    void activate()
    {
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(&window, &activation);
    }
};

} // namespace

class TestUserCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void removalGoesToTheTrashAndCanBeTakenBack();
    void usersFormsAreMarked();
    void shippedFormIsRestored();
    void namesAreUnique_data();
    void namesAreUnique();
    void keysActOnTheSelectedForm_data();
    void keysActOnTheSelectedForm();
    void keyboardMenuStartsOnItsFirstCommand();
    void documentMenuMakesForms();
    void droppedTemplateIsImported();
    void rememberedBetweenRuns();
    void brokenSettingsAreIgnored();
    void changeInAnotherWindowShowsOnActivation();
};

void TestUserCatalogue::removalGoesToTheTrashAndCanBeTakenBack()
{
    ProgramFolderFixture folders(kCatalogue);
    writeUsersForms(folders);
    Window w;
    const QString act = folders.user() + QStringLiteral("rep/act.fr3");
    const QByteArray bytes = ProgramFolderFixture::readFile(act);
    w.select(QStringLiteral("Мій акт"));
    part<QAction>(w.window, "AFormRemove")->trigger();
    QCOMPARE(w.asked->questions.size(), 1);
    QVERIFY2(w.asked->questions[0].contains(QStringLiteral("смітник")), qPrintable(w.asked->questions[0]));
    // Gone from the catalogue and from rep/, and the message says where it went.
    QVERIFY(!nodeNamed(w.tree(), QStringLiteral("Мій акт")));
    QVERIFY(!QFileInfo::exists(act));
    QCOMPARE(w.asked->undoOffers.size(), 1);
    QVERIFY2(w.asked->undoOffers[0].contains(QStringLiteral("до смітника")), qPrintable(w.asked->undoOffers[0]));

    // «Скасувати» brings both back.
    w.asked->undo = true;
    w.select(QStringLiteral("Моя накладна"));
    part<QAction>(w.window, "AFormRemove")->trigger();
    QCOMPARE(w.asked->undoOffers.size(), 2);
    QVERIFY(nodeNamed(w.tree(), QStringLiteral("Моя накладна")));
    QCOMPARE(ProgramFolderFixture::readFile(folders.user() + QStringLiteral("rep/note.fr3")), bytes);
    QCOMPARE(w.window.selectedNode()->text(0), QStringLiteral("Моя накладна"));
    QVERIFY(part<rpt::TfrxReport>(w.window, "Report")->FileName().endsWith(QStringLiteral("rep/note.fr3")));
}

void TestUserCatalogue::usersFormsAreMarked()
{
    ProgramFolderFixture folders(kCatalogue);
    writeUsersForms(folders);
    // The user's saved version of a shipped form.
    ProgramFolderFixture::writeFile(
        folders.user() + QStringLiteral("rep/other.fr3"),
        ProgramFolderFixture::readFile(folders.program() + QStringLiteral("rep/one_band.fr3")));
    Window w;
    // The order of the names holds: the marks are beside them, not in them.
    QCOMPARE(childNames(w.tree()), (QStringList{QStringLiteral("Мій акт"), QStringLiteral("Моя накладна"),
                                                QStringLiteral("Форма А"), QStringLiteral("Форма Б")}));
    const auto description = [&](const char *name) {
        return nodeNamed(w.tree(), QString::fromUtf8(name))->data(0, Qt::AccessibleDescriptionRole).toString();
    };
    const auto marked = [&](const char *name) {
        return !nodeNamed(w.tree(), QString::fromUtf8(name))->icon(0).isNull();
    };
    QVERIFY(marked("Мій акт") && marked("Моя накладна"));
    QCOMPARE(description("Мій акт"), QStringLiteral("Ваш бланк"));
    QVERIFY(marked("Форма А")); // other.fr3: the user's version
    QVERIFY2(description("Форма А").contains(QStringLiteral("змінений")), qPrintable(description("Форма А")));
    QVERIFY(!marked("Форма Б"));
    QCOMPARE(description("Форма Б"), QString());
    // Wide enough that a copy's name is not cut off.
    const int width = part<QSplitter>(w.window, "Splitter")->sizes().constFirst();
    const int longest = w.tree()->fontMetrics().horizontalAdvance(QStringLiteral("Моя накладна"));
    QVERIFY2(width >= longest + 2 * w.tree()->indentation(), qPrintable(QString::number(width)));
}

void TestUserCatalogue::shippedFormIsRestored()
{
    ProgramFolderFixture folders(kCatalogue);
    const QString shipped = folders.program() + QStringLiteral("rep/one_band.fr3");
    const QString users = folders.user() + QStringLiteral("rep/one_band.fr3");
    ProgramFolderFixture::writeFile(
        users, ProgramFolderFixture::readFile(folders.program() + QStringLiteral("rep/Other.FR3")));
    Window w;
    QAction *restore = part<QAction>(w.window, "AFormRestore");
    w.select(QStringLiteral("Форма А"));
    QVERIFY(!restore->isEnabled()); // nothing of the user's to put aside
    w.select(QStringLiteral("Форма Б"));
    QVERIFY(restore->isEnabled());
    QCOMPARE(part<rpt::TfrxReport>(w.window, "Report")->FileName(), users);

    restore->trigger();
    QCOMPARE(w.asked->confirmations, QStringList{QStringLiteral("RestoreFormQuestion")});
    QVERIFY(!QFileInfo::exists(users));
    QCOMPARE(part<rpt::TfrxReport>(w.window, "Report")->FileName(), shipped);
    QVERIFY(nodeNamed(w.tree(), QStringLiteral("Форма Б"))->icon(0).isNull());
    QVERIFY(!restore->isEnabled());

    // Taken back at once: the user's version returns.
    ProgramFolderFixture::writeFile(
        users, ProgramFolderFixture::readFile(folders.program() + QStringLiteral("rep/Other.FR3")));
    w.select(QStringLiteral("Форма А"));
    w.select(QStringLiteral("Форма Б"));
    QVERIFY(restore->isEnabled());
    w.asked->undo = true;
    const QByteArray mine = ProgramFolderFixture::readFile(users);
    restore->trigger();
    QCOMPARE(ProgramFolderFixture::readFile(users), mine);
    QCOMPARE(part<rpt::TfrxReport>(w.window, "Report")->FileName(), users);
}

void TestUserCatalogue::namesAreUnique_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("taken");
    QTest::newRow("rename to a shipped form's name") << "AFormRename"
                                                     << "Форма А";
    QTest::newRow("rename to another of the user's, in other case") << "AFormRename"
                                                                    << "моя НАКЛАДНА";
    QTest::newRow("new form of a shipped form's name") << "AFormNew"
                                                       << "Форма Б";
}

void TestUserCatalogue::namesAreUnique()
{
    QFETCH(QString, command);
    QFETCH(QString, taken);
    ProgramFolderFixture folders(kCatalogue);
    writeUsersForms(folders);
    const QByteArray catalogue = ProgramFolderFixture::readFile(folders.user() + QStringLiteral("Reports.ini"));
    Window w;
    w.select(QStringLiteral("Мій акт"));
    w.asked->names << taken; // then nothing: the second question is cancelled
    part<QAction>(w.window, command)->trigger();
    QCOMPARE(w.asked->messages.size(), 1);
    QVERIFY2(w.asked->messages[0].contains(QStringLiteral("уже є")), qPrintable(w.asked->messages[0]));
    QCOMPARE(w.asked->offered.size(), 2);
    QCOMPARE(w.asked->offered[1], taken); // asked again with what was typed
    QCOMPARE(ProgramFolderFixture::readFile(folders.user() + QStringLiteral("Reports.ini")), catalogue);
    QCOMPARE(childNames(w.tree()).size(), 4);
}

void TestUserCatalogue::keysActOnTheSelectedForm_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("asked"); // "name": a name was asked; "remove": the removal question
    QTest::newRow("F2 renames") << int(Qt::Key_F2) << "Мій акт"
                                << "name";
    QTest::newRow("Delete removes") << int(Qt::Key_Delete) << "Мій акт"
                                    << "remove";
    QTest::newRow("Insert makes a new form") << int(Qt::Key_Insert) << "Форма Б"
                                             << "name";
    QTest::newRow("F2 leaves a shipped form alone") << int(Qt::Key_F2) << "Форма Б"
                                                    << "";
    QTest::newRow("Delete leaves a shipped form alone") << int(Qt::Key_Delete) << "Форма Б"
                                                        << "";
}

void TestUserCatalogue::keysActOnTheSelectedForm()
{
    QFETCH(int, key);
    QFETCH(QString, selected);
    QFETCH(QString, asked);
    ProgramFolderFixture folders(kCatalogue);
    writeUsersForms(folders);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.select(selected);
    w.tree()->setFocus();
    w.asked->confirm = false;
    QTest::keyClick(w.tree(), Qt::Key(key));
    QCOMPARE(w.asked->offered.size(), asked == QLatin1String("name") ? 1 : 0);
    QCOMPARE(w.asked->questions.size(), asked == QLatin1String("remove") ? 1 : 0);
    QCOMPARE(childNames(w.tree()).size(), 4);
}

void TestUserCatalogue::keyboardMenuStartsOnItsFirstCommand()
{
    ProgramFolderFixture folders(kCatalogue);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.select(QStringLiteral("Форма Б"));
    w.tree()->setFocus();
    QString active;
    bool lettered = true;
    whenReady(
        &w.window,
        [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu && menu->activeAction();
        },
        [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            active = menu->activeAction()->objectName();
            for (QAction *action : menu->actions())
                lettered = lettered && (action->isSeparator() || action->text().contains(QLatin1Char('&')));
            menu->close();
        });
    QTest::keyClick(w.tree(), Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(active, QStringLiteral("AFormNew"));
    QVERIFY(lettered); // every command has its access letter
}

void TestUserCatalogue::documentMenuMakesForms()
{
    ProgramFolderFixture folders(kCatalogue);
    Window w;
    QStringList names;
    for (QAction *action : part<QMenu>(w.window, "MDoc")->actions())
        names << action->objectName();
    for (const char *command : {"AFormNew", "AFormNewFrom", "AFormImport"})
        QVERIFY2(names.contains(QLatin1String(command)), qPrintable(names.join(QLatin1Char(' '))));
    // «Новий на основі…» follows the selection.
    QVERIFY(!part<QAction>(w.window, "AFormNewFrom")->isEnabled());
    w.select(QStringLiteral("Форма Б"));
    QVERIFY(part<QAction>(w.window, "AFormNewFrom")->isEnabled());
}

void TestUserCatalogue::droppedTemplateIsImported()
{
    ProgramFolderFixture folders(kCatalogue);
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(QStringLiteral("Довіреність.fr3"));
    ProgramFolderFixture::writeFile(
        source, ProgramFolderFixture::readFile(folders.program() + QStringLiteral("rep/one_band.fr3")));
    Window w;
    w.asked->names << QStringLiteral("=");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(source), QUrl::fromLocalFile(elsewhere.filePath(QStringLiteral("notes.txt")))});
    for (QWidget *target : {static_cast<QWidget *>(w.tree()->viewport()),
                            static_cast<QWidget *>(part<rpt::TfrxPreview>(w.window, "Preview"))}) {
        const QPoint at = target->mapTo(&w.window, target->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&w.window, &enter);
        QVERIFY2(enter.isAccepted(), qPrintable(target->objectName()));
    }
    QDropEvent drop(QPointF(w.window.rect().center()), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&w.window, &drop);
    QTRY_VERIFY(nodeNamed(w.tree(), QStringLiteral("Довіреність")));
    QCOMPARE(w.asked->offered, QStringList{QStringLiteral("Довіреність")}); // the text file is not offered
    QVERIFY(QFileInfo::exists(folders.user() + QStringLiteral("rep/Довіреність.fr3")));

    // Nothing but other files: the drop is not taken.
    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(elsewhere.filePath(QStringLiteral("notes.txt")))});
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
    refused.setAccepted(false);
    QApplication::sendEvent(&w.window, &refused);
    QVERIFY(!refused.isAccepted());
}

void TestUserCatalogue::rememberedBetweenRuns()
{
    ProgramFolderFixture folders(kCatalogue);
    int chosen = 0;
    {
        Window w;
        w.select(QStringLiteral("Форма А"));
        auto *zoom = part<QComboBox>(w.window, "cbZoom");
        zoom->setCurrentIndex(4);
        Q_EMIT zoom->activated(4);
        part<QAction>(w.window, "AThumbnails")->setChecked(true);
        auto *splitter = part<QSplitter>(w.window, "Splitter");
        splitter->setSizes({250, splitter->width() - 250});
        chosen = splitter->sizes().constFirst();
        w.window.close();
    }
    Window again;
    QCOMPARE(again.window.selectedNode()->text(0), QStringLiteral("Форма А"));
    QVERIFY(part<rpt::TfrxReport>(again.window, "Report")->FileName().endsWith(QStringLiteral("Other.FR3")));
    QCOMPARE(part<QComboBox>(again.window, "cbZoom")->currentIndex(), 4);
    QCOMPARE(part<rpt::TfrxPreview>(again.window, "Preview")->Zoom(), 1.5);
    QVERIFY(part<QAction>(again.window, "AThumbnails")->isChecked());
    QCOMPARE(part<QSplitter>(again.window, "Splitter")->sizes().constFirst(), chosen);
}

void TestUserCatalogue::brokenSettingsAreIgnored()
{
    ProgramFolderFixture folders(kCatalogue);
    ProgramFolderFixture::writeFile(folders.settingsFile(),
                                    QByteArray("[MainWindow]\nLastForm=Нема такого\nZoomIndex=99\nTreeWidth=-5\n"
                                               "ZoomMode=x\n") +
                                        QByteArray("\x00\xff[[[\n", 6));
    Window w;
    QVERIFY(!w.window.selectedNode());
    QCOMPARE(part<QComboBox>(w.window, "cbZoom")->currentIndex(), 3);
    QVERIFY(part<QSplitter>(w.window, "Splitter")->sizes().constFirst() >= 193);
}

void TestUserCatalogue::changeInAnotherWindowShowsOnActivation()
{
    ProgramFolderFixture folders(kCatalogue);
    Window first;
    first.select(QStringLiteral("Форма Б"));
    Window second;
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(QStringLiteral("Ордер.fr3"));
    ProgramFolderFixture::writeFile(
        source, ProgramFolderFixture::readFile(folders.program() + QStringLiteral("rep/one_band.fr3")));
    second.asked->importFile = source;
    second.asked->names << QStringLiteral("=");
    part<QAction>(second.window, "AFormImport")->trigger();
    QVERIFY(nodeNamed(second.tree(), QStringLiteral("Ордер")));
    QVERIFY(!nodeNamed(first.tree(), QStringLiteral("Ордер")));

    first.activate();
    QVERIFY(nodeNamed(first.tree(), QStringLiteral("Ордер")));
    QCOMPARE(first.window.selectedNode()->text(0), QStringLiteral("Форма Б")); // still on the form it showed
}

QTEST_MAIN(TestUserCatalogue)
#include "tst_usercatalogue.moc"
