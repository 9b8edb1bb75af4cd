// SPDX-License-Identifier: GPL-3.0-or-later
// A large shared template is taken apart away from the thread that let go
// of it last, and its memory goes back to the system; a small one is freed
// where it is let go.
#include "SharedTemplate.h"

#include <QFile>
#include <QTest>

#include <mutex>
#include <thread>
#include <vector>

#if defined(__has_feature)
#define LEDGERLEAF_HAS_FEATURE(x) __has_feature(x)
#else
#define LEDGERLEAF_HAS_FEATURE(x) 0
#endif

using namespace rpt;

namespace {

// Records the threads its copies are destroyed on.
struct Destructions {
    std::mutex mutex;
    std::vector<std::thread::id> threads;
};

struct Witness {
    std::shared_ptr<Destructions> record;
    Witness() = default;
    explicit Witness(std::shared_ptr<Destructions> r) : record(std::move(r)) {}
    Witness(const Witness &) = default;
    Witness &operator=(const Witness &) = default;
    ~Witness()
    {
        if (!record)
            return;
        const std::lock_guard lock(record->mutex);
        record->threads.push_back(std::this_thread::get_id());
    }
};

// A template of `objects` objects, the last one holding a witness.
ReportTemplate witnessed(const std::shared_ptr<Destructions> &record, int objects)
{
    ReportTemplate report = builtInTemplate();
    report.pages[0].bands[0].views.resize(objects);
    report.pages[0].bands[0].views.last().values.append(
        {QStringLiteral("Witness"), QVariant::fromValue(Witness(record))});
    return report;
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(1).toLongLong() * 4096;
}

} // namespace

class TestSharedTemplate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void takenApartOffTheLastOwnersThread_data();
    void takenApartOffTheLastOwnersThread();
    void largeTemplateGivesItsMemoryBack();
};

void TestSharedTemplate::takenApartOffTheLastOwnersThread_data()
{
    QTest::addColumn<int>("objects");
    QTest::addColumn<int>("owners");
    QTest::addColumn<bool>("lastOnAnotherThread");
    QTest::addColumn<bool>("apart"); // taken apart away from the last owner's thread
    QTest::newRow("large, one owner") << 5000 << 1 << false << true;
    QTest::newRow("large, three owners let go one by one") << 5000 << 3 << false << true;
    QTest::newRow("large, the last owner on a thread of its own") << 5000 << 2 << true << true;
    QTest::newRow("small, one owner") << 20 << 1 << false << false;
    QTest::newRow("small, the last owner on a thread of its own") << 20 << 2 << true << false;
}

void TestSharedTemplate::takenApartOffTheLastOwnersThread()
{
    QFETCH(int, objects);
    QFETCH(int, owners);
    QFETCH(bool, lastOnAnotherThread);
    QFETCH(bool, apart);
    auto record = std::make_shared<Destructions>();
    std::vector<std::shared_ptr<const ReportTemplate>> held(size_t(owners), shareTemplate(witnessed(record, objects)));
    waitForReleasedTemplates();
    {
        const std::lock_guard lock(record->mutex);
        record->threads.clear(); // the copies made while building it
    }
    std::thread::id lastOwner = std::this_thread::get_id();
    for (int i = 0; i + 1 < owners; ++i) {
        held[size_t(i)].reset();
        waitForReleasedTemplates();
        const std::lock_guard lock(record->mutex);
        QVERIFY2(record->threads.empty(), "taken apart while still held");
    }
    if (lastOnAnotherThread) {
        std::thread other([&] {
            lastOwner = std::this_thread::get_id();
            held.back().reset();
        });
        other.join();
    } else {
        held.back().reset();
    }
    waitForReleasedTemplates();
    const std::lock_guard lock(record->mutex);
    QVERIFY(!record->threads.empty());
    for (const std::thread::id thread : record->threads) {
        if (apart) {
            QVERIFY(thread != lastOwner);
            QVERIFY(thread != std::this_thread::get_id());
        } else {
            QCOMPARE(thread, lastOwner);
        }
    }
}

// Memory allocated after the template stays, as the window's would: the
// heap's top cannot shrink, so only handing free pages back returns it.
void TestSharedTemplate::largeTemplateGivesItsMemoryBack()
{
#if defined(__SANITIZE_ADDRESS__) || LEDGERLEAF_HAS_FEATURE(address_sanitizer)
    QSKIP("the sanitizer's allocator keeps freed memory itself");
#endif
    const qint64 before = residentBytes();
    std::shared_ptr<const ReportTemplate> shared;
    {
        ReportTemplate report = builtInTemplate();
        QList<View> &views = report.pages[0].bands[0].views;
        for (int i = 0; i < 40000; ++i) {
            View view;
            view.name = QStringLiteral("Memo%1").arg(i);
            view.text = QString(400, QChar(u'а' + i % 32));
            views.append(view);
        }
        shared = shareTemplate(std::move(report));
    }
    const QByteArray pin(64, 'x'); // above the template on the heap
    const qint64 grown = residentBytes() - before;
    QVERIFY2(grown > 30 * 1024 * 1024, qPrintable(QString::number(grown)));
    shared.reset();
    waitForReleasedTemplates();
    const qint64 kept = residentBytes() - before;
    QVERIFY2(kept < grown / 4, qPrintable(QStringLiteral("%1 of %2 bytes kept").arg(kept).arg(grown)));
    QCOMPARE(pin.size(), 64);
}

QTEST_GUILESS_MAIN(TestSharedTemplate)
#include "tst_sharedtemplate.moc"
