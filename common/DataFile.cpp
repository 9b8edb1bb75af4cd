// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

FileKind kindOf(const struct stat &info)
{
    if (S_ISREG(info.st_mode))
        return FileKind::Regular;
    if (S_ISDIR(info.st_mode))
        return FileKind::Folder;
    return FileKind::Other;
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

FileKind fileKind(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return FileKind::Missing;
    return kindOf(info);
}

std::optional<FileStamp> fileStamp(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileStamp{qint64(info.st_dev), qint64(info.st_ino), qint64(info.st_size),
                     qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                     qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

QByteArray readDataFile(const QString &path, qint64 limit, DataFileRead *result)
{
    DataFileRead local;
    DataFileRead &read = result ? *result : local;
    read = {};
    read.kind = fileKind(path);
    if (read.kind != FileKind::Regular)
        return {};
    // Non-blocking: should a pipe take the file's place after the check
    // above, opening it does not wait for a writer; its kind is checked again
    // on what was opened.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        read.kind = errno == ENOENT ? FileKind::Missing : read.kind;
        read.error = systemError(errno);
        return {};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || kindOf(info) != FileKind::Regular) {
        read.kind = FileKind::Other;
        ::close(fd);
        return {};
    }
    QByteArray bytes;
    const qint64 wanted = std::min<qint64>(limit, info.st_size > 0 ? info.st_size : 0);
    bytes.reserve(qsizetype(wanted));
    char chunk[65536];
    while (bytes.size() < limit) {
        const ssize_t got = ::read(fd, chunk, size_t(std::min<qint64>(sizeof chunk, limit - bytes.size())));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            read.error = systemError(errno);
            ::close(fd);
            return {};
        }
        if (got == 0) {
            read.ok = true;
            break;
        }
        bytes.append(chunk, qsizetype(got));
    }
    if (!read.ok) { // reached the limit: more follows?
        char probe = 0;
        ssize_t got;
        do
            got = ::read(fd, &probe, 1);
        while (got < 0 && errno == EINTR);
        read.ok = got == 0;
    }
    ::close(fd);
    return bytes;
}

void reportSkippedDataFile(const QString &path, const DataFileRead &read)
{
    const QString where = QDir::toNativeSeparators(path);
    QString why;
    switch (read.kind) {
    case FileKind::Missing:
        why = QStringLiteral("it does not exist");
        break;
    case FileKind::Folder:
        why = QStringLiteral("it is a folder, not a file");
        break;
    case FileKind::Other:
        why = QStringLiteral("it is not a regular file (a pipe, a device or a socket)");
        break;
    case FileKind::Regular:
        why = read.error.isEmpty() ? QStringLiteral("it is too large") : read.error;
        break;
    }
    std::fprintf(stderr, "ledgerleaf: %s skipped: %s\n", qPrintable(where), qPrintable(why));
}

} // namespace common
