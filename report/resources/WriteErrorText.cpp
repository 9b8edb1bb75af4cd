// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteErrorText.h"

#include "frxResources.h"

#include <cerrno>
#include <cstring>

namespace rpt {

QString writeErrorText(int systemError)
{
    switch (systemError) {
    case EFBIG:
        return frxResources::Get(QStringLiteral("fmtTooLargeForDisk"),
                                 QStringLiteral("the file is too large for this disk"));
    case ENOSPC:
    case EDQUOT:
        return frxResources::Get(QStringLiteral("fmtDiskFull"), QStringLiteral("the disk is full"));
    case 0:
        return frxResources::Get(QStringLiteral("fmtWriteFailed"), QStringLiteral("writing failed"));
    default:
        return QString::fromLocal8Bit(std::strerror(systemError));
    }
}

QString replacementFailureText(common::FileReplacement::Failure failure, int systemError)
{
    using Failure = common::FileReplacement::Failure;
    switch (failure) {
    case Failure::NotRegular:
        return frxResources::Get(QStringLiteral("fmtNotRegular"),
                                 QStringLiteral("it is not a regular file (a pipe or a device)"));
    case Failure::IsFolder:
        return frxResources::Get(QStringLiteral("fmtIsFolder"), QStringLiteral("it is a folder"));
    case Failure::NoFolder:
        return frxResources::Get(QStringLiteral("fmtNoFolder"), QStringLiteral("the folder does not exist"));
    case Failure::FolderReadOnly:
        return frxResources::Get(QStringLiteral("fmtFolderReadOnly"), QStringLiteral("the folder is read-only"));
    case Failure::FileReadOnly:
        return frxResources::Get(QStringLiteral("fmtFileReadOnly"), QStringLiteral("the file is read-only"));
    case Failure::Verify:
        return frxResources::Get(QStringLiteral("fmtReadBackDiffers"),
                                 QStringLiteral("what was written reads back differently"));
    case Failure::None:
    case Failure::Create:
    case Failure::Write:
    case Failure::Replace:
        break;
    }
    return writeErrorText(systemError);
}

QString replacementFailureText(const common::FileReplacement &file)
{
    return replacementFailureText(file.failure(), file.systemError());
}

} // namespace rpt
