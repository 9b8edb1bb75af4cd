// SPDX-License-Identifier: GPL-3.0-or-later
// A slot that fails says so in the failure box and leaves its widget as
// usable as before: nothing it throws reaches Qt's signal dispatch.
#include "FailureBox.h"
#include "ProgramFolderFixture.h"
#include "TApplication.h"
#include "TfrxPreview.h"
#include "TfrxReport.h"
#include "UMain.h"
#include "UserFormPrompts.h"
#include "WindowParts.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

namespace {

const QString kCatalogue = QStringLiteral("[r0]\nname=Бланки\nfilename=\n"
                                          "[r1]\nname=Форма Б\nfilename=one_band.fr3\n"
                                          "[r2]\nname=Форма А\nfilename=other.fr3\n");

// Accepts every failure box as it opens and keeps what each said.
class FailureBoxes : public QObject {
public:
    FailureBoxes()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w);
                    box && box->isVisible() && box->objectName() == QLatin1String("ExceptionBox")) {
                    texts << box->text();
                    box->accept();
                }
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
};

// Makes the next emission of a signal fail, once.
template <class Sender, class Signal> void failOnce(Sender *sender, Signal signal, std::function<void()> fail)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(sender, signal, sender, [connection, fail](auto &&...) {
        QObject::disconnect(*connection);
        fail();
    });
}

void throwRuntime()
{
    throw std::runtime_error("збій під час роботи");
}

// Every question of a form command runs out of memory.
class NoMemoryPrompts : public UserFormPrompts {
public:
    QString askFormName(QWidget *, const QString &, const QString &, const QString &) override
    {
        throw std::bad_alloc();
    }
    QString askImportFile(QWidget *, const QString &, const QString &, const QString &) override
    {
        throw std::bad_alloc();
    }
};

QTreeWidgetItem *form(TFMain &window, int row)
{
    return part<QTreeWidget>(window, "Tree")->topLevelItem(0)->child(row);
}

} // namespace

class TestSlotFailures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failingSlotLeavesItsWidgetUsable_data();
    void failingSlotLeavesItsWidgetUsable();
};

void TestSlotFailures::failingSlotLeavesItsWidgetUsable_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("said"); // empty: the no-memory text
    QTest::newRow("tree selection, preparation fails") << "selection"
                                                       << "збій під час роботи";
    QTest::newRow("tree selection, count not a number") << "refused count"
                                                        << "\"x\" is not a valid integer value";
    QTest::newRow("copies typed, preparation fails") << "copies"
                                                     << "збій під час роботи";
    QTest::newRow("zoom chosen from the list") << "zoom list"
                                               << "збій під час роботи";
    QTest::newRow("zoom list holding no number") << "zoom text"
                                                 << "\"много\" is not a valid floating point value";
    QTest::newRow("whole page button") << "whole page"
                                       << "збій під час роботи";
    QTest::newRow("new form, out of memory") << "new form" << QString();
    QTest::newRow("import, out of memory") << "import" << QString();
}

void TestSlotFailures::failingSlotLeavesItsWidgetUsable()
{
    QFETCH(QString, slot);
    QFETCH(QString, said);
    ProgramFolderFixture folder(kCatalogue);
    TFMain window;
    auto *report = part<rpt::TfrxReport>(window, "Report");
    auto *preview = part<rpt::TfrxPreview>(window, "Preview");
    auto *tree = part<QTreeWidget>(window, "Tree");
    auto *copies = part<QLineEdit>(window, "EdKolvo");
    auto *zoom = part<QComboBox>(window, "cbZoom");
    report->SilentMode = true;
    FailureBoxes boxes;

    // What fails, and then the same widget used again.
    std::function<void()> useAgain;
    if (slot == QLatin1String("selection")) {
        failOnce(report, &rpt::TfrxReport::prepared, throwRuntime);
        tree->setCurrentItem(form(window, 0));
        useAgain = [&] { tree->setCurrentItem(form(window, 1)); };
    } else if (slot == QLatin1String("refused count")) {
        {
            const QSignalBlocker quiet(copies);
            copies->setText(QStringLiteral("x"));
        }
        tree->setCurrentItem(form(window, 0));
        useAgain = [&] {
            copies->setText(QStringLiteral("1"));
            tree->setCurrentItem(form(window, 1));
        };
    } else if (slot == QLatin1String("copies")) {
        tree->setCurrentItem(form(window, 1));
        failOnce(report, &rpt::TfrxReport::prepared, throwRuntime);
        QTest::keyClicks(copies, QStringLiteral("2")); // "12"
        useAgain = [&] { copies->setText(QStringLiteral("3")); };
    } else if (slot == QLatin1String("zoom list") || slot == QLatin1String("zoom text")) {
        if (slot == QLatin1String("zoom list"))
            failOnce(preview, &rpt::TfrxPreview::zoomChanged, throwRuntime);
        else
            zoom->setItemText(4, QStringLiteral("много")); // a language file's own list
        zoom->setCurrentIndex(4);
        Q_EMIT zoom->activated(4);
        useAgain = [&] {
            zoom->setItemText(4, QStringLiteral("150%"));
            Q_EMIT zoom->activated(4);
            QCOMPARE(preview->Zoom(), 1.5);
            tree->setCurrentItem(form(window, 1));
        };
    } else if (slot == QLatin1String("whole page")) {
        tree->setCurrentItem(form(window, 1));
        failOnce(preview, &rpt::TfrxPreview::zoomChanged, throwRuntime);
        QTest::mouseClick(part<QToolButton>(window, "btnWholePage"), Qt::LeftButton);
        useAgain = [&] {
            QTest::mouseClick(part<QToolButton>(window, "btnPageWidth"), Qt::LeftButton);
            QCOMPARE(preview->ZoomMode(), rpt::TfrxZoomMode::zmPageWidth);
            tree->setCurrentItem(form(window, 1));
        };
    } else {
        window.setUserFormPrompts(std::make_unique<NoMemoryPrompts>());
        QAction *command = part<QAction>(window, slot == QLatin1String("new form") ? "AFormNew" : "AFormImport");
        command->trigger();
        useAgain = [&, command] {
            window.setUserFormPrompts(std::make_unique<UserFormPrompts>());
            QVERIFY(command->isEnabled());
            tree->setCurrentItem(form(window, 1));
        };
    }
    QTRY_COMPARE(boxes.texts.size(), 1);
    if (said.isEmpty()) // said in words, not as the exception's name
        said = rpt::failureText(std::make_exception_ptr(std::bad_alloc()));
    QCOMPARE(boxes.texts.first(), said);
    QVERIFY(window.isReady());

    useAgain();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(window.isReady());
    QVERIFY(preview->message().isEmpty());
    QVERIFY(preview->pageCount() > 0);
    QVERIFY(!report->FileName().isEmpty());
    QCOMPARE(boxes.texts.size(), 1); // boxes are modal: one now would have been counted
}

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TestSlotFailures test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_slotfailures.moc"
