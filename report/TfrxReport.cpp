// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrxReport.h"

#include "BandStretch.h"
#include "DataFile.h"
#include "PagePainter.h"
#include "PrepareProblemText.h"
#include "SharedTemplate.h"
#include "TemplateProblemText.h"
#include "TfrxPreview.h"
#include "frxResources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>
#include <new>
#include <stdexcept>

namespace rpt {

namespace {

// The error box lists this many problems and counts the rest.
constexpr int kMaxShownProblems = 20;

// A preparation that is still running after this long shows its progress.
constexpr int kProgressDelayMs = 500;

// Why path gives no template: a folder or a device named by mistake is
// there, and calling it missing would mislead.
QString notTemplateFileText(const QString &path, common::FileKind kind)
{
    switch (kind) {
    case common::FileKind::Folder:
        return frxResources::Get(QStringLiteral("errFileIsFolder"),
                                 QStringLiteral("%1 is a folder, not a template file"))
            .arg(path);
    case common::FileKind::Other:
        return frxResources::Get(QStringLiteral("errFileNotRegular"),
                                 QStringLiteral("%1 is not a regular file (a pipe or a device)"))
            .arg(path);
    case common::FileKind::Missing:
    case common::FileKind::Regular:
        break;
    }
    return frxResources::Get(QStringLiteral("errFileNotFound"), QStringLiteral("File %1 not found")).arg(path);
}

QString noMemoryText()
{
    return frxResources::Get(QStringLiteral("errNoMemory"),
                             QStringLiteral("not enough memory for this form; nothing was changed"));
}

// The progress window of a long preparation; shown only once it has taken a while.
class PrepareProgress {
public:
    explicit PrepareProgress(QWidget *window, bool visible) : m_window(window), m_visible(visible) { m_clock.start(); }

    // Lets pending events run; false when the user asked to stop.
    bool update(int pages)
    {
        if (m_visible && !m_dialog && m_clock.elapsed() >= kProgressDelayMs &&
            qobject_cast<QApplication *>(QCoreApplication::instance()))
            open();
        if (m_dialog) {
            m_dialog->setLabelText(
                frxResources::Get(QStringLiteral("prgPreparedPages"), QStringLiteral("Pages prepared: %1")).arg(pages));
            m_dialog->setValue(0);
        }
        QCoreApplication::processEvents();
        return !(m_dialog && m_dialog->wasCanceled());
    }

private:
    void open()
    {
        m_dialog = std::make_unique<QProgressDialog>(m_window);
        m_dialog->setObjectName(QStringLiteral("frxProgress"));
        m_dialog->setWindowTitle(
            frxResources::Get(QStringLiteral("prgPrepareTitle"), QStringLiteral("Preparing the report")));
        m_dialog->setCancelButtonText(frxResources::Get(QStringLiteral("prgCancel"), QStringLiteral("Cancel")));
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(0);
        m_dialog->setRange(0, 0); // the page count is not known ahead
        m_dialog->show();
    }

