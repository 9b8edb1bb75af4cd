#include "CupsJobs_p.h"

#include <QFile>
#include <QLibrary>

#include <ctime>

namespace rpt::cups {

namespace {

// The public layout of libcups' cups_job_t (unchanged since CUPS 1.1).
struct Job {
    int id;
    char *dest;
    char *title;
    char *user;
    char *format;
    int state;
    int size;
    int priority;
    time_t completedTime;
    time_t creationTime;
    time_t processingTime;
};

using GetJobs = int (*)(Job **jobs, const char *name, int myJobs, int whichJobs);
using FreeJobs = void (*)(int count, Job *jobs);
using CancelJob = int (*)(const char *name, int jobId);
using GetNamedDest = void *(*)(void *http, const char *name, const char *instance);
using FreeDests = void (*)(int count, void *dests);
using PrintFile = int (*)(const char *name, const char *fileName, const char *title, int optionCount, void *options);
using LastErrorString = const char *(*)();

constexpr int kActiveJobs = 0; // CUPS_WHICHJOBS_ACTIVE

struct Api {
    GetJobs getJobs = nullptr;
    FreeJobs freeJobs = nullptr;
    CancelJob cancelJob = nullptr;
    GetNamedDest getNamedDest = nullptr;
    FreeDests freeDests = nullptr;
    PrintFile printFile = nullptr;
    LastErrorString lastErrorString = nullptr;
    bool ok() const { return getJobs && freeJobs && cancelJob; }
    bool canPrint() const { return getNamedDest && freeDests && printFile && lastErrorString; }
};

const Api &api()
{
    static const Api loaded = [] {
        Api a;
        QLibrary library(QStringLiteral("cups"), 2);
        if (!library.load())
            return a;
        a.getJobs = reinterpret_cast<GetJobs>(library.resolve("cupsGetJobs"));
        a.freeJobs = reinterpret_cast<FreeJobs>(library.resolve("cupsFreeJobs"));
        a.cancelJob = reinterpret_cast<CancelJob>(library.resolve("cupsCancelJob"));
        a.getNamedDest = reinterpret_cast<GetNamedDest>(library.resolve("cupsGetNamedDest"));
        a.freeDests = reinterpret_cast<FreeDests>(library.resolve("cupsFreeDests"));
        a.printFile = reinterpret_cast<PrintFile>(library.resolve("cupsPrintFile"));
        a.lastErrorString = reinterpret_cast<LastErrorString>(library.resolve("cupsLastErrorString"));
        return a; // the library stays loaded: QLibrary does not unload on destruction
    }();
    return loaded;
}

// CUPS wants the queue without an instance ("name/instance").
QByteArray queueName(const QString &printer)
{
    return printer.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
}

template <typename Visit> void forEachJob(const QString &printer, Visit visit)
{
    const Api &a = api();
    if (!a.ok() || printer.isEmpty())
        return;
    Job *jobs = nullptr;
    const int count = a.getJobs(&jobs, queueName(printer).constData(), 1, kActiveJobs);
    for (int i = 0; i < count; ++i)
        visit(jobs[i]);
    if (count > 0)
        a.freeJobs(count, jobs);
}

QByteArray instanceName(const QString &printer)
{
    return printer.section(QLatin1Char('/'), 1).toLocal8Bit();
}

} // namespace

bool queueExists(const QString &printer)
{
    const Api &a = api();
    if (!a.canPrint() || printer.isEmpty())
        return false;
    const QByteArray instance = instanceName(printer);
    void *dest =
        a.getNamedDest(nullptr, queueName(printer).constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return false;
    a.freeDests(1, dest);
    return true;
}

int printFile(const QString &printer, const QString &fileName, const QString &title, QString *error)
{
    const Api &a = api();
    if (!a.canPrint()) {
        if (error)
            *error = QStringLiteral("the printing system (libcups) is not available");
        return 0;
    }
    const int job = a.printFile(queueName(printer).constData(), QFile::encodeName(fileName).constData(),
                                title.toUtf8().constData(), 0, nullptr);
    if (job <= 0 && error)
        *error = QString::fromUtf8(a.lastErrorString());
    return job;
}

int lastJobId(const QString &printer)
{
    int last = 0;
    forEachJob(printer, [&](const Job &job) { last = std::max(last, job.id); });
    return last;
}

int cancelJobsAfter(const QString &printer, int afterId, const QString &title)
{
    QList<int> ids;
    forEachJob(printer, [&](const Job &job) {
        if (job.id > afterId && QString::fromLocal8Bit(job.title) == title)
            ids.append(job.id);
    });
    int cancelled = 0;
    for (int id : ids)
        cancelled += api().cancelJob(queueName(printer).constData(), id) ? 1 : 0;
    return cancelled;
}

} // namespace rpt::cups
