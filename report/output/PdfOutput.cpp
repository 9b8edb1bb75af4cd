// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfOutput.h"

#include "PagedOutput.h"
#include "PdfDocument_p.h"

#include "FileReplacement.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPdfWriter>

namespace rpt {

namespace {

// Draws the pages into file with the chosen writer; unsupported is set when
// the compact writer met something it cannot write.
OutputResult drawPdf(QIODevice &file, PdfWriterKind writer, const QString &title, const PreparedReport &prepared,
                     const QList<int> &sequence, const OutputProgress &progress, bool *unsupported)
{
    *unsupported = false;
    if (writer == PdfWriterKind::Compact) {
        pdf::PdfDocument document(&file, title, QCoreApplication::applicationName());
        const PageStarter startPage = [&document](const QPageLayout &layout, bool first) {
            document.setPageLayout(layout);
            return first || document.newPage();
        };
        OutputResult result = renderPages(document, startPage, prepared, sequence, progress);
        *unsupported = !document.unsupported().isEmpty();
        return result;
    }
    QPdfWriter pdf(&file);
    pdf.setResolution(1200);
    pdf.setCreator(QCoreApplication::applicationName());
    pdf.setTitle(title);
    return renderPages(pdf, prepared, sequence, progress);
    // the writer finishes the document as it goes out of scope
}

// The file could not be written: the result names it and says why.
OutputResult notWritten(OutputResult result, const QString &fileName, const common::FileReplacement &file)
{
    result.error = OutputError::CannotWrite;
    result.detail = fileName;
    result.writeFailure = WriteFailure::Replacement;
    result.replacement = file.failure();
    result.systemError = file.systemError();
    return result;
}

} // namespace

OutputResult writePdf(const QString &fileName, const PreparedReport &prepared, const QList<int> &sequence,
                      const OutputProgress &progress, const QString &title, PdfWriterKind writer)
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
    const QString documentTitle = title.isEmpty() ? QFileInfo(fileName).completeBaseName() : title;
    auto file = std::make_unique<common::FileReplacement>(fileName);
    if (!file->open(QIODevice::WriteOnly))
        return notWritten(std::move(result), fileName, *file);
    bool unsupported = false;
    result = drawPdf(*file, writer, documentTitle, prepared, sequence, progress, &unsupported);
    if (unsupported && result.error != OutputError::Cancelled) {
        // Written again from the start by Qt's writer; the first try is discarded.
        file.reset();
        file = std::make_unique<common::FileReplacement>(fileName);
        if (!file->open(QIODevice::WriteOnly))
            return notWritten(std::move(result), fileName, *file);
        result = drawPdf(*file, PdfWriterKind::Qt, documentTitle, prepared, sequence, progress, &unsupported);
    }
    result.detail = fileName;
    if (result.error == OutputError::DeviceFailed)
        result.error = OutputError::CannotWrite;
    if (!result.ok() && file->failure() == common::FileReplacement::Failure::None)
        return result; // discarded with the file
    if (!file->commit())
        return notWritten(std::move(result), fileName, *file);
    return result;
}

} // namespace rpt
