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

typedef struct _http_s http_t;

namespace rpt::cups {

// How long one wait for the spooler's answer lasts (kSpoolerAnswerSeconds
// unless set).
void setAnswerTimeout(int milliseconds);
int answerTimeout();

// One connection to the spooler, for one question or one job. Every wait
// for an answer ends after answerTimeout(); silent() then says so.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    explicit operator bool() const { return m_http != nullptr; }
    http_t *http() const { return m_http; }
    bool silent() const { return m_silent; }

private:
    static int giveUp(http_t *, void *self);
    http_t *m_http = nullptr;
    bool m_silent = false;
};

// Whether the spooler offers this queue ("name" or "name/instance").
bool queueExists(const QString &printer, bool *silent = nullptr);
// The queues the spooler offers; *defaultQueue gets the default one.
QStringList queueNames(QString *defaultQueue = nullptr, bool *silent = nullptr);

PrinterAbilities queueAbilities(const QString &printer, bool *silent = nullptr);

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
    // The spooler did not answer in time.
    bool silent() const { return m_connection.silent(); }

    // Sends a PDF file as the job's one document; the job then prints.
    bool send(const QString &fileName);
    // Withdraws the job by its number.
    bool cancel();

private:
    Connection m_connection;
    QByteArray m_queue;
    int m_id = 0;
    bool m_done = false;
    QString m_error;
};

} // namespace rpt::cups
