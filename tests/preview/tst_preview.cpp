// SPDX-License-Identifier: GPL-3.0-or-later
// The preview: zoom and fit modes, the page in view, painting only what is in
// view, keys, and what it tells assistive technology.

#include "PagePainter.h"
#include "TfrxPreview.h"
#include "frxResources.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <cmath>
#include <memory>

using namespace rpt;

Q_DECLARE_METATYPE(rpt::TfrxZoomMode)

namespace {

constexpr double kA4Width = 210 * kPixelsPerMm;  // 793.7
constexpr double kA4Height = 297 * kPixelsPerMm; // 1122.5

// pages A4 pages (a landscape one where landscapeAt says), each with a framed memo.
PreparedReport pages(int count, int landscapeAt = -1)
{
    auto report = std::make_shared<ReportTemplate>();
    for (int p = 0; p < 2; ++p) {
        Page page = defaultPage(QStringLiteral("Page%1").arg(p + 1));
        if (p == 1)
            std::swap(page.paperWidth, page.paperHeight);
        Band band;
        band.height = 100;
        View memo;
        memo.width = 300;
        memo.height = 40;
        memo.text = QStringLiteral("Page text");
        memo.frame.typ = FrameAll;
        band.views.append(memo);
        page.bands.append(band);
        report->pages.append(page);
    }
    PreparedReport prepared;
    prepared.report = report;
    for (int i = 0; i < count; ++i) {
        PreparedPage page;
        page.templatePage = i == landscapeAt ? 1 : 0;
        page.bands.append({0, 0, 100, 0});
        prepared.pages.append(page);
    }
    return prepared;
}

struct Shown {
    explicit Shown(QSize size, const PreparedReport &prepared = pages(15))
    {
        preview.resize(size);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        preview.setPrepared(prepared);
        settle();
    }
    // Scroll bars come and go after the event loop has run.
    void settle() { QCoreApplication::processEvents(); }
    TfrxPreview preview;
};

bool inView(const TfrxPreview &preview, int page)
{
    return preview.pageRect(page).intersects(QRectF(preview.viewport()->rect()));
}

QString description(TfrxPreview &preview)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&preview);
    return accessible ? accessible->text(QAccessible::Description) : QString();
}

} // namespace

class TestPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void zoomClamping_data();
    void zoomClamping();
    void fitModes_data();
    void fitModes();
    void fitModeFollowsResize();
    void zoomKeepsPageInView_data();
    void zoomKeepsPageInView();
    void pagesStackedWithGaps();
    void widePageShowsItsLeftEdge();
    void pagesDrawnWhereTheyAre();
    void onlyPagesInViewArePainted_data();
    void onlyPagesInViewArePainted();
    void emptyReportShowsBackground();
    void keyNavigation();
    void wheel();
    void wheelZoomKeepsThePlaceUnderThePointer();
    void dragMovesThePages();
    void accessibleText();
    void newPagesStartAtTheTop();
    void noticeLine();
};

void TestPreview::initTestCase()
{
    frxResources::instance().clear();
}

void TestPreview::zoomClamping_data()
{
    QTest::addColumn<double>("requested");
    QTest::addColumn<double>("expected");
    QTest::newRow("below 0.25 raised") << 0.1 << 0.25;
    QTest::newRow("zero raised") << 0.0 << 0.25;
    QTest::newRow("negative raised") << -2.0 << 0.25;
    QTest::newRow("0.25 kept") << 0.25 << 0.25;
    QTest::newRow("1.5 kept") << 1.5 << 1.5;
    QTest::newRow("5 kept") << 5.0 << 5.0;
    QTest::newRow("not a number is 100 %") << std::nan("") << 1.0;
}

void TestPreview::zoomClamping()
{
    QFETCH(double, requested);
    QFETCH(double, expected);
    Shown shown(QSize(800, 600));
    shown.preview.setZoomMode(TfrxZoomMode::zmWholePage);
    shown.preview.setZoom(requested);
    QCOMPARE(shown.preview.Zoom(), expected);
    QCOMPARE(shown.preview.ZoomMode(), TfrxZoomMode::zmDefault); // a factor leaves the fit mode
}

