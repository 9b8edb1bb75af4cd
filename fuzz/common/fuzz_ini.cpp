// SPDX-License-Identifier: GPL-3.0-or-later
// The INI reader as the catalogue and the language file use it.
#include "IniFile.h"
#include "Urep.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const common::IniFile ini =
        common::IniFile::fromBytes(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    // The catalogue's reads.
    for (int i = 0; i <= 20; ++i) {
        TReport entry;
        entry.Source = &ini;
        entry.Read(i);
        if (entry.Name.isEmpty())
            break;
    }
    // The language file's reads: every key of a section, looked up again.
    for (const QString &key : ini.keys(QStringLiteral("FMain")))
        (void)ini.readString(QStringLiteral("FMain"), key);
    return 0;
}
