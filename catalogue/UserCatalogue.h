// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The user's own "Reports.ini": entries added, renamed and removed while
// every other line of the file keeps its bytes (comments, other keys and
// sections, line ends, the file's encoding). A new file is written in UTF-8
// with a byte order mark; every write is atomic.

#include "TextCodec.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class UserCatalogue {
public:
    // Larger files are read only: never written back cut.
    static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;
    // As many sections as the tree shows of one catalogue file.
    static constexpr int kMaxSections = 10000;

    enum class State {
        Ready,    // read whole, or missing (an empty catalogue)
        TooLarge, // over kMaxBytes: read only
        NotAFile, // a folder, a pipe or a device in its place: read only, never opened to wait
        Unreadable,
    };

    // Reads the file; a missing one is an empty catalogue.
    explicit UserCatalogue(const QString &path);
    // The file's bytes as already read (a save writes to path).
    UserCatalogue(const QString &path, const QByteArray &bytes);

    State state() const { return m_state; }
    // The system's reason when the file could not be read.
    QString readError() const { return m_readError; }
    bool isReadOnly() const { return m_state != State::Ready; }

    // Number of the last section read ("r1" on, up to the first without a
    // name); 0 when there is none.
    int lastSection() const;

    // The section holding an entry of this name and file name, the one
    // numbered `hint` first; 0 when no section does.
    int find(const QString &name, const QString &fileName, int hint = 0) const;

    enum class Refusal { None, ReadOnly, Full, NotEncodable, NoSuchSection };
    // Appends a section after the last one; returns its number, 0 when
    // refused (*why says why).
    int add(const QString &name, const QString &fileName, Refusal *why = nullptr);
    // False when the section is not one of those read.
    bool rename(int section, const QString &name, Refusal *why = nullptr);
    // Removes the section; the later ones move down by one so that none is
    // left unread. False when the section is not one of those read.
    bool remove(int section, Refusal *why = nullptr);
    QString name(int section) const;
    // The file name of a section read, or empty.
    QString fileName(int section) const;

    // The lines of a section read, after its header (of every header it
    // repeats), as in the file.
    QByteArray sectionBody(int section) const;

    // The file as a save writes it.
    QByteArray bytes() const;
    // Writes the file (making its folder); on failure nothing changes on disk.
    bool save(QString *error) const;

    // A value as written after "key=": quoted when blanks at its ends (or a
    // quote) would otherwise be lost on reading; line breaks become blanks.
    static QString encodeValue(const QString &value);

private:
    struct Line {
        QByteArray bytes; // as in the file, without the line end
        QByteArray end;   // the line end as in the file; empty on a last line without one
        QString text;
    };
    struct Block {
        bool hasHeader = false; // false for the lines before the first section
        Line header;            // "[r3]"
        int number = -1;        // section number, -1 for any other section
        QList<Line> lines;      // the lines after the header
    };
    void parse(const QByteArray &bytes);
    void reindex();
    bool makeLine(const QString &text, Line *line) const;
    qsizetype keyLine(const Block &block, const QString &key) const;
    QString value(int section, const QString &key) const;
    bool setValue(int section, const QString &key, const QString &value);
    bool readable(int section) const;
    // Gives a section header another number, keeping the rest of its bytes.
    void renumber(Line &header, int number) const;
    // Gives the file's last line a line end.
    void endLastLine(Line &line) const;
    // Whether the file still reads as it did in its other lines (a byte
    // order mark may be added for that).
    bool keepsReading();

    QString m_path;
    State m_state = State::Ready;
    QString m_readError;
    common::TextLayout m_layout;
    QByteArray m_mark;    // the byte order mark written first
    bool m_isNew = true;  // no file yet (or an empty one)
    QByteArray m_lineEnd; // for new lines: the file's first line end
    QList<Block> m_blocks;
    QHash<int, QList<int>> m_byNumber; // section number -> its blocks, in file order
    mutable int m_last = -1;           // lastSection(), -1 until asked
};

// Edits of the user's catalogue made on the file as it is at that moment,
// under a lock, so that two windows of the program (or two programs) never
// act on a list the other has changed: an entry is found by its name and
// file name, not by a section number another window may have shifted.
namespace usercatalogue {

// An entry as a window's tree shows it.
struct EntryKey {
    int section = 0; // where it was read: tried first
    QString name;
    QString fileName;
};

enum class Outcome {
    Done,
    Busy,         // another program holds the lock
    Gone,         // no entry of that name and file name any more
    TooLarge,     // the file is over UserCatalogue::kMaxBytes
    NotAFile,     // a folder, a pipe or a device in the file's place
    Unreadable,   // detail: the system's reason
    Full,         // UserCatalogue::kMaxSections sections already
    NotEncodable, // the name has characters the file's encoding has not
    WriteFailed,  // detail: the system's reason
};

struct Result {
    Outcome outcome = Outcome::Done;
    QString detail;
    int section = 0;  // of the entry added, renamed or removed
    QString fileName; // of the entry removed
    bool ok() const { return outcome == Outcome::Done; }
};

Result add(const QString &path, const QString &name, const QString &fileName);
Result rename(const QString &path, const EntryKey &entry, const QString &name);
Result remove(const QString &path, const EntryKey &entry);

// How long an edit waits for another one to finish before it is Busy.
constexpr int kLockWaitMs = 3000;

} // namespace usercatalogue
