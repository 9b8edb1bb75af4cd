// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfOutput.h"

#include "PagedOutput.h"
#include "WriteErrorText.h"

#include "FileReplacement.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPdfWriter>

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
    // The old file stays until the new one is whole on the disk; every
    // failed write (a full disk, a file-size limit) fails the document.
    common::FileReplacement file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = OutputError::CannotWrite;
        result.detail = fileName + QStringLiteral(": ") + replacementFailureText(file);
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
    if (!result.ok() && file.failure() == common::FileReplacement::Failure::None)
        return result; // discarded with the file
    if (!file.commit()) {
        result.error = OutputError::CannotWrite;
        result.detail = fileName + QStringLiteral(": ") + replacementFailureText(file);
    }
    return result;
}

} // namespace rpt
