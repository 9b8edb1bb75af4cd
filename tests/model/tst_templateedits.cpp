// SPDX-License-Identifier: GPL-3.0-or-later
// The model's page and object edits the designer's commands make: paper
// sizes and orientation, pages inserted, moved and removed, objects removed.
#include "ModelFixtures.h"
#include "PaperFormats.h"
#include "TemplateEdits.h"

#include <QTest>

using namespace rpt;

Q_DECLARE_METATYPE(rpt::Orientation)
Q_DECLARE_METATYPE(rpt::ObjectRef)

namespace {

// Two pages; the first with a header (its child a band named in another
// case), the child and a data band of two memos.
ReportTemplate twoPages()
{
    ReportTemplate report;
    Page first = defaultPage(QStringLiteral("Page1"));
    const auto band = [](BandKind kind, const QString &name) {
        Band b;
        b.kind = kind;
        b.name = name;
        return b;
    };
    first.bands.append(band(BandKind::Header, QStringLiteral("Header1")));
    first.bands[0].child = QStringLiteral("CHILD1");
    first.bands.append(band(BandKind::Child, QStringLiteral("Child1")));
    first.bands.append(band(BandKind::MasterData, QStringLiteral("MasterData1")));
    for (const char *name : {"Memo1", "Memo2"}) {
        View memo;
        memo.name = QString::fromLatin1(name);
        first.bands[2].views.append(memo);
    }
    report.pages.append(first);
    report.pages.append(defaultPage(QStringLiteral("Page2")));
    return report;
}

// Page: band names / view names, pages apart by "|".
QString outline(const ReportTemplate &report)
{
    QStringList pages;
    for (const Page &page : report.pages) {
        QStringList bands;
        for (const Band &band : page.bands) {
            QStringList views;
            for (const View &view : band.views)
                views.append(view.name);
            bands.append(band.name + (band.child.isEmpty() ? QString() : QStringLiteral(">") + band.child) +
                         (views.isEmpty() ? QString()
                                          : QStringLiteral("(") + views.join(QLatin1Char(' ')) + QStringLiteral(")")));
        }
        pages.append(page.name + QStringLiteral(": ") + bands.join(QStringLiteral(", ")));
    }
    return pages.join(QStringLiteral(" | "));
}

} // namespace

class TestTemplateEdits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paperSize_data();
    void paperSize();
    void orientationSwapsSides();
    void dimensionsFindTheirCode_data();
    void dimensionsFindTheirCode();
    void pageOperations();
    void removeObjects_data();
    void removeObjects();
};

void TestTemplateEdits::paperSize_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<Orientation>("orientation");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("A3") << 8 << Orientation::Portrait << QSizeF(297, 420);
    QTest::newRow("A4") << 9 << Orientation::Portrait << QSizeF(210, 297);
    QTest::newRow("A5") << 11 << Orientation::Portrait << QSizeF(148, 210);
    QTest::newRow("B5") << 13 << Orientation::Portrait << QSizeF(182, 257);
    QTest::newRow("Letter") << 1 << Orientation::Portrait << QSizeF(215.9, 279.4);
    QTest::newRow("Legal") << 5 << Orientation::Portrait << QSizeF(215.9, 355.6);
    QTest::newRow("A4 landscape") << 9 << Orientation::Landscape << QSizeF(297, 210);
    QTest::newRow("A5 landscape") << 11 << Orientation::Landscape << QSizeF(210, 148);
    QTest::newRow("custom keeps the size") << kPaperCustom << Orientation::Portrait << QSizeF(210, 297);
}

void TestTemplateEdits::paperSize()
{
    QFETCH(int, code);
    QFETCH(Orientation, orientation);
    QFETCH(QSizeF, size);
    Page page = defaultPage(QStringLiteral("P"));
    page.orientation = orientation;
    if (orientation == Orientation::Landscape)
        std::swap(page.paperWidth, page.paperHeight);
    setPaperSize(page, code);
    QCOMPARE(page.paperSize, code);
    QCOMPARE(QSizeF(page.paperWidth, page.paperHeight), size);
    QCOMPARE(page.orientation, orientation);
}

void TestTemplateEdits::orientationSwapsSides()
{
    Page page = defaultPage(QStringLiteral("P"));
    setOrientation(page, Orientation::Landscape);
    QCOMPARE(QSizeF(page.paperWidth, page.paperHeight), QSizeF(297, 210));
    setOrientation(page, Orientation::Landscape); // no change the second time
    QCOMPARE(QSizeF(page.paperWidth, page.paperHeight), QSizeF(297, 210));
    setOrientation(page, Orientation::Portrait);
    QCOMPARE(QSizeF(page.paperWidth, page.paperHeight), QSizeF(210, 297));
    QCOMPARE(page.paperSize, 9);
}

