// SPDX-License-Identifier: GPL-3.0-or-later
// Finding one's way in the preview: the page counter and go-to-page, the
// thumbnails, find across pages, zoom around the pointer.

#include "PageFinder.h"
#include "PageText.h"
#include "TfrxFindBar.h"
#include "TfrxPageCounter.h"
#include "TfrxPreview.h"
#include "TfrxThumbnails.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include <algorithm>
#include <span>

using namespace rpt;

namespace {

// count A4 pages; page i shows "Сторінка номер i" and, on every third page, "Ґанок".
PreparedReport pages(int count)
{
    auto report = std::make_shared<ReportTemplate>();
    Page page = defaultPage(QStringLiteral("Page1"));
    Band band;
    band.height = 200;
    View number;
    number.width = 400;
    number.height = 30;
    number.text = QStringLiteral("Сторінка номер [Page#]");
    band.views.append(number);
    View porch = number;
    porch.top = 100;
    porch.text = QStringLiteral("Ґанок і Їжак");
    band.views.append(porch);
    page.bands.append(band);
    Band empty = band;
    empty.views = {number};
    page.bands.append(empty);
    report->pages.append(page);
    PreparedReport prepared;
    prepared.report = report;
    for (int i = 0; i < count; ++i) {
        PreparedPage placed;
        placed.bands.append({i % 3 == 0 ? 0 : 1, 0, 200, 0});
        prepared.pages.append(placed);
    }
    return prepared;
}

// One page with a memo a line for each text, one under another.
PreparedReport pageOf(const QStringList &texts)
{
    auto report = std::make_shared<ReportTemplate>();
    Page page = defaultPage(QStringLiteral("Page1"));
    Band band;
    band.height = 40.0 * texts.size();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        View memo;
        memo.top = 40.0 * i;
        memo.width = 500;
        memo.height = 30;
        memo.text = texts.at(i);
        band.views.append(memo);
    }
    page.bands.append(band);
    report->pages.append(page);
    PreparedReport prepared;
    prepared.report = report;
    PreparedPage placed;
    placed.bands.append({0, 0, band.height, 0});
    prepared.pages.append(placed);
    return prepared;
}

QList<FindMatch> findAll(PageFinder &finder, const PreparedReport &prepared, const QString &text)
{
    finder.start(prepared, text);
    while (finder.isRunning())
        QCoreApplication::processEvents();
    return finder.matches();
}

struct Window {
    explicit Window(int count)
    {
        auto *layout = new QVBoxLayout(&host);
        layout->addWidget(&counter);
        layout->addWidget(&bar);
        layout->addWidget(&preview, 1);
        counter.setPreview(&preview);
        bar.setPreview(&preview);
        host.resize(800, 600);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        preview.setPrepared(pages(count));
        QCoreApplication::processEvents();
    }
    QWidget host;
    TfrxPageCounter counter;
    TfrxFindBar bar;
    TfrxPreview preview;
};

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void counterFollowsScrollingAndZoom();
    void counterKeepsItsWidth_data();
    void counterKeepsItsWidth();
    void goToPage_data();
    void goToPage();
    void fold_data();
    void fold();
    void findAcrossPages_data();
    void findAcrossPages();
    void findWrapsBothWays();
    void marksFollowTheSearch();
    void findMarksTheTextItself_data();
    void findMarksTheTextItself();
    void searchAgainReadsWhatChanged_data();
    void searchAgainReadsWhatChanged();
    void thumbnailsPaintOnlyWhatIsInView();
    void thumbnailClickGoesThere();
    void ctrlWheelKeepsPointPut();
};

void TestNavigation::counterFollowsScrollingAndZoom()
{
    Window w(20);
    QCOMPARE(w.counter.pageEdit()->text(), QStringLiteral("1"));
    QCOMPARE(w.counter.totalLabel()->text(), QStringLiteral("of 20"));
    w.preview.verticalScrollBar()->setValue(int(w.preview.pageRect(6).top()) + w.preview.verticalScrollBar()->value());
    QTRY_COMPARE(w.counter.pageEdit()->text(), QString::number(w.preview.currentPage() + 1));
    QCOMPARE(w.preview.currentPage(), 6);
    // Zooming keeps the page in view, and the counter with it.
    w.preview.setZoom(0.5);
    QCOMPARE(w.counter.pageEdit()->text(), QString::number(w.preview.currentPage() + 1));
    w.preview.setZoomMode(TfrxZoomMode::zmWholePage);
    QCOMPARE(w.counter.pageEdit()->text(), QString::number(w.preview.currentPage() + 1));
    // New pages: the counter starts again.
    w.preview.setPrepared(pages(3));
    QCOMPARE(w.counter.pageEdit()->text(), QStringLiteral("1"));
    QCOMPARE(w.counter.totalLabel()->text(), QStringLiteral("of 3"));
}

