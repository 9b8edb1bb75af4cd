// SPDX-License-Identifier: GPL-3.0-or-later
// Every control a user can reach in the program's windows has a name for
// assistive technology, from the shipped language files.

#include "AccessibleAudit.h"
#include "ProgramFolder.h"
#include "ProgramWindows.h"
#include "UAbout.h"
#include "UMain.h"
#include "frxResources.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

class TestAccessibleNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyControlNamed_data();
    void everyControlNamed();
    void accessibleTreeNamed_data();
    void accessibleTreeNamed();
    void tabFollowsReadingOrder_data();
    void tabFollowsReadingOrder();
    void panesByF6_data();
    void panesByF6();
    void menuBarReadFirst();

private:
    QTemporaryDir m_data;
};

void TestAccessibleNames::initTestCase()
{
    // The shipped program folder: its catalogue and language files.
    common::setProgramFolder(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data"));
}

void TestAccessibleNames::everyControlNamed_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "FMain";
    QTest::newRow("About box") << "FAbout";
}

void TestAccessibleNames::everyControlNamed()
{
    QFETCH(QString, window);
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("FMain"))
        shown = std::make_unique<TFMain>();
    else
        shown = std::make_unique<TFAbout>(nullptr);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QStringList unnamed;
    for (QWidget *w : shown->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(shown.get()) || w->focusPolicy() == Qt::NoFocus || !w->isEnabled())
            continue;
        if (w->objectName().startsWith(QLatin1String("qt_")) || !w->objectName().size())
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(w);
        const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
        // A list tells its item as its name on this platform; its own name must be set too.
        const auto *combo = qobject_cast<QComboBox *>(w);
        if (name.trimmed().isEmpty() || (combo && combo->accessibleName().trimmed().isEmpty()))
            unnamed << w->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));
}

void TestAccessibleNames::accessibleTreeNamed_data()
{
    programwindows::addWindows();
}

// What a screen reader is told: every control in the window's accessibility
// tree (menu items, the canvas's objects, a dialog's fields) has a name, in
// the program's language.
void TestAccessibleNames::accessibleTreeNamed()
{
    QFETCH(QString, window);
    const std::unique_ptr<QWidget> shown = programwindows::openWindow(window, m_data.path());
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    const AccessibleAudit audit = auditAccessibleTree(shown.get());
    qInfo("%s: %d of %d controls named", qPrintable(window), audit.named, audit.total());
    QVERIFY(audit.total() > 0);
    QVERIFY2(audit.unnamed.isEmpty(), qPrintable(audit.unnamed.join(QStringLiteral("; "))));
    QVERIFY2(audit.foreign.isEmpty(), qPrintable(audit.foreign.join(QStringLiteral("; "))));
}

void TestAccessibleNames::tabFollowsReadingOrder_data()
{
    programwindows::addWindows();
}

// Tab goes from the top left to the bottom right, never back up or left on
// the same line, and reaches every control of the window.
void TestAccessibleNames::tabFollowsReadingOrder()
{
    QFETCH(QString, window);
    const std::unique_ptr<QWidget> shown = programwindows::openWindow(window, m_data.path());
    shown->resize(1024, 700);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    const QList<TabRound> rounds = tabRounds(shown.get());
    QVERIFY(!rounds.isEmpty());
    for (const TabRound &round : rounds) {
        const QStringList against = stepsAgainstReadingOrder(round);
        QVERIFY2(against.isEmpty(), qPrintable(against.join(QStringLiteral("; "))));
    }
    const QStringList missed = unreached(shown.get(), rounds);
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral("; "))));
}

void TestAccessibleNames::panesByF6_data()
{
    QTest::addColumn<bool>("thumbnails");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QStringList>("panes"); // where the focus goes on each press
    QTest::newRow("F6 from the tree") << false << "Tree" << true << QStringList{"Preview", "btnWholePage", "Tree"};
    QTest::newRow("Shift+F6 from the tree")
        << false << "Tree" << false << QStringList{"btnWholePage", "Preview", "Tree"};
    QTest::newRow("F6 with the thumbnails shown")
        << true << "Tree" << true << QStringList{"Thumbnails", "Preview", "btnWholePage", "Tree"};
    QTest::newRow("F6 from inside the top bar") << false << "EdKolvo" << true << QStringList{"Tree", "Preview"};
    QTest::newRow("Shift+F6 from the pages") << false << "Preview" << false << QStringList{"Tree", "btnWholePage"};
}

// F6 and Shift+F6 go between the main window's panes: the tree, the pages
// (and their thumbnails when shown) and the bar above them, as in the designer;
// each is announced in the program's language.
void TestAccessibleNames::panesByF6()
{
    QFETCH(bool, thumbnails);
    QFETCH(QString, start);
    QFETCH(bool, forward);
    QFETCH(QStringList, panes);
    // As the program starts: the component's texts not read yet.
    rpt::frxResources::instance().clear();
    TFMain window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (thumbnails)
        window.findChild<QAction *>(QStringLiteral("AThumbnails"))->trigger();
    window.findChild<QWidget *>(start)->setFocus();
    QCOMPARE(QApplication::focusWidget()->objectName(), start);
    QStringList reached, foreign;
    for (qsizetype i = 0; i < panes.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget *focus = QApplication::focusWidget();
        reached << focus->objectName();
        // Each pane is announced by a Ukrainian name.
        const QString name = QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name);
        if (!std::any_of(name.begin(), name.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; }))
            foreign << focus->objectName() + QStringLiteral(" «") + name + QStringLiteral("»");
    }
    QCOMPARE(reached, panes);
    QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QStringLiteral("; "))));
}

// A screen reader meets the main window's menu bar before its panels, as a
// sighted user reads the window from the top.
void TestAccessibleNames::menuBarReadFirst()
{
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(&window);
    QVERIFY(shown && shown->childCount() > 1);
    QCOMPARE(shown->child(0)->object(), window.findChild<QMenuBar *>(QStringLiteral("MainMenu")));
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
