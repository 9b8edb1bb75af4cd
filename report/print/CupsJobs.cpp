#include "CupsJobs_p.h"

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

constexpr int kActiveJobs = 0; // CUPS_WHICHJOBS_ACTIVE

struct Api {
    GetJobs getJobs = nullptr;
    FreeJobs freeJobs = nullptr;
    CancelJob cancelJob = nullptr;
    bool ok() const { return getJobs && freeJobs && cancelJob; }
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

} // namespace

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
