// SPDX-License-Identifier: GPL-3.0-or-later
#include "JobStatusPanel.h"

#include "Contrast.h"
#include "ScalableIcon.h"
#include "frxResources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace rpt {

namespace {

QString text(const char *id, const char *builtIn)
{
    return frxResources::Get(QString::fromLatin1(id), QString::fromUtf8(builtIn));
}

// What the spooler said of the job beyond its state: its message, else its
// reasons that say more than "nothing to report".
QString spoolerReason(const JobStatus &status)
{
    if (!status.message.trimmed().isEmpty())
        return status.message.trimmed();
    QStringList said;
    for (const QString &reason : status.reasons)
        if (reason != QStringLiteral("none") && !reason.startsWith(QStringLiteral("job-completed")) &&
            reason != QStringLiteral("job-printing") && reason != QStringLiteral("job-incoming") &&
            reason != QStringLiteral("job-queued") && reason != QStringLiteral("processing-to-stop-point"))
            said << reason;
    return said.join(QStringLiteral(", "));
}

} // namespace

QString JobStatusPanel::stateWords(const JobStatus &status, QString *reason, bool *failure)
{
    bool failed = false;
    bool withReason = true;
    QString words;
    if (!status.error.isEmpty()) {
        words = text("jobLost", "The printer's queue does not say what became of the job");
        failed = true;
    } else if (status.needsPaper() && !status.ended()) {
        words = text("jobNoPaper", "The printer is out of paper");
        failed = true;
    } else {
        switch (status.state) {
        case JobState::Unknown:
            words = text("jobAsking", "Asking the printer's queue…");
            withReason = false;
            break;
        case JobState::Pending:
            words = text("jobPending", "Waiting in the queue");
            withReason = false;
            break;
        case JobState::Held:
            words = text("jobHeld", "Held in the queue");
            break;
        case JobState::Processing:
            words = text("jobProcessing", "Printing…");
            withReason = false;
            break;
        case JobState::Stopped:
            words = text("jobStopped", "Printing has stopped");
            failed = true;
            break;
        case JobState::Canceled:
            words = text("jobCanceled", "The job was cancelled");
            break;
        case JobState::Aborted:
            words = text("jobAborted", "The printer could not print the job");
            failed = true;
            break;
        case JobState::Completed:
            words = text("jobCompleted", "Printed");
            withReason = false;
            break;
        }
    }
    if (reason)
        *reason = withReason ? (status.error.isEmpty() ? spoolerReason(status) : status.error) : QString();
    if (failure)
        *failure = failed;
    return words;
}

JobStatusPanel::JobStatusPanel(const QString &printer, int jobId, QWidget *window)
    : QFrame(window), m_follower(std::make_unique<JobFollower>(printer, jobId))
{
    setObjectName(QStringLiteral("frxJobStatus"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_DeleteOnClose);

    m_sent = new QLabel(text("jobSent", "Sent to the printer %1 (job %2)").arg(printer).arg(jobId), this);
    m_sent->setObjectName(QStringLiteral("LabelJobSent"));
    m_sent->setTextFormat(Qt::PlainText);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("LabelJobState"));
    m_state->setTextFormat(Qt::PlainText);
    m_state->setWordWrap(true);
    m_state->setTextInteractionFlags(Qt::TextSelectableByMouse); // the spooler's words can be copied
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("ButJobClose"));
    m_close->setAutoRaise(true);
    m_close->setIcon(closeIcon());
    m_close->setToolTip(text("jobClose", "Close"));
    m_close->setAccessibleName(m_close->toolTip());
    connect(m_close, &QToolButton::clicked, this, &QWidget::close);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(m_sent);
    lines->addWidget(m_state);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 6, 4, 6);
    layout->addLayout(lines, 1);
    layout->addWidget(m_close, 0, Qt::AlignTop);

    connect(m_follower.get(), &JobFollower::statusChanged, this, &JobStatusPanel::showStatus);
    showStatus(m_follower->status());
    if (window)
        window->installEventFilter(this);
    place();
    QFrame::show();
    raise();
}

JobStatusPanel::~JobStatusPanel() = default;

QString JobStatusPanel::sentText() const
{
    return m_sent->text();
}

QString JobStatusPanel::stateText() const
{
    return m_state->text();
}

void JobStatusPanel::showStatus(const JobStatus &status)
{
    QString reason;
    const QString words = stateWords(status, &reason, &m_failure);
    m_state->setText(reason.isEmpty() ? words
                                      : text("jobWithReason", "%1 (the printer's queue: %2)").arg(words, reason));
    QPalette palette = m_state->palette();
    const QColor ink = palette.color(QPalette::Window);
    palette.setColor(QPalette::WindowText, m_failure ? common::readableOn(QColor(0xb0, 0, 0), ink)
                                                     : this->palette().color(QPalette::WindowText));
    m_state->setPalette(palette);
    place();
}

void JobStatusPanel::place()
{
    QWidget *window = parentWidget();
    if (!window)
        return;
    const int margin = 12;
    const int width = std::min(std::max(sizeHint().width(), 320), std::max(window->width() - 2 * margin, 120));
    resize(width, heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height());
    move(window->width() - this->width() - margin, window->height() - height() - margin);
}

bool JobStatusPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        place();
    return QFrame::eventFilter(watched, event);
}

} // namespace rpt
