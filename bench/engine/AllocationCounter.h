// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The heap as the allocation counter sees it (bytes as glibc hands them out).
namespace bench {
long long heapInUse();
long long allocationCount();
void resetHeapPeak(); // the peak starts again from what is in use now
long long heapPeak();
} // namespace bench