void TestPreview::fitModes_data()
{
    QTest::addColumn<TfrxZoomMode>("mode");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("expected"); // < 0: width minus a scroll bar, see below
    const double gaps = 2 * TfrxPreview::kPageGap;
    QTest::newRow("whole page, tall window")
        << TfrxZoomMode::zmWholePage << QSize(800, 1400) << 1 << (800 - gaps) / kA4Width;
    QTest::newRow("whole page, wide window")
        << TfrxZoomMode::zmWholePage << QSize(1200, 600) << 1 << (600 - gaps) / kA4Height;
    QTest::newRow("whole page, many pages")
        << TfrxZoomMode::zmWholePage << QSize(1200, 600) << 15 << (600 - gaps) / kA4Height;
    QTest::newRow("page width, one page that fits")
        << TfrxZoomMode::zmPageWidth << QSize(400, 800) << 1 << (400 - gaps) / kA4Width;
    QTest::newRow("page width, scroll bar needed") << TfrxZoomMode::zmPageWidth << QSize(800, 600) << 1 << -800.0;
    QTest::newRow("page width, many pages") << TfrxZoomMode::zmPageWidth << QSize(500, 600) << 15 << -500.0;
}

void TestPreview::fitModes()
{
    QFETCH(TfrxZoomMode, mode);
    QFETCH(QSize, size);
    QFETCH(int, count);
    QFETCH(double, expected);
    Shown shown(size, pages(count));
    shown.preview.setZoomMode(mode);
    shown.settle();
    QCOMPARE(shown.preview.ZoomMode(), mode);
    if (expected < 0) {
        const int bar =
            shown.preview.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, shown.preview.verticalScrollBar());
        expected = (-expected - bar - 2 * TfrxPreview::kPageGap) / kA4Width;
    }
    QVERIFY2(std::abs(shown.preview.Zoom() - expected) < 1e-9,
             qPrintable(QStringLiteral("%1 vs %2").arg(shown.preview.Zoom()).arg(expected)));
    // What fits shows no scroll bar across; a whole page shows all of the page.
    QCOMPARE(shown.preview.horizontalScrollBar()->maximum(), 0);
    const QRectF page = shown.preview.pageRect(0);
    if (mode == TfrxZoomMode::zmWholePage)
        QVERIFY(QRectF(shown.preview.viewport()->rect()).adjusted(-1, -1, 1, 1).contains(page));
    else
        QVERIFY2(std::abs(page.width() - (shown.preview.viewport()->width() - 2 * TfrxPreview::kPageGap)) <= 1,
                 qPrintable(QStringLiteral("%1 in %2").arg(page.width()).arg(shown.preview.viewport()->width())));
}

void TestPreview::fitModeFollowsResize()
{
    Shown shown(QSize(800, 1400), pages(1));
    shown.preview.setZoomMode(TfrxZoomMode::zmWholePage);
    const double before = shown.preview.Zoom();
    shown.preview.resize(400, 1400);
    QVERIFY(shown.preview.Zoom() < before);
    QCOMPARE(shown.preview.Zoom(), (400 - 2.0 * TfrxPreview::kPageGap) / kA4Width);
    // In the default mode a resize keeps the factor.
    shown.preview.setZoom(1.5);
    shown.preview.resize(900, 700);
    QCOMPARE(shown.preview.Zoom(), 1.5);
}

void TestPreview::zoomKeepsPageInView_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("first") << 0;
    QTest::newRow("middle") << 7;
    QTest::newRow("last") << 14;
}

