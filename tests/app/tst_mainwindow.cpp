// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApplicationFont.h"
#include "DesignerDocument.h"
#include "DesignerWindow.h"
#include "ModalWatch.h"
#include "ProgramFolderFixture.h"
#include "TextCodec.h"
#include "TfrxPreview.h"
#include "TfrxReport.h"
#include "UMain.h"
#include "WindowParts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QWheelEvent>

#include <cmath>

#include <sys/stat.h>

static const QString kCatalogue = QStringLiteral("[r0]\nname=Бланки\nfilename=\n"
                                                 "[r1]\nname=Форма Б\nfilename=one_band.fr3\n"
                                                 "[r2]\nname=Форма А\nfilename=other.fr3\n"
                                                 "[r3]\nname=Порожня\nfilename=\n");

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void components_data();
    void components();
    void layout();
    void fieldsShowTheirWholeText_data();
    void fieldsShowTheirWholeText();
    void organisationBarKeepsTheNameWhole_data();
    void organisationBarKeepsTheNameWhole();
    void menusAndActions();
    void constructionAndTree();
    void emptyCatalogueTree();
    void treeToolTipShowsTheName_data();
    void treeToolTipShowsTheName();
    void controlCharactersInNamesShowAsSpaces_data();
    void controlCharactersInNamesShowAsSpaces();
    void activationMaximises();
    void languageAppliedWithoutActivation();
    void selectionPreparesForm();
    void formFileProblemsSaid_data();
    void formFileProblemsSaid();
    void catalogueProblemsSaid_data();
    void catalogueProblemsSaid();
    void copiesCount_data();
    void copiesCount();
    void countWithoutSelectionOnlyValidates();
    void refusedCountSaysTheRange_data();
    void refusedCountSaysTheRange();
    void changeDuringPreparationIsPreparedAfter();
    void countTypedDuringPreparationIsPrepared();
    void templatePath_data();
    void templatePath();
    void zoom_data();
    void zoom();
    void fitButtonsKeepListText();
    void thumbnailsButtonKeepsItsIcon();
    void zoomListTellsTheZoom_data();
    void zoomListTellsTheZoom();
    void zoomKeysDoNotFoldTheTree();
    void f10OpensTheMenu();
    void mainWindowStaysWhileDesignerOpen();
    void previewFollowsSave_data();
    void previewFollowsSave();
    void printWithoutSelectionSays();
    void missingProductPageSaysSo();
};

void TestMainWindow::missingProductPageSaysSo()
{
    // The product page beside the program is gone: the box says so instead of
    // telling the user to open a file that is not there with another program.
    ProgramFolderFixture folder(kCatalogue);
    QDir(folder.path()).mkpath(QStringLiteral("lang"));
    QFile language(folder.path() + QStringLiteral("/lang/ukr.lng"));
    QVERIFY(language.open(QIODevice::WriteOnly));
    language.write(common::toWindows1251(QStringLiteral("[Messages]\nPageMissing=Сторінки %1 немає.\n")));
    language.close();
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString said, box;
    closeFirstModal(&window, &box, &said);
    part<QToolButton>(window, "ButRek")->click();
    QCOMPARE(box, QStringLiteral("PageMissingBox"));
    const QString page = QDir::toNativeSeparators(folder.path() + QStringLiteral("/blanks/index.htm"));
    QCOMPARE(said, QStringLiteral("Сторінки %1 немає.").arg(page));
}

void TestMainWindow::printWithoutSelectionSays()
{
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.selectedNode());
    // Nothing to print: the command is not offered, and its tooltip says why.
    QAction *print = part<QAction>(window, "ADocPrint");
    QVERIFY(!print->isEnabled());
    QVERIFY(!part<QToolButton>(window, "ButPrint")->isEnabled());
    QVERIFY2(print->toolTip().contains(QStringLiteral("Оберіть бланк")), qPrintable(print->toolTip()));
    // Neither the command nor its key opens anything (a window opened would
    // be modal, and seen here before the key's handling returns).
    QString opened;
    const auto seeModal = [&opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            modal->close();
        }
    };
    QTimer::singleShot(0, this, seeModal);
    print->trigger();
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(opened, QString());
    QVERIFY(window.isEnabled());
}

void TestMainWindow::previewFollowsSave_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("pages");
    QTest::newRow("saved: prepared again from the file") << true << 2;
    QTest::newRow("closed without saving: the pages stay") << false << 1;
}

void TestMainWindow::previewFollowsSave()
{
    QFETCH(bool, save);
    QFETCH(int, pages);
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    part<QTreeWidget>(window, "Tree")
        ->setCurrentItem(part<QTreeWidget>(window, "Tree")->topLevelItem(0)->child(2)); // one_band.fr3: one page
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->pageCount(), 1);
    bool edited = false;
    QTimer::singleShot(0, &window, [&] {
        auto *designer = qobject_cast<rpt::DesignerWindow *>(part<rpt::TfrxReport>(window, "Report")->DesignerWindow());
        QVERIFY(designer);
        rpt::DesignerDocument *document = designer->document();
        // A second page: the form now comes out on two.
        edited = document->modify(QStringLiteral("page"), [](rpt::ReportTemplate &report) {
            rpt::Page second = report.pages.first();
            second.name = QStringLiteral("Page2");
            report.pages << second;
        });
        QString error;
        if (save)
            QVERIFY2(document->save(document->fileName(), &error), qPrintable(error));
        document->setClean(); // closes without asking
        designer->close();
    });
    part<QAction>(window, "ADocDesign")->trigger();
    QVERIFY(edited);
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->pageCount(), pages);
    QCOMPARE(part<rpt::TfrxReport>(window, "Report")->FileName(), folder.path() + QStringLiteral("/rep/one_band.fr3"));
    QVERIFY(window.isReady());
}