    QPointer<QWidget> m_window;
    bool m_visible;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace

TfrxUserDataSet::TfrxUserDataSet(QObject *parent) : QObject(parent) {}

TfrxReport::TfrxReport(QObject *parent) : QObject(parent), m_template(shareTemplate(builtInTemplate())) {}

TfrxReport::~TfrxReport() = default;

void TfrxReport::setPreview(TfrxPreview *preview)
{
    m_preview = preview;
    if (m_preview)
        m_preview->setPrepared(m_prepared);
}

void TfrxReport::addDataSet(TfrxUserDataSet *dataSet)
{
    if (dataSet && !m_dataSets.contains(dataSet))
        m_dataSets.append(dataSet);
}

void TfrxReport::setTemplate(ReportTemplate report)
{
    m_template = shareTemplate(std::move(report));
}

bool TfrxReport::LoadFromFile(const QString &path, bool exceptionIfNotFound)
{
    m_errors.clear();
    m_loadNotices.clear();
    m_template = shareTemplate(ReportTemplate());
    m_fileName.clear();
    const common::FileKind kind = path.isEmpty() ? common::FileKind::Missing : common::fileKind(path);
    if (kind != common::FileKind::Regular) {
        if (exceptionIfNotFound)
            throw std::runtime_error(notTemplateFileText(path, kind).toStdString());
        return false;
    }
    ReportTemplate loaded;
    LoadProblem problem;
    QString failure;
    try {
        if (!readTemplateFile(path, &loaded, &problem, &m_loadNotices))
            failure = loadProblemText(problem);
    } catch (const std::bad_alloc &) {
        loaded = ReportTemplate();
        failure = path + QStringLiteral(": ") + noMemoryText();
    }
    if (!failure.isEmpty()) {
        // The name is not kept: saving the empty template there would destroy
        // a file that may only need mending.
        m_errors << failure;
        showErrors(frxResources::Get(QStringLiteral("errLoadTitle"), QStringLiteral("Template could not be loaded")));
        return true;
    }
    m_fileName = path;
    m_template = shareTemplate(std::move(loaded));
    return true;
}

bool TfrxReport::PrepareReport(bool clearLastReport)
{
    if (m_preparing)
        return false; // reached from an event handled while preparing
    m_preparing = true;
    m_terminated = false;
    // Events run during the preparation; one of them may even delete the component.
    const QPointer<TfrxReport> self(this);
    struct Done {
        const QPointer<TfrxReport> &report;
        ~Done()
        {
            if (report)
                report->m_preparing = false;
        }
    } done{self};

    m_errors.clear();
    PrepareOptions options;
    for (const auto &dataSet : std::as_const(m_dataSets))
        if (dataSet)
            options.dataSets.append({dataSet->UserName, dataSet->RangeEndCount});
    PrepareProgress progress(m_preview ? m_preview->window() : nullptr, !SilentMode);
    options.stretchedHeight = stretchedBandHeight;
    options.drawsEmpty = barCodeDrawsEmpty;
    options.drawingLosses = drawingLosses;
    options.values = m_values;
    options.progress = [&self, &progress](int pages) { return progress.update(pages) && self && !self->m_terminated; };

    const std::shared_ptr<const ReportTemplate> report = m_template; // stays alive if events load another
    QList<PrepareProblem> problems;
    PreparedReport prepared;
    try {
        prepared = prepareReport(report, options, &problems);
    } catch (const std::bad_alloc &) {
        // What was shown stays shown; the form is named.
        prepared = PreparedReport();
        problems = {{PrepareError::OutOfMemory, {}, m_fileName}};
    }
    if (!self)
        return false;
    // A template at fault shows no pages, as nothing of it would print right;
    // a result cut at a limit or by the user is still shown.
    const bool faulty = std::any_of(problems.cbegin(), problems.cend(), [](const PrepareProblem &problem) {
        return problem.error != PrepareError::Cancelled && problem.error != PrepareError::TooManyPages &&
               problem.error != PrepareError::TooManyBands;
    });
    if (faulty)
        prepared.pages.clear();
    if (!clearLastReport && m_prepared.report == prepared.report && !m_prepared.isEmpty()) {
        m_prepared.pages.append(prepared.pages);
        m_prepared.preparedAt = prepared.preparedAt;
    } else {
        m_prepared = std::move(prepared);
    }
    if (m_preview) {
        m_preview->setPrepared(m_prepared);
        // Nothing silent: what reading left out, and what the pages leave out.
        Notices notices = m_loadNotices;
        if (!faulty)
            notices += m_prepared.notices;
        m_preview->setNotices(notices);
    }
    Q_EMIT this->prepared();

    bool cancelledOnly = !problems.isEmpty();
    for (const PrepareProblem &problem : std::as_const(problems)) {
        m_errors << prepareProblemText(problem);
        cancelledOnly = cancelledOnly && problem.error == PrepareError::Cancelled;
    }
    if (problems.isEmpty())
        return true;
    if (!cancelledOnly) // the user who stopped it needs no message about it
        showErrors(
            frxResources::Get(QStringLiteral("errPrepareTitle"), QStringLiteral("Report could not be prepared")));
    return false;
}

void TfrxReport::showErrors(const QString &title)
{
    if (SilentMode || m_errors.isEmpty() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QStringList lines = m_errors.mid(0, kMaxShownProblems);
    if (m_errors.size() > kMaxShownProblems)
        lines << frxResources::Get(QStringLiteral("errMoreProblems"), QStringLiteral("… and %1 more"))
                     .arg(m_errors.size() - kMaxShownProblems);
    QMessageBox box(QMessageBox::Warning, title, lines.join(QLatin1Char('\n')), QMessageBox::Ok,
                    m_preview ? m_preview->window() : nullptr);
    box.setObjectName(QStringLiteral("frxErrorBox"));
    box.setTextFormat(Qt::PlainText); // file and object names are shown as they are
    box.button(QMessageBox::Ok)->setText(frxResources::Get(QStringLiteral("errOk"), QStringLiteral("OK")));
    box.exec();
}

} // namespace rpt
