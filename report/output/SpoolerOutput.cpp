// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpoolerOutput.h"

#include "CupsJobs_p.h"
#include "PdfOutput.h"

#include <QTemporaryDir>

#include <algorithm>

namespace rpt {

bool printerExists(const QString &printer)
{
    return cups::queueExists(printer);
}

PrinterAbilities printerAbilities(const QString &printer)
{
    return cups::queueAbilities(printer);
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
                        const OutputProgress &progress, const QString &title, const SpoolOptions &options)
{
    OutputResult result;
    result.detail = printer;
    if (!printerExists(printer)) {
        result.error = OutputError::NoSuchPrinter;
        return result;
    }
    if (prepared.isEmpty() || sequence.isEmpty()) {
        result.error = OutputError::NothingToWrite;
        return result;
    }
    const QTemporaryDir dir;
    if (!dir.isValid()) {
        result.error = OutputError::DeviceFailed;
        result.reason = dir.errorString();
        return result;
    }
    const QString name = title.isEmpty() ? QStringLiteral("report") : title;
    cups::Job job(printer, name, spoolAttributes(options));
    if (job.id() <= 0) {
        result.error = OutputError::DeviceFailed;
        result.reason = job.error();
        return result;
    }
    const QString file = dir.filePath(QStringLiteral("job.pdf"));
    const int jobId = job.id();
    result = writePdf(file, prepared, sequence, progress, name);
    result.jobId = jobId;
    result.detail = printer;
    if (!result.ok()) {
        job.cancel();
        if (result.error == OutputError::CannotWrite)
            result.error = OutputError::DeviceFailed;
        return result;
    }
    if (!job.send(file)) {
        result.error = OutputError::DeviceFailed;
        result.reason = job.error();
    }
    return result;
}

} // namespace rpt
