// SPDX-License-Identifier: GPL-3.0-or-later
// The register of issued numbers: processes taking numbers at once never
// share one, a process killed at any step leaves no number twice, a chosen
// first number already issued is refused, a damaged register is refused
// rather than read as empty.
#include "NumberRegister.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using numbering::NumberRegister;
using numbering::Reservation;

namespace {

const QString kSeries =
    NumberRegister::seriesName(QStringLiteral("Ромашка"), QStringLiteral("ko1.fr3"), QStringLiteral("2027-01"));

std::unique_ptr<QProcess> startWorker(const QString &folder, int reservations, qint64 range, const QString &step = {})
{
    auto process = std::make_unique<QProcess>();
    QStringList arguments{folder, kSeries, QString::number(reservations), QString::number(range)};
    if (!step.isEmpty())
        arguments << step;
    process->start(QStringLiteral(REGISTER_WORKER), arguments);
    return process;
}

// Faults of a series' log: numbers issued twice. Returns the count of numbers issued.
QStringList overlaps(const QList<Reservation> &log, qint64 *issued)
{
    QList<Reservation> sorted = log;
    std::sort(sorted.begin(), sorted.end(),
              [](const Reservation &a, const Reservation &b) { return a.first < b.first; });
    QStringList faults;
    *issued = 0;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        *issued += sorted.at(i).last - sorted.at(i).first + 1;
        if (i > 0 && sorted.at(i).first <= sorted.at(i - 1).last)
            faults << QStringLiteral("records %1 and %2 share numbers from %3")
                          .arg(sorted.at(i - 1).record)
                          .arg(sorted.at(i).record)
                          .arg(sorted.at(i).first);
    }
    return faults;
}

} // namespace

class TestNumberRegister : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void processesTakingAtOnce_data();
    void processesTakingAtOnce();
    void killedAtEachStep_data();
    void killedAtEachStep();
    void killedAgainAndAgainBesideAnother();
    void chosenFirstNumberAlreadyIssued();
    void marksAndTheirFirstWord();
    void damagedRegisterIsRefused_data();
    void damagedRegisterIsRefused();
    void seriesNames();
};

void TestNumberRegister::processesTakingAtOnce_data()
{
    QTest::addColumn<int>("processes");
    QTest::addColumn<qint64>("range");
    QTest::addColumn<int>("reservations"); // per process
    QTest::newRow("2 processes, 1 number") << 2 << qint64(1) << 150;
    QTest::newRow("4 processes, 1 number") << 4 << qint64(1) << 60;
    QTest::newRow("2 processes, 7 numbers") << 2 << qint64(7) << 100;
    QTest::newRow("3 processes, 10000 numbers") << 3 << qint64(10000) << 30;
}

void TestNumberRegister::processesTakingAtOnce()
{
    QFETCH(int, processes);
    QFETCH(qint64, range);
    QFETCH(int, reservations);
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < processes; ++i)
        workers.push_back(startWorker(dir.path(), reservations, range));
    for (auto &worker : workers) {
        QVERIFY(worker->waitForFinished(120000));
        QVERIFY2(worker->exitCode() == 0, worker->readAllStandardError().constData());
    }
    QString error;
    const QList<Reservation> log = NumberRegister(dir.path()).log(kSeries, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(log.size(), processes * reservations);
    qint64 issued = 0;
    QCOMPARE(overlaps(log, &issued), QStringList());
    // nothing crashed: no gap either
    QCOMPARE(issued, qint64(processes) * reservations * range);
    QCOMPARE(*NumberRegister(dir.path()).nextFree(kSeries, &error), issued + 1);
}

void TestNumberRegister::killedAtEachStep_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("recorded");  // the killed reservation's range is in the register
    QTest::addColumn<bool>("confirmed"); // and marked printed
    QTest::newRow("temporary written") << "written" << false << false;
    QTest::newRow("temporary synced") << "synced" << false << false;
    QTest::newRow("linked") << "linked" << true << false;
    QTest::newRow("marked") << "marked" << true << true;
}

void TestNumberRegister::killedAtEachStep()
{
    QFETCH(QString, step);
    QFETCH(bool, recorded);
    QFETCH(bool, confirmed);
    QTemporaryDir dir;
    NumberRegister reg(dir.path());
    QString error;
    Reservation details;
    const auto before = reg.reserve(kSeries, 0, 3, details, &error); // 1-3
    QVERIFY2(before, qPrintable(error));

    auto worker = startWorker(dir.path(), 1, 5, step);
    QVERIFY(worker->waitForFinished(60000));
    QCOMPARE(worker->exitStatus(), QProcess::CrashExit);

    const auto after = reg.reserve(kSeries, 0, 2, details, &error);
    QVERIFY2(after, qPrintable(error));
    QCOMPARE(after->first, recorded ? 9 : 4); // the killed one's 4-8 stay its own, spoiled or not
    const QList<Reservation> log = reg.log(kSeries, &error);
    qint64 issued = 0;
    QCOMPARE(overlaps(log, &issued), QStringList());
    QCOMPARE(log.size(), recorded ? 3 : 2);
    if (recorded)
        QCOMPARE(log.at(1).state, confirmed ? Reservation::State::Printed : Reservation::State::Unconfirmed);
}

// Whether the process has ended within `ms`: one that ended while the test
// waited on something else (its end already seen) counts, which
// QProcess::waitForFinished alone would call a failure.
static bool finished(QProcess &process, int ms)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(ms);
}

