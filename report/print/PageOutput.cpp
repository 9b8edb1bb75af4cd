// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageOutput.h"

#include "OutputProblemText.h"
#include "frxResources.h"

namespace rpt {

QString pageSelectionErrorMessage(PageSelectionError error)
{
    switch (error) {
    case PageSelectionError::None:
        return {};
    case PageSelectionError::BadList:
        return frxResources::Get(QStringLiteral("prnBadList"),
                                 QStringLiteral("The page list cannot be read. Give page numbers and ranges "
                                                "separated by commas, for example 1,3,5-12."));
    case PageSelectionError::NoSuchPage:
        return frxResources::Get(QStringLiteral("prnNoSuchPage"),
                                 QStringLiteral("The page list names no page of this report."));
    case PageSelectionError::NoPageLeft:
        return frxResources::Get(QStringLiteral("prnNoPageLeft"),
                                 QStringLiteral("None of the chosen pages is an odd or even page as asked."));
    case PageSelectionError::BadCopies:
        return frxResources::Get(QStringLiteral("prnBadCopies"), QStringLiteral("Print at least one copy."));
    case PageSelectionError::TooMany:
        return frxResources::Get(QStringLiteral("prnTooManyPages"),
                                 QStringLiteral("The copies come to more than %1 pages, more than one job can "
                                                "hold. Print fewer copies or fewer pages at a time."))
            .arg(kMaxSelectedPages);
    }
    return {};
}

QString outputErrorMessage(const OutputResult &result)
{
    switch (result.error) {
    case OutputError::None:
        return {};
    case OutputError::NothingToWrite:
        return frxResources::Get(QStringLiteral("prnNothing"), QStringLiteral("There are no pages to print."));
    case OutputError::BadSelection:
        return pageSelectionErrorMessage(result.selection);
    case OutputError::NoSuchPrinter:
        return frxResources::Get(QStringLiteral("prnNoSuchPrinter"), QStringLiteral("Unknown printer: %1"))
            .arg(result.detail);
    case OutputError::NoOutputFile:
        return frxResources::Get(QStringLiteral("prnNoFile"), QStringLiteral("Choose the PDF file to write."));
    case OutputError::CannotWrite:
        return frxResources::Get(QStringLiteral("prnCannotWrite"), QStringLiteral("Cannot write %1"))
            .arg(writeFailureText(result));
    case OutputError::DeviceFailed: {
        const QString failed =
            frxResources::Get(QStringLiteral("prnPrinterFailed"), QStringLiteral("Printing on %1 failed"))
                .arg(writeFailureText(result));
        return result.reason.isEmpty()
                   ? failed
                   : frxResources::Get(QStringLiteral("jobWithReason"), QStringLiteral("%1 (the printer's queue: %2)"))
                         .arg(failed, result.reason);
    }
    case OutputError::SpoolerSilent:
        return frxResources::Get(QStringLiteral("prnSpoolerSilent"),
                                 QStringLiteral("The printing service does not answer (%1). Nothing was printed; "
                                                "check the printing service and try again."))
            .arg(result.detail);
    case OutputError::Cancelled:
        return frxResources::Get(QStringLiteral("prnCancelled"), QStringLiteral("Printing was cancelled."));
    }
    return {};
}

} // namespace rpt
