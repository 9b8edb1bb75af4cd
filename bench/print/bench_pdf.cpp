// SPDX-License-Identifier: GPL-3.0-or-later
// PDF output of 1, 100 and 10,000 copies of a 40-object form, side by side
// with a bare loop that draws the same objects straight into QPdfWriter, in
// one process (bench_print_floor runs the programs a user runs).
// Counters: pages per second, and peak memory of the run (VmHWM, reset before
// each run) which must stay flat as the page count grows: pages are drawn and
// dropped, never all held.

#include "PageOutput.h"
#include "ReportModel.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace rpt;

namespace {

// A cash-order-like form: 28 framed memos, 8 lines, 4 rectangles = 40 objects
// on one band, one band per page.
std::shared_ptr<const ReportTemplate> fortyObjectForm()
{
    ReportTemplate report;
    Page page = defaultPage(QStringLiteral("Page1"));
    Band band;
    band.kind = BandKind::MasterData;
    band.name = QStringLiteral("MasterData1");
    band.dataSetName = QStringLiteral("DataSet");
    band.width = page.contentWidthPx();
    band.height = 1000;
    const QStringList words = {QStringLiteral("ПРИБУТКОВИЙ КАСОВИЙ ОРДЕР"),
                               QStringLiteral("Прийнято від"),
                               QStringLiteral("Підстава"),
                               QStringLiteral("Сума"),
                               QStringLiteral("Головний бухгалтер"),
                               QStringLiteral("Касир"),
                               QStringLiteral("Kod 301 / 30")};
    for (int i = 0; i < 28; ++i) {
        View memo;
        memo.kind = ViewKind::Memo;
        memo.name = QStringLiteral("Memo%1").arg(i + 1);
        memo.left = (i % 2) * 360;
        memo.top = (i / 2) * 34;
        memo.width = 350;
        memo.height = 26;
        memo.text = words.at(i % words.size()) + QStringLiteral(" %1").arg(i + 1);
        memo.font.style = i == 0 ? int(FontStyle::Bold) : 0;
        memo.frame.typ = FrameAll;
        memo.hAlign = i % 3 == 0 ? HAlign::Center : HAlign::Left;
        memo.vAlign = VAlign::Center;
        band.views << memo;
    }
    for (int i = 0; i < 8; ++i) {
        View line;
        line.kind = ViewKind::Line;
        line.name = QStringLiteral("Line%1").arg(i + 1);
        line.left = 0;
        line.top = 500 + i * 40;
        line.width = 710;
        line.height = 0;
        line.frame.typ = FrameTop;
        band.views << line;
    }
    for (int i = 0; i < 4; ++i) {
        View shape;
        shape.kind = ViewKind::Shape;
        shape.name = QStringLiteral("Shape%1").arg(i + 1);
        shape.left = i * 180;
        shape.top = 850;
        shape.width = 160;
        shape.height = 100;
        band.views << shape;
    }
    page.bands << band;
    report.pages << page;
    return std::make_shared<const ReportTemplate>(std::move(report));
}

PreparedReport preparedCopies(int copies)
{
    PreparedReport prepared;
    prepared.report = fortyObjectForm();
    prepared.pages.reserve(copies);
    for (int i = 0; i < copies; ++i) {
        PreparedPage page;
        page.bands << PlacedBand{0, 0, 1000, i + 1};
        prepared.pages << page;
    }
    return prepared;
}

// Peak resident memory since the last reset, in MiB.
void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
double peakMemoryMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// CPU seconds per run, by benchmark and page count, for the ratio printed at the end.
std::map<std::pair<std::string, int>, double> &cpuPerRun()
{
    static std::map<std::pair<std::string, int>, double> times;
    return times;
}

void recordCpu(const std::string &name, int pages, std::clock_t start, benchmark::State &state)
{
    if (state.iterations() > 0)
        cpuPerRun()[{name, pages}] = double(std::clock() - start) / CLOCKS_PER_SEC / double(state.iterations());
}

QTemporaryDir &outputDir()
{
    static QTemporaryDir dir;
    return dir;
}

void report(benchmark::State &state, int pages, double peak, const QString &file)
{
    state.counters["bytes_per_page"] = double(QFileInfo(file).size()) / pages;
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] =
        benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MiB"] = peak;
}