void TestMainWindow::mainWindowStaysWhileDesignerOpen()
{
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    part<QTreeWidget>(window, "Tree")->setCurrentItem(part<QTreeWidget>(window, "Tree")->topLevelItem(0)->child(2));
    bool refused = false;
    QTimer::singleShot(0, &window, [&] {
        QWidget *designer = part<rpt::TfrxReport>(window, "Report")->DesignerWindow();
        QVERIFY(designer);
        refused = !window.close(); // the window system's close box
        QVERIFY(window.isVisible());
        designer->close();
    });
    part<QAction>(window, "ADocDesign")->trigger();
    QVERIFY(refused);
    QVERIFY(window.isVisible());
    QVERIFY(window.isEnabled());
    QVERIFY(window.close()); // with the designer gone it closes
}

void TestMainWindow::components_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    const QList<QPair<const char *, const char *>> table = {
        {"Tree", "QTreeWidget"},
        {"Splitter", "QSplitter"},
        {"PanelBottom", "QFrame"},
        {"ButRek", "QToolButton"},
        {"pnlMain", "QFrame"},
        {"PanelTop", "QFrame"},
        {"btnWholePage", "QToolButton"},
        {"btnPageWidth", "QToolButton"},
        {"cbZoom", "QComboBox"},
        {"LabKolvo", "QLabel"},
        {"EdKolvo", "QLineEdit"},
        {"KolvoUpDown", "QSpinBox"},
        {"ButPrint", "QToolButton"},
        {"Preview", "rpt::TfrxPreview"},
        {"MainMenu", "QMenuBar"},
        {"MDoc", "QMenu"},
        {"MHelp", "QMenu"},
        {"ADocPrint", "QAction"},
        {"ADocDesign", "QAction"},
        {"ADocNew", "QAction"},
        {"ANewFromAnother", "QAction"},
        {"AExit", "QAction"},
        {"MHelpManual", "QAction"},
        {"MHelpAbout", "QAction"},
        {"N1", "QAction"},
        {"N2", "QAction"},
        {"Report", "rpt::TfrxReport"},
        {"DataSet", "rpt::TfrxUserDataSet"},
        {"Designer", "rpt::TfrxDesigner"},
        {"ThemeManager", "TThemeManager"},
        {"ActionList", "QObject"},
    };
    for (const auto &[name, cls] : table)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls);
}

void TestMainWindow::components()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    QObject *found = nullptr;
    for (QObject *child : window.findChildren<QObject *>(name))
        if (QString::fromLatin1(child->metaObject()->className()) == className)
            found = child;
    QVERIFY2(found, qPrintable(name));
    QCOMPARE(window.objectName(), QStringLiteral("FMain"));
}

void TestMainWindow::fieldsShowTheirWholeText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");  // the longest the field shows
    QTest::addColumn<double>("points"); // the system font; 0: as it is
    for (const double points : {0.0, 16.0}) {
        const QByteArray font = points > 0 ? QByteArrayLiteral(", 16 pt font") : QByteArray();
        QTest::addRow("copies count%s", font.constData()) << "EdKolvo"
                                                          << "10000" << points;
        QTest::addRow("first number, empty%s", font.constData()) << "EdFirstNumber"
                                                                 << "без №" << points;
        QTest::addRow("number width, as it is%s", font.constData()) << "NumberWidth"
                                                                    << "як є" << points;
    }
}

// The top panel's fixed fields show their longest text whole, with the
// window's own font and with a large system font.
void TestMainWindow::fieldsShowTheirWholeText()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(double, points);
    LargeApplicationFont font(points);
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    window.show();
    const bool exposed = QTest::qWaitForWindowExposed(&window);
    QLineEdit *edit = window.findChild<QLineEdit *>(field);
    if (auto *spin = window.findChild<QSpinBox *>(field))
        edit = spin->findChild<QLineEdit *>();
    QVERIFY(exposed);
    QVERIFY2(edit, qPrintable(field));
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const int room = contents.width() - 2 * 2; // the line edit keeps 2 px each side of its text
    const int needed = edit->fontMetrics().horizontalAdvance(text);
    font.restore();
    QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 px for «%2» in %3 px").arg(needed).arg(text).arg(room)));
}

