#pragma once

// The catalogue of forms: entries read from "Reports.ini", the first entry
// (the heading) kept first and the rest ordered by name.

#include <QByteArray>
#include <QString>

#include <array>

namespace common {
class IniFile;
}

// One catalogue entry.
class TReport {
public:
    const common::IniFile *Source = nullptr; // valid only while loading
    int Index = 0;                           // section number; -1: the entry that ended the catalogue
    int Pid = 0;
    QString Name;
    QString FileName;
    QString Format;
    bool Visible = false;

    // Fills the entry from section "r" + number through Source.
    void Read(int number);
};

class TReports {
public:
    static constexpr int kCapacity = 100;

    TReports() = default;
    ~TReports();
    TReports(const TReports &) = delete;
    TReports &operator=(const TReports &) = delete;

    // Reads "Reports.ini" from the program folder, then sorts.
    void Load();
    // Reads the given file (same rules); used by Load and by tests.
    void LoadFile(const QString &path);
    // Orders slots 1..Count-1 by name (Windows-1251 bytes); slot 0 stays.
    void Sort();

    // Hands the entry in a slot over to a new owner (the tree's node): the
    // slot keeps pointing at it, but the catalogue no longer releases it.
    TReport *handOver(int slot);

    std::array<TReport *, kCapacity> Items{};
    int Capacity = kCapacity;
    int Count = 0;

private:
    void clear();
    std::array<bool, kCapacity> m_handedOver{};
};

// Byte-wise comparison of two names in their Windows-1251 form.
bool nameGreater(const QString &a, const QString &b);
