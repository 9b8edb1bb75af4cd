// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageSelection.h"

#include <QTest>

#include <numeric>

using namespace rpt;

Q_DECLARE_METATYPE(rpt::PageRange)
Q_DECLARE_METATYPE(rpt::PageParity)
Q_DECLARE_METATYPE(rpt::PageSelectionError)

namespace {
// Expected sequences are written 1-based, as a person reads them.
QList<int> oneBased(std::initializer_list<int> numbers)
{
    QList<int> indices;
    for (int n : numbers)
        indices.append(n - 1);
    return indices;
}
} // namespace

class TestPageSelection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void select_data();
    void select();
    void parseList_data();
    void parseList();
    void selectSheets_data();
    void selectSheets();
};

void TestPageSelection::select_data()
{
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<PageRange>("range");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("list");
    QTest::addColumn<PageParity>("parity");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<PageSelectionError>("error");

    const auto A = PageRange::All, C = PageRange::Current, L = PageRange::List;
    const auto all = PageParity::All, odd = PageParity::Odd, even = PageParity::Even;
    const auto none = PageSelectionError::None;

    // clang-format off
    QTest::newRow("all pages")              << 3 << A << 0 << "" << all << 1 << true << false << oneBased({1, 2, 3}) << none;
    QTest::newRow("all, one page")          << 1 << A << 0 << "" << all << 1 << true << false << oneBased({1}) << none;
    QTest::newRow("current page")           << 5 << C << 3 << "" << all << 1 << true << false << oneBased({4}) << none;
    QTest::newRow("current past the end is the last") << 5 << C << 9 << "" << all << 1 << true << false << oneBased({5}) << none;
    QTest::newRow("current below 0 is the first") << 5 << C << -2 << "" << all << 1 << true << false << oneBased({1}) << none;
    QTest::newRow("list with ranges")       << 20 << L << 0 << "1,3,5-12" << all << 1 << true << false << oneBased({1, 3, 5, 6, 7, 8, 9, 10, 11, 12}) << none;
    QTest::newRow("list blanks allowed")    << 20 << L << 0 << " 2 , 4 - 5 " << all << 1 << true << false << oneBased({2, 4, 5}) << none;
    QTest::newRow("list printed ascending, once each") << 9 << L << 0 << "7,2,2,1-3" << all << 1 << true << false << oneBased({1, 2, 3, 7}) << none;
    QTest::newRow("list past the end is clipped") << 4 << L << 0 << "3-10" << all << 1 << true << false << oneBased({3, 4}) << none;
    QTest::newRow("list one existing of several") << 2 << L << 0 << "2,7,9" << all << 1 << true << false << oneBased({2}) << none;
    QTest::newRow("odd")                    << 5 << A << 0 << "" << odd << 1 << true << false << oneBased({1, 3, 5}) << none;
    QTest::newRow("even")                   << 5 << A << 0 << "" << even << 1 << true << false << oneBased({2, 4}) << none;
    QTest::newRow("odd counts page numbers, not list places") << 10 << L << 0 << "2-5" << odd << 1 << true << false << oneBased({3, 5}) << none;
    QTest::newRow("reverse")                << 4 << A << 0 << "" << all << 1 << true << true << oneBased({4, 3, 2, 1}) << none;
    QTest::newRow("even reversed")          << 6 << A << 0 << "" << even << 1 << true << true << oneBased({6, 4, 2}) << none;
    QTest::newRow("copies collated")        << 2 << A << 0 << "" << all << 3 << true << false << oneBased({1, 2, 1, 2, 1, 2}) << none;
    QTest::newRow("copies not collated")    << 2 << A << 0 << "" << all << 3 << false << false << oneBased({1, 1, 1, 2, 2, 2}) << none;
    QTest::newRow("copies collated reversed") << 3 << A << 0 << "" << all << 2 << true << true << oneBased({3, 2, 1, 3, 2, 1}) << none;
    QTest::newRow("copies uncollated reversed") << 3 << A << 0 << "" << all << 2 << false << true << oneBased({3, 3, 2, 2, 1, 1}) << none;
    QTest::newRow("copies of current page") << 3 << C << 1 << "" << all << 3 << false << false << oneBased({2, 2, 2}) << none;
    QTest::newRow("copies of one page collate alike") << 1 << A << 0 << "" << all << 2 << true << false << oneBased({1, 1}) << none;
    QTest::newRow("nothing prepared, all")  << 0 << A << 0 << "" << all << 1 << true << false << QList<int>{} << none;
    QTest::newRow("nothing prepared, current") << 0 << C << 0 << "" << all << 2 << true << false << QList<int>{} << none;
    QTest::newRow("nothing prepared, even") << 0 << A << 0 << "" << even << 1 << true << false << QList<int>{} << none;

    QTest::newRow("bad list: letters")      << 5 << L << 0 << "1,a" << all << 1 << true << false << QList<int>{} << PageSelectionError::BadList;
    QTest::newRow("bad list: empty")        << 5 << L << 0 << "" << all << 1 << true << false << QList<int>{} << PageSelectionError::BadList;
    QTest::newRow("bad list: blanks only")  << 5 << L << 0 << "   " << all << 1 << true << false << QList<int>{} << PageSelectionError::BadList;
    QTest::newRow("bad list: zero")         << 5 << L << 0 << "0" << all << 1 << true << false << QList<int>{} << PageSelectionError::BadList;
    QTest::newRow("bad list: backwards range") << 5 << L << 0 << "5-3" << all << 1 << true << false << QList<int>{} << PageSelectionError::BadList;
    QTest::newRow("bad list: open range")   << 5 << L << 0 << "3-" << all << 1 << true << false << QList<int>{} << PageSelectionError::BadList;
    QTest::newRow("bad list: trailing comma") << 5 << L << 0 << "1,2," << all << 1 << true << false << QList<int>{} << PageSelectionError::BadList;
    QTest::newRow("bad list: negative")     << 5 << L << 0 << "-2" << all << 1 << true << false << QList<int>{} << PageSelectionError::BadList;
    QTest::newRow("bad list: huge number")  << 5 << L << 0 << "99999999999" << all << 1 << true << false << QList<int>{} << PageSelectionError::BadList;
    QTest::newRow("list names no page")     << 3 << L << 0 << "4-6,9" << all << 1 << true << false << QList<int>{} << PageSelectionError::NoSuchPage;
    QTest::newRow("list, nothing prepared") << 0 << L << 0 << "1" << all << 1 << true << false << QList<int>{} << PageSelectionError::NoSuchPage;
    QTest::newRow("even of a one-page report") << 1 << A << 0 << "" << even << 1 << true << false << QList<int>{} << PageSelectionError::NoPageLeft;
    QTest::newRow("odd of list of evens")   << 9 << L << 0 << "2,4" << odd << 1 << true << false << QList<int>{} << PageSelectionError::NoPageLeft;
    QTest::newRow("no copies")              << 3 << A << 0 << "" << all << 0 << true << false << QList<int>{} << PageSelectionError::BadCopies;
    QTest::newRow("list of more than 100,000 pages") << 150000 << L << 0 << "1-150000,2-3" << all << 1 << true << false << [] { QList<int> all(150000); std::iota(all.begin(), all.end(), 0); return all; }() << none;
    QTest::newRow("long range repeated")    << 3 << L << 0 << QString("1-999999999,").repeated(200) + "2" << all << 1 << true << false << QList<int>{0, 1, 2} << none;
    QTest::newRow("100,000 pages, 9,999 copies") << 100000 << A << 0 << "" << all << 9999 << true << false << QList<int>{} << PageSelectionError::TooMany;
    QTest::newRow("uncollated, just over")  << 1000 << A << 0 << "" << all << 1001 << false << false << QList<int>{} << PageSelectionError::TooMany;
    // clang-format on
}

