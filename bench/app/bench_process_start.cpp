// SPDX-License-Identifier: GPL-3.0-or-later
// What the user waits for when starting the program: from the process start
// (just before it is spawned) to its main window painted on the X display,
// against the plainest Qt window of exactly the same size (plain_window,
// given the size the program's window was mapped with). "Painted" is the
// first damage the display reports on the mapped window: the first frame the
// program put on the screen. Both run with a fresh settings folder, through
// Qt's real xcb platform. The two are started in turn, round after round, and
// the medians compared, so both see the same machine; the spread (fastest and
// slowest round) is reported beside them. Resident memory of each process is
// read when its window is painted. Needs an X display (run under Xvfb);
// without one it says so and measures nothing.
//
// LEDGERLEAF_PROGRAM=path starts another build of the program (an older one)
// in the same harness, for before-and-after figures.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Start {
    bool ok = false;
    double mappedMs = 0;
    double paintedMs = 0;
    double rssMiB = 0;
    int width = 0, height = 0;
};

double residentMiB(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

class Display {
public:
    Display()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_c, &xcb_damage_id);
        if (!damage || !damage->present)
            return;
        std::free(xcb_damage_query_version_reply(m_c, xcb_damage_query_version(m_c, 1, 1), nullptr));
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_c);
        m_ok = true;
    }
    ~Display() { xcb_disconnect(m_c); }
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;
    bool ok() const { return m_ok; }

    // Starts `command` and follows its first top-level window until it is
    // mapped and painted; the process is killed afterwards.
    Start run(const std::vector<std::string> &command, int timeoutMs)
    {
        Start start;
        std::vector<char *> argv;
        for (const std::string &part : command)
            argv.push_back(const_cast<char *>(part.c_str()));
        argv.push_back(nullptr);
        drain();
        QElapsedTimer clock;
        clock.start();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return start;
        std::set<xcb_window_t> created;
        std::vector<xcb_damage_damage_t> damages;
        xcb_window_t mapped = XCB_NONE;
        while (clock.elapsed() < timeoutMs && start.paintedMs == 0) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(m_c), &std::free);
            if (!event) {
                if (xcb_connection_has_error(m_c))
                    break;
                // Sleep until the display has something to say, so the wait
                // takes no processor time from the program started.
                pollfd ready{xcb_get_file_descriptor(m_c), POLLIN, 0};
                poll(&ready, 1, 50);
                continue;
            }
            const int type = event->response_type & ~0x80;
            if (type == XCB_CREATE_NOTIFY) {
                const auto *create = reinterpret_cast<xcb_create_notify_event_t *>(event.get());
                if (create->parent != m_root)
                    continue;
                // Watched from its creation, so no drawing can come before the watch.
                const xcb_damage_damage_t damage = xcb_generate_id(m_c);
                xcb_damage_create(m_c, damage, create->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(m_c);
                damages.push_back(damage);
                created.insert(create->window);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event.get());
                if (mapped == XCB_NONE && created.count(map->window)) {
                    mapped = map->window;
                    start.mappedMs = double(clock.nsecsElapsed()) / 1e6;
                }
            } else if (type == m_damageEvent) {
                const auto *notify = reinterpret_cast<xcb_damage_notify_event_t *>(event.get());
                if (notify->drawable == mapped && mapped != XCB_NONE)
                    start.paintedMs = double(clock.nsecsElapsed()) / 1e6;
                else // drawing before the map: report the next one too
                    xcb_damage_subtract(m_c, notify->damage, XCB_NONE, XCB_NONE);
                xcb_flush(m_c);
            }
        }
        if (start.paintedMs > 0) {
            start.rssMiB = residentMiB(pid);
            if (auto *geometry = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, mapped), nullptr)) {
                start.width = geometry->width;
                start.height = geometry->height;
                std::free(geometry);
            }
            start.ok = true;
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        for (const xcb_damage_damage_t damage : damages)
            xcb_damage_destroy(m_c, damage);
        xcb_flush(m_c);
        return start;
    }

private:
    void drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_c))
            std::free(event);
    }

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    int m_damageEvent = -1;
    bool m_ok = false;
};

std::string program()
{
    const QByteArray other = qgetenv("LEDGERLEAF_PROGRAM");
    return other.isEmpty() ? std::string(LEDGERLEAF_PROGRAM) : other.toStdString();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
    std::vector<double> mapped, painted, rss;
    void add(const Start &start)
    {
        mapped.push_back(start.mappedMs);
        painted.push_back(start.paintedMs);
        rss.push_back(start.rssMiB);
    }
};

// Rounds of the program and the plain window in turn.
void BM_ProgramStartToPaintedAgainstPlainWindow(benchmark::State &state)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no X display (run under Xvfb)");
        return;
    }
    Display display;
    if (!display.ok()) {
        state.SkipWithError("cannot connect to the X display or it has no damage extension");
        return;
    }
    QTemporaryDir settings;
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    const int rounds = int(state.range(0));
    // One start of each first: the size to give the plain window, and the
    // libraries in the page cache for both.
    const Start first = display.run({program()}, 20000);
    if (!first.ok) {
        state.SkipWithError("the program's window was not painted");
        return;
    }
    const std::vector<std::string> plain = {LEDGERLEAF_PLAIN_WINDOW, std::to_string(first.width),
                                            std::to_string(first.height)};
    const Start plainFirst = display.run(plain, 20000);
    if (!plainFirst.ok || plainFirst.width != first.width || plainFirst.height != first.height) {
        state.SkipWithError("the plain window was not painted at the program's size");
        return;
    }
    Series started, floor;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            const Start ours = display.run({program()}, 20000);
            const Start bare = display.run(plain, 20000);
            if (!ours.ok || !bare.ok) {
                state.SkipWithError("a window was not painted");
                return;
            }
            started.add(ours);
            floor.add(bare);
        }
        state.SetIterationTime(median(started.painted) / 1000.0);
    }
    const double ours = median(started.painted), bare = median(floor.painted);
    state.counters["program_painted_ms"] = ours;
    state.counters["plain_painted_ms"] = bare;
    state.counters["ratio_painted"] = ours / bare;
    state.counters["program_mapped_ms"] = median(started.mapped);
    state.counters["plain_mapped_ms"] = median(floor.mapped);
    state.counters["program_RSS_MiB"] = median(started.rss);
    state.counters["plain_RSS_MiB"] = median(floor.rss);
    std::printf("window %dx%d; painted after (median of %d, fastest..slowest): program %.1f ms (%.1f..%.1f), "
                "plain %.1f ms (%.1f..%.1f), %.2fx; mapped %.1f / %.1f ms; RSS %.1f / %.1f MiB\n",
                first.width, first.height, rounds, ours,
                *std::min_element(started.painted.begin(), started.painted.end()),
                *std::max_element(started.painted.begin(), started.painted.end()), bare,
                *std::min_element(floor.painted.begin(), floor.painted.end()),
                *std::max_element(floor.painted.begin(), floor.painted.end()), ours / bare, median(started.mapped),
                median(floor.mapped), median(started.rss), median(floor.rss));
}
BENCHMARK(BM_ProgramStartToPaintedAgainstPlainWindow)
    ->Arg(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