void TestMainWindow::layout()
{
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    // The caption carries the version from the start, before any activation.
    QCOMPARE(window.windowTitle(), QStringLiteral("Ledgerleaf 0.7 бета"));
    QCOMPARE(window.minimumSize(), QSize(500, 400));
    QCOMPARE(part<QSplitter>(window, "Splitter")->handleWidth(), 3);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(part<QTreeWidget>(window, "Tree")->width(), 193);
    QCOMPARE(part<QFrame>(window, "PanelBottom")->height(), 34);
    QCOMPARE(part<QFrame>(window, "PanelTop")->height(), 33);
    QCOMPARE(part<QTreeWidget>(window, "Tree")->indentation(), 19);
    QCOMPARE(part<QToolButton>(window, "btnWholePage")->size(), QSize(23, 23));
    QCOMPARE(part<QLineEdit>(window, "EdKolvo")->width(), 56);
    QCOMPARE(part<QLineEdit>(window, "EdKolvo")->text(), QStringLiteral("1"));
    QCOMPARE(part<QLabel>(window, "LabKolvo")->text(), QStringLiteral("Кол-во"));
    QVERIFY(part<QSpinBox>(window, "KolvoUpDown")->isHidden());
    QCOMPARE(part<QSpinBox>(window, "KolvoUpDown")->minimum(), 1);
    QCOMPARE(part<QSpinBox>(window, "KolvoUpDown")->maximum(), 10000);
    QCOMPARE(part<QSpinBox>(window, "KolvoUpDown")->value(), 1);
    QVERIFY(!part<QSpinBox>(window, "KolvoUpDown")->wrapping());
    QCOMPARE(part<QComboBox>(window, "cbZoom")->count(), 8);
    QCOMPARE(part<QComboBox>(window, "cbZoom")->currentText(), QStringLiteral("100%"));
    QCOMPARE(part<QComboBox>(window, "cbZoom")->itemText(0), QStringLiteral("25%"));
    QCOMPARE(part<QComboBox>(window, "cbZoom")->itemText(7), QStringLiteral("500%"));
    QVERIFY(!part<QComboBox>(window, "cbZoom")->isEditable());
    QVERIFY(!part<rpt::TfrxPreview>(window, "Preview")->OutlineVisible);
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->OutlineWidth, 120);
    QCOMPARE(part<QToolButton>(window, "ButPrint")->defaultAction(), part<QAction>(window, "ADocPrint"));
    QVERIFY(part<QToolButton>(window, "ButRek")->text().endsWith(QStringLiteral(" \"Stampora\"")));
    QVERIFY(part<QToolButton>(window, "ButRek")
                ->text()
                .startsWith(QStringLiteral("Детальней ознакомится с более совершенной программой")));
    QCOMPARE(part<rpt::TfrxReport>(window, "Report")->Preview(), part<rpt::TfrxPreview>(window, "Preview"));
    QCOMPARE(part<rpt::TfrxUserDataSet>(window, "DataSet")->UserName, QStringLiteral("DataSet"));
}

void TestMainWindow::organisationBarKeepsTheNameWhole_data()
{
    QTest::addColumn<int>("width");     // the window's
    QTest::addColumn<double>("points"); // the system font; 0: as it is
    QTest::addColumn<bool>("oneRow");   // the numbers must stay beside the organisation
    QTest::newRow("1280 px") << 1280 << 0.0 << true;
    QTest::newRow("1280 px, 16 pt font") << 1280 << 16.0 << false;
    QTest::newRow("800 px, 16 pt font") << 800 << 16.0 << false;
    QTest::newRow("640 px") << 640 << 0.0 << false;
}

