// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpoolerOutput.h"

#include "CupsJobs_p.h"
#include "PdfOutput.h"

#include <QTemporaryDir>

#include <algorithm>

namespace rpt {

void setSpoolerAnswerTimeout(int milliseconds)
{
    cups::setAnswerTimeout(milliseconds);
}

int spoolerAnswerTimeout()
{
    return cups::answerTimeout();
}

bool printerExists(const QString &printer, bool *silent)
{
    return cups::queueExists(printer, silent);
}

PrinterAbilities printerAbilities(const QString &printer, bool *silent)
{
    return cups::queueAbilities(printer, silent);
}

QStringList printerNames(QString *defaultPrinter, bool *silent)
{
    return cups::queueNames(defaultPrinter, silent);
}

bool JobStatus::needsPaper() const
{
    return std::any_of(reasons.cbegin(), reasons.cend(), [](const QString &reason) {
        return reason.startsWith(QStringLiteral("media-empty")) || reason.startsWith(QStringLiteral("media-needed"));
    });
}

JobStatus jobStatus(const QString &printer, int jobId, int timeoutMs)
{
    return cups::jobStatus(printer, jobId, timeoutMs);
}

QList<std::pair<QByteArray, QByteArray>> spoolAttributes(const SpoolOptions &options)
{
    QList<std::pair<QByteArray, QByteArray>> attributes;
    switch (options.sides) {
    case Sides::OneSided:
        attributes.append({QByteArray("sides"), QByteArray("one-sided")});
        break;
    case Sides::LongEdge:
        attributes.append({QByteArray("sides"), QByteArray("two-sided-long-edge")});
        break;
    case Sides::ShortEdge:
        attributes.append({QByteArray("sides"), QByteArray("two-sided-short-edge")});
        break;
    }
    switch (options.orientation) {
    case PaperTurn::AsForm:
        break;
    case PaperTurn::Portrait:
        attributes.append({QByteArray("orientation-requested"), QByteArray("3")});
        break;
    case PaperTurn::Landscape:
        attributes.append({QByteArray("orientation-requested"), QByteArray("4")});
        break;
    }
    if (!options.media.isEmpty())
        attributes.append({QByteArray("media"), options.media.toUtf8()});
    if (!options.source.isEmpty())
        attributes.append({QByteArray("media-source"), options.source.toUtf8()});
    return attributes;
}

OutputResult spoolPages(const QString &printer, const PreparedReport &prepared, const QList<int> &sequence,
                        const OutputProgress &progress, const QString &title, const SpoolOptions &options,
                        const SpoolerCall &ask)
{
    const auto asked = [&](const std::function<void()> &question) {
        if (!ask) {
            question();
            return true;
        }
        return ask(question);
    };
    OutputResult result;
    result.detail = printer;
    const auto exists = std::make_shared<std::pair<bool, bool>>(); // exists, silent
    if (!asked([exists, printer] { exists->first = printerExists(printer, &exists->second); })) {
        result.error = OutputError::Cancelled;
        return result;
    }
    if (!exists->first) {
        result.error = exists->second ? OutputError::SpoolerSilent : OutputError::NoSuchPrinter;
        return result;
    }
    if (prepared.isEmpty() || sequence.isEmpty()) {
        result.error = OutputError::NothingToWrite;
        return result;
    }
    // Owned with the job, which a question still waiting may outlive this call with.
    const auto dir = std::make_shared<QTemporaryDir>();
    if (!dir->isValid()) {
        result.error = OutputError::DeviceFailed;
        result.reason = dir->errorString();
        return result;
    }
    const QString name = title.isEmpty() ? QStringLiteral("report") : title;
    // A job dropped unsent is withdrawn, by whichever side lets it go last.
    auto job = std::make_shared<std::unique_ptr<cups::Job>>();
    const cups::JobOptions attributes = spoolAttributes(options);
    if (!asked([job, printer, name, attributes] { *job = std::make_unique<cups::Job>(printer, name, attributes); })) {
        result.error = OutputError::Cancelled;
        return result;
    }
    if ((*job)->id() <= 0) {
        result.error = (*job)->silent() ? OutputError::SpoolerSilent : OutputError::DeviceFailed;
        result.reason = (*job)->error();
        return result;
    }
    const QString file = dir->filePath(QStringLiteral("job.pdf"));
    const int jobId = (*job)->id();
    result = writePdf(file, prepared, sequence, progress, name);
    result.jobId = jobId;
    result.detail = printer;
    if (!result.ok()) {
        asked([job] { (*job)->cancel(); });
        if (result.error == OutputError::CannotWrite)
            result.error = OutputError::DeviceFailed;
        return result;
    }
    const auto sent = std::make_shared<bool>(false);
    if (!asked([job, dir, file, sent] { *sent = (*job)->send(file); })) {
        result.error = OutputError::Cancelled;
        return result;
    }
    if (!*sent) {
        result.error = (*job)->silent() ? OutputError::SpoolerSilent : OutputError::DeviceFailed;
        result.reason = (*job)->error();
    }
    return result;
}

} // namespace rpt
