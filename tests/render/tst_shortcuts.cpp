// SPDX-License-Identifier: GPL-3.0-or-later
// The painter's shortcuts (upright text that fits drawn without clip or saved
// state, a solid four-sided frame as one rectangle) against the general way
// of drawing the same page: the same words at the same places in the PDF,
// the same pixels on screen, and clips only where something needs one.

#include "PagePainter.h"
#include "PdfProbe.h"
#include "RenderFixture.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace rpt;
using fixture::memo;
using fixture::singleBand;

Q_DECLARE_METATYPE(rpt::PreparedReport)

namespace {

constexpr double kPaperMm = 100;

QString writePdf(const QString &file, const PreparedReport &prepared, bool shortcuts)
{
    QPdfWriter writer(file);
    writer.setResolution(1200);
    QPageLayout layout(QPageSize(QSizeF(kPaperMm, kPaperMm), QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    writer.setPageLayout(layout);
    QPainter painter(&writer);
    painter.scale(1200 / 96.0, 1200 / 96.0);
    PagePaintOptions options;
    options.fillPaper = false;
    options.clipToPaper = false;
    options.shortcuts = shortcuts;
    paintPage(painter, prepared, 0, options);
    painter.end();
    return file;
}

// The page's drawing operators, inflated (the writer compresses them).
QByteArray pageStream(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = in.readAll();
    QByteArray operators;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        const qsizetype start = at + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        if (static_cast<unsigned char>(pdf.at(start)) != 0x78) // not deflated (a font file)
            continue;
        // qUncompress wants the inflated size first; zero lets it grow.
        const QByteArray inflated = qUncompress(QByteArray(4, '\0') + pdf.mid(start, end - start));
        if (inflated.contains(" Tf"))
            operators += inflated;
    }
    return operators;
}

int countOperator(const QByteArray &stream, const QByteArray &name)
{
    int count = 0;
    for (const QByteArray &line : stream.split('\n'))
        for (const QByteArray &word : line.split(' '))
            count += word == name ? 1 : 0;
    return count;
}

QImage renderImage(const PreparedReport &prepared, double scale, bool shortcuts)
{
    const QSizeF size = pageSizePx(prepared, 0) * scale;
    QImage image(int(std::ceil(size.width())), int(std::ceil(size.height())), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    PagePaintOptions options;
    options.shortcuts = shortcuts;
    paintPage(painter, prepared, 0, options);
    painter.end();
    return image;
}

// Pixels that differ by more than antialiasing can explain (a full-ink pixel
// against a white one).
int hardDifferences(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 128 ? 1 : 0;
    return count;
}

View framed(View view)
{
    view.frame.typ = FrameAll;
    view.font.height = -13;
    return view;
}

} // namespace

class TestShortcuts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameOutput_data();
    void sameOutput();
};

void TestShortcuts::sameOutput_data()
{
    QTest::addColumn<PreparedReport>("prepared");
    QTest::addColumn<bool>("clipped"); // the text needs a clip: the general way is kept
    QTest::addColumn<int>("rectangles");

    const QString words = QStringLiteral("Поле 1.1 касового ордера");
    QTest::newRow("fits") << singleBand({framed(memo(10, 10, 180, 38, words))}) << false << 1;

    View overflows = framed(memo(10, 10, 60, 20, words + QStringLiteral(" і ще багато слів, що не вміщаються")));
    QTest::newRow("overflows its box") << singleBand({overflows}) << true << 1;

    View wide = framed(memo(10, 10, 60, 20, QStringLiteral("Широкийрядокбезпробілів")));
    wide.wordWrap = false;
    QTest::newRow("one line too wide") << singleBand({wide}) << true << 1;

    View rotated = framed(memo(10, 10, 30, 180, words));
    rotated.rotation = 90;
    QTest::newRow("rotated") << singleBand({rotated}) << true << 1;

    View justified = framed(memo(10, 10, 180, 60, words + QStringLiteral(" розтягнутий по ширині рядка, аж до краю")));
    justified.hAlign = HAlign::Block;
    QTest::newRow("justified") << singleBand({justified}) << false << 1;

    View centred = framed(memo(10, 10, 180, 38, words));
    centred.hAlign = HAlign::Center;
    centred.vAlign = VAlign::Center;
    QTest::newRow("centred") << singleBand({centred}) << false << 1;

    View italic = framed(memo(10, 10, 180, 38, QStringLiteral("fff курсив fff")));
    italic.font.style = int(FontStyle::Italic);
    QTest::newRow("italic") << singleBand({italic}) << false << 1;

    // Band laid out 20 px high of its 60: the memo's lower half is cut.
    QTest::newRow("clipped by its band") << singleBand({framed(memo(10, 10, 180, 38, words))}, 60, 20) << false << 1;

    View threeSides = framed(memo(10, 10, 180, 38, words));
    threeSides.frame.typ = FrameLeft | FrameTop | FrameRight;
    QTest::newRow("three-sided frame") << singleBand({threeSides}) << false << 0;

    View dashed = framed(memo(10, 10, 180, 38, words));
    dashed.frame.style = FrameStyle::Dash;
    QTest::newRow("dashed frame") << singleBand({dashed}) << false << 0;

    View twoOfThem = framed(memo(10, 10, 180, 38, words));
    View expression = framed(memo(10, 60, 180, 38, QStringLiteral("Ордер № [Line#] із [TotalPages#]")));
    QTest::newRow("per-copy text beside a fixed one") << singleBand({twoOfThem, expression}) << false << 2;
}

void TestShortcuts::sameOutput()
{
    QFETCH(PreparedReport, prepared);
    QFETCH(bool, clipped);
    QFETCH(int, rectangles);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString general = writePdf(dir.filePath(QStringLiteral("general.pdf")), prepared, false);
    const QString shortcut = writePdf(dir.filePath(QStringLiteral("shortcut.pdf")), prepared, true);

    // Every word at the same place. Only the pages are compared: the head
    // holds each file's creation time, which differs when the two are written
    // either side of a second.
    const auto pages = [](const QString &bbox) { return bbox.mid(bbox.indexOf(QLatin1String("<doc>"))); };
    const QString bboxGeneral =
        pages(fixture::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), general, "-"}));
    const QString bboxShortcut =
        pages(fixture::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), shortcut, "-"}));
    QVERIFY2(bboxGeneral.contains(QStringLiteral("<word")), qPrintable(bboxGeneral));
    QCOMPARE(bboxShortcut, bboxGeneral);

    // Clips and saved states only where the text needs them; a solid
    // four-sided frame is one rectangle.
    const QByteArray stream = pageStream(shortcut);
    QVERIFY(!stream.isEmpty());
    const bool bandCut = QByteArray(QTest::currentDataTag()).contains("band");
    QCOMPARE(countOperator(stream, "W") + countOperator(stream, "W*") > 0, clipped || bandCut);
    QCOMPARE(countOperator(stream, "re"), rectangles);
    if (!clipped && !bandCut)
        QVERIFY2(countOperator(pageStream(general), "q") > countOperator(stream, "q"), stream.constData());

    // The same pixels on screen, at scales where lines and glyphs fall on
    // and between pixels.
    for (double scale : {1.0, 100 / 96.0, 1.5, 2.0}) {
        const QImage a = renderImage(prepared, scale, false);
        const QImage b = renderImage(prepared, scale, true);
        QVERIFY2(hardDifferences(a, b) == 0,
                 qPrintable(QStringLiteral("%1 pixels differ at scale %2").arg(hardDifferences(a, b)).arg(scale)));
    }
}

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