void TestPreview::zoomKeepsPageInView()
{
    QFETCH(int, page);
    Shown shown(QSize(800, 600));
    shown.preview.scrollToPage(page);
    QCOMPARE(shown.preview.currentPage(), page);
    // Also from a place in the middle of the page.
    shown.preview.verticalScrollBar()->setValue(shown.preview.verticalScrollBar()->value() + 300);
    QCOMPARE(shown.preview.currentPage(), page);
    for (double zoom : {2.0, 0.25, 5.0, 0.5, 1.0, 3.0}) {
        shown.preview.setZoom(zoom);
        QVERIFY2(inView(shown.preview, page), qPrintable(QString::number(zoom)));
        QCOMPARE(shown.preview.currentPage(), page);
    }
    for (TfrxZoomMode mode : {TfrxZoomMode::zmWholePage, TfrxZoomMode::zmPageWidth}) {
        shown.preview.setZoomMode(mode);
        QVERIFY(inView(shown.preview, page));
        QCOMPARE(shown.preview.currentPage(), page);
    }
}

void TestPreview::pagesStackedWithGaps()
{
    Shown shown(QSize(1000, 700), pages(3, 1));
    shown.preview.setZoom(0.5);
    const QRectF first = shown.preview.pageRect(0);
    const QRectF landscape = shown.preview.pageRect(1);
    const QRectF third = shown.preview.pageRect(2);
    QCOMPARE(first.top(), double(TfrxPreview::kPageGap));
    QVERIFY(std::abs(first.height() - kA4Height / 2) <= 1);
    QVERIFY(std::abs(landscape.width() - kA4Height / 2) <= 1);
    QVERIFY(std::abs(landscape.top() - (first.top() + first.height() + TfrxPreview::kPageGap)) <= 1);
    QVERIFY(std::abs(third.top() - (landscape.top() + landscape.height() + TfrxPreview::kPageGap)) <= 1);
    // Narrower than the view: centred on the same axis.
    QVERIFY(std::abs(first.center().x() - landscape.center().x()) <= 1);
    QVERIFY(std::abs(first.center().x() - shown.preview.viewport()->width() / 2.0) <= 1);
    QCOMPARE(shown.preview.horizontalScrollBar()->maximum(), 0);
    // At 300 % the page is wider than the view and scrolls across.
    shown.preview.setZoom(3);
    QVERIFY(shown.preview.horizontalScrollBar()->maximum() > 0);
    QVERIFY(shown.preview.pageRect(-1).isNull());
    QVERIFY(shown.preview.pageRect(3).isNull());
}

// A page wider than the view opens at its left edge, where a form is read
// from, and so does every form shown after one scrolled across.
void TestPreview::widePageShowsItsLeftEdge()
{
    Shown shown(QSize(400, 600), pages(2));
    QScrollBar *across = shown.preview.horizontalScrollBar();
    QVERIFY(across->maximum() > 0);
    QCOMPARE(across->value(), across->minimum());
    QVERIFY(shown.preview.pageRect(0).left() >= 0);
    across->setValue(across->maximum());
    shown.preview.setPrepared(pages(3, 1));
    shown.settle();
    QVERIFY(across->maximum() > 0);
    QCOMPARE(across->value(), across->minimum());
    QVERIFY(shown.preview.pageRect(0).left() >= 0);
}