void TestNavigation::counterKeepsItsWidth_data()
{
    QTest::addColumn<int>("count");
    for (const int count : {9, 10, 999, 1000, 9999})
        QTest::newRow(qPrintable(QStringLiteral("%1 pages").arg(count))) << count;
}

void TestNavigation::counterKeepsItsWidth()
{
    // Another page count shown moves nothing in the bar, and the count is read whole.
    QFETCH(int, count);
    Window w(1);
    const int width = w.counter.sizeHint().width();
    w.preview.setPrepared(pages(count));
    QCOMPARE(w.counter.sizeHint().width(), width);
    w.host.layout()->activate();
    const QLabel *total = w.counter.totalLabel();
    QVERIFY2(total->fontMetrics().horizontalAdvance(total->text()) <= total->contentsRect().width(),
             qPrintable(total->text()));
}

void TestNavigation::goToPage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("page"); // 0-based page in view after Enter
    QTest::newRow("a page") << "7" << 6;
    QTest::newRow("the last") << "12" << 11;
    QTest::newRow("0 goes nowhere") << "0" << 2;
    QTest::newRow("beyond the last goes nowhere") << "13" << 2;
    QTest::newRow("text goes nowhere") << "abc" << 2;
}

void TestNavigation::goToPage()
{
    QFETCH(QString, typed);
    QFETCH(int, page);
    Window w(12);
    w.preview.scrollToPage(2);
    QCOMPARE(w.preview.currentPage(), 2);
    QLineEdit *edit = w.counter.pageEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(w.preview.currentPage(), page);
    QCOMPARE(edit->text(), QString::number(page + 1)); // shows where the view is
}

void TestNavigation::fold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("Cyrillic case") << "КАСОВИЙ Ордер"
                                   << "касовии ордер";
    QTest::newRow("ґ as г") << "Ґанок ґ"
                            << "ганок г";
    QTest::newRow("й as и, ї as і") << "Й й Ї ї"
                                    << "и и і і";
    QTest::newRow("Latin accents") << "Résumé"
                                   << "resume";
    QTest::newRow("combining marks dropped") << QString::fromUtf8("и\u0306") << "и";
    QTest::newRow("apostrophes alike") << QString::fromUtf8("об'єкт об\u2019єкт об\u02BCєкт об`єкт об\u00B4єкт")
                                       << "об'єкт об'єкт об'єкт об'єкт об'єкт";
    QTest::newRow("quotes are not apostrophes")
        << QString::fromUtf8("\u00AB\u201C\"") << QString::fromUtf8("\u00AB\u201C\"");
}

void TestNavigation::fold()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    std::vector<qsizetype> index;
    QCOMPARE(foldForSearch(text, &index), folded);
    QCOMPARE(qsizetype(index.size()), folded.size());
}

void TestNavigation::findAcrossPages_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("matches");
    QTest::addColumn<int>("firstPage");
    QTest::newRow("on every page") << "сторінка НОМЕР" << 30 << 0;
    QTest::newRow("a page number") << "номер 17" << 1 << 16;
    QTest::newRow("every third page, ґ as г") << "ганок" << 10 << 0;
    QTest::newRow("ї as і, й as и") << "іжак" << 10 << 0;
    QTest::newRow("nothing") << "рахунок" << 0 << -1;
    QTest::newRow("never across two lines") << "1ганок" << 0 << -1;
    QTest::newRow("blank") << "   " << 0 << -1;
}

void TestNavigation::findAcrossPages()
{
    QFETCH(QString, text);
    QFETCH(int, matches);
    QFETCH(int, firstPage);
    Window w(30);
    w.bar.open();
    QVERIFY(w.bar.isVisible());
    QVERIFY(w.bar.textEdit()->isClearButtonEnabled()); // given when first shown
    w.bar.textEdit()->setText(text);                   // as typed
    QTRY_VERIFY(!w.bar.finder()->isRunning());
    QCOMPARE(int(w.bar.finder()->matches().size()), matches);
    if (firstPage >= 0) {
        QCOMPARE(w.bar.finder()->matches().constFirst().page, firstPage);
        QCOMPARE(w.preview.currentMatch(), 0);
        QCOMPARE(w.preview.currentPage(), firstPage); // the first match is shown
        QCOMPARE(w.bar.countLabel()->text(), QStringLiteral("1 of %1").arg(matches));
    } else if (!text.trimmed().isEmpty()) {
        QCOMPARE(w.bar.countLabel()->text(), QStringLiteral("Not found"));
    }
}

