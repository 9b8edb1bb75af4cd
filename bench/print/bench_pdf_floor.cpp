// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line renderer against the PDF floor, as a user runs them: the
// floor (barepdf, the 40-memo form drawn straight into QPdfWriter, built from
// its own source) and `ledgerleaf-render form40.fr3 --copies N --pdf`, each a
// process of its own, run one after the other in every iteration so both see
// the same machine. Times include process start, template reading and
// preparation; memory is each process's peak resident set. Qt's own writer
// (--pdf-writer qt) is timed beside them. Also the shipped КО-1 and КО-4 at
// 1,000 copies and КО-1 at 10,000 (no floor draws those), and LibreOffice
// converting an equivalent document (the same title and 10 x 4 framed cells,
// two copies to an A4 page, as a flat ODF text) to PDF, when it is installed.
//
// LEDGERLEAF_RENDER=path runs another renderer (an older build) in the same
// harness, for before-and-after figures.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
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
    Sums floor, ours, qt;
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
    const std::string floorPdf = outputFile("floor.pdf"), oursPdf = outputFile("ours.pdf"),
                      qtPdf = outputFile("qt.pdf");
    Row row;
    for (auto _ : state) {
        const Run floor = runProcess({LEDGERLEAF_PDF_FLOOR, count, floorPdf}, QString::fromStdString(floorPdf));
        const Run ours = runProcess({renderer(), LEDGERLEAF_FORM40, "--copies", count, "--pdf", oursPdf},
                                    QString::fromStdString(oursPdf));
        const Run qt =
            runProcess({renderer(), LEDGERLEAF_FORM40, "--copies", count, "--pdf", qtPdf, "--pdf-writer", "qt"},
                       QString::fromStdString(qtPdf));
        if (!floor.ok || !ours.ok || !qt.ok) {
            state.SkipWithError(floor.ok ? "the renderer failed" : "the floor failed");
            return;
        }
        state.SetIterationTime(ours.wallSeconds);
        row.floor.add(floor);
        row.ours.add(ours);
        row.qt.add(qt);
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
    state.counters["qt_s"] = row.qt.wall / n;
    rows()[copies] = row;
}

// The form40 fixture as a flat ODF text: the title, then a table of 10 x 4
// cells with frames, each copy; a page starts at every other copy.
QString libreOfficeDocument(int copies)
{
    const QString path = QDir(outputDir().path()).filePath(QStringLiteral("form40-%1.fodt").arg(copies));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray text = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls><style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'"/></office:font-face-decls>
<office:styles><style:default-style style:family="paragraph"><style:text-properties style:font-name="Liberation Sans" fo:font-size="10pt"/></style:default-style></office:styles>
<office:automatic-styles>
<style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="210mm" fo:page-height="297mm" fo:margin-top="10mm" fo:margin-bottom="10mm" fo:margin-left="10mm" fo:margin-right="10mm"/></style:page-layout>
<style:style style:name="T" style:family="paragraph"><style:paragraph-properties fo:text-align="center" fo:margin-top="3mm"/><style:text-properties fo:font-weight="bold"/></style:style>
<style:style style:name="TB" style:family="paragraph" style:master-page-name="Standard"><style:paragraph-properties fo:break-before="page" fo:text-align="center" fo:margin-top="3mm"/><style:text-properties fo:font-weight="bold"/></style:style>
<style:style style:name="Tab" style:family="table"><style:table-properties style:width="190mm" table:align="left"/></style:style>
<style:style style:name="Col" style:family="table-column"><style:table-column-properties style:column-width="47.5mm"/></style:style>
<style:style style:name="Row" style:family="table-row"><style:table-row-properties style:min-row-height="10mm"/></style:style>
<style:style style:name="Cell" style:family="table-cell"><style:table-cell-properties fo:border="0.5pt solid #000000" fo:padding="0.5mm"/></style:style>
</office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="pm1"/></office:master-styles>
<office:body><office:text>
)";
    for (int copy = 0; copy < copies; ++copy) {
        text += "<text:p text:style-name=\"" + QByteArray(copy % 2 == 0 && copy > 0 ? "TB" : "T") + "\">" +
                QStringLiteral("ПРИБУТКОВИЙ КАСОВИЙ ОРДЕР № %1").arg(copy + 1).toUtf8() +
                "</text:p><table:table table:style-name=\"Tab\"><table:table-column table:style-name=\"Col\" "
                "table:number-columns-repeated=\"4\"/>\n";
        for (int r = 0; r < 10; ++r) {
            text += "<table:table-row table:style-name=\"Row\">";
            for (int k = 0; k < 4; ++k)
                text += "<table:table-cell table:style-name=\"Cell\"><text:p>" +
                        QStringLiteral("Поле %1.%2 касового ордера").arg(r).arg(k).toUtf8() +
                        "</text:p></table:table-cell>";
            text += "</table:table-row>\n";
        }
        text += "</table:table>\n";
    }
    text += "</office:text></office:body></office:document>\n";
    return file.write(text) == text.size() && file.flush() ? path : QString();
}