// The bar above the preview shows the organisation's name whole: when the
// numbers' fields do not fit beside it they move onto a row under it.
void TestMainWindow::organisationBarKeepsTheNameWhole()
{
    QFETCH(int, width);
    QFETCH(double, points);
    QFETCH(bool, oneRow);
    const LargeApplicationFont font(points);
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    window.resize(width, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *bar = part<QFrame>(window, "PanelOrganisation");
    auto *organisation = part<QComboBox>(window, "cbOrganisation");
    QTRY_VERIFY(organisation->width() >= organisation->sizeHint().width());
    for (const char *name : {"LabFirstNumber", "EdFirstNumber", "LabNumberWidth", "NumberWidth"}) {
        auto *field = part<QWidget>(window, name);
        QVERIFY2(field->isVisible(), name);
        QVERIFY2(bar->rect().contains(field->geometry()), name);
        QVERIFY2(field->width() >= field->minimumSizeHint().width(), name);
        if (oneRow)
            QVERIFY2(field->geometry().center().y() < organisation->geometry().bottom(), name);
    }
}

void TestMainWindow::menusAndActions()
{
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    const QList<QAction *> doc = part<QMenu>(window, "MDoc")->actions();
    QCOMPARE(doc.size(), 13);
    QCOMPARE(doc.at(0), part<QAction>(window, "ADocNew"));
    QCOMPARE(doc.at(1), part<QAction>(window, "ANewFromAnother"));
    // The user's own forms are made from this menu as from the tree's.
    QCOMPARE(doc.at(2), part<QAction>(window, "AFormNew"));
    QCOMPARE(doc.at(3), part<QAction>(window, "AFormNewFrom"));
    QCOMPARE(doc.at(4), part<QAction>(window, "AFormImport"));
    QVERIFY(doc.at(5)->isSeparator());
    QCOMPARE(doc.at(6), part<QAction>(window, "ADocDesign"));
    QCOMPARE(doc.at(7), part<QAction>(window, "MDocOrganisations"));
    QCOMPARE(doc.at(8), part<QAction>(window, "MDocIssuedNumbers"));
    QVERIFY(doc.at(9)->isSeparator());
    QCOMPARE(doc.at(10), part<QAction>(window, "ADocPrint"));
    QVERIFY(doc.at(11)->isSeparator());
    QCOMPARE(doc.at(12), part<QAction>(window, "AExit"));
    QVERIFY(!part<QAction>(window, "ADocNew")->isVisible());
    QVERIFY(!part<QAction>(window, "ANewFromAnother")->isVisible());
    QCOMPARE(part<QMenu>(window, "MDoc")->title().remove(QLatin1Char('&')), QStringLiteral("Документ"));
    QCOMPARE(part<QMenu>(window, "MHelp")->title().remove(QLatin1Char('&')), QStringLiteral("Помощь"));
    QCOMPARE(part<QAction>(window, "MHelpAbout")->text(), QStringLiteral("О программе"));
    QCOMPARE(part<QAction>(window, "ADocPrint")->text(), QStringLiteral("Друк"));
    QCOMPARE(part<QAction>(window, "ADocPrint")->property("category").toString(), QStringLiteral("Document"));
    QCOMPARE(part<QAction>(window, "ADocDesign")->text(), QStringLiteral("Дизайнер…"));
    QCOMPARE(part<QAction>(window, "AExit")->text(), QStringLiteral("Вихід"));
    // The hidden actions do nothing; exit closes the window.
    part<QAction>(window, "ADocNew")->trigger();
    window.show();
    QVERIFY(window.isVisible());
    part<QAction>(window, "AExit")->trigger();
    QVERIFY(!window.isVisible());
}

void TestMainWindow::constructionAndTree()
{
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    QVERIFY(window.isReady());
    QVERIFY(window.current() != nullptr);
    QVERIFY(window.current()->Name.isEmpty());
    QCOMPARE(nodeCount(part<QTreeWidget>(window, "Tree")), 4); // the heading and its three forms
    QCOMPARE(part<QTreeWidget>(window, "Tree")->topLevelItemCount(), 1);
    QTreeWidgetItem *top = part<QTreeWidget>(window, "Tree")->topLevelItem(0);
    QCOMPARE(top->text(0), QStringLiteral("Бланки"));
    QVERIFY(top->isExpanded());
    QCOMPARE(top->childCount(), 3);
    QCOMPARE(top->child(0)->text(0), QStringLiteral("Порожня"));
    QCOMPARE(top->child(1)->text(0), QStringLiteral("Форма А"));
    QCOMPARE(top->child(2)->text(0), QStringLiteral("Форма Б"));
    // Filling selects nothing and prepares nothing, nor does the tree taking the focus.
    QVERIFY(part<QTreeWidget>(window, "Tree")->currentItem() == nullptr);
    QVERIFY(part<rpt::TfrxReport>(window, "Report")->Prepared().isEmpty());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    part<QTreeWidget>(window, "Tree")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(window.selectedNode() == nullptr);
    QVERIFY(part<rpt::TfrxReport>(window, "Report")->Prepared().isEmpty());
    QVERIFY(part<rpt::TfrxReport>(window, "Report")->FileName().isEmpty());
}

void TestMainWindow::treeToolTipShowsTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("Акт звірки");
    QTest::newRow("bold tags") << QStringLiteral("<b>Жирний</b> бланк");
    QTest::newRow("image tag") << QStringLiteral("<img src=\"/etc/passwd\">Бланк");
    QTest::newRow("comparison signs") << QStringLiteral("Залишок < 0 > ліміт");
    QTest::newRow("ampersand entity") << QStringLiteral("<i>R&amp;D</i>");
}

void TestMainWindow::treeToolTipShowsTheName()
{
    // A name from a hand-written catalogue shows in its tooltip as in the tree.
    QFETCH(QString, name);
    ProgramFolderFixture folder(QStringLiteral("[r0]\nname=Бланки\n[r1]\nname=%1\nfilename=one_band.fr3\n").arg(name));
    TFMain window;
    QTreeWidgetItem *node = part<QTreeWidget>(window, "Tree")->topLevelItem(0)->child(0);
    QCOMPARE(node->text(0), name);
    const QString tip = node->toolTip(0);
    QTextDocument shown;
    if (Qt::mightBeRichText(tip))
        shown.setHtml(tip);
    else
        shown.setPlainText(tip);
    QCOMPARE(shown.toPlainText(), name);
}

void TestMainWindow::controlCharactersInNamesShowAsSpaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("tab") << QStringLiteral("Акт\tзвірки") << QStringLiteral("Акт звірки");
    QTest::newRow("NUL") << (QStringLiteral("Акт") + QChar(0) + QStringLiteral("звірки"))
                         << QStringLiteral("Акт звірки");
    QTest::newRow("escape and bell") << QStringLiteral("\x1b[1mАкт\a") << QStringLiteral(" [1mАкт ");
}

void TestMainWindow::controlCharactersInNamesShowAsSpaces()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    ProgramFolderFixture folder(QStringLiteral("[r0]\nname=Бланки\n[r1]\nname=%1\nfilename=one_band.fr3\n").arg(name));
    TFMain window;
    QTreeWidgetItem *node = part<QTreeWidget>(window, "Tree")->topLevelItem(0)->child(0);
    QCOMPARE(node->text(0), shown);
}

void TestMainWindow::emptyCatalogueTree()
{
    for (const QString &catalogue : {QString(), QStringLiteral("[r0]\nname=Лише заголовок\n")}) {
        ProgramFolderFixture folder(catalogue);
        TFMain window;
        QVERIFY(window.isReady());
        if (catalogue.isEmpty()) {
            QCOMPARE(part<QTreeWidget>(window, "Tree")->topLevelItemCount(), 0);
        } else {
            QCOMPARE(part<QTreeWidget>(window, "Tree")->topLevelItemCount(), 1);
            QCOMPARE(part<QTreeWidget>(window, "Tree")->topLevelItem(0)->childCount(), 0);
        }
    }
}

