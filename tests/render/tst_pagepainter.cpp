// SPDX-License-Identifier: GPL-3.0-or-later
// The painter draws into images here: fills, frames, lines, shapes, pictures
// and text, at screen and at printer scale.

#include "MemoTextLayout_p.h"
#include "PagePainter.h"
#include "RenderFixture.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImageWriter>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include <climits>
#include <cmath>
#include <limits>

using namespace rpt;
using fixture::inkBounds;
using fixture::inkCount;
using fixture::line;
using fixture::memo;
using fixture::render;
using fixture::singleBand;

Q_DECLARE_METATYPE(rpt::ShapeKind)
Q_DECLARE_METATYPE(rpt::FrameStyle)
Q_DECLARE_METATYPE(rpt::HAlign)
Q_DECLARE_METATYPE(rpt::VAlign)
Q_DECLARE_METATYPE(rpt::View)

namespace {

constexpr quint32 kRed = 0x0000FF; // 0x00BBGGRR
constexpr quint32 kBlue = 0xFF0000;

View shape(ShapeKind kind, QRectF rect, quint32 fill)
{
    View view;
    view.kind = ViewKind::Shape;
    view.shape = kind;
    view.left = rect.left();
    view.top = rect.top();
    view.width = rect.width();
    view.height = rect.height();
    view.color = fill;
    return view;
}

View picture(const QByteArray &bytes, QRectF rect)
{
    View view;
    view.kind = ViewKind::Picture;
    view.picture = bytes;
    view.left = rect.left();
    view.top = rect.top();
    view.width = rect.width();
    view.height = rect.height();
    return view;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// Length of the longest run of ink along a row, and the number of separate runs.
QPair<int, int> inkRuns(const QImage &image, int y, int from, int to)
{
    int longest = 0, runs = 0, current = 0;
    for (int x = from; x <= to; ++x) {
        if (fixture::isInk(image.pixel(x, y))) {
            if (current == 0)
                ++runs;
            longest = std::max(longest, ++current);
        } else {
            current = 0;
        }
    }
    return {longest, runs};
}

void saveForLooking(const QImage &image, const QString &name)
{
    const QByteArray folder = qgetenv("LEDGERLEAF_RENDER_OUT");
    if (!folder.isEmpty())
        image.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name);
}

} // namespace

class TestPagePainter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageGeometry();
    void templateColors_data();
    void templateColors();
    void fontSubstitution_data();
    void fontSubstitution();
    void charactersFontLacks_data();
    void charactersFontLacks();
    void fontSize();
    void memoFill();
    void frameSides_data();
    void frameSides();
    void frameStyles_data();
    void frameStyles();
    void lines_data();
    void lines();
    void millimetresAreMillimetres_data();
    void millimetresAreMillimetres();
    void shapes_data();
    void shapes();
    void hiddenViewNotDrawn();
    void pictures_data();
    void pictures();
    void badPictureDrawsNothing_data();
    void badPictureDrawsNothing();
    void backPicture_data();
    void backPicture();
    void autoWidth_data();
    void autoWidth();
    void gradient_data();
    void gradient();
    void textClippedToObject();
    void horizontalAlignment_data();
    void horizontalAlignment();
    void verticalAlignment_data();
    void verticalAlignment();
    void wordWrap();
    void blockAlignmentJustifies();
    void paragraphs_data();
    void paragraphs();
    void hugeTextDrawsWhatShows_data();
    void hugeTextDrawsWhatShows();
    void rotation_data();
    void rotation();
    void textFitsAtEveryScale_data();
    void textFitsAtEveryScale();
    void marginsAndBandPlacement();
    void cutBandIsClipped();
    void badIndicesDrawNothing();
    void hostileValues_data();
    void hostileValues();
    void hostilePaper();
    void expressionsUseThePage();
};

void TestPagePainter::pageGeometry()
{
    const PreparedReport a4 = singleBand({}, 10, -1, 210, 297, 10);
    const QSizeF size = pageSizePx(a4, 0);
    QCOMPARE(qRound(size.width() * 100), 79370);
    QCOMPARE(qRound(size.height() * 100), 112252);
    const QPointF origin = printableOrigin(a4.report->pages.at(0));
    QCOMPARE(qRound(origin.x() * 1000), 37795);
    QCOMPARE(qRound(origin.y() * 1000), 37795);
    // A page the report lacks gives A4 rather than nothing.
    QCOMPARE(pageSizePx(a4, 5).toSize(), QSize(794, 1123));
}

void TestPagePainter::templateColors_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("red") << quint32(0x0000FF) << QColor(255, 0, 0);
    QTest::newRow("blue") << quint32(0xFF0000) << QColor(0, 0, 255);
    QTest::newRow("grey") << quint32(0x808080) << QColor(128, 128, 128);
    QTest::newRow("none") << kColorNone << QColor();
    QTest::newRow("window as 0x80000005") << quint32(0x80000005) << QColor(255, 255, 255);
    QTest::newRow("window as -16777211") << quint32(-16777211) << QColor(255, 255, 255);
    QTest::newRow("window text") << quint32(0x80000008) << QColor(0, 0, 0);
    QTest::newRow("button face") << quint32(0x8000000F) << QColor(240, 240, 240);
}

void TestPagePainter::templateColors()
{
    QFETCH(quint32, value);
    QFETCH(QColor, expected);
    QCOMPARE(templateColor(value), expected);
}

void TestPagePainter::fontSubstitution_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans";
    QTest::newRow("Arial Cyr") << "Arial Cyr"
                               << "Liberation Sans";
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "Liberation Serif";
    QTest::newRow("Courier New") << "Courier New"
                                 << "Liberation Mono";
    QTest::newRow("installed family kept") << "Liberation Serif"
                                           << "Liberation Serif";
    QTest::newRow("Calibri") << "Calibri"
                             << "Carlito";
    QTest::newRow("Calibri Light") << "Calibri Light"
                                   << "Carlito";
    QTest::newRow("Cambria") << "Cambria"
                             << "Caladea";
    // Faces not installed and without a metric-compatible one take the
    // Windows face of their kind, not this desktop's wider default sans.
    QTest::newRow("unknown sans") << "Bell Gothic Std"
                                  << "Liberation Sans";
    QTest::newRow("unknown Arabic-script face") << "MRT_Abasan"
                                                << "Liberation Sans";
    QTest::newRow("unknown serif") << "Book Antiqua"
                                   << "Liberation Serif";
    QTest::newRow("Microsoft Sans Serif") << "Microsoft Sans Serif"
                                          << "Liberation Sans";
    QTest::newRow("unknown monospaced") << "Consolas"
                                        << "Liberation Mono";
    // Persian faces, by their name without the foundry's prefix, take the
    // free face of their kind rather than a Latin one without their letters.
    QTest::newRow("B Zar") << "B Zar"
                           << "FreeFarsi";
    QTest::newRow("b nazanin, lower case") << "b nazanin"
                                           << "FreeFarsi";
    QTest::newRow("2  Nazanin, other foundry") << "2  Nazanin"
                                               << "FreeFarsi";
    QTest::newRow("Mitra, no prefix") << "Mitra"
                                      << "FreeFarsi";
    QTest::newRow("B Lotus") << "B Lotus"
                             << "FreeFarsi";
    QTest::newRow("B Titr") << "B Titr"
                            << "Titr";
    QTest::newRow("B Koodak") << "B Koodak"
                              << "Homa";
    QTest::newRow("B Yekan") << "B Yekan"
                             << "Homa";
    QTest::newRow("name merely starting like one") << "Zarathustra"
                                                   << "Liberation Sans";
}