void TestPreview::pagesDrawnWhereTheyAre()
{
    Shown shown(QSize(800, 600), pages(3));
    shown.preview.setZoom(0.5);
    shown.settle();
    const QImage image = shown.preview.viewport()->grab().toImage();
    const QRect first = shown.preview.pageRect(0).toRect();
    const QRect second = shown.preview.pageRect(1).toRect();
    const QRgb background = image.pixel(2, 2);
    QVERIFY(qGray(background) > 60 && qGray(background) < 200);
    // Paper inside, a darker shadow beside, the ground in the gap.
    QCOMPARE(image.pixel(first.center()), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(first.right() - 5, first.bottom() - 5), qRgb(255, 255, 255));
    QVERIFY(qGray(image.pixel(first.right() + 2, first.center().y())) < qGray(background));
    QCOMPARE(image.pixel(first.right() + TfrxPreview::kShadowSize + 3, first.center().y()), background);
    QCOMPARE(image.pixel(first.left() + 20, (first.bottom() + second.top()) / 2 + 3), background);
    QCOMPARE(image.pixel(second.left() + 5, second.top() + 5), qRgb(255, 255, 255));
    // The memo's frame, 10 mm from the paper's corner at half size.
    const int margin = qRound(10 * kPixelsPerMm * 0.5);
    int darkest = 255;
    for (int dy = -1; dy <= 1; ++dy)
        darkest = std::min(darkest, qGray(image.pixel(first.left() + margin + 20, first.top() + margin + dy)));
    QVERIFY2(darkest < 160, qPrintable(QString::number(darkest)));
}

void TestPreview::onlyPagesInViewArePainted_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("most");
    QTest::newRow("100 %, first") << 1.0 << 0 << 1;
    QTest::newRow("100 %, middle") << 1.0 << 5000 << 1;
    QTest::newRow("100 %, last") << 1.0 << 9999 << 1;
    QTest::newRow("25 %, middle") << 0.25 << 5000 << 3;
    QTest::newRow("500 %, middle") << 5.0 << 5000 << 1;
}

void TestPreview::onlyPagesInViewArePainted()
{
    QFETCH(double, zoom);
    QFETCH(int, page);
    QFETCH(int, most);
    Shown shown(QSize(800, 600), pages(10000));
    shown.preview.setZoom(zoom);
    shown.preview.scrollToPage(page);
    shown.preview.viewport()->grab();
    const QList<int> painted = shown.preview.lastPaintedPages();
    QVERIFY(painted.contains(page));
    QVERIFY2(painted.size() <= most, qPrintable(QString::number(painted.size())));
    for (int p : painted)
        QVERIFY(inView(shown.preview, p));
}

void TestPreview::emptyReportShowsBackground()
{
    Shown shown(QSize(400, 300), PreparedReport());
    const QImage image = shown.preview.viewport()->grab().toImage();
    QCOMPARE(shown.preview.lastPaintedPages(), QList<int>());
    const QRgb grey = image.pixel(0, 0);
    QVERIFY(qGray(grey) > 60 && qGray(grey) < 200);
    for (const QPoint &p : {QPoint(200, 150), QPoint(399, 299), QPoint(10, 290)})
        QCOMPARE(image.pixel(p), grey);
    QCOMPARE(shown.preview.currentPage(), 0);
    QCOMPARE(shown.preview.verticalScrollBar()->maximum(), 0);
    shown.preview.setZoomMode(TfrxZoomMode::zmWholePage);
    QTest::keyClick(&shown.preview, Qt::Key_PageDown);
    QCOMPARE(shown.preview.currentPage(), 0);
}

void TestPreview::keyNavigation()
{
    Shown shown(QSize(800, 600));
    TfrxPreview &preview = shown.preview;
    const auto topAtGap = [&](int page) { return std::abs(preview.pageRect(page).top() - TfrxPreview::kPageGap) <= 1; };
    QTest::keyClick(&preview, Qt::Key_PageDown);
    QCOMPARE(preview.currentPage(), 1);
    QVERIFY(topAtGap(1));
    QTest::keyClick(&preview, Qt::Key_PageDown);
    QCOMPARE(preview.currentPage(), 2);
    QTest::keyClick(&preview, Qt::Key_PageUp);
    QCOMPARE(preview.currentPage(), 1);
    QVERIFY(topAtGap(1));
    // In the middle of a page, Page Up goes back to its top first.
    preview.verticalScrollBar()->setValue(preview.verticalScrollBar()->value() + 200);
    QTest::keyClick(&preview, Qt::Key_PageUp);
    QCOMPARE(preview.currentPage(), 1);
    QVERIFY(topAtGap(1));
    QTest::keyClick(&preview, Qt::Key_End);
    QCOMPARE(preview.currentPage(), 14);
    QVERIFY(inView(preview, 14));
    QTest::keyClick(&preview, Qt::Key_PageDown);
    QCOMPARE(preview.currentPage(), 14);
    QTest::keyClick(&preview, Qt::Key_Home);
    QCOMPARE(preview.currentPage(), 0);
    QCOMPARE(preview.verticalScrollBar()->value(), 0);
    QTest::keyClick(&preview, Qt::Key_PageUp);
    QCOMPARE(preview.currentPage(), 0);
}