void TestPageSelection::select()
{
    QFETCH(int, pageCount);
    QFETCH(PageRange, range);
    QFETCH(int, current);
    QFETCH(QString, list);
    QFETCH(PageParity, parity);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(bool, reverse);
    QFETCH(QList<int>, expected);
    QFETCH(PageSelectionError, error);

    PageSelectionOptions options;
    options.range = range;
    options.currentPage = current;
    options.list = list;
    options.parity = parity;
    options.copies = copies;
    options.collate = collate;
    options.reverse = reverse;
    const PageSelection selection = selectPages(options, pageCount);
    QCOMPARE(selection.error, error);
    QCOMPARE(selection.pages, expected);
}

void TestPageSelection::parseList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("errorPosition");
    QTest::addColumn<QList<int>>("numbers");

    QTest::newRow("single") << "7" << true << -1 << QList<int>{7};
    QTest::newRow("range of one") << "4-4" << true << -1 << QList<int>{4};
    QTest::newRow("fault after good items") << "1,2,x" << false << 4 << QList<int>{};
    QTest::newRow("fault in range end") << "2-y" << false << 2 << QList<int>{};
    QTest::newRow("junk after number") << "12 3" << false << 3 << QList<int>{};
    QTest::newRow("other separator") << "1;2" << false << 1 << QList<int>{};
    QTest::newRow("huge range stays small") << "1-999999999" << true << -1 << QList<int>{};
}

