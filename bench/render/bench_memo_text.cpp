// Drawing a memo whose text is far larger than its box: one unbreakable
// word of N characters, and N characters of short lines, into a 200 x 100
// box on a page image. The floor is Qt's own drawText of the text that fills
// the box (the least any drawing of it costs).

#include "PagePainter.h"

#include <QImage>
#include <QPainter>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

using namespace rpt;

namespace {

PreparedReport memoPage(const QString &text)
{
    auto report = std::make_shared<ReportTemplate>();
    Page page = defaultPage(QStringLiteral("Page1"));
    Band band;
    band.name = QStringLiteral("MasterData1");
    band.height = 200;
    View memo;
    memo.name = QStringLiteral("Memo1");
    memo.left = 20;
    memo.top = 20;
    memo.width = 200;
    memo.height = 100;
    memo.allowExpressions = false;
    memo.text = text;
    band.views.append(memo);
    page.bands.append(band);
    report->pages.append(page);
    PreparedReport prepared;
    prepared.report = report;
    PreparedPage placed;
    placed.bands.append({0, 0, 200, 1});
    prepared.pages.append(placed);
    return prepared;
}

QString shortLines(qsizetype size)
{
    QString text;
    text.reserve(size);
    for (int i = 0; text.size() < size; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    return text;
}

void paint(benchmark::State &state, const QString &text)
{
    const PreparedReport prepared = memoPage(text);
    QImage image(pageSizePx(prepared, 0).toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        paintPage(painter, prepared, 0);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["chars"] = double(text.size());
}

void BM_MemoUnbreakableWord(benchmark::State &state)
{
    paint(state, QString(state.range(0), QLatin1Char('x')));
}
BENCHMARK(BM_MemoUnbreakableWord)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_MemoShortLines(benchmark::State &state)
{
    paint(state, shortLines(state.range(0)));
}
BENCHMARK(BM_MemoShortLines)->Arg(1000000)->Arg(32 << 20)->Unit(benchmark::kMillisecond);

// Floor: the box's worth of text drawn wrapped by QPainter::drawText.
void BM_FloorDrawTextOfAFullBox(benchmark::State &state)
{
    const QString text(400, QLatin1Char('x'));
    QImage image(800, 400, QImage::Format_ARGB32_Premultiplied);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setClipRect(QRectF(20, 20, 200, 100));
        painter.drawText(QRectF(22, 21, 196, 98), Qt::TextWrapAnywhere, text);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FloorDrawTextOfAFullBox)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return qtBenchmarkMain(argc, argv);
}
