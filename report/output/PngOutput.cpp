// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngOutput.h"

#include "PagePainter.h"

#include "FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <cmath>

namespace rpt {

QImage renderPageImage(const PreparedReport &prepared, int pageIndex, int dpi)
{
    const double scale = dpi / 96.0;
    const QSizeF size = pageSizePx(prepared, pageIndex) * scale;
    QImage image(qMax(1, int(std::lround(size.width()))), qMax(1, int(std::lround(size.height()))),
                 QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    paintPage(painter, prepared, pageIndex, printedPageOptions());
    return image;
}

OutputResult writePngPages(const QString &dirName, const PreparedReport &prepared, int dpi,
                           const OutputProgress &progress)
{
    OutputResult result;
    result.detail = dirName;
    if (dirName.isEmpty()) {
        result.error = OutputError::NoOutputFile;
        return result;
    }
    if (prepared.isEmpty() || !prepared.report) {
        result.error = OutputError::NothingToWrite;
        return result;
    }
    const bool created = !QDir(dirName).exists();
    if (created && !QDir().mkpath(dirName)) {
        result.error = OutputError::CannotWrite;
        result.writeFailure = WriteFailure::FolderNotMade;
        return result;
    }
    const QDir dir(dirName);
    QStringList written;
    auto fail = [&](OutputError error, const QString &detail, WriteFailure why = WriteFailure::None,
                    const common::FileReplacement *file = nullptr) {
        for (const QString &page : std::as_const(written))
            QFile::remove(page);
        if (created)
            QDir().rmdir(dirName);
        result.error = error;
        result.detail = detail;
        result.writeFailure = why;
        if (file) {
            result.replacement = file->failure();
            result.systemError = file->systemError();
        }
        result.pagesWritten = 0;
        return result;
    };
    const int total = int(prepared.pages.size());
    for (int i = 0; i < total; ++i) {
        const QString fileName = dir.filePath(QStringLiteral("page-%1.png").arg(i + 1, 4, 10, QLatin1Char('0')));
        const QImage image = renderPageImage(prepared, i, dpi);
        if (image.isNull())
            return fail(OutputError::DeviceFailed, fileName, WriteFailure::PageTooLarge);
        common::FileReplacement file(fileName);
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
            return fail(OutputError::CannotWrite, fileName, WriteFailure::Replacement, &file);
        written << fileName;
        ++result.pagesWritten;
        if (progress && !progress(i + 1, total))
            return fail(OutputError::Cancelled, dirName);
    }
    // Pages an earlier, longer run left after ours would pass for part of
    // this one: they go.
    for (int i = total + 1;; ++i) {
        const QString stale = dir.filePath(QStringLiteral("page-%1.png").arg(i, 4, 10, QLatin1Char('0')));
        if (!QFileInfo(stale).isFile() || !QFile::remove(stale))
            break;
        ++result.stalePagesRemoved;
    }
    return result;
}

} // namespace rpt
