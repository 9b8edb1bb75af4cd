// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace common {

namespace {

FileReplacement::BeforeCommitHook beforeCommitHook = nullptr;

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool writeAll(int fd, const char *data, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t done = ::pwrite(fd, data, size_t(size), off_t(offset));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            if (done == 0)
                errno = EIO;
            return false;
        }
        data += done;
        size -= done;
        offset += done;
    }
    return true;
}

// Reads the whole of fd from the start; false on a read error.
bool readWhole(int fd, QByteArray *out)
{
    out->clear();
    char chunk[65536];
    for (qint64 offset = 0;;) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        out->append(chunk, qsizetype(got));
        offset += got;
    }
}

bool canNameUnnamedFiles()
{
    struct stat self {};
    return ::stat("/proc/self/fd", &self) == 0 && S_ISDIR(self.st_mode);
}

bool flush(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

void FileReplacement::setBeforeCommitHook(BeforeCommitHook hook)
{
    beforeCommitHook = hook;
}

FileReplacement::FileReplacement(const QString &path) : m_path(path) {}

FileReplacement::~FileReplacement()
{
    discard();
}

bool FileReplacement::fail(Failure failure, int code)
{
    if (m_failure == Failure::None) {
        m_failure = failure;
        m_errno = code;
        setErrorString(QString::fromLocal8Bit(code ? std::strerror(code) : ""));
    }
    return false;
}

QString FileReplacement::targetOf(const QString &path)
{
    // A symbolic link stays; its target gets the content.
    const QFileInfo info(path);
    if (info.isSymLink())
        return info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
    return info.absoluteFilePath();
}

bool FileReplacement::open(OpenMode mode)
{
    if (!(mode & WriteOnly) || (mode & ReadOnly) || isOpen())
        return false;
    // What the name stands for comes first: a link to a pipe or a device
    // (/dev/stdout) has no folder of its own to speak of.
    struct stat given {};
    if (::stat(encoded(m_path).constData(), &given) == 0 && !S_ISREG(given.st_mode))
        return fail(S_ISDIR(given.st_mode) ? Failure::IsFolder : Failure::NotRegular, 0);
    m_target = targetOf(m_path);
    m_folder = QFileInfo(m_target).absolutePath();

    struct stat folder {};
    if (::stat(encoded(m_folder).constData(), &folder) != 0 || !S_ISDIR(folder.st_mode))
        return fail(Failure::NoFolder, 0);
    // Write bits are honoured as well as access rights, so that a folder or
    // file made read-only stays so even for root.
    constexpr mode_t anyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    if (!(folder.st_mode & anyWrite))
        return fail(Failure::FolderReadOnly, 0);
    struct stat old {};
    if (::stat(encoded(m_target).constData(), &old) == 0) {
        if (S_ISDIR(old.st_mode))
            return fail(Failure::IsFolder, 0);
        if (!S_ISREG(old.st_mode))
            return fail(Failure::NotRegular, 0);
        if (!(old.st_mode & anyWrite))
            return fail(Failure::FileReadOnly, 0);
        m_exists = true;
        m_mode = old.st_mode & 07777;
        m_uid = old.st_uid;
        m_gid = old.st_gid;
        m_links = old.st_nlink;
    } else if (errno != ENOENT) {
        return fail(Failure::Create, errno);
    }

    // Unnamed until it is complete, where the file system allows it and the
    // file can later be given a name: that goes through /proc, which a
    // chroot or a small container may not have.
    m_fd = canNameUnnamedFiles() ? ::open(encoded(m_folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666) : -1;
    if (m_fd < 0) {
        QByteArray pattern = encoded(m_folder + QStringLiteral("/.") + QFileInfo(m_target).fileName()) + ".XXXXXX";
        m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (m_fd < 0)
            return fail(Failure::Create, errno);
        m_namedTemporary = QFile::decodeName(pattern);
        // mkostemp makes it private; a new file gets the usual permissions.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(m_fd, 0666 & ~mask);
    }
    return QIODevice::open(mode | Unbuffered);
}

qint64 FileReplacement::writeData(const char *data, qint64 size)
{
    if (m_fd < 0 || m_failure != Failure::None)
        return -1;
    if (!writeAll(m_fd, data, size, pos())) {
        fail(Failure::Write, errno);
        return -1;
    }
    m_extent = std::max(m_extent, pos() + size);
    return size;
}

void FileReplacement::carryIdentityOver()
{
    if (!m_exists)
        return;
    // Owner and group as far as permitted: a user may give the file a group
    // of their own, only the superuser another owner.
    if (::fchown(m_fd, m_uid, m_gid) != 0 && ::fchown(m_fd, uid_t(-1), m_gid) != 0) {
        // The file stays the writer's own: still theirs to read and write.
    }
    ::fchmod(m_fd, mode_t(m_mode));
    // Extended attributes, ACLs among them, after the mode (an ACL decides
    // the group bits); ones the system keeps to itself are left out.
    const QByteArray target = encoded(m_target);
    const ssize_t size = ::listxattr(target.constData(), nullptr, 0);
    if (size <= 0)
        return;
    QByteArray names(qsizetype(size), '\0');
    const ssize_t got = ::listxattr(target.constData(), names.data(), size_t(names.size()));
    if (got <= 0)
        return;
    names.truncate(qsizetype(got));
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t length = ::getxattr(target.constData(), name.constData(), nullptr, 0);
        if (length < 0)
            continue;
        QByteArray value(qsizetype(length), '\0');
        const ssize_t read = ::getxattr(target.constData(), name.constData(), value.data(), size_t(value.size()));
        if (read >= 0)
            (void)::fsetxattr(m_fd, name.constData(), value.constData(), size_t(read), 0);
    }
}

bool FileReplacement::commit(const QByteArray *expected)
{
    if (!isOpen() || m_failure != Failure::None) {
        discard();
        return false;
    }
    QIODevice::close();
    carryIdentityOver();
    if (!flush(m_fd))
        return fail(Failure::Write, errno), discard(), false;
    // What is on the disk is what was written.
    struct stat written {};
    if (::fstat(m_fd, &written) != 0 || written.st_size != m_extent)
        return fail(Failure::Verify, errno), discard(), false;
    if (expected) {
        QByteArray back;
        if (!readWhole(m_fd, &back) || back != *expected)
            return fail(Failure::Verify, errno), discard(), false;
    }
    if (beforeCommitHook)
        beforeCommitHook();
    const bool done = m_exists && m_links > 1 ? replaceInPlace() : renameIntoPlace();
    discard();
    return done;
}

// Other names of the file must show the new content too: it is copied over
// the old one from the checked temporary file, and the old content put back
// should that fail.
bool FileReplacement::replaceInPlace()
{
    const int fd = ::open(encoded(m_target).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return fail(Failure::Replace, errno);
    QByteArray old, content;
    if (!readWhole(fd, &old) || !readWhole(m_fd, &content)) {
        const int code = errno;
        ::close(fd);
        return fail(Failure::Replace, code);
    }
    if (writeAll(fd, content.constData(), content.size(), 0) && ::ftruncate(fd, off_t(content.size())) == 0 &&
        flush(fd)) {
        ::close(fd);
        return true;
    }
    const int code = errno;
    // Best effort: the failure is what is reported.
    if (writeAll(fd, old.constData(), old.size(), 0) && ::ftruncate(fd, off_t(old.size())) == 0)
        (void)flush(fd);
    ::close(fd);
    return fail(Failure::Replace, code);
}

bool FileReplacement::renameIntoPlace()
{
    QByteArray temporary;
    if (m_namedTemporary.isEmpty()) {
        // Give the unnamed file a name of its own first, then move it over.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        for (int attempt = 0;; ++attempt) {
            temporary = encoded(m_folder + QStringLiteral("/.") + QFileInfo(m_target).fileName()) + '.' +
                        QByteArray::number(QRandomGenerator::global()->generate(), 36);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW) == 0)
                break;
            if (errno != EEXIST || attempt > 16)
                return fail(Failure::Replace, errno);
        }
    } else {
        temporary = encoded(m_namedTemporary);
    }
    if (::rename(temporary.constData(), encoded(m_target).constData()) != 0) {
        const int code = errno;
        ::unlink(temporary.constData());
        return fail(Failure::Replace, code);
    }
    m_namedTemporary.clear();
    // The new name lasts only once the folder is on the disk too.
    const int folder = ::open(encoded(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)flush(folder);
        ::close(folder);
    }
    return true;
}

void FileReplacement::discard()
{
    if (isOpen())
        QIODevice::close();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_namedTemporary.isEmpty()) {
        ::unlink(encoded(m_namedTemporary).constData());
        m_namedTemporary.clear();
    }
}

} // namespace common
