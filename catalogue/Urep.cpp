#include "Urep.h"

#include "IniFile.h"
#include "ProgramFolder.h"
#include "TextCodec.h"

#include <cstring>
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
}

void TReports::Load()
{
    LoadFile(common::dataPath(QStringLiteral("Reports.ini")));
}

void TReports::LoadFile(const QString &path)
{
    clear();
    const common::IniFile reader = common::IniFile::fromFile(path);
    // At most 21 sections, r0..r20, whatever the capacity.
    for (int i = 0; i <= Capacity - 80; ++i) {
        auto *entry = new TReport;
        Items[size_t(i)] = entry;
        entry->Source = &reader;
        entry->Read(i);
        entry->Source = nullptr;
        if (entry->Name.isEmpty()) {
            entry->Index = -1;
            break;
        }
        ++Count;
    }
    Sort();
}

bool nameGreater(const QString &a, const QString &b)
{
    const QByteArray x = common::toWindows1251(a);
    const QByteArray y = common::toWindows1251(b);
    const qsizetype n = std::min(x.size(), y.size());
    const int c = n ? std::memcmp(x.constData(), y.constData(), size_t(n)) : 0;
    if (c != 0)
        return c > 0; // memcmp compares unsigned bytes
    return x.size() > y.size();
}

void TReports::Sort()
{
    for (int i = 1; i <= Count - 2; ++i)
        for (int j = i + 1; j <= Count - 1; ++j)
            if (nameGreater(Items[size_t(i)]->Name, Items[size_t(j)]->Name))
                std::swap(Items[size_t(i)], Items[size_t(j)]);
}

TReport *TReports::handOver(int slot)
{
    if (slot < 0 || slot >= Capacity)
        return nullptr;
    m_handedOver[size_t(slot)] = true;
    return Items[size_t(slot)];
}