void TestMainWindow::activationMaximises()
{
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(window.windowState() & Qt::WindowMaximized);
    QCOMPARE(window.windowTitle(), QStringLiteral("Ledgerleaf 0.7 бета"));
    // Restored by the user, maximised again on the next activation; the caption stays the same.
    window.setWindowState(Qt::WindowNoState);
    QVERIFY(!(window.windowState() & Qt::WindowMaximized));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    QVERIFY(window.windowState() & Qt::WindowMaximized);
    QApplication::sendEvent(&window, &activate);
    QCOMPARE(window.windowTitle(), QStringLiteral("Ledgerleaf 0.7 бета"));
}

// Some window systems (or none) never activate the window: the language
// file's texts must be there as soon as it is built.
void TestMainWindow::languageAppliedWithoutActivation()
{
    ProgramFolderFixture folder(kCatalogue);
    QDir().mkpath(folder.path() + QStringLiteral("/lang"));
    QFile language(folder.path() + QStringLiteral("/lang/ukr.lng"));
    QVERIFY(language.open(QIODevice::WriteOnly));
    language.write(common::toWindows1251(QStringLiteral(
        "[FMain]\nCaption=Бланки\nLabKolvo.Caption=Кількість\nADocPrint.Caption=Друк\nMHelp.Caption=Д&овідка\n")));
    language.close();
    TFMain window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Бланки 0.7 бета"));
    QCOMPARE(part<QLabel>(window, "LabKolvo")->text(), QStringLiteral("Кількість"));
    QCOMPARE(part<QAction>(window, "ADocPrint")->text(), QStringLiteral("Друк"));
    QCOMPARE(part<QMenu>(window, "MHelp")->title(), QStringLiteral("Д&овідка"));
}

void TestMainWindow::selectionPreparesForm()
{
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
    // Before any choice the empty preview says where to start.
    QVERIFY(!part<rpt::TfrxPreview>(window, "Preview")->message().isEmpty());
    QTreeWidgetItem *top = part<QTreeWidget>(window, "Tree")->topLevelItem(0);
    part<QTreeWidget>(window, "Tree")->setCurrentItem(top->child(2)); // Форма Б: one_band.fr3
    QVERIFY(part<rpt::TfrxPreview>(window, "Preview")->message().isEmpty());
    QVERIFY(window.isReady());
    QCOMPARE(window.current()->Name, QStringLiteral("Форма Б"));
    QCOMPARE(part<rpt::TfrxReport>(window, "Report")->FileName(), folder.path() + QStringLiteral("/rep/one_band.fr3"));
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->pageCount(), 1);
    // Pages to print: the command is offered; its PDF and job are named after the form.
    QVERIFY(part<QAction>(window, "ADocPrint")->isEnabled());
    QCOMPARE(part<rpt::TfrxReport>(window, "Report")->Title, QStringLiteral("Форма Б"));

    // A file name that differs only in case is found.
    part<QTreeWidget>(window, "Tree")->setCurrentItem(top->child(1));
    QCOMPARE(part<rpt::TfrxReport>(window, "Report")->FileName(), folder.path() + QStringLiteral("/rep/Other.FR3"));

    // An entry without a file name gives an empty template and an empty preview.
    part<QTreeWidget>(window, "Tree")->setCurrentItem(top->child(0));
    QVERIFY(part<rpt::TfrxReport>(window, "Report")->FileName().isEmpty());
    QVERIFY(part<rpt::TfrxReport>(window, "Report")->Template().pages.isEmpty());
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->pageCount(), 0);
    QVERIFY(window.isReady());
    QVERIFY(!part<QAction>(window, "ADocPrint")->isEnabled());
    QVERIFY2(part<QAction>(window, "ADocPrint")->toolTip().contains(QStringLiteral("немає сторінок")),
             qPrintable(part<QAction>(window, "ADocPrint")->toolTip()));
}

void TestMainWindow::formFileProblemsSaid_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("message"); // %1: the file's path
    QTest::newRow("missing") << "gone.fr3"
                             << "Файлу бланка %1 немає.";
    QTest::newRow("folder") << "folder.fr3"
                            << "Файл бланка %1 — тека, а не бланк.";
    QTest::newRow("pipe") << "pipe.fr3"
                          << "Файл бланка %1 — не звичайний файл (канал або пристрій); його не відкрито.";
    QTest::newRow("outside rep") << "../Reports.ini"
                                 << "Файл бланка \"../Reports.ini\" лежить поза текою бланків (rep); його не відкрито.";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "Файл бланка \"/etc/passwd\" лежить поза текою бланків (rep); його не відкрито.";
}

// An entry whose form cannot be shown says why in the preview, naming the
// file, instead of showing an empty page; a form that shows clears it.
void TestMainWindow::formFileProblemsSaid()
{
    QFETCH(QString, fileName);
    QFETCH(QString, message);
    ProgramFolderFixture folder(QStringLiteral("[r0]\nname=Бланки\nfilename=\n"
                                               "[r1]\nname=Добра\nfilename=one_band.fr3\n"
                                               "[r2]\nname=Погана\nfilename=%1\n")
                                    .arg(fileName));
    QVERIFY(QDir().mkpath(folder.path() + QStringLiteral("/rep/folder.fr3")));
    QCOMPARE(::mkfifo(QFile::encodeName(folder.path() + QStringLiteral("/rep/pipe.fr3")).constData(), 0600), 0);
    TFMain window;
    part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
    QTreeWidgetItem *top = part<QTreeWidget>(window, "Tree")->topLevelItem(0);
    QCOMPARE(top->child(1)->text(0), QStringLiteral("Погана"));
    part<QTreeWidget>(window, "Tree")->setCurrentItem(top->child(1));
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->pageCount(), 0);
    const QString path = QDir::toNativeSeparators(folder.path() + QStringLiteral("/rep/") + fileName);
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->message(),
             message.contains(QLatin1String("%1")) ? message.arg(path) : message);
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->accessibleDescription(),
             part<rpt::TfrxPreview>(window, "Preview")->message());
    part<QTreeWidget>(window, "Tree")->setCurrentItem(top->child(0));
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->pageCount(), 1);
    QVERIFY(part<rpt::TfrxPreview>(window, "Preview")->message().isEmpty());
}