static void skipUnlessInstalled(const QString &family)
{
    // The free Persian faces come with the system's font packages, which a
    // bare build machine may lack; setup installs them.
    static const QStringList optional{QStringLiteral("FreeFarsi"), QStringLiteral("Titr"), QStringLiteral("Homa")};
    if (optional.contains(family) && !QFontDatabase::hasFamily(family))
        QSKIP(qPrintable(family + QStringLiteral(" is not installed")));
}

void TestPagePainter::fontSubstitution()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    skipUnlessInstalled(family);
    Font font;
    font.name = name;
    QCOMPARE(QFontInfo(viewFont(font)).family(), family);
}

void TestPagePainter::charactersFontLacks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    // Windows' Latin faces carry Arabic letters; here they come from the
    // narrow free Persian face, not the desktop's much wider fallback.
    QTest::newRow("Persian in Arial") << "Arial" << QStringLiteral("\u0634\u0645\u0627\u0631\u0647") << "FreeFarsi";
    QTest::newRow("Persian in Tahoma") << "Tahoma" << QStringLiteral("\u062A\u0627\u0631\u06CC\u062E") << "FreeFarsi";
    QTest::newRow("Latin in Arial unchanged") << "Arial"
                                              << "Invoice"
                                              << "Liberation Sans";
    QTest::newRow("Cyrillic in Arial unchanged")
        << "Arial" << QStringLiteral("\u0420\u0430\u0445\u0443\u043D\u043E\u043A") << "Liberation Sans";
    // The free Persian faces lack Latin letters or Cyrillic: the sans face.
    QTest::newRow("Latin in B Titr") << "B Titr"
                                     << "Total"
                                     << "Liberation Sans";
    QTest::newRow("Cyrillic in B Zar") << "B Zar" << QStringLiteral("\u0420\u0430\u0445\u0443\u043D\u043E\u043A")
                                       << "Liberation Sans";
    QTest::newRow("Persian in B Titr") << "B Titr" << QStringLiteral("\u062C\u0645\u0639") << "Titr";
}

void TestPagePainter::charactersFontLacks()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, family);
    skipUnlessInstalled(family);
    skipUnlessInstalled(QStringLiteral("FreeFarsi"));
    Font font;
    font.name = name;
    font.height = -16;
    QTextLayout layout(text, viewFont(font));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QVERIFY(!runs.isEmpty());
    for (const QGlyphRun &run : runs)
        QCOMPARE(run.rawFont().familyName(), family);
}

void TestPagePainter::fontSize()
{
    Font font;
    font.height = -13;
    font.style = int(FontStyle::Bold) | int(FontStyle::Italic) | int(FontStyle::Underline) | int(FontStyle::StrikeOut);
    const QFont qfont = viewFont(font);
    QCOMPARE(qfont.pixelSize(), 13);
    QVERIFY(qfont.bold());
    QVERIFY(qfont.italic());
    QVERIFY(qfont.underline());
    QVERIFY(qfont.strikeOut());
    QCOMPARE(qfont.hintingPreference(), QFont::PreferNoHinting);
    // A positive height is the cell height: the em is smaller.
    font.height = 15;
    font.style = 0;
    const int em = viewFont(font).pixelSize();
    QVERIFY2(em >= 12 && em <= 14, qPrintable(QString::number(em)));
}

void TestPagePainter::memoFill()
{
    View filled = memo(10, 10, 50, 30);
    filled.color = kRed;
    View clear = memo(70, 10, 50, 30);
    const QImage image = render(singleBand({filled, clear}));
    QVERIFY(isRed(image.pixel(35, 25)));
    QVERIFY(isRed(image.pixel(11, 11)));
    QCOMPARE(image.pixel(95, 25), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(65, 25), qRgb(255, 255, 255));
}

void TestPagePainter::frameSides_data()
{
    QTest::addColumn<int>("typ");
    for (int typ = 0; typ <= 15; ++typ)
        QTest::addRow("Frame.Typ=%d", typ) << typ;
}

void TestPagePainter::frameSides()
{
    QFETCH(int, typ);
    View box = memo(20, 20, 60, 40);
    box.frame.typ = typ;
    const QImage image = render(singleBand({box}));
    const auto inkNear = [&](QPoint p) { return inkCount(image, QRect(p - QPoint(1, 1), QSize(3, 3))) > 0; };
    QCOMPARE(inkNear({20, 40}), bool(typ & FrameLeft));
    QCOMPARE(inkNear({80, 40}), bool(typ & FrameRight));
    QCOMPARE(inkNear({50, 20}), bool(typ & FrameTop));
    QCOMPARE(inkNear({50, 60}), bool(typ & FrameBottom));
    // Nothing inside the box, nothing far outside.
    QCOMPARE(inkCount(image, QRect(23, 23, 54, 34)), 0);
    QCOMPARE(inkCount(image, QRect(0, 0, 100, 17)), 0);
}

void TestPagePainter::frameStyles_data()
{
    QTest::addColumn<FrameStyle>("style");
    QTest::addColumn<bool>("broken");
    QTest::addColumn<bool>("doubled");
    QTest::newRow("solid") << FrameStyle::Solid << false << false;
    QTest::newRow("dash") << FrameStyle::Dash << true << false;
    QTest::newRow("dot") << FrameStyle::Dot << true << false;
    QTest::newRow("dash dot") << FrameStyle::DashDot << true << false;
    QTest::newRow("dash dot dot") << FrameStyle::DashDotDot << true << false;
    QTest::newRow("double") << FrameStyle::Double << false << true;
}

