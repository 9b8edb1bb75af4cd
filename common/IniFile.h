// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small INI reader: sections and keys matched without regard to case, the
// file's key order kept, blanks around keys and values trimmed, ';' comment
// lines, the first of duplicate keys wins, a missing file is an empty reader.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace common {

class IniFile {
public:
    IniFile() = default;
    static IniFile fromFile(const QString &path);
    static IniFile fromBytes(const QByteArray &bytes);
    static IniFile fromText(const QString &text);

    bool hasSection(const QString &section) const;
    // Key names of a section as written in the file, in file order.
    QStringList keys(const QString &section) const;
    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // Whole-text integer (decimal, or hex with 0x / $); otherwise the default.
    int readInteger(const QString &section, const QString &key, int defaultValue = 0) const;

private:
    struct Section {
        QStringList keyNames;               // as written, file order
        QHash<QString, QString> values;     // upper-case key -> value
    };
    const Section *find(const QString &section) const;

    QHash<QString, Section> m_sections;     // upper-case name -> section
};

} // namespace common
