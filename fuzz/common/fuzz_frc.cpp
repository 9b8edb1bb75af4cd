// SPDX-License-Identifier: GPL-3.0-or-later
// The component's text file.
#include "frxResources.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto &table = rpt::frxResources::instance();
    table.LoadFromBytes(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    (void)table.text(QStringLiteral("prvPageOf"), QStringLiteral("Page %1 of %2"));
    return 0;
}
