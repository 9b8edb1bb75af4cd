// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing content far larger than its object: a memo of one unbreakable word
// of N characters, or N characters of short lines, in a 200 x 100 box (the
// floor is Qt's own drawText of the text that fills the box, the least any
// drawing of it costs); and ten copies of a form with a 5,000 x 5,000 picture
// (the floor is decoding the picture once).

#include "PagePainter.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

using namespace rpt;

namespace {

// A page holding one object at 20, 20 of 200 x 100.
PreparedReport pageWith(View view)
{
    auto report = std::make_shared<ReportTemplate>();
    Page page = defaultPage(QStringLiteral("Page1"));
    Band band;
    band.name = QStringLiteral("MasterData1");
    band.height = 200;
    view.left = 20;
    view.top = 20;
    view.width = 200;
    view.height = 100;
    band.views.append(view);
    page.bands.append(band);
    report->pages.append(page);
    PreparedReport prepared;
    prepared.report = report;
    PreparedPage placed;
    placed.bands.append({0, 0, 200, 1});
    prepared.pages.append(placed);
    return prepared;
}

PreparedReport memoPage(const QString &text)
{
    View memo;
    memo.name = QStringLiteral("Memo1");
    memo.allowExpressions = false;
    memo.text = text;
    return pageWith(memo);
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

QByteArray largePicture()
{
    QImage image(5000, 5000, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < 5000; i += 50)
        painter.drawLine(0, i, 5000, 5000 - i);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Ten copies of a page with the picture, each drawn into a small image.
void BM_LargePictureTenCopies(benchmark::State &state)
{
    View picture;
    picture.kind = ViewKind::Picture;
    picture.name = QStringLiteral("Picture1");
    picture.picture = largePicture();
    const PreparedReport prepared = pageWith(picture);
    QImage image(pageSizePx(prepared, 0).toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int copy = 0; copy < 10; ++copy) {
            QPainter painter(&image);
            paintPage(painter, prepared, 0);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_LargePictureTenCopies)->Unit(benchmark::kMillisecond);

void BM_FloorDecodeLargePictureOnce(benchmark::State &state)
{
    const QByteArray bytes = largePicture();
    for (auto _ : state)
        benchmark::DoNotOptimize(QImage::fromData(bytes).constBits());
}
BENCHMARK(BM_FloorDecodeLargePictureOnce)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return qtBenchmarkMain(argc, argv);
}