void TestMainWindow::catalogueProblemsSaid_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // %1: the catalogue's path
    QTest::newRow("missing") << "missing"
                             << "Каталогу бланків %1 немає: показувати нічого.";
    QTest::newRow("pipe") << "pipe"
                          << "Каталог бланків %1 — не звичайний файл; його не прочитано, показувати нічого.";
    QTest::newRow("no forms") << "empty"
                              << "У каталозі бланків %1 немає жодного бланка.";
}

// An empty tree says why. Pipes in place of the catalogue and of both
// language files do not keep the window from coming up.
void TestMainWindow::catalogueProblemsSaid()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    ProgramFolderFixture folder(QStringLiteral("; nothing\n"));
    const QString catalogue = folder.path() + QStringLiteral("/Reports.ini");
    if (kind != QLatin1String("empty"))
        QVERIFY(QFile::remove(catalogue));
    if (kind == QLatin1String("pipe")) {
        QVERIFY(QDir().mkpath(folder.path() + QStringLiteral("/lang")));
        for (const QString &name :
             {QStringLiteral("Reports.ini"), QStringLiteral("lang/ukr.lng"), QStringLiteral("lang/ukrainian.frc")})
            QCOMPARE(::mkfifo(QFile::encodeName(folder.path() + QLatin1Char('/') + name).constData(), 0600), 0);
    }
    TFMain window;
    QCOMPARE(part<QTreeWidget>(window, "Tree")->topLevelItemCount(), 0);
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->message(), message.arg(QDir::toNativeSeparators(catalogue)));
}

void TestMainWindow::copiesCount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("pages");
    QTest::newRow("3 copies") << "3"
                              << "3" << 3 << 2;
    QTest::newRow("zero lays out nothing") << "0"
                                           << "0" << 0 << 1;
    QTest::newRow("negative behaves as zero") << "-5"
                                              << "-5" << -5 << 1;
    QTest::newRow("letter reverts") << "x"
                                    << "1" << 1 << 1;
    QTest::newRow("empty reverts") << ""
                                   << "1" << 1 << 1;
    QTest::newRow("above 10000 reverts") << "10001"
                                         << "1" << 1 << 1;
    QTest::newRow("10000 accepted") << "10000"
                                    << "10000" << 10000 << 5000;
    QTest::newRow("blank before accepted") << " 4"
                                           << " 4" << 4 << 2;
    QTest::newRow("blank after reverts") << "4 "
                                         << "1" << 1 << 1;
    QTest::newRow("hexadecimal") << "$A"
                                 << "$A" << 10 << 5;
}

void TestMainWindow::copiesCount()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, records);
    QFETCH(int, pages);
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
    part<QTreeWidget>(window, "Tree")->setCurrentItem(part<QTreeWidget>(window, "Tree")->topLevelItem(0)->child(2));
    part<QLineEdit>(window, "EdKolvo")->setText(typed);
    QCOMPARE(part<QLineEdit>(window, "EdKolvo")->text(), text);
    QCOMPARE(part<rpt::TfrxUserDataSet>(window, "DataSet")->RangeEndCount, records);
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->pageCount(), pages);
    QVERIFY(window.isReady());
}

void TestMainWindow::countWithoutSelectionOnlyValidates()
{
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    part<QLineEdit>(window, "EdKolvo")->setText(QStringLiteral("7"));
    QCOMPARE(part<rpt::TfrxUserDataSet>(window, "DataSet")->RangeEndCount, 2); // untouched until a form is shown
    part<QLineEdit>(window, "EdKolvo")->setText(QStringLiteral("abc"));
    QCOMPARE(part<QLineEdit>(window, "EdKolvo")->text(), QStringLiteral("7"));
    QVERIFY(part<rpt::TfrxReport>(window, "Report")->Prepared().isEmpty());
}

void TestMainWindow::refusedCountSaysTheRange_data()
{
    QTest::addColumn<QString>("typed"); // over the whole field
    QTest::addColumn<QString>("text");  // left in the field
    QTest::addColumn<QString>("hint");  // shown beside it at the refusal
    QTest::newRow("above 10000") << "20000"
                                 << "2000"
                                 << "Кількість примірників — ціле число від 1 до 10000; «20000» не прийнято.";
    QTest::newRow("a letter") << "5x"
                              << "5"
                              << "Кількість примірників — ціле число від 1 до 10000; «5x» не прийнято.";
    QTest::newRow("long text pasted, cut in the hint")
        << "<Paste>123456789012345"
        << "1"
        << "Кількість примірників — ціле число від 1 до 10000; «12345678901…» не прийнято.";
    QTest::newRow("emptied") << "<Backspace>"
                             << "1"
                             << "Кількість примірників — ціле число від 1 до 10000.";
}