void TestPageSelection::parseList()
{
    QFETCH(QString, list);
    QFETCH(bool, ok);
    QFETCH(int, errorPosition);
    QFETCH(QList<int>, numbers);

    QList<int> parsed;
    int position = -1;
    QCOMPARE(parsePageList(list, &parsed, &position), ok);
    QCOMPARE(position, errorPosition);
    if (!numbers.isEmpty())
        QCOMPARE(parsed, numbers);
    else if (ok)
        QVERIFY(parsed.size() <= 100000);
}

void TestPageSelection::selectSheets_data()
{
    // The set of each page; the expected job 1-based, 0 for a blank back.
    QTest::addColumn<QList<int>>("sets");
    QTest::addColumn<QString>("list");
    QTest::addColumn<PageParity>("parity");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<PageSelectionError>("error");
    const auto all = PageParity::All;
    const auto none = PageSelectionError::None;
    // clang-format off
    QTest::newRow("front and back, 2 sets: nothing added")
        << QList<int>{0, 0, 1, 1} << "" << all << 1 << true << false << oneBased({1, 2, 3, 4}) << none;
    QTest::newRow("three pages a set, 2 sets: a blank after each but the last")
        << QList<int>{0, 0, 0, 1, 1, 1} << "" << all << 1 << true << false << oneBased({1, 2, 3, 0, 4, 5, 6}) << none;
    QTest::newRow("three pages, one set, 2 collated copies")
        << QList<int>{0, 0, 0} << "" << all << 2 << true << false << oneBased({1, 2, 3, 0, 1, 2, 3}) << none;
    QTest::newRow("title alone, then front and back per copy")
        << QList<int>{0, 1, 1, 2, 2} << "" << all << 1 << true << false << oneBased({1, 0, 2, 3, 4, 5}) << none;
    QTest::newRow("title, 2 collated copies")
        << QList<int>{0, 1, 1} << "" << all << 2 << true << false << oneBased({1, 0, 2, 3, 1, 0, 2, 3}) << none;
    QTest::newRow("one page a set")
        << QList<int>{0, 1, 2} << "" << all << 1 << true << false << oneBased({1, 0, 2, 0, 3}) << none;
    QTest::newRow("uncollated: each sheet so many times")
        << QList<int>{0, 0, 0} << "" << all << 2 << false << false << oneBased({1, 2, 1, 2, 3, 0, 3}) << none;
    QTest::newRow("reverse turns the sheets, fronts stay fronts")
        << QList<int>{0, 0, 0} << "" << all << 1 << true << true << oneBased({3, 0, 1, 2}) << none;
    QTest::newRow("a list: the chosen pages of a set share sheets")
        << QList<int>{0, 0, 0, 1, 1, 1} << "1,3-5" << all << 1 << true << false << oneBased({1, 3, 4, 5}) << none;
    QTest::newRow("odd pages of a set of front and back")
        << QList<int>{0, 0, 1, 1} << "" << PageParity::Odd << 1 << true << false << oneBased({1, 0, 3}) << none;
    QTest::newRow("no pages") << QList<int>{} << "" << all << 2 << true << false << QList<int>{} << none;
    QTest::newRow("no copies")
        << QList<int>{0} << "" << all << 0 << true << false << QList<int>{} << PageSelectionError::BadCopies;
    QTest::newRow("a bad list")
        << QList<int>{0} << "1-" << all << 1 << true << false << QList<int>{} << PageSelectionError::BadList;
    // clang-format on
}

void TestPageSelection::selectSheets()
{
    QFETCH(QList<int>, sets);
    QFETCH(QString, list);
    QFETCH(PageParity, parity);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(bool, reverse);
    QFETCH(QList<int>, expected);
    QFETCH(PageSelectionError, error);

    PageSelectionOptions options;
    options.range = list.isEmpty() ? PageRange::All : PageRange::List;
    options.list = list;
    options.parity = parity;
    options.copies = copies;
    options.collate = collate;
    options.reverse = reverse;
    const PageSelection selection = rpt::selectSheets(options, sets);
    QCOMPARE(selection.error, error);
    QCOMPARE(selection.pages, expected);
}

QTEST_APPLESS_MAIN(TestPageSelection)
#include "tst_pageselection.moc"
