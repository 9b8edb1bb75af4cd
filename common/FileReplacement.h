// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writes a new version of a file so that nothing is lost and the file stays
// the same file: the new content goes to an unnamed temporary file beside
// the old one, is flushed to the disk and checked, and only then takes the
// old one's place. Owner and group (where the system permits), permissions,
// ACLs and extended attributes are carried over; a symbolic link is followed
// and kept, its target written; a file with other hard links is written in
// place from the checked copy (and put back as it was should that fail), so
// every name still shows the new content. Anything but a regular file is
// refused, and so is a file or folder without write bits, even for a user
// the system would let through (root): one rule for every file written.

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace common {

class FileReplacement : public QIODevice {
public:
    enum class Failure {
        None,
        NotRegular,     // something other than a regular file is in the way
        IsFolder,       // a folder is in the way
        NoFolder,       // the folder does not exist
        FolderReadOnly, // the folder has no write bit
        FileReadOnly,   // the file has no write bit
        Create,         // the temporary file could not be made
        Write,          // writing or flushing failed
        Verify,         // what was read back is not what was written
        Replace,        // the old file could not be replaced
    };

    explicit FileReplacement(const QString &path);
    ~FileReplacement() override; // discards what was not committed

    // WriteOnly only.
    bool open(OpenMode mode) override;
    // Makes the written content the file's. With `expected`, the content on
    // the disk must read back as exactly that.
    bool commit(const QByteArray *expected = nullptr);

    Failure failure() const { return m_failure; }
    int systemError() const { return m_errno; } // errno of the failure, 0 if none
    // Where the content goes (after symbolic links).
    const QString &targetPath() const { return m_target; }
    static QString targetOf(const QString &path);

    // Called after the content is written and checked, before it replaces
    // the old file (lets a test stop the process at that moment).
    using BeforeCommitHook = void (*)();
    static void setBeforeCommitHook(BeforeCommitHook hook);

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool fail(Failure failure, int code);
    bool replaceInPlace();
    bool renameIntoPlace();
    void carryIdentityOver();
    void discard();

    QString m_path, m_target, m_folder, m_namedTemporary;
    int m_fd = -1;
    bool m_exists = false;
    unsigned m_mode = 0, m_uid = 0, m_gid = 0;
    qulonglong m_links = 0;
    qint64 m_extent = 0; // bytes written, up to the furthest
    Failure m_failure = Failure::None;
    int m_errno = 0;
};

} // namespace common