void BM_LedgerleafPdf(benchmark::State &state)
{
    const int copies = int(state.range(0));
    const PreparedReport prepared = preparedCopies(copies);
    QList<int> sequence;
    for (int i = 0; i < copies; ++i)
        sequence << i;
    const QString file = outputDir().filePath(QStringLiteral("ours.pdf"));
    resetPeakMemory();
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        const OutputResult result = writePdf(file, prepared, sequence);
        if (!result.ok())
            state.SkipWithError("writePdf failed");
    }
    recordCpu("ours", copies, start, state);
    report(state, copies, peakMemoryMiB(), file);
}

// The same objects drawn directly: no template, no painter of ours.
// The floor: what the renderer draws, drawn the plainest way into
// QPdfWriter. Frames and shapes as rectangles and lines in device units (so
// the writer strokes them as `re` and `S`, as the renderer's file does), each
// memo's text laid out once and that layout drawn on every copy, one page
// after another with no other state changed between them.
void BM_BarePdf(benchmark::State &state)
{
    const int copies = int(state.range(0));
    const auto form = fortyObjectForm();
    const Band &band = form->pages.first().bands.first();
    const QString file = outputDir().filePath(QStringLiteral("bare.pdf"));
    constexpr double kDpi = 1200, kScale = kDpi / 96.0;
    const double origin = 10 * kPixelsPerMm;
    auto device = [&](const QRectF &rect) {
        return QRectF((origin + rect.left()) * kScale, (origin + rect.top()) * kScale, rect.width() * kScale,
                      rect.height() * kScale);
    };
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(13 * 72 / 96.0);
    QFont bold = font;
    bold.setBold(true);
    resetPeakMemory();
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write");
            break;
        }
        QPdfWriter writer(&out);
        writer.setResolution(int(kDpi));
        QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        layout.setMode(QPageLayout::FullPageMode);
        writer.setPageLayout(layout);
        QList<QRectF> rects;
        QList<QLineF> lines;
        struct Text {
            std::unique_ptr<QTextLayout> layout;
            QPointF at;
        };
        std::vector<Text> texts;
        for (const View &view : band.views) {
            const QRectF rect = device(QRectF(view.left, view.top, view.width, view.height));
            if (view.kind == ViewKind::Line) {
                lines.append(QLineF(rect.topLeft(), rect.bottomRight()));
                continue;
            }
            rects.append(rect);
            if (view.kind != ViewKind::Memo)
                continue;
            const QRectF inner =
                rect.adjusted(view.gapX * kScale, view.gapY * kScale, -view.gapX * kScale, -view.gapY * kScale);
            auto text = std::make_unique<QTextLayout>(view.text, view.font.style ? bold : font, &writer);
            QTextOption option(view.hAlign == HAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft);
            option.setWrapMode(QTextOption::WordWrap);
            text->setTextOption(option);
            text->beginLayout();
            double height = 0;
            for (QTextLine line = text->createLine(); line.isValid(); line = text->createLine()) {
                line.setLineWidth(inner.width());
                line.setPosition(QPointF(0, height));
                height += line.height();
            }
            text->endLayout();
            texts.push_back({std::move(text), QPointF(inner.left(), inner.top() + (inner.height() - height) / 2)});
        }
        QPainter painter(&writer);
        painter.setPen(QPen(Qt::black, kScale));
        painter.setBrush(Qt::NoBrush);
        for (int copy = 0; copy < copies; ++copy) {
            if (copy > 0)
                writer.newPage();
            painter.drawRects(rects);
            painter.drawLines(lines);
            for (const Text &text : texts)
                text.layout->draw(&painter, text.at);
        }
        painter.end();
    }
    recordCpu("bare", copies, start, state);
    report(state, copies, peakMemoryMiB(), file);
}

} // namespace

BENCHMARK(BM_LedgerleafPdf)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BarePdf)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Font lookup and the first glyph caches are paid once here, not by
    // whichever benchmark happens to run first.
    writePdf(outputDir().filePath(QStringLiteral("warm.pdf")), preparedCopies(1), {0});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int pages : {1, 100, 10000}) {
        const auto ours = cpuPerRun().find({"ours", pages}), bare = cpuPerRun().find({"bare", pages});
        if (ours != cpuPerRun().end() && bare != cpuPerRun().end() && bare->second > 0)
            std::printf("ours / bare at %5d pages: %.2fx (CPU time; goal 1.00x)\n", pages, ours->second / bare->second);
    }
    return 0;
}
