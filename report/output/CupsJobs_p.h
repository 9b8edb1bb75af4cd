// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Jobs on the CUPS spooler through libcups: what a queue can do, and a job
// made before its document is drawn, so that it has its number from the
// start and a cancelled run withdraws exactly that job.

#include "SpoolerOutput.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace rpt::cups {

// Whether the spooler offers this queue ("name" or "name/instance").
bool queueExists(const QString &printer);

PrinterAbilities queueAbilities(const QString &printer);

// A job's state on its own connection to the spooler, which gives up after timeoutMs.
JobStatus jobStatus(const QString &printer, int jobId, int timeoutMs);

// Job template attributes by name ("sides", "media", ...), as libcups encodes options.
using JobOptions = QList<std::pair<QByteArray, QByteArray>>;

// One job on a queue. Made by the constructor (check id()); cancelled by its
// number when it is dropped before its document was sent.
class Job {
public:
    Job(const QString &printer, const QString &title, const JobOptions &options);
    ~Job();
    Job(const Job &) = delete;
    Job &operator=(const Job &) = delete;

    int id() const { return m_id; } // 0: the spooler refused the job (see error())
    QString error() const { return m_error; }

    // Sends a PDF file as the job's one document; the job then prints.
    bool send(const QString &fileName);
    // Withdraws the job by its number.
    bool cancel();

private:
    QByteArray m_queue;
    int m_id = 0;
    bool m_done = false;
    QString m_error;
};

} // namespace rpt::cups
