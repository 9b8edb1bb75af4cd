// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The catalogue of forms: entries read from the program folder's
// "Reports.ini" and from the user's own, the first entry (the heading) kept
// first and the rest ordered by name.

#include <QByteArray>
#include <QString>

#include <vector>

namespace common {
class IniFile;
}

// One catalogue entry.
class TReport {
public:
    // Which catalogue file the entry was read from.
    enum class Origin { Program, User };

    const common::IniFile *Source = nullptr; // valid only while loading
    int Index = 0;                           // section number; -1: the entry that ended the catalogue
    int Pid = 0;
    QString Name;
    QString FileName;
    QString Format;
    bool Visible = false;
    Origin From = Origin::Program;

    // Fills the entry from section "r" + number through Source.
    void Read(int number);
    bool isUsers() const { return From == Origin::User; }
};

class TReports {
public:
    static constexpr int kInitialCapacity = 100;
    // Reading stops after this many named sections of one file.
    static constexpr int kMaxSections = 10000;

    TReports();
    ~TReports();
    TReports(const TReports &) = delete;
    TReports &operator=(const TReports &) = delete;

    // Reads "Reports.ini" from the program folder and the user's forms
    // folder, then sorts.
    void Load();
    // Reads one catalogue file (program rules); used by tests and tools.
    void LoadFile(const QString &path);
    // Reads the program catalogue, adds the user catalogue's sections from
    // "r1" on (its "r0" is not read), then sorts. Either file may be missing.
    void LoadFiles(const QString &programPath, const QString &userPath);
    // Orders the entries by name (Windows-1251 bytes); the heading in slot 0
    // stays. Entries of equal names keep their order.
    void Sort();

    // Hands the entry in a slot over to a new owner (the tree's node): the
    // slot keeps pointing at it, but the catalogue no longer releases it.
    TReport *handOver(int slot);

    // Slots 0..Count-1 hold the entries; when reading stopped at an empty
    // name, slot Count holds the entry that stopped it. Slots grow as needed.
    std::vector<TReport *> Items;
    int Capacity = kInitialCapacity;
    int Count = 0;
    // A catalogue file held more than kMaxSections named sections; the rest
    // was not read.
    bool Truncated = false;

private:
    void clear();
    // Reads sections first, first+1, ... of one file into the slots from Count on.
    void readSections(const QString &path, int first, TReport::Origin origin);
    void setSlot(int slot, TReport *entry);
    std::vector<bool> m_handedOver;
};

// Byte-wise comparison of two names in their Windows-1251 form.
bool nameGreater(const QString &a, const QString &b);