void TestNavigation::findWrapsBothWays()
{
    Window w(9);
    w.bar.open();
    w.bar.textEdit()->setText(QStringLiteral("ганок"));
    QTRY_VERIFY(!w.bar.finder()->isRunning());
    QCOMPARE(w.bar.finder()->matches().size(), 3); // pages 1, 4, 7
    QCOMPARE(w.preview.currentMatch(), 0);
    QTest::keyClick(w.bar.textEdit(), Qt::Key_Return);
    QCOMPARE(w.preview.currentMatch(), 1);
    QCOMPARE(w.preview.currentPage(), 3);
    w.bar.findNext();
    w.bar.findNext(); // past the last: round to the first
    QCOMPARE(w.preview.currentMatch(), 0);
    QCOMPARE(w.preview.currentPage(), 0);
    QTest::keyClick(w.bar.textEdit(), Qt::Key_Return, Qt::ShiftModifier); // before the first: the last
    QCOMPARE(w.preview.currentMatch(), 2);
    QCOMPARE(w.preview.currentPage(), 6);
    QCOMPARE(w.bar.countLabel()->text(), QStringLiteral("3 of 3"));
    QTest::keyClick(w.bar.textEdit(), Qt::Key_Escape);
    QVERIFY(!w.bar.isVisible());
    QCOMPARE(w.preview.currentMatch(), -1); // marks gone with the bar
}

// The marks are handed to the preview as the search finds them (only what
// is new); they stay the finder's matches through closing, reopening and
// new pages.
void TestNavigation::marksFollowTheSearch()
{
    Window w(3000);
    w.bar.open();
    w.bar.textEdit()->setText(QStringLiteral("сторінка номер"));
    QTRY_VERIFY(!w.bar.finder()->isRunning());
    QCOMPARE(w.bar.finder()->matches().size(), 3000);
    auto same = [](const QList<FindMatch> &a, const QList<FindMatch> &b) { return a == b; };
    QVERIFY(same(w.preview.highlights(), w.bar.finder()->matches()));
    w.bar.findNext();
    QCOMPARE(w.preview.currentMatch(), 1);
    QCOMPARE(w.preview.currentPage(), 1);

    w.bar.close();
    QVERIFY(w.preview.highlights().isEmpty());
    w.bar.open(); // the same text: its marks come back
    QVERIFY(same(w.preview.highlights(), w.bar.finder()->matches()));

    // New pages while the bar is closed: reopened, it searches them.
    w.bar.close();
    w.preview.setPrepared(pages(7));
    w.bar.open();
    QTRY_VERIFY(!w.bar.finder()->isRunning());
    QCOMPARE(w.bar.finder()->matches().size(), 7);
    QVERIFY(same(w.preview.highlights(), w.bar.finder()->matches()));
    QCOMPARE(w.preview.currentMatch(), 0);
}

// The mark covers the text found, not its whole line: the place in the
// page's folded text comes back to the line and the characters drawn, also
// after a mark the fold dropped.
void TestNavigation::findMarksTheTextItself_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("run");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("length");
    QTest::newRow("first word of the first line") << "сторінка" << 0 << 0 << 8;
    QTest::newRow("last word of a line, ї as і") << "іжак" << 1 << 8 << 4;
    QTest::newRow("a letter with its mark") << "идучи" << 2 << 0 << 6;
    QTest::newRow("after a dropped mark") << "вперед" << 2 << 7 << 6;
    QTest::newRow("one letter, last line") << "л" << 2 << 18 << 1;
}

void TestNavigation::findMarksTheTextItself()
{
    QFETCH(QString, text);
    QFETCH(int, run);
    QFETCH(int, from);
    QFETCH(int, length);
    const PreparedReport prepared = pageOf({QStringLiteral("Сторінка номер 1"), QStringLiteral("Ґанок і Їжак"),
                                            QString::fromUtf8("и\u0306дучи вперед й далі")});
    const QList<TextRun> runs = pageTextRuns(prepared, 0);
    QCOMPARE(runs.size(), 3);
    PageFinder finder;
    const QList<FindMatch> found = findAll(finder, prepared, text);
    QCOMPARE(found.size(), 1);
    const QList<QRectF> marks = matchRects(prepared, 0, std::span(found.constData(), 1));
    QCOMPARE(marks.size(), 1);
    const QRectF mark = marks.constFirst();
    QCOMPARE(mark, textRunPart(runs.at(run), from, length));
    const QRectF line = runs.at(run).rect;
    QVERIFY(mark.width() > 0 && mark.width() < line.width());
    QVERIFY(mark.left() >= line.left() - 0.01 && mark.right() <= line.right() + 0.01);
    QCOMPARE(mark.top(), line.top());
}

