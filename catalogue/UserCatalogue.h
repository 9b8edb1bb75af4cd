// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The user's own "Reports.ini": entries added, renamed and removed while
// every other line of the file (comments, other keys and sections) is kept.
// Written atomically, in UTF-8 with a byte order mark.

#include <QString>
#include <QStringList>

class UserCatalogue {
public:
    // Reads the file; a missing one is an empty catalogue.
    explicit UserCatalogue(const QString &path);

    // Number of the last section read ("r1" on, up to the first without a
    // name); 0 when there is none.
    int lastSection() const;

    // Appends a section after the last one; returns its number.
    int add(const QString &name, const QString &fileName);
    // False when the section is not one of those read.
    bool rename(int section, const QString &name);
    // Removes the section; the later ones move down by one so that none is
    // left unread. False when the section is not one of those read.
    bool remove(int section);
    // The file name of a section read, or empty.
    QString fileName(int section) const;

    // Writes the file (making its folder); on failure nothing changes on disk.
    bool save(QString *error) const;

    // A value as written after "key=": quoted when blanks at its ends (or a
    // quote) would otherwise be lost on reading; line breaks become blanks.
    static QString encodeValue(const QString &value);

private:
    struct Block {
        QString header;    // "[r3]"; empty for the lines before the first section
        int number = -1;   // section number, -1 for any other section
        QStringList lines; // the lines after the header
    };
    int findBlock(int section) const;
    QString value(int section, const QString &key) const;
    void setValue(int section, const QString &key, const QString &value);

    QString m_path;
    QList<Block> m_blocks;
};
