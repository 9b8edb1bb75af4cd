// SPDX-License-Identifier: GPL-3.0-or-later
#include "Urep.h"

#include "IniFile.h"
#include "ProgramFolder.h"
#include "TextCodec.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace {
// Profile readers drop one pair of quotes around a value; catalogues written
// for them quote names with leading or trailing blanks.
QString unquoted(QString value)
{
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

bool bytesLess(const QByteArray &x, const QByteArray &y)
{
    const qsizetype n = std::min(x.size(), y.size());
    const int c = n ? std::memcmp(x.constData(), y.constData(), size_t(n)) : 0;
    if (c != 0)
        return c < 0; // memcmp compares unsigned bytes
    return x.size() < y.size();
}
} // namespace

void TReport::Read(int number)
{
    const QString section = QLatin1Char('r') + QString::number(number);
    Index = number;
    Name = unquoted(Source->readString(section, QStringLiteral("name")));
    FileName = unquoted(Source->readString(section, QStringLiteral("filename")));
    Format = unquoted(Source->readString(section, QStringLiteral("format")));
    Pid = Source->readInteger(section, QStringLiteral("pid"), 0);
    Visible = Source->readInteger(section, QStringLiteral("visible"), 0) != 0;
}

TReports::TReports() : Items(size_t(kInitialCapacity), nullptr), m_handedOver(size_t(kInitialCapacity), false) {}

TReports::~TReports()
{
    clear();
}

void TReports::clear()
{
    for (size_t i = 0; i < Items.size(); ++i) {
        if (!m_handedOver[i])
            delete Items[i];
        Items[i] = nullptr;
        m_handedOver[i] = false;
    }
    Count = 0;
    Truncated = false;
}

void TReports::setSlot(int slot, TReport *entry)
{
    if (slot >= Capacity) {
        Capacity = std::max(slot + 1, Capacity * 2);
        Items.resize(size_t(Capacity), nullptr);
        m_handedOver.resize(size_t(Capacity), false);
    }
    if (!m_handedOver[size_t(slot)])
        delete Items[size_t(slot)];
    Items[size_t(slot)] = entry;
    m_handedOver[size_t(slot)] = false;
}

void TReports::Load()
{
    LoadFiles(common::dataPath(QStringLiteral("Reports.ini")), common::userDataPath(QStringLiteral("Reports.ini")));
}

void TReports::LoadFile(const QString &path)
{
    LoadFiles(path, QString());
}

void TReports::LoadFiles(const QString &programPath, const QString &userPath)
{
    clear();
    readSections(programPath, 0, TReport::Origin::Program);
    if (!userPath.isEmpty())
        readSections(userPath, 1, TReport::Origin::User);
    Sort();
}

void TReports::readSections(const QString &path, int first, TReport::Origin origin)
{
    const common::IniFile reader = common::IniFile::fromFile(path);
    // Every named section up to the first without a name; the terminator of
    // an earlier file gives its slot to the entries of this one.
    for (int i = first;; ++i) {
        if (i - first >= kMaxSections) {
            const QString next = QLatin1Char('r') + QString::number(i);
            Truncated = Truncated || !unquoted(reader.readString(next, QStringLiteral("name"))).isEmpty();
            break;
        }
        auto entry = std::make_unique<TReport>();
        entry->Source = &reader;
        entry->From = origin;
        entry->Read(i);
        entry->Source = nullptr;
        const bool ends = entry->Name.isEmpty();
        if (ends)
            entry->Index = -1;
        setSlot(Count, entry.release());
        if (ends)
            break;
        ++Count;
    }
}

bool nameGreater(const QString &a, const QString &b)
{
    return bytesLess(common::toWindows1251(b), common::toWindows1251(a));
}

void TReports::Sort()
{
    // The heading is the program catalogue's "r0"; without one, everything sorts.
    const int first = (Count > 0 && Items[0]->Index == 0 && !Items[0]->isUsers()) ? 1 : 0;
    if (Count - first < 2)
        return;
    struct Keyed {
        QByteArray key;
        TReport *entry;
        bool handedOver;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(Count - first));
    for (int i = first; i < Count; ++i)
        keyed.push_back({common::toWindows1251(Items[size_t(i)]->Name), Items[size_t(i)], m_handedOver[size_t(i)]});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed &x, const Keyed &y) { return bytesLess(x.key, y.key); });
    for (int i = first; i < Count; ++i) {
        Items[size_t(i)] = keyed[size_t(i - first)].entry;
        m_handedOver[size_t(i)] = keyed[size_t(i - first)].handedOver;
    }
}

TReport *TReports::handOver(int slot)
{
    if (slot < 0 || slot >= Capacity)
        return nullptr;
    m_handedOver[size_t(slot)] = true;
    return Items[size_t(slot)];
}
