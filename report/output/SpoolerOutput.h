// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Prepared pages as one job on a printer queue of the system's spooler: the
// job is made first (so it has its number), the pages are written as a PDF,
// which the spooler takes as it is, with the printer's own options. A run
// that fails or is cancelled withdraws that job by its number.

#include "OutputResult.h"
#include "ReportEngine.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include <utility>

namespace rpt {

enum class Sides { OneSided, LongEdge, ShortEdge };
enum class PaperTurn { AsForm, Portrait, Landscape };

// The printer's own options for one job.
struct SpoolOptions {
    Sides sides = Sides::OneSided;
    PaperTurn orientation = PaperTurn::AsForm;
    QString media;  // PWG media name ("iso_a4_210x297mm"); empty: the form's own paper
    QString source; // media-source keyword ("tray-1"); empty: the printer's choice
    bool operator==(const SpoolOptions &) const = default;
};

// What a queue says it can do.
struct PrinterAbilities {
    bool twoSided = false;
    // Each with the printer's own name for people; empty when it gives none.
    QList<std::pair<QString, QString>> media;   // PWG media name, its name
    QList<std::pair<QString, QString>> sources; // media-source keyword, its name
};

enum class JobState { Unknown, Pending, Held, Processing, Stopped, Canceled, Aborted, Completed };

// Where a job on a queue is, as the spooler says.
struct JobStatus {
    JobState state = JobState::Unknown;
    QStringList reasons; // the job's and its printer's reasons, keywords ("media-empty")
    QString message;     // the printer's or the spooler's own words about it
    QString error;       // why the spooler could not be asked; empty when it answered
    bool ended() const
    {
        return state == JobState::Canceled || state == JobState::Aborted || state == JobState::Completed;
    }
    bool needsPaper() const;
    bool operator==(const JobStatus &) const = default;
};

// Asks the spooler where a job is; never waits longer than timeoutMs for it.
JobStatus jobStatus(const QString &printer, int jobId, int timeoutMs = 5000);

// How long each question to the spooler waits for its answer before the
// spooler is taken as not answering (a daemon stopped, a network queue
// gone quiet); the window asks those questions off its own thread.
inline constexpr int kSpoolerAnswerSeconds = 15;
void setSpoolerAnswerTimeout(int milliseconds);
int spoolerAnswerTimeout();

// Whether the spooler offers a queue of this name; *silent: it did not answer.
bool printerExists(const QString &printer, bool *silent = nullptr);
PrinterAbilities printerAbilities(const QString &printer, bool *silent = nullptr);
// The queues the spooler offers and its default one.
QStringList printerNames(QString *defaultPrinter = nullptr, bool *silent = nullptr);

// The job attributes the options become ("sides" = "two-sided-long-edge", ...).
QList<std::pair<QByteArray, QByteArray>> spoolAttributes(const SpoolOptions &options);

// Asks the spooler one question (each call into it): a window runs it off
// its own thread and may stop waiting, false then. The question owns what it
// works on, so that it can end after the caller has gone on. Empty: asked
// here and now (every wait still ends after the answer time).
using SpoolerCall = std::function<bool(const std::function<void()> &question)>;

// A spooler that does not answer gives OutputError::SpoolerSilent; a wait
// the user stops gives Cancelled. Either way no job is left on the queue.
OutputResult spoolPages(const QString &printer, const PreparedReport &prepared, const QList<int> &sequence,
                        const OutputProgress &progress = {}, const QString &title = {},
                        const SpoolOptions &options = {}, const SpoolerCall &ask = {});

} // namespace rpt

Q_DECLARE_METATYPE(rpt::JobStatus)
