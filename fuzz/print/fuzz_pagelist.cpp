// SPDX-License-Identifier: GPL-3.0-or-later
// The print dialog's page list ("1,3,5-12") and the page selection built on it.
#include "PageSelection.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    rpt::PageSelectionOptions options;
    options.range = rpt::PageRange::List;
    options.parity = rpt::PageParity(data[0] % 3);
    options.collate = data[0] & 4;
    options.reverse = data[0] & 8;
    options.copies = 1 + data[1] % 4;
    options.list = QString::fromUtf8(reinterpret_cast<const char *>(data) + 2, qsizetype(size - 2));
    const rpt::PageSelection selection = rpt::selectPages(options, 1 + data[1] * 7);
    for (int page : selection.pages)
        if (page < 0 || page >= 1 + data[1] * 7)
            __builtin_trap();
    return 0;
}