// The revert stays as it is; the user is told why the key seemed lost.
void TestMainWindow::refusedCountSaysTheRange()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    ProgramFolderFixture folder(kCatalogue);
    QDir().mkpath(folder.path() + QStringLiteral("/lang"));
    QVERIFY(QFile::copy(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/lang/ukr.lng"),
                        folder.path() + QStringLiteral("/lang/ukr.lng")));
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(part<QLineEdit>(window, "EdKolvo")->toolTip(),
             QStringLiteral("Кількість примірників бланка (від 1 до 10000)"));
    part<QLineEdit>(window, "EdKolvo")->setFocus();
    part<QLineEdit>(window, "EdKolvo")->selectAll();
    QVERIFY(!QToolTip::isVisible());
    if (typed == QLatin1String("<Backspace>")) {
        QTest::keyClick(part<QLineEdit>(window, "EdKolvo"), Qt::Key_Backspace);
    } else if (typed.startsWith(QLatin1String("<Paste>"))) {
        QApplication::clipboard()->setText(typed.mid(7));
        QTest::keySequence(part<QLineEdit>(window, "EdKolvo"), QKeySequence::Paste);
    } else
        QTest::keyClicks(part<QLineEdit>(window, "EdKolvo"), typed);
    QCOMPARE(part<QLineEdit>(window, "EdKolvo")->text(), text);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), hint);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestMainWindow::changeDuringPreparationIsPreparedAfter()
{
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
    QTreeWidgetItem *top = part<QTreeWidget>(window, "Tree")->topLevelItem(0);
    int preparations = 0;
    // While the first form is prepared, the user clicks another node: that
    // one is prepared next, so the preview shows what the tree highlights.
    connect(part<rpt::TfrxReport>(window, "Report"), &rpt::TfrxReport::prepared, &window, [&] {
        ++preparations;
        if (preparations == 1)
            part<QTreeWidget>(window, "Tree")->setCurrentItem(top->child(1));
    });
    part<QTreeWidget>(window, "Tree")->setCurrentItem(top->child(2));
    QCOMPARE(preparations, 2);
    QCOMPARE(part<QTreeWidget>(window, "Tree")->currentItem(), top->child(1));
    QCOMPARE(window.current(), TFMain::entryOf(top->child(1)));
    QVERIFY(window.isReady());
}

void TestMainWindow::countTypedDuringPreparationIsPrepared()
{
    // The user corrects the count while the form with the mistyped one is
    // still being prepared: the pages (and a print) have the final count.
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
    auto *count = part<QLineEdit>(window, "EdKolvo");
    QTreeWidgetItem *form = part<QTreeWidget>(window, "Tree")->topLevelItem(0)->child(2);
    QCOMPARE(form->text(0), QStringLiteral("Форма Б"));
    part<QTreeWidget>(window, "Tree")->setCurrentItem(form);
    count->setFocus();
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("999"));
    QCOMPARE(part<rpt::TfrxUserDataSet>(window, "DataSet")->RangeEndCount, 999);
    const int pagesOf999 = part<rpt::TfrxPreview>(window, "Preview")->pageCount();
    // The key arrives from the event loop the preparation lets run.
    bool typedDuring = false;
    QTimer::singleShot(0, &window, [&] {
        typedDuring = !window.isReady();
        QTest::keyClick(count, Qt::Key_Backspace);
    });
    QTest::keyClick(count, Qt::Key_9); // "9999" is prepared; "999" typed meanwhile
    QVERIFY(typedDuring);
    QCOMPARE(count->text(), QStringLiteral("999"));
    QCOMPARE(part<rpt::TfrxUserDataSet>(window, "DataSet")->RangeEndCount, 999);
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->pageCount(), pagesOf999);
    QVERIFY(window.isReady());
}

void TestMainWindow::templatePath_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("relative"); // empty: treated as missing
    QTest::newRow("plain") << "one_band.fr3"
                           << "rep/one_band.fr3";
    QTest::newRow("backslash") << "sub\\form.fr3"
                               << "rep/sub/form.fr3";
    QTest::newRow("dot dot inside rep") << "sub/../one_band.fr3"
                                        << "rep/one_band.fr3";
    QTest::newRow("out of rep and back") << "..\\rep\\one_band.fr3"
                                         << "rep/one_band.fr3";
    QTest::newRow("dot dot out of rep") << "..\\Reports.ini"
                                        << "";
    QTest::newRow("rep itself") << "."
                                << "";
    QTest::newRow("deep escape") << "a/../../x.fr3"
                                 << "";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "";
    QTest::newRow("drive letter") << "C:\\x.fr3"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestMainWindow::templatePath()
{
    QFETCH(QString, fileName);
    QFETCH(QString, relative);
    ProgramFolderFixture folder(kCatalogue);
    const QString path = TFMain::templatePath(fileName);
    QCOMPARE(path, relative.isEmpty() ? QString() : folder.path() + QLatin1Char('/') + relative);
}

void TestMainWindow::zoom_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("factor");
    QTest::newRow("25%") << 0 << 0.25;
    QTest::newRow("75%") << 2 << 0.75;
    QTest::newRow("150%") << 4 << 1.5;
    QTest::newRow("500%") << 7 << 5.0;
}

