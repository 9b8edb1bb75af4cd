// SPDX-License-Identifier: GPL-3.0-or-later
// Counts the heap: every malloc family call of the process goes through here
// on its way to glibc, so a benchmark can read the bytes in use and their peak.
// Benchmarks only (never built with sanitizers, which bring their own malloc).

#include "AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>

extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void __libc_free(void *);
void *__libc_memalign(size_t, size_t);
}

namespace {

std::atomic<long long> g_inUse{0};
std::atomic<long long> g_peak{0};
std::atomic<long long> g_count{0};

void added(void *p)
{
    if (!p)
        return;
    const long long now = g_inUse.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed) +
                          static_cast<long long>(malloc_usable_size(p));
    g_count.fetch_add(1, std::memory_order_relaxed);
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void removed(void *p)
{
    if (p)
        g_inUse.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
}

} // namespace

extern "C" {

void *malloc(size_t size)
{
    void *p = __libc_malloc(size);
    added(p);
    return p;
}

void *calloc(size_t n, size_t size)
{
    void *p = __libc_calloc(n, size);
    added(p);
    return p;
}

void *realloc(void *old, size_t size)
{
    removed(old);
    void *p = __libc_realloc(old, size);
    if (p)
        added(p);
    else if (old && size != 0)
        added(old); // failed: the old block stays
    return p;
}

void free(void *p)
{
    removed(p);
    __libc_free(p);
}

void *memalign(size_t alignment, size_t size)
{
    void *p = __libc_memalign(alignment, size);
    added(p);
    return p;
}

void *aligned_alloc(size_t alignment, size_t size)
{
    return memalign(alignment, size);
}

int posix_memalign(void **out, size_t alignment, size_t size)
{
    void *p = memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}

} // extern "C"

namespace bench {

long long heapInUse()
{
    return g_inUse.load(std::memory_order_relaxed);
}
long long allocationCount()
{
    return g_count.load(std::memory_order_relaxed);
}

void resetHeapPeak()
{
    g_peak.store(g_inUse.load(std::memory_order_relaxed), std::memory_order_relaxed);
}
long long heapPeak()
{
    return g_peak.load(std::memory_order_relaxed);
}

} // namespace bench
