#include "PdfOutput.h"

#include "PagedOutput.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

namespace rpt {

OutputResult writePdf(const QString &fileName, const PreparedReport &prepared, const QList<int> &sequence,
                      const OutputProgress &progress, const QString &title)
{
    OutputResult result;
    result.detail = fileName;
    if (fileName.isEmpty()) {
        result.error = OutputError::NoOutputFile;
        return result;
    }
    if (prepared.isEmpty() || sequence.isEmpty()) {
        result.error = OutputError::NothingToWrite;
        return result;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = OutputError::CannotWrite;
        result.detail = fileName + QStringLiteral(": ") + file.errorString();
        return result;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setCreator(QCoreApplication::applicationName());
        writer.setTitle(title.isEmpty() ? QFileInfo(fileName).completeBaseName() : title);
        const QString detail = result.detail;
        result = renderPages(writer, prepared, sequence, progress);
        result.detail = detail;
        if (result.error == OutputError::DeviceFailed)
            result.error = OutputError::CannotWrite;
    } // the writer finishes the document here
    if (!result.ok()) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.error = OutputError::CannotWrite;
        result.detail = fileName + QStringLiteral(": ") + file.errorString();
    }
    return result;
}

} // namespace rpt
