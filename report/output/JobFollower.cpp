// SPDX-License-Identifier: GPL-3.0-or-later
#include "JobFollower.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace rpt {

struct JobFollower::Alive {
    JobFollower *follower = nullptr;
};

JobFollower::JobFollower(const QString &printer, int jobId, QObject *parent)
    : QObject(parent), m_printer(printer), m_jobId(jobId), m_alive(std::make_shared<Alive>(Alive{this}))
{
    qRegisterMetaType<rpt::JobStatus>();
    m_timer.setInterval(1000);
    m_timer.setSingleShot(true); // the next question only after the last answer
    connect(&m_timer, &QTimer::timeout, this, &JobFollower::ask);
    QTimer::singleShot(0, this, &JobFollower::ask);
}

JobFollower::~JobFollower()
{
    m_alive->follower = nullptr; // an answer still on its way is dropped
}

void JobFollower::ask()
{
    if (!m_following || m_asking)
        return;
    m_asking = true;
    const std::weak_ptr<Alive> alive = m_alive;
    const QString printer = m_printer;
    const int jobId = m_jobId;
    QThreadPool::globalInstance()->start([alive, printer, jobId] {
        const JobStatus status = jobStatus(printer, jobId);
        // Back on the application's thread, where the follower lives.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive, status] {
                if (const auto living = alive.lock(); living && living->follower)
                    living->follower->answered(status);
            },
            Qt::QueuedConnection);
    });
}

void JobFollower::answered(const JobStatus &status)
{
    m_asking = false;
    if (!m_following)
        return;
    if (!status.error.isEmpty()) {
        // A spooler busy for a moment is asked again; one that keeps failing is given up on.
        if (++m_failures < kMaxFailures) {
            m_timer.start();
            return;
        }
        JobStatus lost = m_status;
        lost.error = status.error;
        m_status = lost;
        m_following = false;
        Q_EMIT statusChanged(m_status);
        Q_EMIT finished(m_status);
        return;
    }
    m_failures = 0;
    const bool changed = status != m_status;
    m_status = status;
    if (status.ended())
        m_following = false;
    if (changed)
        Q_EMIT statusChanged(m_status);
    if (!m_following)
        Q_EMIT finished(m_status);
    else
        m_timer.start();
}

} // namespace rpt
