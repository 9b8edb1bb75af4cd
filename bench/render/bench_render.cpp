// SPDX-License-Identifier: GPL-3.0-or-later
// Painting costs: one A4 form of 40 objects into an image at 100 % and at
// printer resolution, and one viewport paint of a 10,000-page preview.

#include "PagePainter.h"
#include "TfrxPreview.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace rpt;

namespace {

// An A4 form: 24 framed memos of two sizes in a table, 8 lines, 4 shapes,
// 4 centred titles, all on one band.
std::shared_ptr<const ReportTemplate> fortyObjectForm()
{
    auto report = std::make_shared<ReportTemplate>();
    Page page = defaultPage(QStringLiteral("Page1"));
    Band band;
    band.name = QStringLiteral("MasterData1");
    band.height = 1000;
    for (int i = 0; i < 24; ++i) {
        View memo;
        memo.name = QStringLiteral("Memo%1").arg(i + 1);
        memo.left = (i % 4) * 180;
        memo.top = 200 + (i / 4) * 60;
        memo.width = 180;
        memo.height = 60;
        memo.frame.typ = FrameAll;
        memo.font.height = i % 3 == 0 ? -11 : -13;
        memo.hAlign = i % 2 ? HAlign::Center : HAlign::Left;
        memo.vAlign = VAlign::Center;
        memo.text = i % 5 == 0 ? QStringLiteral("Кореспондуючий рахунок, субрахунок")
                               : QStringLiteral("Сума %1 грн").arg(i * 125);
        band.views.append(memo);
    }
    for (int i = 0; i < 8; ++i) {
        View line;
        line.kind = ViewKind::Line;
        line.left = 0;
        line.top = 600 + i * 40;
        line.width = 718;
        line.frame.style = i % 2 ? FrameStyle::Dash : FrameStyle::Solid;
        band.views.append(line);
    }
    for (int i = 0; i < 4; ++i) {
        View shape;
        shape.kind = ViewKind::Shape;
        shape.shape = ShapeKind(i);
        shape.left = i * 180 + 20;
        shape.top = 940;
        shape.width = 120;
        shape.height = 50;
        shape.color = 0xEEEEEE;
        band.views.append(shape);
    }
    for (int i = 0; i < 4; ++i) {
        View title;
        title.name = QStringLiteral("Title%1").arg(i + 1);
        title.top = i * 40;
        title.width = 718;
        title.height = 36;
        title.font.height = -16;
        title.font.style = int(FontStyle::Bold);
        title.hAlign = HAlign::Center;
        title.text = QStringLiteral("ПРИБУТКОВИЙ КАСОВИЙ ОРДЕР № [Page#]");
        band.views.append(title);
    }
    page.bands.append(band);
    report->pages.append(page);
    return report;
}

PreparedReport copies(int count)
{
    PreparedReport prepared;
    prepared.report = fortyObjectForm();
    for (int i = 0; i < count; ++i) {
        PreparedPage page;
        page.bands.append({0, 0, 1000, i + 1});
        prepared.pages.append(page);
    }
    return prepared;
}

void renderA4(benchmark::State &state, double scale)
{
    const PreparedReport prepared = copies(1);
    const QSizeF size = pageSizePx(prepared, 0) * scale;
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.scale(scale, scale);
        paintPage(painter, prepared, 0);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_RenderA4Form40At100(benchmark::State &state)
{
    renderA4(state, 1.0);
}
BENCHMARK(BM_RenderA4Form40At100)->Unit(benchmark::kMillisecond);

void BM_RenderA4Form40At300Dpi(benchmark::State &state)
{
    renderA4(state, 300.0 / 96.0);
}
BENCHMARK(BM_RenderA4Form40At300Dpi)->Unit(benchmark::kMillisecond);

// setPrepared of 10,000 pages: the prefix sums and first layout.
void BM_PreviewOpen10000(benchmark::State &state)
{
    const PreparedReport prepared = copies(10000);
    TfrxPreview preview;
    preview.resize(900, 700);
    for (auto _ : state) {
        preview.setPrepared(prepared);
        benchmark::DoNotOptimize(preview.pageCount());
    }
}
BENCHMARK(BM_PreviewOpen10000)->Unit(benchmark::kMicrosecond);

// One paint of the viewport, scrolled to the middle of 10,000 pages, at the
// zoom given in percent.
void BM_PreviewPaint10000(benchmark::State &state)
{
    TfrxPreview preview;
    preview.resize(900, 700);
    preview.setPrepared(copies(10000));
    preview.setZoom(state.range(0) / 100.0);
    preview.scrollToPage(5000);
    QImage target(preview.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        preview.viewport()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["pages"] = double(preview.lastPaintedPages().size());
}
BENCHMARK(BM_PreviewPaint10000)->Arg(25)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return qtBenchmarkMain(argc, argv);
}
