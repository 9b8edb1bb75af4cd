// SPDX-License-Identifier: GPL-3.0-or-later
// A spooler that takes connections and never answers (a stopped cupsd):
// every question ends within the answer time, the window is never frozen,
// and the user can stop waiting.

#include "PageOutput.h"
#include "PrintRunner.h"
#include "SilentSpooler.h"
#include "SpoolerOutput.h"
#include "SpoolerWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace rpt;

class TestSilentSpooler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void questionsEndWithinTheAnswerTime();
    void waitingWindowCancels();
    void printingSaysTheSpoolerIsSilent();

private:
    SilentSpooler m_spooler;
};

void TestSilentSpooler::initTestCase()
{
    QVERIFY(m_spooler.isListening());
    // Read by libcups on each thread's first question.
    qputenv("CUPS_SERVER", QFile::encodeName(m_spooler.path()));
}

void TestSilentSpooler::questionsEndWithinTheAnswerTime()
{
    // libcups asks a few times for one question, each ask bounded by the
    // answer time (and a second of its own): far from the minute it waits
    // by itself, or from never.
    setSpoolerAnswerTimeout(500);
    constexpr qint64 bound = 20000;
    QElapsedTimer clock;
    clock.start();
    bool silent = false;
    QVERIFY(!printerExists(QStringLiteral("queue"), &silent));
    QVERIFY(silent);
    QVERIFY2(clock.restart() < bound, "printerExists");
    silent = false;
    QVERIFY(printerNames(nullptr, &silent).isEmpty());
    QVERIFY(silent);
    QVERIFY2(clock.restart() < bound, "printerNames");
    silent = false;
    printerAbilities(QStringLiteral("queue"), &silent);
    QVERIFY(silent);
    QVERIFY2(clock.restart() < bound, "printerAbilities");
}

void TestSilentSpooler::waitingWindowCancels()
{
    setSpoolerAnswerTimeout(60000);
    QString said;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QProgressDialog *>(w);
                box && box->objectName() == "frxSpoolerWait" && box->isVisible()) {
                said = box->labelText();
                if (auto *cancel = box->findChild<QPushButton *>())
                    cancel->click(); // as the user does
            }
        }
    });
    press.start(50);
    PrintChoices choices;
    choices.printerName = QStringLiteral("queue");
    QElapsedTimer clock;
    clock.start();
    const OutputResult result = checkPrintChoices(choices, 1);
    QCOMPARE(result.error, OutputError::Cancelled);
    QVERIFY(!said.isEmpty());
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    setSpoolerAnswerTimeout(kSpoolerAnswerSeconds * 1000);
}

void TestSilentSpooler::printingSaysTheSpoolerIsSilent()
{
    setSpoolerAnswerTimeout(300);
    PrintChoices choices;
    choices.printerName = QStringLiteral("queue");
    const OutputResult result = printReport(PreparedReport(), choices, nullptr, false);
    QCOMPARE(result.error, OutputError::SpoolerSilent);
    QVERIFY(outputErrorMessage(result).contains(QStringLiteral("queue")));
    QCOMPARE(spoolPages(QStringLiteral("queue"), PreparedReport(), {0}).error, OutputError::SpoolerSilent);
    setSpoolerAnswerTimeout(kSpoolerAnswerSeconds * 1000);
}

QTEST_MAIN(TestSilentSpooler)
#include "tst_silentspooler.moc"
