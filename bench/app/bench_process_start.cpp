// SPDX-License-Identifier: GPL-3.0-or-later
// What the user waits for when starting the program: from the process start
// to its main window mapped on the X display, the program itself against
// the plainest Qt window (plain_window). Needs an X display (run under Xvfb);
// without one it says so and measures nothing.
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

struct Connection {
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
    Connection()
    {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            c = nullptr;
            return;
        }
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
    }
    ~Connection()
    {
        if (c)
            xcb_disconnect(c);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Waits for a top-level window to be mapped; false after the timeout.
    bool waitForMap(int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(c), &std::free);
            if (!event) {
                if (xcb_connection_has_error(c))
                    return false;
                // Sleep until the display has something to say, so the wait
                // takes no processor time from the program started.
                pollfd ready{xcb_get_file_descriptor(c), POLLIN, 0};
                poll(&ready, 1, int(std::max<qint64>(1, timeoutMs - timer.elapsed())));
                continue;
            }
            if ((event->response_type & ~0x80) == XCB_MAP_NOTIFY)
                return true;
        }
        return false;
    }
};

void timeStart(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no X display (run under Xvfb)");
        return;
    }
    Connection x;
    if (!x.c) {
        state.SkipWithError("cannot connect to the X display");
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        if (!process.waitForStarted(10000)) {
            state.SkipWithError("the program did not start");
            return;
        }
        const bool mapped = x.waitForMap(20000);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        process.kill();
        process.waitForFinished(5000);
        if (!mapped) {
            state.SkipWithError("no window was mapped");
            return;
        }
    }
}

void BM_ProgramStartToWindow(benchmark::State &state)
{
    timeStart(state, QStringLiteral(LEDGERLEAF_PROGRAM), {});
}
BENCHMARK(BM_ProgramStartToWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PlainWindowStartToWindow(benchmark::State &state)
{
    timeStart(state, QStringLiteral(LEDGERLEAF_PLAIN_WINDOW), {});
}
BENCHMARK(BM_PlainWindowStartToWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
