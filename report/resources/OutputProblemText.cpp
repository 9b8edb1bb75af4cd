// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputProblemText.h"

#include "WriteErrorText.h"
#include "frxResources.h"

namespace rpt {

QString writeFailureText(const OutputResult &result)
{
    QString reason;
    switch (result.writeFailure) {
    case WriteFailure::None:
        return result.detail;
    case WriteFailure::Replacement:
        reason = replacementFailureText(result.replacement, result.systemError);
        break;
    case WriteFailure::FolderNotMade:
        reason = frxResources::Get(QStringLiteral("outFolderNotMade"), QStringLiteral("cannot create the folder"));
        break;
    case WriteFailure::PageTooLarge:
        reason = frxResources::Get(QStringLiteral("outPageTooLarge"), QStringLiteral("the page is too large to draw"));
        break;
    }
    return result.detail + QStringLiteral(": ") + reason;
}

} // namespace rpt
