// SPDX-License-Identifier: GPL-3.0-or-later
#include "SharedTemplate.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include <malloc.h>

namespace rpt {

namespace {

// Past this many objects a template is freed on the thread of its own and
// its heap handed back.
constexpr qsizetype kLargeTemplateObjects = 2000;
// How long the window has to finish what replaced the template (the next
// form shown) before the freeing starts: freeing takes the heap's lock again
// and again, and would slow the window's own allocations meanwhile.
constexpr std::chrono::milliseconds kSettle{150};

qsizetype objectCount(const ReportTemplate &report)
{
    qsizetype count = 0;
    for (const Page &page : report.pages) {
        count += page.views.size();
        for (const Band &band : page.bands)
            count += band.views.size();
    }
    return count;
}

constinit std::atomic<bool> g_releaserGone{false};

class Releaser {
public:
    Releaser() : m_thread([this] { run(); }) {}
    ~Releaser()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
        g_releaserGone = true;
    }
    Releaser(const Releaser &) = delete;
    Releaser &operator=(const Releaser &) = delete;

    void release(const ReportTemplate *report)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_queue.push_back({report, std::chrono::steady_clock::now() + kSettle});
            ++m_pending;
        }
        m_wake.notify_all();
    }

    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_hurry = true;
        m_wake.notify_all();
        m_done.wait(lock, [this] { return m_pending == 0; });
        m_hurry = false;
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                return; // stopping, and nothing left to free
            // Each a moment after it was let go of.
            const auto due = m_queue.front().second;
            while (!m_stopping && !m_hurry && std::chrono::steady_clock::now() < due)
                m_wake.wait_until(lock, due);
            const ReportTemplate *report = m_queue.front().first;
            m_queue.pop_front();
            lock.unlock();
            delete report;
            malloc_trim(0);
            lock.lock();
            --m_pending;
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::deque<std::pair<const ReportTemplate *, std::chrono::steady_clock::time_point>> m_queue; // and when due
    int m_pending = 0;
    bool m_stopping = false;
    bool m_hurry = false; // someone waits: no settling
    std::thread m_thread; // last: starts once the rest is ready
};

Releaser &releaser()
{
    static Releaser instance;
    return instance;
}

void release(const ReportTemplate *report)
{
    // A small one is gone in microseconds; freeing it beside the window's
    // own work would only make the two wait for the heap's lock.
    if (g_releaserGone || objectCount(*report) <= kLargeTemplateObjects)
        delete report;
    else
        releaser().release(report);
}

} // namespace

std::shared_ptr<const ReportTemplate> shareTemplate(ReportTemplate report)
{
    releaser(); // made before the first template, so it outlives them all
    return std::shared_ptr<const ReportTemplate>(new ReportTemplate(std::move(report)), release);
}

void waitForReleasedTemplates()
{
    if (!g_releaserGone)
        releaser().wait();
}

} // namespace rpt