void TestPreview::wheel()
{
    Shown shown(QSize(800, 600));
    TfrxPreview &preview = shown.preview;
    const QPoint centre = preview.viewport()->rect().center();
    QWheelEvent down(centre, preview.viewport()->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(preview.viewport(), &down);
    QVERIFY(preview.verticalScrollBar()->value() > 0);
    QCOMPARE(preview.Zoom(), 1.0);
    // With Ctrl the wheel zooms and leaves a fit mode.
    preview.setZoomMode(TfrxZoomMode::zmPageWidth);
    const double fitted = preview.Zoom();
    QWheelEvent zoomIn(centre, preview.viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(preview.viewport(), &zoomIn);
    QVERIFY(std::abs(preview.Zoom() - fitted * 1.1) < 1e-9);
    QCOMPARE(preview.ZoomMode(), TfrxZoomMode::zmDefault);
}

void TestPreview::wheelZoomKeepsThePlaceUnderThePointer()
{
    Shown shown(QSize(800, 600));
    TfrxPreview &preview = shown.preview;
    preview.setZoom(1.5);
    shown.settle();
    preview.scrollToPage(3);
    preview.verticalScrollBar()->setValue(preview.verticalScrollBar()->value() + 250);
    preview.horizontalScrollBar()->setValue(100);
    const QPointF pointer(520, 330);
    const auto onPaper = [&] { // page units under the pointer
        const QRectF page = preview.pageRect(3);
        return (pointer - page.topLeft()) / (preview.Zoom() * preview.viewport()->logicalDpiX() / 96.0);
    };
    const QPointF before = onPaper();
    QVERIFY(preview.pageRect(3).contains(pointer));
    // (not so far out that the view would have to scroll past its left edge)
    for (int delta : {120, 120, -240, -120}) {
        QWheelEvent event(pointer, preview.viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview.viewport(), &event);
        shown.settle();
        const QPointF after = onPaper();
        QVERIFY2(
            std::abs(after.x() - before.x()) <= 1.5 && std::abs(after.y() - before.y()) <= 1.5,
            qPrintable(QStringLiteral("%1,%2 vs %3,%4").arg(after.x()).arg(after.y()).arg(before.x()).arg(before.y())));
        QCOMPARE(preview.currentPage(), 3);
    }
}

void TestPreview::dragMovesThePages()
{
    Shown shown(QSize(400, 300));
    TfrxPreview &preview = shown.preview;
    preview.setZoom(2);
    shown.settle();
    preview.horizontalScrollBar()->setValue(300);
    preview.verticalScrollBar()->setValue(500);
    QWidget *viewport = preview.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    QTest::mouseMove(viewport, QPoint(150, 90));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(150, 90));
    QCOMPARE(preview.horizontalScrollBar()->value(), 350);
    QCOMPARE(preview.verticalScrollBar()->value(), 560);
    // Moving without a button held scrolls nothing.
    QTest::mouseMove(viewport, QPoint(50, 50));
    QCOMPARE(preview.verticalScrollBar()->value(), 560);
}

void TestPreview::accessibleText()
{
    Shown shown(QSize(800, 600));
    TfrxPreview &preview = shown.preview;
    QCOMPARE(preview.accessibleDescription(), QStringLiteral("Page 1 of 15"));
    QCOMPARE(description(preview), QStringLiteral("Page 1 of 15"));
    QVERIFY(!preview.accessibleName().isEmpty());
    QTest::keyClick(&preview, Qt::Key_PageDown);
    QCOMPARE(description(preview), QStringLiteral("Page 2 of 15"));
    preview.setPrepared(PreparedReport());
    QCOMPARE(description(preview), QStringLiteral("No pages"));

    // The component's text table replaces the built-in text.
    frxResources::instance().LoadFromBytes(QStringLiteral("prvPageOf=Сторінка %1 з %2\n").toUtf8());
    preview.setPrepared(pages(15));
    QTest::keyClick(&preview, Qt::Key_PageDown);
    QCOMPARE(description(preview), QStringLiteral("Сторінка 2 з 15"));
    frxResources::instance().clear();
}

void TestPreview::newPagesStartAtTheTop()
{
    Shown shown(QSize(800, 600));
    TfrxPreview &preview = shown.preview;
    QSignalSpy changed(&preview, &TfrxPreview::currentPageChanged);
    preview.scrollToPage(9);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 9);
    preview.setPrepared(pages(3));
    QCOMPARE(preview.currentPage(), 0);
    QCOMPARE(preview.pageCount(), 3);
    QCOMPARE(preview.verticalScrollBar()->value(), 0);
    QCOMPARE(changed.constLast().at(0).toInt(), 0);
}

