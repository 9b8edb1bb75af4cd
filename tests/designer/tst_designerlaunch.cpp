// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the designer from the report component and from the main window:
// the window that was active is disabled while it is open, nothing happens
// when one is open already, and the check buttons get press-time behaviour.

#include "DesignerWindow.h"
#include "TApplication.h"
#include "TfrxReport.h"
#include "UMain.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace rpt;

class TestDesignerLaunch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void designReportRunsOneSession();
    void opensMaximisedWhereTheOwnerIs_data();
    void opensMaximisedWhereTheOwnerIs();
    void emptyTemplateGetsDefaultPage();
    void checkButtonsActOnPress();
};

void TestDesignerLaunch::designReportRunsOneSession()
{
    QWidget main;
    main.setObjectName(QStringLiteral("Main"));
    TfrxReport report(&main);
    report.SilentMode = true;
    TfrxDesigner designer;
    report.setDesigner(&designer);
    QSignalSpy shown(&designer, &TfrxDesigner::OnShow);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.activateWindow();
    QApplication::setActiveWindow(&main);
    const ReportTemplate before = report.Template();

    bool checked = false;
    QTimer::singleShot(0, &main, [&] {
        auto *window = qobject_cast<DesignerWindow *>(report.DesignerWindow());
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(!main.isEnabled()); // the window that was active waits
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.first().first().value<QWidget *>(), window);
        // Already open: nothing happens, and the call returns at once.
        report.DesignReport();
        QCOMPARE(report.DesignerWindow(), window);
        QCOMPARE(shown.count(), 1);
        // An edit, then close without saving it.
        window->document()->modify(QStringLiteral("Move"), [](ReportTemplate &t) { t.pages[0].bands[0].height += 10; });
        struct Keep : DesignerPrompts {
            SaveChoice askSaveChanges(QWidget *, const QString &) override { return SaveChoice::Discard; }
        };
        window->setPrompts(std::make_unique<Keep>());
        checked = true;
        window->close();
    });
    report.DesignReport();
    QVERIFY(checked);
    QVERIFY(!report.DesignerWindow());
    QVERIFY(main.isEnabled());
    QTRY_COMPARE(QApplication::activeWindow(), &main); // focused again
    QCOMPARE(report.Template(), before);               // the discarded edit is gone

    // Closing with the edit kept (saved or not asked) hands it to the report.
    QTimer::singleShot(0, &main, [&] {
        auto *window = qobject_cast<DesignerWindow *>(report.DesignerWindow());
        QVERIFY(window);
        window->document()->modify(QStringLiteral("Move"), [](ReportTemplate &t) { t.pages[0].bands[0].height += 10; });
        window->document()->setClean();
        window->close();
    });
    report.DesignReport();
    QCOMPARE(report.Template().pages[0].bands[0].height, before.pages[0].bands[0].height + 10);
    QCOMPARE(shown.count(), 2);
}

void TestDesignerLaunch::opensMaximisedWhereTheOwnerIs_data()
{
    QTest::addColumn<bool>("ownerMaximised");
    QTest::newRow("owner maximised") << true;
    QTest::newRow("owner in a window") << false;
}

void TestDesignerLaunch::opensMaximisedWhereTheOwnerIs()
{
    QFETCH(bool, ownerMaximised);
    QWidget main;
    TfrxReport report(&main);
    report.SilentMode = true;
    if (ownerMaximised)
        main.showMaximized();
    else
        main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QApplication::setActiveWindow(&main);
    QCOMPARE(main.isMaximized(), ownerMaximised);
    bool maximised = !ownerMaximised;
    QTimer::singleShot(0, &main, [&] {
        QWidget *window = report.DesignerWindow();
        QVERIFY(window);
        maximised = window->isMaximized();
        window->close();
    });
    report.DesignReport();
    QCOMPARE(maximised, ownerMaximised);
}

void TestDesignerLaunch::emptyTemplateGetsDefaultPage()
{
    TfrxReport report;
    report.SilentMode = true;
    report.LoadFromFile(QStringLiteral("/nonexistent/form.fr3"));
    QVERIFY(report.Template().pages.isEmpty());
    QVERIFY(report.FileName().isEmpty());
    QTimer::singleShot(0, &report, [&] {
        auto *window = qobject_cast<DesignerWindow *>(report.DesignerWindow());
        QVERIFY(window);
        QCOMPARE(window->document()->report().pages.size(), 1);
        QVERIFY(window->document()->fileName().isEmpty());
        window->close();
    });
    report.DesignReport();
    QCOMPARE(report.Template().pages.size(), 1);
    QCOMPARE(report.Template().pages[0].paperWidth, 210.0);
}

void TestDesignerLaunch::checkButtonsActOnPress()
{
    TFMain main;
    DesignerWindow designer{ReportTemplate{}, QString{}};
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    main.DesignerShow(&designer);
    QAction *grid = designer.command(QStringLiteral("ActShowGrid"));
    auto *button = designer.findChild<QToolButton *>(QStringLiteral("ButtonShowGrid"));
    QVERIFY(button);
    QCOMPARE(button->defaultAction(), grid);
    QVERIFY(designer.canvas()->showGrid());
    QSignalSpy triggered(grid, &QAction::triggered);
    const QPoint inside = button->rect().center();
    QTest::mousePress(button, Qt::LeftButton, {}, inside);
    QVERIFY(!designer.canvas()->showGrid()); // acted on the press
    QCOMPARE(triggered.count(), 1);
    QTest::mouseRelease(button, Qt::LeftButton, {}, inside);
    QCOMPARE(triggered.count(), 1); // the release does nothing more
    QVERIFY(!grid->isChecked());    // and keeps what the press gave
    QVERIFY(!designer.canvas()->showGrid());

    QAction *snap = designer.command(QStringLiteral("ActSnapToGrid"));
    auto *snapButton = designer.findChild<QToolButton *>(QStringLiteral("ButtonSnapToGrid"));
    QVERIFY(snapButton);
    QTest::mousePress(snapButton, Qt::LeftButton, {}, snapButton->rect().center());
    QVERIFY(!designer.canvas()->snapToGrid());
    QTest::mouseRelease(snapButton, Qt::LeftButton, {}, snapButton->rect().center());
    QVERIFY(!snap->isChecked());
    QTest::mousePress(snapButton, Qt::LeftButton, {}, snapButton->rect().center());
    QTest::mouseRelease(snapButton, Qt::LeftButton, {}, snapButton->rect().center());
    QVERIFY(snap->isChecked());
    QVERIFY(designer.canvas()->snapToGrid());
}

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TestDesignerLaunch test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_designerlaunch.moc"
