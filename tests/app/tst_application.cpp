// SPDX-License-Identifier: GPL-3.0-or-later
#include "TApplication.h"
#include "UMain.h"

#include <QAction>
#include <QMainWindow>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <stdexcept>

namespace {
// An object whose event handler fails.
class Failing : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("handler failed");
        return QObject::event(e);
    }
};
} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exceptionShownAndProgramGoesOn();
    void designerCheckButtonsActOnPress();
    void designerShowIgnoresPlainButtons();
};

void TestApplication::exceptionShownAndProgramGoesOn()
{
    QString shown;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->objectName() == QLatin1String("ExceptionBox")) {
                shown = box->text();
                box->accept();
            }
    });
    Failing failing;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&failing, &event);
    QCOMPARE(shown, QStringLiteral("handler failed"));
    // The loop goes on: a later event is delivered normally.
    QEvent later(QEvent::None);
    QVERIFY(!QCoreApplication::sendEvent(&failing, &later));
}

void TestApplication::designerCheckButtonsActOnPress()
{
    TFMain window;
    QMainWindow designer;
    auto *toolbar = designer.addToolBar(QStringLiteral("tools"));
    QAction *grid = toolbar->addAction(QStringLiteral("Grid"));
    grid->setCheckable(true);
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    auto *button = qobject_cast<QToolButton *>(toolbar->widgetForAction(grid));
    QVERIFY(button);

    window.DesignerShow(&designer);
    QSignalSpy triggered(grid, &QAction::triggered);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(grid->isChecked());                // toggled on the press
    QCOMPARE(triggered.count(), 1);            // its command ran once
    QCOMPARE(QWidget::mouseGrabber(), button); // held on the button while pressed
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(triggered.count(), 1); // the release clicks nothing
    QVERIFY(grid->isChecked());     // and keeps the state the press gave
    QVERIFY(QWidget::mouseGrabber() == nullptr);

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(!grid->isChecked());
    QCOMPARE(triggered.count(), 2);
    QVERIFY(!button->isDown());

    // Installing twice does not double the behaviour.
    window.DesignerShow(&designer);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(triggered.count(), 3);
    QVERIFY(grid->isChecked());
}

void TestApplication::designerShowIgnoresPlainButtons()
{
    TFMain window;
    QMainWindow designer;
    auto *toolbar = designer.addToolBar(QStringLiteral("tools"));
    QAction *save = toolbar->addAction(QStringLiteral("Save"));
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    auto *button = qobject_cast<QToolButton *>(toolbar->widgetForAction(save));
    window.DesignerShow(&designer);
    QSignalSpy triggered(save, &QAction::triggered);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(triggered.count(), 0); // an ordinary button acts on release
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(triggered.count(), 1);
}

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_application.moc"
