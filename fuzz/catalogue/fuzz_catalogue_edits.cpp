// SPDX-License-Identifier: GPL-3.0-or-later
// The user's catalogue edited as the tree's commands edit it: the file is
// read, entries are added, renamed and removed, and the result read back.
// Every entry not edited keeps its bytes, the edited one reads as meant, and
// the catalogue's reader and its editor agree on every entry.
//
// Input: three bytes per edit up to a 0xFF byte (what, which section, which
// name), then the file.
#include "IniFile.h"
#include "Urep.h"
#include "UserCatalogue.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kNames[] = {
    QStringLiteral("Акт"),     QStringLiteral(" Ордер "), QStringLiteral("\"quoted\""), QStringLiteral("a=b;c"),
    QStringLiteral("[r1]"),    QStringLiteral("Ґ є ї"),   QStringLiteral("'"),          QStringLiteral("name\nline"),
    QStringLiteral("表 form"), QStringLiteral("; note"),  QStringLiteral("x\""),        QStringLiteral("\t tab"),
};

// Says which expectation failed, so that a crash file is read at once.
#define check(condition)                                                                                               \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "fuzz_catalogue_edits:%d: %s\n", __LINE__, #condition);                               \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

struct Entry {
    QString name, fileName;
    QByteArray body;
};

QList<Entry> entriesOf(const UserCatalogue &catalogue)
{
    QList<Entry> entries;
    for (int i = 1; i <= catalogue.lastSection(); ++i)
        entries.append({catalogue.name(i), catalogue.fileName(i), catalogue.sectionBody(i)});
    return entries;
}

// The program's reader finds what the editor finds.
void checkReader(const UserCatalogue &catalogue)
{
    const common::IniFile ini = common::IniFile::fromBytes(catalogue.bytes());
    const int last = catalogue.lastSection();
    for (int i = 1; i <= last + 1; ++i) {
        TReport entry;
        entry.Source = &ini;
        entry.Read(i);
        if (i > last) {
            check(entry.Name.isEmpty());
            break;
        }
        check(entry.Name == catalogue.name(i));
        check(entry.FileName == catalogue.fileName(i));
    }
}

QString spokenName(const QString &name)
{
    QString v = name;
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    size_t at = 0;
    QList<std::array<uint8_t, 3>> edits;
    while (at + 3 <= size && data[at] != 0xFF && edits.size() < 4) {
        edits.append({data[at], data[at + 1], data[at + 2]});
        at += 3;
    }
    if (at < size && data[at] == 0xFF)
        ++at;
    const QByteArray file(reinterpret_cast<const char *>(data + at), qsizetype(size - at));
    UserCatalogue catalogue(QStringLiteral("/nonexistent/Reports.ini"), file);
    if (!file.isEmpty())
        check(catalogue.bytes() == file); // nothing changes on reading
    checkReader(catalogue);

    for (const auto &[what, which, nameIndex] : edits) {
        const QList<Entry> before = entriesOf(catalogue);
        const QByteArray bytesBefore = catalogue.bytes();
        const int last = int(before.size());
        const QString name = kNames[nameIndex % std::size(kNames)];
        const int section = last > 0 ? 1 + which % last : which % 3;
        bool done = false;
        switch (what % 3) {
        case 0: {
            const int added = catalogue.add(name, QStringLiteral("f%1.fr3").arg(which));
            done = added > 0;
            if (done) {
                check(added == last + 1);
                check(catalogue.name(added) == spokenName(name));
                check(catalogue.fileName(added) == QStringLiteral("f%1.fr3").arg(which));
            }
            break;
        }
        case 1:
            done = catalogue.rename(section, name);
            if (done)
                check(catalogue.name(section) == spokenName(name));
            break;
        case 2:
            done = catalogue.remove(section);
            break;
        }
        if (!done) {
            check(catalogue.bytes() == bytesBefore);
            continue;
        }
        // Read back from the bytes a save would write.
        const UserCatalogue again(QStringLiteral("/nonexistent/Reports.ini"), catalogue.bytes());
        check(again.bytes() == catalogue.bytes() || catalogue.bytes().isEmpty()); // an empty file reads as new
        checkReader(again);
        const QList<Entry> after = entriesOf(again);
        switch (what % 3) {
        case 0:
            // Sections after a gap the new one fills are read from then on.
            check(after.size() >= last + 1);
            check(after[last].name == spokenName(name));
            for (int i = 0; i < last; ++i) {
                check(after[i].name == before[i].name && after[i].fileName == before[i].fileName);
                // The last one may gain a line end (losing a character cut
                // off at the end of the file) and a blank line.
                const QByteArray &was = before[i].body;
                check(after[i].body.startsWith(was.chopped(std::min<qsizetype>(3, was.size()))));
                check(after[i].body.size() <= was.size() + 8);
            }
            break;
        case 1:
            check(after.size() == last);
            for (int i = 0; i < last; ++i)
                if (i != section - 1)
                    check(after[i].body == before[i].body && after[i].name == before[i].name);
            check(after[section - 1].fileName == before[section - 1].fileName);
            break;
        case 2:
            check(after.size() == last - 1);
            for (int i = 0; i < last - 1; ++i) {
                const Entry &was = before[i < section - 1 ? i : i + 1];
                check(after[i].body == was.body && after[i].name == was.name && after[i].fileName == was.fileName);
            }
            break;
        }
        catalogue = again;
    }
    return 0;
}