void TestPagePainter::frameStyles()
{
    QFETCH(FrameStyle, style);
    QFETCH(bool, broken);
    QFETCH(bool, doubled);
    View box = memo(20, 20, 200, 100);
    box.frame.typ = FrameAll;
    box.frame.style = style;
    box.frame.color = kBlue;
    const QImage image = render(singleBand({box}));
    int edgeRow = -1;
    for (int y = 18; y <= 22 && edgeRow < 0; ++y)
        if (inkRuns(image, y, 30, 210).first > 0)
            edgeRow = y;
    QVERIFY(edgeRow >= 0);
    const auto [longest, runs] = inkRuns(image, edgeRow, 30, 210);
    if (broken) {
        QVERIFY2(runs > 10, qPrintable(QString::number(runs)));
        QVERIFY(longest < 20);
    } else {
        QCOMPARE(runs, 1);
        QCOMPARE(longest, 181);
    }
    const QRgb pixel = image.pixel(100, edgeRow);
    if (!broken)
        QVERIFY(qBlue(pixel) > 200 && qRed(pixel) < 60);
    // A double frame has a second line inside, with a gap between.
    const bool inner = inkRuns(image, edgeRow + 2, 30, 210).first > 100;
    QCOMPARE(inner, doubled);
    if (doubled)
        QCOMPARE(inkRuns(image, edgeRow + 1, 30, 210).first, 0);
}

void TestPagePainter::lines_data()
{
    QTest::addColumn<QRectF>("geometry"); // left, top, width, height
    QTest::addColumn<bool>("diagonal");
    QTest::addColumn<QRect>("expectedInk");
    QTest::newRow("horizontal") << QRectF(10, 50, 200, 0) << false << QRect(10, 50, 200, 1);
    QTest::newRow("vertical") << QRectF(30, 10, 0, 150) << false << QRect(30, 10, 1, 150);
    QTest::newRow("not diagonal keeps the longer extent") << QRectF(10, 50, 200, 20) << false << QRect(10, 50, 200, 1);
    QTest::newRow("diagonal") << QRectF(10, 10, 100, 100) << true << QRect(10, 10, 100, 100);
}