// A finder keeps the text it read for the next search over the same pages;
// other pages, or a search stopped halfway, never leave it stale or short.
void TestNavigation::searchAgainReadsWhatChanged_data()
{
    QTest::addColumn<QString>("secondPages");
    QTest::addColumn<int>("matches");
    QTest::newRow("the same pages") << "same" << 1000;
    QTest::newRow("the same pages, the first search stopped early") << "stopped" << 1000;
    QTest::newRow("other pages, as many") << "other" << 0;
    QTest::newRow("fewer pages") << "fewer" << 4;
    QTest::newRow("the same pages prepared anew") << "anew" << 1000;
}

void TestNavigation::searchAgainReadsWhatChanged()
{
    QFETCH(QString, secondPages);
    QFETCH(int, matches);
    const QString text = QStringLiteral("ганок");
    const PreparedReport first = pages(3000);
    PageFinder finder;
    if (secondPages == QLatin1String("stopped")) {
        finder.start(first, text);
        QTRY_VERIFY(finder.pagesSearched() > 0); // a slice or so
        finder.stop();
        QVERIFY(finder.pagesSearched() < first.pages.size());
    } else {
        QCOMPARE(findAll(finder, first, text).size(), 1000);
    }
    PreparedReport second = first;
    if (secondPages == QLatin1String("other"))
        second = pageOf({QStringLiteral("Рахунок")}), second.pages = QList<PreparedPage>(3000, second.pages.first());
    else if (secondPages == QLatin1String("fewer"))
        second = pages(10);
    else if (secondPages == QLatin1String("anew"))
        second = pages(3000);
    const QList<FindMatch> again = findAll(finder, second, text);
    PageFinder fresh;
    QCOMPARE(again, findAll(fresh, second, text));
    QCOMPARE(again.size(), matches);
}

void TestNavigation::thumbnailsPaintOnlyWhatIsInView()
{
    TfrxPreview preview;
    TfrxThumbnails thumbnails;
    thumbnails.resize(150, 600);
    thumbnails.setPreview(&preview);
    preview.setPrepared(pages(10000));
    thumbnails.show();
    QVERIFY(QTest::qWaitForWindowExposed(&thumbnails));
    QTRY_VERIFY(!thumbnails.lastPaintedPages().isEmpty());
    QVERIFY(thumbnails.lastPaintedPages().size() <= 4);
    QCOMPARE(thumbnails.lastPaintedPages().constFirst(), 0);
}

void TestNavigation::thumbnailClickGoesThere()
{
    Window w(40);
    TfrxThumbnails thumbnails;
    thumbnails.resize(150, 600);
    thumbnails.setPreview(&w.preview);
    thumbnails.show();
    QVERIFY(QTest::qWaitForWindowExposed(&thumbnails));
    QTest::mouseClick(thumbnails.viewport(), Qt::LeftButton, {}, thumbnails.thumbnailRect(2).center());
    QCOMPARE(w.preview.currentPage(), 2);
    // The page in view, reached another way, is marked and kept in view.
    w.preview.scrollToPage(30);
    QVERIFY(thumbnails.viewport()->rect().contains(thumbnails.thumbnailRect(30)));
}

void TestNavigation::ctrlWheelKeepsPointPut()
{
    Window w(5);
    w.preview.setZoom(1);
    w.preview.scrollToPage(1);
    QCoreApplication::processEvents();
    const QRectF before = w.preview.pageRect(1);
    const QPointF pointer(before.left() + before.width() * 0.3, 200);
    const QPointF onPage((pointer.x() - before.left()) / before.width(),
                         (pointer.y() - before.top()) / before.height());
    QWheelEvent wheel(pointer, w.preview.viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w.preview.viewport(), &wheel);
    QVERIFY(w.preview.Zoom() > 1.1);
    const QRectF after = w.preview.pageRect(1);
    const QPointF place(after.left() + onPage.x() * after.width(), after.top() + onPage.y() * after.height());
    QVERIFY2(qAbs(place.x() - pointer.x()) <= 2 && qAbs(place.y() - pointer.y()) <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(place.x()).arg(place.y())));
}

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