void TestTemplateEdits::dimensionsFindTheirCode_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<int>("code");
    QTest::addColumn<Orientation>("orientation");
    QTest::newRow("A4 portrait") << QSizeF(210, 297) << 9 << Orientation::Portrait;
    QTest::newRow("A4 landscape") << QSizeF(297, 210) << 9 << Orientation::Landscape;
    QTest::newRow("Letter, near enough") << QSizeF(216, 279) << 1 << Orientation::Portrait;
    QTest::newRow("odd size") << QSizeF(100, 150) << kPaperCustom << Orientation::Portrait;
    QTest::newRow("odd wide size") << QSizeF(150, 100) << kPaperCustom << Orientation::Landscape;
}

void TestTemplateEdits::dimensionsFindTheirCode()
{
    QFETCH(QSizeF, size);
    QFETCH(int, code);
    QFETCH(Orientation, orientation);
    Page page = defaultPage(QStringLiteral("P"));
    setPaperDimensions(page, size.width(), size.height());
    QCOMPARE(page.paperSize, code);
    QCOMPARE(page.orientation, orientation);
}

void TestTemplateEdits::pageOperations()
{
    ReportTemplate report = fixture::rowsTemplate(1);
    QCOMPARE(insertPage(report, 5, defaultPage(QString())), 1);
    QCOMPARE(report.pages[1].name, QStringLiteral("Page2"));
    QCOMPARE(insertPage(report, 0, defaultPage(QStringLiteral("Page2"))), 0); // taken: renamed
    QCOMPARE(report.pages[0].name, QStringLiteral("Page3"));
    QVERIFY(movePage(report, 0, 2));
    QCOMPARE(report.pages[0].name, QStringLiteral("Page1"));
    QCOMPARE(report.pages[2].name, QStringLiteral("Page3"));
    QVERIFY(!movePage(report, 0, 3));
    QVERIFY(removePage(report, 1));
    QVERIFY(removePage(report, 1));
    QVERIFY(!removePage(report, 0)); // the last page stays
    QCOMPARE(report.pages.size(), 1);
}

void TestTemplateEdits::removeObjects_data()
{
    QTest::addColumn<QList<ObjectRef>>("refs");
    QTest::addColumn<QString>("left");
    QTest::newRow("one memo") << QList<ObjectRef>{ObjectRef::forView(0, 2, 0)}
                              << "Page1: Header1>CHILD1, Child1, MasterData1(Memo2) | Page2: ";
    QTest::newRow("both memos, any order") << QList<ObjectRef>{ObjectRef::forView(0, 2, 0), ObjectRef::forView(0, 2, 1)}
                                           << "Page1: Header1>CHILD1, Child1, MasterData1 | Page2: ";
    QTest::newRow("a child band: no band names it")
        << QList<ObjectRef>{ObjectRef::forBand(0, 1)} << "Page1: Header1, MasterData1(Memo1 Memo2) | Page2: ";
    QTest::newRow("a band and its memo") << QList<ObjectRef>{ObjectRef::forView(0, 2, 1), ObjectRef::forBand(0, 2)}
                                         << "Page1: Header1>CHILD1, Child1 | Page2: ";
    QTest::newRow("a page") << QList<ObjectRef>{ObjectRef::forPage(0)} << "Page2: ";
    QTest::newRow("both pages: the last stays") << QList<ObjectRef>{ObjectRef::forPage(0), ObjectRef::forPage(1)}
                                                << "Page1: Header1>CHILD1, Child1, MasterData1(Memo1 Memo2)";
    QTest::newRow("nothing there") << QList<ObjectRef>{ObjectRef::forView(0, 0, 3), ObjectRef::forBand(4, 0)}
                                   << "Page1: Header1>CHILD1, Child1, MasterData1(Memo1 Memo2) | Page2: ";
}

void TestTemplateEdits::removeObjects()
{
    QFETCH(QList<ObjectRef>, refs);
    QFETCH(QString, left);
    ReportTemplate report = twoPages();
    rpt::removeObjects(report, refs);
    QCOMPARE(outline(report), left);
}

QTEST_MAIN(TestTemplateEdits)
#include "tst_templateedits.moc"