// libreoffice --headless --convert-to pdf of the equivalent document, beside
// the renderer on form40 with the same copies.
struct OfficeRow {
    Sums office, ours;
    int runs = 0;
};
std::map<int, OfficeRow> &officeRows()
{
    static std::map<int, OfficeRow> table;
    return table;
}

void BM_AgainstLibreOffice(benchmark::State &state)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty()) {
        state.SkipWithError("LibreOffice is not installed (apt-get install libreoffice-writer-nogui)");
        return;
    }
    const int copies = int(state.range(0));
    const QString document = libreOfficeDocument(copies), warmUp = libreOfficeDocument(1);
    if (document.isEmpty() || warmUp.isEmpty()) {
        state.SkipWithError("cannot write the document");
        return;
    }
    const std::string profile = "-env:UserInstallation=file://" + outputFile("office-profile");
    const std::string folder = outputDir().path().toStdString();
    const auto convert = [&](const QString &source) {
        const QString pdf = QDir(outputDir().path()).filePath(QFileInfo(source).completeBaseName() + ".pdf");
        QFile::remove(pdf);
        return runProcess({office.toStdString(), profile, "--headless", "--convert-to", "pdf", "--outdir", folder,
                           source.toStdString()},
                          pdf);
    };
    convert(warmUp); // the profile is made on the first start, not timed
    const std::string oursPdf = outputFile("ours.pdf");
    OfficeRow row;
    for (auto _ : state) {
        const Run lo = convert(document);
        const Run ours =
            runProcess({renderer(), LEDGERLEAF_FORM40, "--copies", std::to_string(copies), "--pdf", oursPdf},
                       QString::fromStdString(oursPdf));
        if (!lo.ok || !ours.ok) {
            state.SkipWithError(lo.ok ? "the renderer failed" : "LibreOffice failed");
            return;
        }
        state.SetIterationTime(ours.wallSeconds);
        row.office.add(lo);
        row.ours.add(ours);
        ++row.runs;
    }
    state.counters["office_s"] = row.office.wall / row.runs;
    state.counters["office_bytes"] = double(row.office.bytes);
    state.counters["ours_bytes"] = double(row.ours.bytes);
    state.counters["size_ratio"] = double(row.ours.bytes) / double(row.office.bytes);
    officeRows()[copies] = row;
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
BENCHMARK_CAPTURE(BM_ShippedForm, ko1, "ko1.fr3")
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShippedForm, ko4, "ko4.fr3")
    ->Arg(1000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_AgainstLibreOffice)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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
        std::printf("\n copies   floor s   ours s  Qt's s  ours/floor wall cpu   floor MiB  ours MiB"
                    "   floor bytes   ours bytes   Qt's bytes\n");
    for (const auto &[copies, row] : rows()) {
        const double n = row.runs;
        std::printf("%7d  %8.3f %8.3f %7.3f      %4.2fx %4.2fx  %9.1f %9.1f  %12lld %12lld %12lld  (goal <= 0.50x)\n",
                    copies, row.floor.wall / n, row.ours.wall / n, row.qt.wall / n, row.ours.wall / row.floor.wall,
                    row.ours.cpu / row.floor.cpu, row.floor.peak, row.ours.peak,
                    static_cast<long long>(row.floor.bytes), static_cast<long long>(row.ours.bytes),
                    static_cast<long long>(row.qt.bytes));
    }
    for (const auto &[copies, row] : officeRows()) {
        const double n = row.runs;
        std::printf("\n copies  LibreOffice s   ours s   LibreOffice MiB  ours MiB   LibreOffice bytes   ours bytes"
                    "   size\n%7d  %13.3f %8.3f  %16.1f %9.1f  %18lld %12lld  %4.2fx (goal <= 0.50x)\n",
                    copies, row.office.wall / n, row.ours.wall / n, row.office.peak, row.ours.peak,
                    static_cast<long long>(row.office.bytes), static_cast<long long>(row.ours.bytes),
                    double(row.ours.bytes) / double(row.office.bytes));
    }
    return 0;
}
