// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line renderer against the PDF floor, as a user runs them: the
// floor (barepdf, the 40-memo form drawn straight into QPdfWriter, built from
// its own source) and `ledgerleaf-render form40.fr3 --copies N --pdf`, each a
// process of its own, run one after the other in every iteration so both see
// the same machine. Times include process start, template reading and
// preparation; memory is each process's peak resident set. Also the shipped
// КО-1 and КО-4 at 1,000 copies (no floor draws those).
//
// LEDGERLEAF_RENDER=path runs another renderer (an older build) in the same
// harness, for before-and-after figures.

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

extern char **environ;

namespace {

struct Run {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0; // user + system
    double peakMiB = 0;
    qint64 bytes = 0; // size of the file written
};

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs program with arguments to its end; its times and peak memory.
Run runProcess(const std::vector<std::string> &command, const QString &output)
{
    Run run;
    std::vector<char *> argv;
    for (const std::string &part : command)
        argv.push_back(const_cast<char *>(part.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0); // Qt's remarks on the environment
    const double start = now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.wallSeconds = now() - start;
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    run.bytes = QFileInfo(output).size();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.bytes > 0;
    return run;
}

std::string renderer()
{
    const QByteArray other = qgetenv("LEDGERLEAF_RENDER");
    return other.isEmpty() ? std::string(LEDGERLEAF_RENDER) : other.toStdString();
}

QTemporaryDir &outputDir()
{
    static QTemporaryDir dir;
    return dir;
}

std::string outputFile(const char *name)
{
    return QDir(outputDir().path()).filePath(QString::fromLatin1(name)).toStdString();
}

struct Sums {
    double wall = 0, cpu = 0, peak = 0;
    qint64 bytes = 0;
    void add(const Run &run)
    {
        wall += run.wallSeconds;
        cpu += run.cpuSeconds;
        peak = std::max(peak, run.peakMiB);
        bytes = run.bytes;
    }
};

// Figures by copies, printed at the end as one table.
struct Row {
    Sums floor, ours;
    int runs = 0;
};
std::map<int, Row> &rows()
{
    static std::map<int, Row> table;
    return table;
}

void BM_RendererAgainstFloor(benchmark::State &state)
{
    const int copies = int(state.range(0));
    const std::string count = std::to_string(copies);
    const std::string floorPdf = outputFile("floor.pdf"), oursPdf = outputFile("ours.pdf");
    Row row;
    for (auto _ : state) {
        const Run floor = runProcess({LEDGERLEAF_PDF_FLOOR, count, floorPdf}, QString::fromStdString(floorPdf));
        const Run ours = runProcess({renderer(), LEDGERLEAF_FORM40, "--copies", count, "--pdf", oursPdf},
                                    QString::fromStdString(oursPdf));
        if (!floor.ok || !ours.ok) {
            state.SkipWithError(floor.ok ? "the renderer failed" : "the floor failed");
            return;
        }
        state.SetIterationTime(ours.wallSeconds);
        row.floor.add(floor);
        row.ours.add(ours);
        ++row.runs;
    }
    const double n = row.runs;
    state.counters["floor_s"] = row.floor.wall / n;
    state.counters["ours_s"] = row.ours.wall / n;
    state.counters["ratio_wall"] = row.ours.wall / row.floor.wall;
    state.counters["ratio_cpu"] = row.ours.cpu / row.floor.cpu;
    state.counters["floor_MiB"] = row.floor.peak;
    state.counters["ours_MiB"] = row.ours.peak;
    state.counters["size_ratio"] = double(row.ours.bytes) / double(row.floor.bytes);
    rows()[copies] = row;
}

void BM_ShippedForm(benchmark::State &state, const char *form)
{
    const int copies = int(state.range(0));
    const std::string pdf = outputFile("shipped.pdf");
    Sums sums;
    int runs = 0;
    for (auto _ : state) {
        const Run ours = runProcess({renderer(), std::string(LEDGERLEAF_SHIPPED_FORMS "/") + form, "--copies",
                                     std::to_string(copies), "--pdf", pdf},
                                    QString::fromStdString(pdf));
        if (!ours.ok) {
            state.SkipWithError("the renderer failed");
            return;
        }
        state.SetIterationTime(ours.wallSeconds);
        sums.add(ours);
        ++runs;
    }
    state.counters["cpu_s"] = sums.cpu / runs;
    state.counters["peak_MiB"] = sums.peak;
    state.counters["bytes"] = double(sums.bytes);
}

} // namespace

BENCHMARK(BM_RendererAgainstFloor)->Arg(100)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererAgainstFloor)->Arg(2000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererAgainstFloor)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShippedForm, ko1, "ko1.fr3")
    ->Arg(1000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShippedForm, ko4, "ko4.fr3")
    ->Arg(1000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Both programs draw without a display, as the renderer does by itself.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!rows().empty())
        std::printf("\n copies   floor s   ours s   wall  cpu    floor MiB  ours MiB   floor bytes   ours bytes\n");
    for (const auto &[copies, row] : rows()) {
        const double n = row.runs;
        std::printf("%7d  %8.3f %8.3f  %4.2fx %4.2fx  %9.1f %9.1f  %12lld %12lld  (goal <= 1.00x)\n", copies,
                    row.floor.wall / n, row.ours.wall / n, row.ours.wall / row.floor.wall, row.ours.cpu / row.floor.cpu,
                    row.floor.peak, row.ours.peak, static_cast<long long>(row.floor.bytes),
                    static_cast<long long>(row.ours.bytes));
    }
    return 0;
}