// Notices show in a line under the pages, all of them in its tooltip; the
// pages keep the room above it.
void TestPreview::noticeLine()
{
    Shown shown(QSize(800, 600));
    TfrxPreview &preview = shown.preview;
    auto *line = preview.findChild<QLabel *>(QStringLiteral("NoticeLine"));
    QVERIFY(line);
    QVERIFY(!line->isVisible());
    const int fullHeight = preview.viewport()->height();

    Notice notDrawn;
    notDrawn.kind = NoticeKind::KindNotDrawn;
    notDrawn.args = {QStringLiteral("TfrxGaugeView")};
    notDrawn.objectName = QStringLiteral("Gauge1");
    preview.setNotices({notDrawn});
    QTRY_VERIFY(line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("Gauge1: TfrxGaugeView is kept but not drawn"));
    QCOMPARE(preview.viewport()->height(), fullHeight - line->height());
    QCOMPARE(line->geometry().top(), preview.viewport()->geometry().bottom() + 1);

    // The form's path stays out of the line, where it would push the rest
    // out of sight; the tooltip has it.
    Notice unread;
    unread.kind = NoticeKind::ValueNotRead;
    unread.args = {QStringLiteral("HAlign"), QStringLiteral("haMiddle")};
    unread.fileName = QStringLiteral("/home/user/.local/share/ledgerleaf/rep/form.fr3");
    unread.line = 12;
    unread.column = 5;
    unread.objectName = QStringLiteral("Memo1");
    preview.setNotices({unread});
    QCOMPARE(line->text(), QStringLiteral("12:5: Memo1: HAlign=\"haMiddle\" could not be read; the default is used"));
    QCOMPARE(line->toolTip(), QStringLiteral("/home/user/.local/share/ledgerleaf/rep/form.fr3:12:5: Memo1: "
                                             "HAlign=\"haMiddle\" could not be read; the default is used"));

    Notice blank;
    blank.kind = NoticeKind::PageBlank;
    blank.args = {QStringLiteral("Page2")};
    blank.objectName = QStringLiteral("Page2");
    preview.setNotices({notDrawn, blank});
    QCOMPARE(line->text(),
             QStringLiteral("2 notices about the form; the first: Gauge1: TfrxGaugeView is kept but not drawn"));
    QCOMPARE(line->toolTip(), QStringLiteral("Gauge1: TfrxGaugeView is kept but not drawn\n"
                                             "Page2: nothing on page Page2 is drawn"));

    preview.setNotices({});
    QTRY_VERIFY(!line->isVisible());
    QCOMPARE(preview.viewport()->height(), fullHeight);
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
