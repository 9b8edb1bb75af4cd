// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a large template (1,000 pages, about 16 MB, made by
// LargeTemplate.h) from its file into the model, against a floor: the same
// file read into the plainest tree QXmlStreamReader gives (every element's
// name, attributes and text, children in order). Both include reading the
// file. Rounds alternate floor and reader; figures are medians of the rounds,
// the spread printed beside them. Memory is the heap as glibc hands it out
// (every allocation counted): the peak while reading and what the result
// keeps once read.
#include "AllocationCounter.h"
#include "LargeTemplate.h"
#include "TemplateFormat.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct Node {
    QString name;
    QList<std::pair<QString, QString>> attributes;
    QString text;
    std::vector<Node> children;
};

void readNode(QXmlStreamReader &xml, Node &node)
{
    node.name = xml.name().toString();
    for (const QXmlStreamAttribute &attribute : xml.attributes())
        node.attributes.append({attribute.qualifiedName().toString(), attribute.value().toString()});
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            node.children.emplace_back();
            readNode(xml, node.children.back());
            break;
        case QXmlStreamReader::Characters:
            if (!xml.isWhitespace())
                node.text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            return;
        default:
            break;
        }
    }
}

std::unique_ptr<Node> plainTree(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    QXmlStreamReader xml(bytes);
    auto root = std::make_unique<Node>();
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            readNode(xml, *root);
            break;
        }
    return xml.hasError() ? nullptr : std::move(root);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
    std::vector<double> ms, peakMiB, keptMiB;
    QString spread(const std::vector<double> &values) const
    {
        return QStringLiteral("%1..%2")
            .arg(*std::min_element(values.begin(), values.end()), 0, 'f', 1)
            .arg(*std::max_element(values.begin(), values.end()), 0, 'f', 1);
    }
};

template <typename Read> void measure(Series &series, Read read)
{
    const long long before = bench::heapInUse();
    bench::resetHeapPeak();
    QElapsedTimer clock;
    clock.start();
    auto result = read();
    series.ms.push_back(clock.nsecsElapsed() / 1e6);
    series.peakMiB.push_back(double(bench::heapPeak() - before) / (1024.0 * 1024.0));
    series.keptMiB.push_back(double(bench::heapInUse() - before) / (1024.0 * 1024.0));
    benchmark::DoNotOptimize(result);
}

void BM_ReadLargeTemplateAgainstPlainTree(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.fr3"));
    const int pages = int(state.range(0));
    if (!bench::writeLargeTemplate(path, pages)) {
        state.SkipWithError("cannot write the template");
        return;
    }
    {
        rpt::ReportTemplate report;
        rpt::LoadProblem problem;
        if (!rpt::readTemplateFile(path, &report, &problem) || report.pages.size() != pages || !plainTree(path)) {
            state.SkipWithError("the template does not read");
            return;
        }
    }
    Series floor, ours;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            measure(floor, [&] { return plainTree(path); });
            measure(ours, [&] {
                auto report = std::make_unique<rpt::ReportTemplate>();
                rpt::LoadProblem problem;
                rpt::readTemplateFile(path, report.get(), &problem);
                return report;
            });
        }
        state.SetIterationTime(median(ours.ms) / 1000.0);
    }
    state.counters["file_MB"] = double(QFile(path).size()) / 1e6;
    state.counters["floor_ms"] = median(floor.ms);
    state.counters["ours_ms"] = median(ours.ms);
    state.counters["ratio_time"] = median(ours.ms) / median(floor.ms);
    state.counters["floor_peak_MiB"] = median(floor.peakMiB);
    state.counters["ours_peak_MiB"] = median(ours.peakMiB);
    state.counters["ratio_peak"] = median(ours.peakMiB) / median(floor.peakMiB);
    state.counters["floor_kept_MiB"] = median(floor.keptMiB);
    state.counters["ours_kept_MiB"] = median(ours.keptMiB);
    state.counters["ratio_kept"] = median(ours.keptMiB) / median(floor.keptMiB);
    std::printf("%d pages, %.1f MB: read %.0f ms (%s) vs plain tree %.0f ms (%s): %.2fx; heap peak %.0f vs %.0f MiB "
                "(%.2fx), kept %.0f vs %.0f MiB (%.2fx)\n",
                pages, double(QFile(path).size()) / 1e6, median(ours.ms), qPrintable(ours.spread(ours.ms)),
                median(floor.ms), qPrintable(floor.spread(floor.ms)), median(ours.ms) / median(floor.ms),
                median(ours.peakMiB), median(floor.peakMiB), median(ours.peakMiB) / median(floor.peakMiB),
                median(ours.keptMiB), median(floor.keptMiB), median(ours.keptMiB) / median(floor.keptMiB));
}
BENCHMARK(BM_ReadLargeTemplateAgainstPlainTree)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