void TestMainWindow::zoom()
{
    QFETCH(int, index);
    QFETCH(double, factor);
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    QTest::mouseClick(part<QToolButton>(window, "btnWholePage"), Qt::LeftButton);
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->ZoomMode(), rpt::TfrxZoomMode::zmWholePage);
    part<QComboBox>(window, "cbZoom")->setCurrentIndex(index);
    Q_EMIT part<QComboBox>(window, "cbZoom")->activated(index);
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->Zoom(), factor);
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->ZoomMode(), rpt::TfrxZoomMode::zmDefault);
}

void TestMainWindow::fitButtonsKeepListText()
{
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    part<QComboBox>(window, "cbZoom")->setCurrentIndex(4);
    Q_EMIT part<QComboBox>(window, "cbZoom")->activated(4);
    QTest::mouseClick(part<QToolButton>(window, "btnPageWidth"), Qt::LeftButton);
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->ZoomMode(), rpt::TfrxZoomMode::zmPageWidth);
    QCOMPARE(part<QComboBox>(window, "cbZoom")->currentText(), QStringLiteral("150%"));
    QTest::mouseClick(part<QToolButton>(window, "btnWholePage"), Qt::LeftButton);
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->ZoomMode(), rpt::TfrxZoomMode::zmWholePage);
    QCOMPARE(part<QComboBox>(window, "cbZoom")->currentText(), QStringLiteral("150%"));
}

// The button is icon-only and narrow: without its icon it shows a clipped
// piece of its caption.
void TestMainWindow::thumbnailsButtonKeepsItsIcon()
{
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QToolButton *button = window.findChild<QToolButton *>(QStringLiteral("btnThumbnails"));
    QVERIFY(button);
    QVERIFY(!button->icon().isNull());
    button->click(); // shown, then hidden again: each toggle changes the action
    button->click();
    QVERIFY(!button->icon().isNull());
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

void TestMainWindow::zoomListTellsTheZoom_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("whole page") << "whole page";
    QTest::newRow("page width") << "page width";
    QTest::newRow("Ctrl+wheel") << "wheel";
    QTest::newRow("Ctrl+minus") << "minus";
    QTest::newRow("Ctrl+0 back to 100%") << "zero";
}

// After every kind of zoom change the list shows the zoom in effect.
void TestMainWindow::zoomListTellsTheZoom()
{
    QFETCH(QString, mode);
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    part<QTreeWidget>(window, "Tree")->setCurrentItem(part<QTreeWidget>(window, "Tree")->topLevelItem(0)->child(2));
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->pageCount(), 1);
    part<rpt::TfrxPreview>(window, "Preview")->setFocus();
    if (mode == QLatin1String("whole page")) {
        QTest::mouseClick(part<QToolButton>(window, "btnWholePage"), Qt::LeftButton);
    } else if (mode == QLatin1String("page width")) {
        QTest::mouseClick(part<QToolButton>(window, "btnPageWidth"), Qt::LeftButton);
    } else if (mode == QLatin1String("wheel")) {
        const QPointF at(50, 50);
        QWheelEvent wheel(at, part<rpt::TfrxPreview>(window, "Preview")->viewport()->mapToGlobal(at), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(part<rpt::TfrxPreview>(window, "Preview")->viewport(), &wheel);
    } else if (mode == QLatin1String("minus")) {
        QTest::keyClick(part<rpt::TfrxPreview>(window, "Preview"), Qt::Key_Minus, Qt::ControlModifier);
    } else {
        part<rpt::TfrxPreview>(window, "Preview")->setZoom(0.5);
        QTest::keyClick(part<rpt::TfrxPreview>(window, "Preview"), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->Zoom(), 1.0);
    }
    const QString expected =
        QString::number(std::lround(part<rpt::TfrxPreview>(window, "Preview")->Zoom() * 100)) + QLatin1Char('%');
    QCOMPARE(part<QComboBox>(window, "cbZoom")->currentText(), expected);
    if (mode != QLatin1String("zero"))
        QVERIFY(expected != QLatin1String("100%"));
}

// Ctrl+minus with the focus in the tree zooms out; it does not fold the heading.
void TestMainWindow::zoomKeysDoNotFoldTheTree()
{
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    part<QTreeWidget>(window, "Tree")->setCurrentItem(part<QTreeWidget>(window, "Tree")->topLevelItem(0)->child(2));
    part<QTreeWidget>(window, "Tree")->setFocus();
    const double before = part<rpt::TfrxPreview>(window, "Preview")->Zoom();
    QTest::keyClick(part<QTreeWidget>(window, "Tree"), Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(part<QTreeWidget>(window, "Tree")->topLevelItem(0)->isExpanded());
    QVERIFY(part<rpt::TfrxPreview>(window, "Preview")->Zoom() < before);
    QTest::keyClick(part<QTreeWidget>(window, "Tree"), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(part<rpt::TfrxPreview>(window, "Preview")->Zoom(), before);
    QVERIFY(part<QTreeWidget>(window, "Tree")->topLevelItem(0)->isExpanded());
}

void TestMainWindow::f10OpensTheMenu()
{
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    part<QTreeWidget>(window, "Tree")->setFocus();
    QTest::keyClick(part<QTreeWidget>(window, "Tree"), Qt::Key_F10);
    QTRY_VERIFY(part<QMenuBar>(window, "MainMenu")->activeAction() != nullptr);
    QCOMPARE(part<QMenuBar>(window, "MainMenu")->activeAction(), part<QMenuBar>(window, "MainMenu")->actions().first());
    QMenu *menu = part<QMenuBar>(window, "MainMenu")->activeAction()->menu();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    QTRY_VERIFY(!menu->isVisible());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
