// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading the program's data files (catalogue, language files, texts). Only
// a regular file is opened, and never in a way that could wait: a pipe, a
// device or a folder in a data file's place is skipped, so that a window
// always comes up.

#include <QByteArray>
#include <QString>

#include <optional>

namespace common {

enum class FileKind { Missing, Regular, Folder, Other };

// What is at path (a symbolic link is followed).
FileKind fileKind(const QString &path);

struct DataFileRead {
    FileKind kind = FileKind::Missing;
    bool ok = false; // read whole, within the limit
    QString error;   // the system's reason when a regular file could not be read
};

// The bytes of a regular file of at most `limit` bytes; nothing for anything
// else (result->kind and ->error say why). A file larger than the limit gives
// its first `limit` bytes and ok stays false.
QByteArray readDataFile(const QString &path, qint64 limit, DataFileRead *result = nullptr);

// Which file is at path, and which version of it: equal stamps mean the
// file need not be read again.
struct FileStamp {
    qint64 device = 0, inode = 0, size = 0, modifiedNs = 0, changedNs = 0;
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};
std::optional<FileStamp> fileStamp(const QString &path);

// Says on the error output that a data file was skipped and why (for the
// files a program reads at start, where no window can say it yet).
void reportSkippedDataFile(const QString &path, const DataFileRead &read);

} // namespace common
