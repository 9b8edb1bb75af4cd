// SPDX-License-Identifier: GPL-3.0-or-later
// Every control a user can reach in the program's windows has a name for
// assistive technology, from the shipped language files.

#include "ProgramFolder.h"
#include "UAbout.h"
#include "UMain.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

class TestAccessibleNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyControlNamed_data();
    void everyControlNamed();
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

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
