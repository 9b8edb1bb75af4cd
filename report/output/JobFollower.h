// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Follows one job on the spooler's queue until it ends (printed, cancelled
// or given up by the printer), asking now and then for its state. Every
// question to the spooler is asked off the calling thread, so a slow or
// hung spooler never stops the windows; the answer comes back as a signal.

#include "SpoolerOutput.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace rpt {

class JobFollower : public QObject {
    Q_OBJECT
public:
    // Starts asking at once; then every interval until the job has ended.
    JobFollower(const QString &printer, int jobId, QObject *parent = nullptr);
    ~JobFollower() override;

    QString printer() const { return m_printer; }
    int jobId() const { return m_jobId; }
    const JobStatus &status() const { return m_status; }
    // False once the job has ended or the spooler could not be asked for it
    // several times running.
    bool isFollowing() const { return m_following; }

    void setInterval(int milliseconds) { m_timer.setInterval(milliseconds); }

    // Questions that failed in a row before following stops.
    static constexpr int kMaxFailures = 5;

Q_SIGNALS:
    // Whenever the state, its reasons or the spooler's message change.
    void statusChanged(const rpt::JobStatus &status);
    // Once, when following stops.
    void finished(const rpt::JobStatus &status);

private:
    void ask();
    void answered(const JobStatus &status);

    struct Alive; // tells an answer whether its follower still exists
    QString m_printer;
    int m_jobId = 0;
    JobStatus m_status;
    QTimer m_timer;
    bool m_following = true;
    bool m_asking = false;
    int m_failures = 0;
    std::shared_ptr<Alive> m_alive;
};

} // namespace rpt
