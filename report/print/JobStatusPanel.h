// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small panel in the lower right corner of a window that says where a job
// sent to a printer is: sent, waiting, printing, printed, or what went wrong
// with the spooler's own words beside. It never takes the keyboard from the
// window; its close button (or a new job) dismisses it.

#include "JobFollower.h"

#include <QFrame>

#include <memory>

class QLabel;
class QToolButton;

namespace rpt {

class JobStatusPanel : public QFrame {
    Q_OBJECT
public:
    // Follows the job on the printer's queue; shown over window.
    JobStatusPanel(const QString &printer, int jobId, QWidget *window);
    ~JobStatusPanel() override;

    JobFollower &follower() { return *m_follower; }
    // The lines shown: what was sent, and where the job is.
    QString sentText() const;
    QString stateText() const;
    // Whether the state shown is a failure (drawn as one).
    bool isFailure() const { return m_failure; }

    // The words for a job's state, in the component's texts; reason is the
    // spooler's message or its reasons, empty when it gave none.
    static QString stateWords(const JobStatus &status, QString *reason = nullptr, bool *failure = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStatus(const JobStatus &status);
    void place();

    std::unique_ptr<JobFollower> m_follower;
    QLabel *m_sent = nullptr;
    QLabel *m_state = nullptr;
    QToolButton *m_close = nullptr;
    bool m_failure = false;
};

} // namespace rpt