void TestNumberRegister::killedAgainAndAgainBesideAnother()
{
    QTemporaryDir dir;
    auto steady = startWorker(dir.path(), 300, 1);
    auto *random = QRandomGenerator::global();
    for (int i = 0; i < 25; ++i) {
        auto victim = startWorker(dir.path(), 1000, 1);
        QVERIFY(victim->waitForStarted());
        QTest::qWait(int(random->bounded(2, 40)));
        victim->kill();
        QVERIFY(finished(*victim, 10000));
    }
    QVERIFY(finished(*steady, 120000));
    QVERIFY2(steady->exitCode() == 0, steady->readAllStandardError().constData());
    QString error;
    const QList<Reservation> log = NumberRegister(dir.path()).log(kSeries, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    qint64 issued = 0;
    QCOMPARE(overlaps(log, &issued), QStringList());
    QVERIFY(log.size() >= 300);
}

void TestNumberRegister::chosenFirstNumberAlreadyIssued()
{
    QTemporaryDir dir;
    NumberRegister reg(dir.path());
    QString error;
    Reservation details;
    QVERIFY(reg.reserve(kSeries, 41, 3, details, &error)); // 41-43
    QVERIFY(!reg.reserve(kSeries, 43, 2, details, &error));
    QVERIFY2(error.contains(QStringLiteral("43–44 уже видано")) && error.contains(QStringLiteral("вільний номер: 44")),
             qPrintable(error));
    QVERIFY(!reg.reserve(kSeries, 40, 2, details, &error));
    const auto below = reg.reserve(kSeries, 1, 40, details, &error); // below is still free
    QVERIFY2(below, qPrintable(error));
    QCOMPARE(below->last, 40);
    QCOMPARE(*reg.nextFree(kSeries, &error), 44);
    // another series starts at 1
    QCOMPARE(*reg.nextFree(NumberRegister::seriesName(QStringLiteral("Ромашка"), QStringLiteral("ko1.fr3"),
                                                      QStringLiteral("2027-02")),
                           &error),
             1);
}

void TestNumberRegister::marksAndTheirFirstWord()
{
    QTemporaryDir dir;
    NumberRegister reg(dir.path());
    QString error;
    Reservation details;
    details.output = QStringLiteral("/home/u/ко1.pdf");
    const auto printed = reg.reserve(kSeries, 0, 2, details, &error);
    const auto spoiled = reg.reserve(kSeries, 0, 2, details, &error);
    QVERIFY(printed && spoiled);
    QVERIFY(reg.confirm(*printed, &error));
    QVERIFY(reg.markSpoiled(*spoiled, QStringLiteral("друк не вдався:\nпринтер вимкнено"), &error));
    QVERIFY(reg.confirm(*spoiled, &error)); // too late: the first word stays
    const QList<Reservation> log = reg.log(QString(), &error);
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0).state, Reservation::State::Printed);
    QCOMPARE(log.at(0).output, QStringLiteral("/home/u/ко1.pdf"));
    QCOMPARE(log.at(1).state, Reservation::State::Spoiled);
    QCOMPARE(log.at(1).note, QStringLiteral("друк не вдався: принтер вимкнено"));
}

void TestNumberRegister::damagedRegisterIsRefused_data()
{
    QTest::addColumn<QString>("damage"); // what happens to record 2
    QTest::newRow("emptied") << "empty";
    QTest::newRow("torn") << "torn";
    QTest::newRow("removed") << "removed";
}

void TestNumberRegister::damagedRegisterIsRefused()
{
    QFETCH(QString, damage);
    QTemporaryDir dir;
    NumberRegister reg(dir.path());
    QString error;
    Reservation details;
    for (int i = 0; i < 3; ++i)
        QVERIFY(reg.reserve(kSeries, 0, 5, details, &error));
    const QString second = dir.path() + QLatin1Char('/') + kSeries + QStringLiteral("/2");
    if (damage == QLatin1String("removed")) {
        QVERIFY(QFile::remove(second));
    } else {
        QFile file(second);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (damage == QLatin1String("torn"))
            file.write("first=6\nla");
    }
    // never "nothing issued, start at 1" (another window, which has not read the register yet)
    NumberRegister other(dir.path());
    QVERIFY(!other.nextFree(kSeries, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!NumberRegister(dir.path()).reserve(kSeries, 0, 1, details, &error));
    QVERIFY(error.contains(QStringLiteral("Номери не видаються")));
}

void TestNumberRegister::seriesNames()
{
    // one name whatever the case, nothing a share could misread
    QCOMPARE(NumberRegister::seriesName(QStringLiteral("Ромашка"), QStringLiteral("KO1.fr3")),
             NumberRegister::seriesName(QStringLiteral("ромашка "), QStringLiteral("ko1.fr3")));
    const QString odd = NumberRegister::seriesName(QStringLiteral("a/b~c:*"), QStringLiteral("../x.fr3"), "2027-01");
    QVERIFY2(!odd.contains(QLatin1Char('/')) && !odd.contains(QLatin1Char(':')) && !odd.contains(QLatin1Char('*')),
             qPrintable(odd));
    QCOMPARE(odd.count(QLatin1Char('~')), 2);
    QVERIFY(NumberRegister::seriesName(QString(), QStringLiteral("ko1.fr3")) !=
            NumberRegister::seriesName(QStringLiteral("-"), QStringLiteral("ko1.fr3")));
}

QTEST_GUILESS_MAIN(TestNumberRegister)
#include "tst_numberregister.moc"
