#include "SpoolerOutput.h"

#include "CupsJobs_p.h"
#include "PdfOutput.h"

#include <QTemporaryDir>

namespace rpt {

bool printerExists(const QString &printer)
{
    return cups::queueExists(printer);
}

OutputResult spoolPages(const QString &printer, const PreparedReport &prepared, const QList<int> &sequence,
                        const OutputProgress &progress, const QString &title)
{
    OutputResult result;
    result.detail = printer;
    if (!printerExists(printer)) {
        result.error = OutputError::NoSuchPrinter;
        return result;
    }
    const QTemporaryDir dir;
    if (!dir.isValid()) {
        result.error = OutputError::DeviceFailed;
        result.detail = printer + QStringLiteral(": ") + dir.errorString();
        return result;
    }
    const QString name = title.isEmpty() ? QStringLiteral("report") : title;
    const QString file = dir.filePath(QStringLiteral("job.pdf"));
    result = writePdf(file, prepared, sequence, progress, name);
    if (!result.ok()) {
        if (result.error == OutputError::CannotWrite)
            result.error = OutputError::DeviceFailed;
        result.detail = printer;
        return result;
    }
    QString reason;
    if (cups::printFile(printer, file, name, &reason) <= 0) {
        result.error = OutputError::DeviceFailed;
        result.detail = printer + QStringLiteral(": ") + reason;
    } else {
        result.detail = printer;
    }
    return result;
}

} // namespace rpt