void TestPagePainter::lines()
{
    QFETCH(QRectF, geometry);
    QFETCH(bool, diagonal);
    QFETCH(QRect, expectedInk);
    View view = line(geometry.left(), geometry.top(), geometry.width(), geometry.height());
    view.diagonal = diagonal;
    const QImage image = render(singleBand({view}));
    const QRect ink = inkBounds(image);
    QVERIFY2(
        std::abs(ink.left() - expectedInk.left()) <= 1 && std::abs(ink.right() - expectedInk.right()) <= 1 &&
            std::abs(ink.top() - expectedInk.top()) <= 1 && std::abs(ink.bottom() - expectedInk.bottom()) <= 1,
        qPrintable(QStringLiteral("ink %1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    if (diagonal) // the middle of the diagonal is inked, a far corner is not
        QVERIFY(inkCount(image, QRect(58, 58, 5, 5)) > 0);
    if (diagonal)
        QCOMPARE(inkCount(image, QRect(100, 10, 10, 10)), 0);
}

void TestPagePainter::millimetresAreMillimetres_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("screen at 100 %") << 1.0;
    QTest::newRow("printer at 600 dpi") << 600.0 / 96.0;
}

void TestPagePainter::millimetresAreMillimetres()
{
    QFETCH(double, scale);
    // A 100 mm line on A4 with 10 mm margins.
    const View view = line(0, 20, 100 * kPixelsPerMm, 0);
    const QImage image = render(singleBand({view}, 100, -1, 210, 297, 10), scale);
    const QRect ink = inkBounds(image);
    const double expectedLength = 100 * kPixelsPerMm * scale; // 377.95 px on screen
    QVERIFY2(std::abs(ink.width() - expectedLength) <= 1.0,
             qPrintable(QStringLiteral("%1 vs %2").arg(ink.width()).arg(expectedLength)));
    QVERIFY(std::abs(ink.left() - 10 * kPixelsPerMm * scale) <= 1.0);
}

void TestPagePainter::shapes_data()
{
    QTest::addColumn<ShapeKind>("kind");
    QTest::addColumn<QList<QPoint>>("filled");
    QTest::addColumn<QList<QPoint>>("empty");
    QTest::addColumn<QList<QPoint>>("outlined");
    // The shape's box is (20, 20) - (120, 80).
    QTest::newRow("rectangle") << ShapeKind::Rectangle << QList<QPoint>{{70, 50}, {22, 22}, {118, 78}}
                               << QList<QPoint>{{10, 10}} << QList<QPoint>{{20, 50}, {70, 20}};
    QTest::newRow("round rectangle") << ShapeKind::RoundRectangle << QList<QPoint>{{70, 50}, {30, 50}}
                                     << QList<QPoint>{{21, 21}, {119, 79}} << QList<QPoint>{{20, 50}, {70, 80}};
    QTest::newRow("ellipse") << ShapeKind::Ellipse << QList<QPoint>{{70, 50}, {30, 50}}
                             << QList<QPoint>{{23, 23}, {117, 77}} << QList<QPoint>{{20, 50}, {70, 20}};
    QTest::newRow("triangle") << ShapeKind::Triangle << QList<QPoint>{{70, 70}, {70, 30}}
                              << QList<QPoint>{{25, 25}, {115, 25}} << QList<QPoint>{{70, 80}, {20, 80}};
    QTest::newRow("diamond") << ShapeKind::Diamond << QList<QPoint>{{70, 50}, {30, 50}}
                             << QList<QPoint>{{25, 25}, {115, 75}} << QList<QPoint>{{20, 50}, {70, 20}};
    QTest::newRow("diagonal 1") << ShapeKind::Diagonal1 << QList<QPoint>{} << QList<QPoint>{{110, 30}, {30, 70}}
                                << QList<QPoint>{{70, 50}, {20, 20}};
    QTest::newRow("diagonal 2") << ShapeKind::Diagonal2 << QList<QPoint>{} << QList<QPoint>{{30, 30}, {110, 70}}
                                << QList<QPoint>{{70, 50}, {20, 80}};
}

void TestPagePainter::shapes()
{
    QFETCH(ShapeKind, kind);
    QFETCH(QList<QPoint>, filled);
    QFETCH(QList<QPoint>, empty);
    QFETCH(QList<QPoint>, outlined);
    View view = shape(kind, QRectF(20, 20, 100, 60), kRed);
    view.frame.width = 2;
    const QImage image = render(singleBand({view}));
    for (const QPoint &p : filled)
        QVERIFY2(isRed(image.pixel(p)), qPrintable(QStringLiteral("fill at %1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint &p : empty)
        QVERIFY2(image.pixel(p) == qRgb(255, 255, 255),
                 qPrintable(QStringLiteral("paper at %1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint &p : outlined) {
        const QRgb pixel = image.pixel(p);
        QVERIFY2(qGray(pixel) < 80 && !isRed(pixel),
                 qPrintable(QStringLiteral("outline at %1,%2").arg(p.x()).arg(p.y())));
    }
}

void TestPagePainter::hiddenViewNotDrawn()
{
    View shown;
    shown.kind = ViewKind::Shape;
    shown.left = 10;
    shown.top = 10;
    shown.width = 40;
    shown.height = 40;
    shown.color = 0x0000FF; // red fill
    View hidden = shown;
    hidden.left = 60;
    hidden.visible = false;
    const QImage image = render(singleBand({shown, hidden}));
    QVERIFY(isRed(image.pixel(30, 30)));
    QCOMPARE(image.pixel(80, 30), qRgb(255, 255, 255));
}

void TestPagePainter::pictures_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("stretched");
    QTest::addColumn<bool>("keepAspectRatio");
    QTest::addColumn<bool>("center");
    QTest::addColumn<QRect>("expectedRed");
    QTest::addColumn<QByteArray>("prefix"); // bytes before the image, as designers store its class
    // A 40 x 20 red image in the box (10, 10) - (110, 110).
    QTest::newRow("png stretched") << QByteArray("PNG") << true << false << false << QRect(10, 10, 100, 100)
                                   << QByteArray();
    QTest::newRow("jpeg stretched") << QByteArray("JPG") << true << false << false << QRect(10, 10, 100, 100)
                                    << QByteArray();
    QTest::newRow("bmp stretched") << QByteArray("BMP") << true << false << false << QRect(10, 10, 100, 100)
                                   << QByteArray();
    QTest::newRow("keep aspect") << QByteArray("PNG") << true << true << false << QRect(10, 10, 100, 50)
                                 << QByteArray();
    QTest::newRow("keep aspect, centred")
        << QByteArray("PNG") << true << true << true << QRect(10, 35, 100, 50) << QByteArray();
    QTest::newRow("natural size") << QByteArray("PNG") << false << false << false << QRect(10, 10, 40, 20)
                                  << QByteArray();
    QTest::newRow("natural size, centred")
        << QByteArray("PNG") << false << false << true << QRect(40, 50, 40, 20) << QByteArray();
    QTest::newRow("png after its class name")
        << QByteArray("PNG") << true << false << false << QRect(10, 10, 100, 100) << QByteArray("\x0ATPngObject", 11);
    QTest::newRow("jpeg after class name and size")
        << QByteArray("JPG") << true << false << false << QRect(10, 10, 100, 100)
        << QByteArray("\x0ATJPEGImage\x10\x27\0\0", 15);
    QTest::newRow("bmp after class name and size")
        << QByteArray("BMP") << true << false << false << QRect(10, 10, 100, 100)
        << QByteArray("\x07TBitmap\x10\x27\0\0", 12);
}

void TestPagePainter::pictures()
{
    QFETCH(QByteArray, format);
    QFETCH(bool, stretched);
    QFETCH(bool, keepAspectRatio);
    QFETCH(bool, center);
    QFETCH(QRect, expectedRed);
    QFETCH(QByteArray, prefix);
    QImage source(40, 20, QImage::Format_RGB32);
    source.fill(Qt::red);
    View view = picture(prefix + encoded(source, format.constData()), QRectF(10, 10, 100, 100));
    view.stretched = stretched;
    view.keepAspectRatio = keepAspectRatio;
    view.center = center;
    const QImage image = render(singleBand({view}));
    // Inside the expected area (a pixel in from its edges) red; outside white.
    const QRect inside = expectedRed.adjusted(1, 1, -1, -1);
    QVERIFY(isRed(image.pixel(inside.topLeft())));
    QVERIFY(isRed(image.pixel(inside.bottomRight())));
    QVERIFY(isRed(image.pixel(inside.center())));
    const QRect outside = expectedRed.adjusted(-2, -2, 2, 2);
    for (const QPoint &p : {outside.topLeft(), outside.bottomRight(), outside.topRight(), outside.bottomLeft()})
        QCOMPARE(image.pixel(p), qRgb(255, 255, 255));
}

void TestPagePainter::badPictureDrawsNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("not a picture at all");
    QTest::newRow("png signature, no body") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    QTest::newRow("jpeg signature, no body") << QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);
    // A bitmap header claiming 2^31 - 1 pixels square and holding no pixels.
    QByteArray bitmap("BM", 2);
    const auto le32 = [&](quint32 value) {
        for (int i = 0; i < 4; ++i)
            bitmap.append(char((value >> (8 * i)) & 0xFF));
    };
    le32(54); // file size
    le32(0);
    le32(54); // pixel offset
    le32(40); // info header size
    le32(0x7FFFFFFF);
    le32(0x7FFFFFFF);
    bitmap.append("\x01\x00\x18\x00", 4); // planes, 24 bits
    for (int i = 0; i < 6; ++i)
        le32(0);
    QTest::newRow("bmp header, huge size") << bitmap;
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::red);
    QTest::newRow("png cut short") << encoded(image, "PNG").left(40);
}

void TestPagePainter::badPictureDrawsNothing()
{
    QFETCH(QByteArray, bytes);
    View view = picture(bytes, QRectF(10, 10, 100, 100));
    const QImage image = render(singleBand({view}));
    QCOMPARE(inkCount(image), 0);
    // The frame is still drawn.
    view.frame.typ = FrameAll;
    QVERIFY(inkCount(render(singleBand({view}))) > 0);
}

void TestPagePainter::backPicture_data()
{
    QTest::addColumn<QString>("visible");   // BackPictureVisible, empty when not stated
    QTest::addColumn<QString>("printable"); // BackPicturePrintable, likewise
    QTest::addColumn<bool>("printing");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("shown and printed") << QString() << QString() << true << true;
    QTest::newRow("on screen") << QString() << QString() << false << true;
    QTest::newRow("hidden") << "False" << QString() << false << false;
    QTest::newRow("hidden, printed") << "False" << QString() << true << false;
    QTest::newRow("not printable, printed") << QString() << "False" << true << false;
    QTest::newRow("not printable, on screen") << QString() << "False" << false << true;
    QTest::newRow("stated visible") << "True"
                                    << "True" << true << true;
}

// A page's background picture covers the whole paper, margins too, under the objects.
void TestPagePainter::backPicture()
{
    QFETCH(QString, visible);
    QFETCH(QString, printable);
    QFETCH(bool, printing);
    QFETCH(bool, drawn);
    QImage source(40, 20, QImage::Format_RGB32);
    source.fill(Qt::red);
    // As designers store it: the image class's name before the image.
    const QByteArray bytes = QByteArray("\x04"
                                        "Data"
                                        "\x0b"
                                        "TdxPNGImage") +
                             encoded(source, "PNG");
    View box = memo(20, 20, 40, 40);
    box.color = 0x00FF0000; // a blue fill over the picture
    PreparedReport prepared = fixture::singleBand({box}, 400, -1, 100, 100, 10);
    auto report = std::make_shared<ReportTemplate>(*prepared.report);
    QList<RawAttribute> &attributes = report->pages[0].extraAttributes;
    attributes.append({QStringLiteral("BackPicture.PropData"), QString::fromLatin1(bytes.toHex().toUpper())});
    if (!visible.isEmpty())
        attributes.append({QStringLiteral("BackPictureVisible"), visible});
    if (!printable.isEmpty())
        attributes.append({QStringLiteral("BackPicturePrintable"), printable});
    prepared.report = report;
    QImage image(pageSizePx(prepared, 0).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, prepared, 0, printing ? printedPageOptions() : PagePaintOptions());
    painter.end();
    const int right = image.width() - 2, bottom = image.height() - 2;
    for (const QPoint &p : {QPoint(1, 1), QPoint(right, 1), QPoint(1, bottom), QPoint(right, bottom)})
        QCOMPARE(isRed(image.pixel(p)), drawn);
    const int margin = int(10 * kPixelsPerMm);
    QCOMPARE(QColor(image.pixel(margin + 40, margin + 40)), QColor(Qt::blue));
}

void TestPagePainter::autoWidth_data()
{
    QTest::addColumn<QString>("flag"); // AutoWidth as written, empty when not stated
    QTest::addColumn<HAlign>("hAlign");
    QTest::addColumn<double>("statedWidth");
    QTest::addColumn<QString>("kept"); // which side of the stated box stays: left, right, centre, all
    QTest::newRow("narrow box grows to the right") << "True" << HAlign::Left << 20.0 << "left";
    QTest::newRow("right-aligned grows to the left") << "True" << HAlign::Right << 20.0 << "right";
    QTest::newRow("centred grows both ways") << "True" << HAlign::Center << 20.0 << "centre";
    QTest::newRow("wide box shrinks to its text") << "true" << HAlign::Left << 400.0 << "left";
    QTest::newRow("without AutoWidth the box stays") << QString() << HAlign::Left << 20.0 << "all";
    QTest::newRow("AutoWidth False") << "False" << HAlign::Right << 20.0 << "all";
}

// A memo with AutoWidth is as wide as its text (its frame shows where it ends).
void TestPagePainter::autoWidth()
{
    QFETCH(QString, flag);
    QFETCH(HAlign, hAlign);
    QFETCH(double, statedWidth);
    QFETCH(QString, kept);
    const QString text = QStringLiteral("Сума: WWW");
    View view = memo(200, 20, statedWidth, 30, text);
    view.font.height = -20;
    view.hAlign = hAlign;
    view.frame.typ = FrameAll;
    if (!flag.isNull())
        view.extraAttributes.append({QStringLiteral("AutoWidth"), flag});
    const QImage image = render(singleBand({view}, 400, -1, 200, 100));
    const QRect ink = inkBounds(image);
    const double natural = QFontMetricsF(viewFont(view.font)).horizontalAdvance(text) + 2 * view.gapX;
    const QString seen = QStringLiteral("ink %1..%2, text %3").arg(ink.left()).arg(ink.right()).arg(natural);
    if (kept == QLatin1String("all")) {
        QVERIFY2(std::abs(ink.width() - statedWidth) <= 2, qPrintable(seen));
        return;
    }
    // The text whole, with its gaps: no wider than it needs and a pixel or two to spare.
    QVERIFY2(ink.width() >= natural && ink.width() <= natural + 4, qPrintable(seen));
    if (kept == QLatin1String("left"))
        QVERIFY2(std::abs(ink.left() - 200) <= 1, qPrintable(seen));
    else if (kept == QLatin1String("right"))
        QVERIFY2(std::abs(ink.right() + 1 - (200 + statedWidth)) <= 1, qPrintable(seen));
    else
        QVERIFY2(std::abs((ink.left() + ink.right() + 1) / 2.0 - (200 + statedWidth / 2)) <= 1, qPrintable(seen));
    QVERIFY(drawingLosses(view).isEmpty());
}

void TestPagePainter::gradient_data()
{
    QTest::addColumn<QString>("style");   // as the file writes it, empty when not stated
    QTest::addColumn<QString>("corners"); // which colour each corner and the middle show: b(egin) or e(nd)
    // Corners top left, top right, bottom left, bottom right, then the middle.
    QTest::newRow("left to right (not stated)") << QString() << "bebe?";
    QTest::newRow("gsHorizontal") << "gsHorizontal"
                                  << "bebe?";
    QTest::newRow("gsVertical") << "gsVertical"
                                << "bbee?";
    QTest::newRow("gsElliptic") << "gsElliptic"
                                << "bbbbe";
    QTest::newRow("gsVertCenter") << "gsVertCenter"
                                  << "bbbbe";
    QTest::newRow("gsHorizCenter") << "gsHorizCenter"
                                   << "bbbbe";
}

// A gradient runs from its start colour to its end colour as its style says, under its frame.
void TestPagePainter::gradient()
{
    QFETCH(QString, style);
    QFETCH(QString, corners);
    const KindDescription *kind = describeKind(ViewKind::Gradient);
    QVERIFY(kind);
    View view = makeView(ViewKind::Gradient);
    view.left = 10;
    view.top = 10;
    view.width = 200;
    view.height = 100;
    QVERIFY(kind->attribute(QStringLiteral("BeginColor"))->assign(view, uint(0x000000FF))); // red
    QVERIFY(kind->attribute(QStringLiteral("EndColor"))->assign(view, uint(0x00FF0000)));   // blue
    const AttributeDescription *styles = kind->attribute(QStringLiteral("Style"));
    for (const ValueChoice &choice : styles->choices)
        if (style == QLatin1String(choice.spelling))
            QVERIFY(styles->assign(view, choice.value));
    const QImage image = render(singleBand({view}));
    const QPoint at[] = {{13, 13}, {206, 13}, {13, 106}, {206, 106}, {110, 60}};
    for (int i = 0; i < 5; ++i) {
        const QColor c(image.pixel(at[i]));
        if (corners[i] == u'b')
            QVERIFY2(c.red() > 200 && c.blue() < 60, qPrintable(QStringLiteral("point %1: %2").arg(i).arg(c.name())));
        else if (corners[i] == u'e')
            QVERIFY2(c.blue() > 200 && c.red() < 60, qPrintable(QStringLiteral("point %1: %2").arg(i).arg(c.name())));
    }
}

void TestPagePainter::textClippedToObject()
{
    View view = memo(20, 20, 60, 30, QStringLiteral("WWWWWWWWWWWWWWWWWWWW WWWWWWWWWWWWW WWWWWWWWWWWW WWWWWWWWWWWW"));
    view.font.height = -40;
    view.vAlign = VAlign::Center;
    view.hAlign = HAlign::Center;
    view.wordWrap = false;
    const QImage image = render(singleBand({view}));
    const QRect ink = inkBounds(image);
    QVERIFY(!ink.isNull());
    QVERIFY2(
        QRect(20, 20, 60, 30).contains(ink),
        qPrintable(QStringLiteral("ink %1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    // The box is full of ink: the text overflowed and was cut, not moved.
    QVERIFY2(ink.width() >= 55 && ink.height() >= 25,
             qPrintable(QStringLiteral("%1x%2").arg(ink.width()).arg(ink.height())));
}

void TestPagePainter::horizontalAlignment_data()
{
    QTest::addColumn<HAlign>("align");
    QTest::addColumn<int>("expectedLeft");  // -1: not checked
    QTest::addColumn<int>("expectedRight"); // -1: not checked
    QTest::addColumn<bool>("centred");
    // Box 20..220, GapX 2.
    QTest::newRow("left") << HAlign::Left << 22 << -1 << false;
    QTest::newRow("right") << HAlign::Right << -1 << 218 << false;
    QTest::newRow("center") << HAlign::Center << -1 << -1 << true;
}

void TestPagePainter::horizontalAlignment()
{
    QFETCH(HAlign, align);
    QFETCH(int, expectedLeft);
    QFETCH(int, expectedRight);
    QFETCH(bool, centred);
    View view = memo(20, 20, 200, 30, QStringLiteral("HIH"));
    view.hAlign = align;
    const QImage image = render(singleBand({view}));
    const QRect ink = inkBounds(image);
    if (expectedLeft >= 0)
        QVERIFY2(std::abs(ink.left() - expectedLeft) <= 2, qPrintable(QString::number(ink.left())));
    if (expectedRight >= 0)
        QVERIFY2(std::abs(ink.right() - expectedRight) <= 2, qPrintable(QString::number(ink.right())));
    if (centred)
        QVERIFY2(std::abs((ink.left() + ink.right()) / 2.0 - 120) <= 1.5, qPrintable(QString::number(ink.left())));
}

void TestPagePainter::verticalAlignment_data()
{
    QTest::addColumn<VAlign>("align");
    QTest::addColumn<int>("expectedTop");    // -1: not checked
    QTest::addColumn<int>("expectedBottom"); // -1: not checked
    // Box 20..120, GapY 1; "H" has no descender, so compare with the font box.
    QTest::newRow("top") << VAlign::Top << 21 << -1;
    QTest::newRow("center") << VAlign::Center << -1 << -1;
    QTest::newRow("bottom") << VAlign::Bottom << -1 << 119;
}

void TestPagePainter::verticalAlignment()
{
    QFETCH(VAlign, align);
    QFETCH(int, expectedTop);
    QFETCH(int, expectedBottom);
    View view = memo(20, 20, 100, 100, QStringLiteral("Hg"));
    view.vAlign = align;
    view.font.height = -20;
    const QImage image = render(singleBand({view}));
    const QRect ink = inkBounds(image);
    const QFontMetricsF metrics(viewFont(view.font));
    if (expectedTop >= 0) // ink starts below the line's top by less than the font's internal leading
        QVERIFY2(ink.top() >= expectedTop && ink.top() <= expectedTop + metrics.ascent() / 2,
                 qPrintable(QString::number(ink.top())));
    if (expectedBottom >= 0) // descender of "g" ends near the line's bottom
        QVERIFY2(ink.bottom() <= expectedBottom && ink.bottom() >= expectedBottom - metrics.descent() - 1,
                 qPrintable(QString::number(ink.bottom())));
    if (expectedTop < 0 && expectedBottom < 0)
        QVERIFY2(std::abs((ink.top() + ink.bottom()) / 2.0 - 70) <= 4, qPrintable(QString::number(ink.top())));
}

void TestPagePainter::wordWrap()
{
    const QString text = QStringLiteral("one two three four five six seven eight nine ten");
    View wrapped = memo(10, 10, 80, 200, text);
    View single = memo(10, 10, 80, 200, text);
    single.wordWrap = false;
    const QImage a = render(singleBand({wrapped}));
    const QImage b = render(singleBand({single}));
    const double lineHeight = QFontMetricsF(viewFont(wrapped.font)).height();
    QVERIFY(inkBounds(a).height() > 3 * lineHeight);
    QVERIFY(inkBounds(b).height() < lineHeight);
    // The unwrapped line runs to the box's edge and is cut there.
    QCOMPARE(inkBounds(b).right(), 89);
    QVERIFY(inkBounds(a).right() <= 88);
}

void TestPagePainter::blockAlignmentJustifies()
{
    const QString text = QStringLiteral("one two three four five six seven eight nine ten eleven");
    View block = memo(10, 10, 150, 200, text);
    block.hAlign = HAlign::Block;
    View left = block;
    left.hAlign = HAlign::Left;
    const QFont font = viewFont(block.font);
    const MemoTextLayout justified(text, font, QSizeF(146, 198), HAlign::Block, VAlign::Top, true);
    QVERIFY(justified.lineCount() >= 3);
    const QImage a = render(singleBand({block}));
    const QImage b = render(singleBand({left}));
    const double lineHeight = QFontMetricsF(font).height();
    const QRect firstLine(10, 11, 150, int(lineHeight));
    // The first line reaches the right inset; the ragged one stops short of it.
    QVERIFY2(inkBounds(a, firstLine).right() >= 156, qPrintable(QString::number(inkBounds(a, firstLine).right())));
    QVERIFY(inkBounds(b, firstLine).right() < inkBounds(a, firstLine).right());
    // The last line of a paragraph is not stretched.
    const QList<QRectF> lines = justified.lineRects();
    QVERIFY(lines.constLast().right() < 140);
}

void TestPagePainter::paragraphs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one") << "abc" << QStringList{"abc"};
    QTest::newRow("crlf") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("lf and cr") << "a\nb\rc" << QStringList{"a", "b", "c"};
    QTest::newRow("final line end") << "a\r\n" << QStringList{"a"};
    QTest::newRow("empty line kept") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("empty") << "" << QStringList{""};
}

void TestPagePainter::paragraphs()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(memoParagraphs(text), expected);
}

namespace {

// Lines "line 0" ... "line count-1", from `first` on.
QString numberedLines(int first, int count)
{
    QString text;
    for (int i = first; i < first + count; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    return text;
}

QString digits(int count)
{
    QString text;
    text.reserve(count);
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + i % 10);
    return text;
}

} // namespace

void TestPagePainter::hugeTextDrawsWhatShows_data()
{
    QTest::addColumn<QString>("huge");
    QTest::addColumn<QString>("shown"); // a text small enough to lay out whole that looks the same
    QTest::addColumn<HAlign>("hAlign");
    QTest::addColumn<VAlign>("vAlign");
    QTest::addColumn<VAlign>("shownVAlign");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<int>("mostLines"); // laid out, at most

    const QString word(1000000, QLatin1Char('x'));
    const QString lines = numberedLines(0, 300000);
    const QString line = digits(2000000);
    QTest::newRow("unbreakable word") << word << word.left(400) << HAlign::Left << VAlign::Top << VAlign::Top << true
                                      << 12;
    QTest::newRow("unbreakable word, justified")
        << word << word.left(400) << HAlign::Block << VAlign::Top << VAlign::Top << true << 12;
    QTest::newRow("many short lines") << lines << numberedLines(0, 20) << HAlign::Left << VAlign::Top << VAlign::Top
                                      << true << 12;
    QTest::newRow("many short lines, unwrapped, bottom")
        << lines << numberedLines(300000 - 30, 30) << HAlign::Left << VAlign::Bottom << VAlign::Bottom << false << 12;
    QTest::newRow("many short lines, unwrapped, centred") << lines << numberedLines(150000 - 50, 100) << HAlign::Center
                                                          << VAlign::Center << VAlign::Center << false << 12;
    // Laid out whole, as a text a few boxes tall is.
    QTest::newRow("a few boxes tall, bottom") << numberedLines(0, 60) << numberedLines(50, 10) << HAlign::Left
                                              << VAlign::Bottom << VAlign::Bottom << true << 60;
    // Wrapped text far taller than its box shows its beginning.
    QTest::newRow("far taller than the box, bottom")
        << lines << numberedLines(0, 20) << HAlign::Left << VAlign::Bottom << VAlign::Top << true << 100;
    QTest::newRow("long line, unwrapped")
        << line << line.left(300) << HAlign::Left << VAlign::Top << VAlign::Top << false << 1;
    QTest::newRow("long line, unwrapped, right")
        << line << line.right(300) << HAlign::Right << VAlign::Top << VAlign::Top << false << 1;
    QTest::newRow("long line, unwrapped, centred")
        << line << line.mid(1000000 - 150, 300) << HAlign::Center << VAlign::Top << VAlign::Top << false << 1;
}

// Text the box cannot show is never laid out, and what shows is what a
// whole layout would draw.
void TestPagePainter::hugeTextDrawsWhatShows()
{
    QFETCH(QString, huge);
    QFETCH(QString, shown);
    QFETCH(HAlign, hAlign);
    QFETCH(VAlign, vAlign);
    QFETCH(VAlign, shownVAlign);
    QFETCH(bool, wordWrap);
    QFETCH(int, mostLines);
    View view = memo(20, 20, 200, 100, huge);
    view.hAlign = hAlign;
    view.vAlign = vAlign;
    view.wordWrap = wordWrap;
    View small = view;
    small.text = shown;
    small.vAlign = shownVAlign;

    const MemoTextLayout layout(huge, viewFont(view.font), QSizeF(196, 98), hAlign, vAlign, wordWrap, 1);
    QVERIFY2(layout.lineCount() <= mostLines, qPrintable(QString::number(layout.lineCount())));
    QCOMPARE(layout.truncated(), huge.size() > 100000);
    const QImage expected = render(singleBand({small}));
    const QImage image = render(singleBand({view}));
    saveForLooking(image, QStringLiteral("huge-%1.png").arg(QTest::currentDataTag()));
    QVERIFY(inkCount(expected) > 0);
    QCOMPARE(image, expected);
}

void TestPagePainter::rotation_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("upright");   // ink taller than wide
    QTest::addColumn<QString>("corner"); // where VAlign top / HAlign left text ends up
    QTest::newRow("0") << 0 << false << "top-left";
    QTest::newRow("90") << 90 << true << "bottom-left";
    QTest::newRow("180") << 180 << false << "bottom-right";
    QTest::newRow("270") << 270 << true << "top-right";
    QTest::newRow("-90 is 270") << -90 << true << "top-right";
}

void TestPagePainter::rotation()
{
    QFETCH(int, rotation);
    QFETCH(bool, upright);
    QFETCH(QString, corner);
    View view = memo(20, 20, 160, 160, QStringLiteral("Rotated text"));
    view.rotation = rotation;
    const QImage image = render(singleBand({view}));
    saveForLooking(image, QStringLiteral("rotation-%1.png").arg(rotation));
    const QRect ink = inkBounds(image);
    QVERIFY(!ink.isNull());
    QCOMPARE(ink.height() > ink.width(), upright);
    const QPointF centre = QRectF(ink).center();
    const bool top = centre.y() < 100, left = centre.x() < 100;
    const QString actual = QString(top ? "top" : "bottom") + '-' + QString(left ? "left" : "right");
    QCOMPARE(actual, corner);
}

void TestPagePainter::textFitsAtEveryScale_data()
{
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("scale");
    const struct {
        const char *tag;
        double scale;
    } scales[] = {{"150 %", 1.5}, {"300 dpi", 300.0 / 96.0}, {"600 dpi", 600.0 / 96.0}};
    for (const auto &scale : scales) {
        QTest::addRow("Arial, %s", scale.tag) << "Arial" << 0 << scale.scale;
        QTest::addRow("Arial bold, %s", scale.tag) << "Arial" << int(FontStyle::Bold) << scale.scale;
        QTest::addRow("Times New Roman, %s", scale.tag) << "Times New Roman" << 0 << scale.scale;
        QTest::addRow("Courier New italic, %s", scale.tag) << "Courier New" << int(FontStyle::Italic) << scale.scale;
    }
}

void TestPagePainter::textFitsAtEveryScale()
{
    QFETCH(QString, fontName);
    QFETCH(int, style);
    QFETCH(double, scale);
    const QString text = QStringLiteral("Прибутковий касовий ордер № 15 від 01.02.2026");
    View view = memo(10, 10, 0, 40, text);
    view.font.name = fontName;
    view.font.style = style;
    // Make the box just wide enough for one line at page units.
    const QFont font = viewFont(view.font);
    const MemoTextLayout probe(text, font, QSizeF(10000, 40), HAlign::Left, VAlign::Top, true);
    const double natural = probe.lineRects().constFirst().width();
    view.width = natural + 2 * view.gapX + 1;
    QCOMPARE(
        MemoTextLayout(text, font, QSizeF(view.width - 2 * view.gapX, 40), HAlign::Left, VAlign::Top, true).lineCount(),
        1);

    const PreparedReport report = singleBand({view}, 60, -1, 150, 30);
    const QImage screen = render(report, 1);
    const double scaledBy = scale;
    const QImage scaled = render(report, scaledBy);
    saveForLooking(screen, QStringLiteral("fit-%1-screen.png").arg(QTest::currentDataTag()));
    saveForLooking(scaled, QStringLiteral("fit-%1-scaled.png").arg(QTest::currentDataTag()));
    const QRect screenInk = inkBounds(screen);
    const QRect scaledInk = inkBounds(scaled);
    // One line at both scales: the text wrapped on neither.
    const double lineHeight = QFontMetricsF(font).height();
    QVERIFY(screenInk.height() <= lineHeight + 1);
    QVERIFY(scaledInk.height() / scaledBy <= lineHeight + 1);
    // The same extent: the printed line ends where the screen's does.
    QVERIFY2(std::abs(scaledInk.right() / scaledBy - screenInk.right()) <= 1.5,
             qPrintable(QStringLiteral("%1 vs %2").arg(scaledInk.right() / scaledBy).arg(screenInk.right())));
    QVERIFY2(std::abs(scaledInk.left() / scaledBy - screenInk.left()) <= 1.5,
             qPrintable(QStringLiteral("%1 vs %2").arg(scaledInk.left() / scaledBy).arg(screenInk.left())));
    // And it stays inside the box (the clip did not have to cut it).
    QVERIFY(scaledInk.right() / scaledBy < 10 + view.width - view.gapX + 0.5);
}

void TestPagePainter::marginsAndBandPlacement()
{
    View view = memo(10, 5, 20, 20);
    view.color = kRed;
    PreparedReport report = singleBand({view}, 50, -1, 100, 100, 10);
    // The band placed 100 px below the printable area's top.
    auto pages = report.pages;
    pages[0].bands[0].top = 100;
    report.pages = pages;
    const QImage image = render(report);
    const double margin = 10 * kPixelsPerMm; // 37.8
    const QRect ink = inkBounds(image);
    QCOMPARE(ink.left(), qRound(margin + 10));
    QCOMPARE(ink.top(), qRound(margin + 100 + 5));
    QCOMPARE(ink.size(), QSize(20, 20));
}

void TestPagePainter::cutBandIsClipped()
{
    View upper = memo(0, 0, 50, 20);
    upper.color = kRed;
    View lower = memo(0, 40, 50, 20);
    lower.color = kRed;
    View straddling = memo(60, 10, 20, 40);
    straddling.color = kRed;
    // The band is 60 px high but only its first 30 px are on the page.
    const QImage image = render(singleBand({upper, lower, straddling}, 60, 30));
    QVERIFY(isRed(image.pixel(25, 10)));
    QCOMPARE(image.pixel(25, 50), qRgb(255, 255, 255));
    QCOMPARE(inkBounds(image).bottom(), 29);
    // A band placed whole is not clipped.
    QCOMPARE(inkBounds(render(singleBand({upper, lower, straddling}, 60))).bottom(), 59);
}

void TestPagePainter::badIndicesDrawNothing()
{
    View view = memo(0, 0, 50, 20);
    view.color = kRed;
    PreparedReport report = singleBand({view});
    auto pages = report.pages;
    pages[0].bands[0].bandIndex = 7;
    report.pages = pages;
    QCOMPARE(inkCount(render(report)), 0);
    pages[0].templatePage = 3;
    report.pages = pages;
    QCOMPARE(inkCount(render(report)), 0);
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, report, -1);
    paintPage(painter, report, 99);
    paintPage(painter, PreparedReport(), 0);
}

void TestPagePainter::hostileValues_data()
{
    QTest::addColumn<View>("view");
    QTest::addColumn<bool>("inks"); // the sane part still shows
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    View base = memo(10, 10, 100, 40, QStringLiteral("Text"));
    base.frame.typ = FrameAll;
    const auto with = [&](auto change) {
        View view = base;
        change(view);
        return view;
    };
    QTest::newRow("NaN left") << with([&](View &v) { v.left = nan; }) << false;
    QTest::newRow("infinite width") << with([&](View &v) { v.width = inf; }) << false;
    QTest::newRow("huge height") << with([&](View &v) { v.height = 1e300; }) << false;
    QTest::newRow("negative size") << with([&](View &v) { v.width = -100; }) << true;
    QTest::newRow("NaN gaps") << with([&](View &v) { v.gapX = v.gapY = nan; }) << true;
    QTest::newRow("font height INT_MIN") << with([](View &v) { v.font.height = INT_MIN; }) << true;
    QTest::newRow("font height INT_MAX") << with([](View &v) { v.font.height = INT_MAX; }) << true;
    QTest::newRow("infinite frame") << with([&](View &v) { v.frame.width = inf; }) << true;
    QTest::newRow("NaN frame") << with([&](View &v) { v.frame.width = nan; }) << true;
    QTest::newRow("odd rotation") << with([](View &v) { v.rotation = 12345; }) << true;
    QTest::newRow("line of NaN height") << with([&](View &v) {
        v.kind = ViewKind::Line;
        v.height = nan;
    }) << false;
    QTest::newRow("shape of huge width") << with([&](View &v) {
        v.kind = ViewKind::Shape;
        v.shape = ShapeKind::Ellipse;
        v.width = 1e12;
    }) << false;
    QTest::newRow("unknown kind") << with([](View &v) { v.kind = ViewKind::Unknown; }) << false;
}

void TestPagePainter::hostileValues()
{
    QFETCH(View, view);
    QFETCH(bool, inks);
    const QImage image = render(singleBand({view}));
    QCOMPARE(inkCount(image) > 0, inks);
}

void TestPagePainter::hostilePaper()
{
    View view = memo(0, 0, 10, 10);
    view.color = kRed;
    PreparedReport report = singleBand({view});
    auto page = report.report->pages.at(0);
    page.paperWidth = std::nan("");
    page.paperHeight = -5;
    page.leftMargin = std::numeric_limits<double>::infinity();
    page.topMargin = std::nan("");
    auto broken = std::make_shared<ReportTemplate>(*report.report);
    broken->pages[0] = page;
    report.report = broken;
    QCOMPARE(pageSizePx(report, 0).toSize(), QSize(794, 1123));
    QCOMPARE(printableOrigin(page), QPointF(0, 0));
    const QImage image = render(report);
    QVERIFY(isRed(image.pixel(5, 5)));
}

void TestPagePainter::expressionsUseThePage()
{
    View view = memo(0, 0, 100, 20, QStringLiteral("[Page#]/[TotalPages#]"));
    ExpressionContext context;
    context.page = 2;
    context.totalPages = 3;
    // What the painted page is compared with below.
    QCOMPARE(expandText(view, context), QStringLiteral("2/3"));
    PreparedReport report = singleBand({view});
    auto pages = report.pages;
    pages.append(pages.first());
    pages.append(pages.first());
    report.pages = pages;
    View literal = memo(0, 0, 100, 20, QStringLiteral("2/3"));
    QCOMPARE(render(report, 1, 1), render(singleBand({literal})));
}

QTEST_MAIN(TestPagePainter)
#include "tst_pagepainter.moc"
