// SPDX-License-Identifier: GPL-3.0-or-later
// Page setup: paper sizes and orientation as page edits, page order, the
// dialog, and the changes reaching the layout (prepared page sizes and breaks).
#include "DesignerDocument.h"
#include "DesignerPreview.h"
#include "DesignerWindow.h"
#include "PagePainter.h"
#include "PageSetupDialog.h"
#include "PropertyTable.h"
#include "ReportEngine.h"
#include "TemplateFormat.h"
#include "TfrxDesigner.h"
#include "UserForms.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QTest>
#include <QUndoStack>

#include "ModelFixtures.h"

using namespace rpt;

Q_DECLARE_METATYPE(rpt::Orientation)

namespace {

PreparedReport prepare(const ReportTemplate &report)
{
    QList<PrepareProblem> problems;
    PreparedReport prepared = prepareReport(std::make_shared<const ReportTemplate>(report), {}, &problems);
    for (const auto &problem : problems)
        qWarning() << int(problem.error) << problem.args << problem.objectName;
    return prepared;
}

QSizeF mm(double w, double h)
{
    return QSizeF(w * kPixelsPerMm, h * kPixelsPerMm);
}

bool near(QSizeF a, QSizeF b)
{
    return qAbs(a.width() - b.width()) < 1e-6 && qAbs(a.height() - b.height()) < 1e-6;
}

} // namespace

class TestPageSetup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dialog();
    void dialogKeepsUnlistedCode();
    void layoutFollowsPaper_data();
    void layoutFollowsPaper();
    void layoutFollowsPageOrder();
    void pageCommandsInTheDesigner();
    void paperSameEverywhere_data();
    void paperSameEverywhere();
};

void TestPageSetup::dialog()
{
    Page page = fixture::rowsTemplate(1).pages[0];
    PageSetupDialog dialog(page);
    auto *paper = dialog.findChild<QComboBox *>(QStringLiteral("PaperSizeCB"));
    auto *landscape = dialog.findChild<QRadioButton *>(QStringLiteral("LandscapeRB"));
    auto *width = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("PaperWidthE"));
    auto *left = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("MarginLeftE"));
    QVERIFY(paper && landscape && width && left);
    QStringList names;
    for (int i = 0; i < paper->count(); ++i)
        names.append(paper->itemText(i).section(QLatin1Char(' '), 0, 0));
    QCOMPARE(names, (QStringList{"A3", "A4", "A5", "B5", "Letter", "Legal", "Custom"}));
    QCOMPARE(paper->currentData().toInt(), 9);

    paper->setCurrentIndex(paper->findData(11));
    landscape->setChecked(true);
    left->setValue(25);
    Page edited = dialog.page();
    QCOMPARE(edited.paperSize, 11);
    QCOMPARE(edited.orientation, Orientation::Landscape);
    QCOMPARE(QSizeF(edited.paperWidth, edited.paperHeight), QSizeF(210, 148));
    QCOMPARE(edited.leftMargin, 25.0);
    QCOMPARE(edited.bands[0].width, (210 - 25 - 10) * kPixelsPerMm); // the band spans the new width

    // Typing a size picks the paper it is, or custom; the longer side gives the orientation.
    width->setValue(123);
    edited = dialog.page();
    QCOMPARE(edited.paperSize, kPaperCustom);
    QCOMPARE(paper->currentData().toInt(), kPaperCustom);
    QCOMPARE(QSizeF(edited.paperWidth, edited.paperHeight), QSizeF(123, 148));
    QCOMPARE(edited.orientation, Orientation::Portrait);
    QVERIFY(!landscape->isChecked());
    width->setValue(297);
    auto *height = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("PaperHeightE"));
    height->setValue(420);
    QCOMPARE(dialog.page().paperSize, 8);
    QCOMPARE(dialog.page().orientation, Orientation::Portrait);
}

void TestPageSetup::dialogKeepsUnlistedCode()
{
    Page page = defaultPage(QStringLiteral("Page1"));
    page.paperSize = 70; // a code this list lacks, size as the file gave it
    page.paperWidth = 105;
    page.paperHeight = 148;
    PageSetupDialog dialog(page);
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("PaperSizeCB"))->currentData().toInt(), kPaperCustom);
    QCOMPARE(dialog.page().paperSize, 70);
    QVERIFY(dialog.page() == page);
}

void TestPageSetup::layoutFollowsPaper_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QSizeF>("pageSize");
    QTest::addColumn<int>("pages"); // for 10 bands of 100 px
    // A4 portrait, 10 mm margins: 277 mm = 1046.9 px, 10 bands on one page.
    QTest::newRow("A4 as it was") << QString() << QVariant() << mm(210, 297) << 1;
    // A5 landscape: 128 mm = 483.8 px, 4 bands a page.
    QTest::newRow("A5") << "PaperSize" << QVariant(11) << mm(148, 210) << 2;
    QTest::newRow("landscape") << "Orientation" << QVariant(int(Orientation::Landscape)) << mm(297, 210) << 2;
    QTest::newRow("A3") << "PaperSize" << QVariant(8) << mm(297, 420) << 1;
    // 150 mm top margin leaves 137 mm = 517.8 px: 5 bands a page.
    QTest::newRow("top margin") << "TopMargin" << QVariant(150.0) << mm(210, 297) << 2;
    // 80 mm = 302.4 px: 3 bands a page.
    QTest::newRow("custom height") << "PaperHeight" << QVariant(100.0) << mm(210, 100) << 4;
}

void TestPageSetup::layoutFollowsPaper()
{
    QFETCH(QString, id);
    QFETCH(QVariant, value);
    QFETCH(QSizeF, pageSize);
    QFETCH(int, pages);
    DesignerDocument doc(fixture::rowsTemplate(10));
    if (!id.isEmpty())
        QVERIFY(setPropertyValue(doc, Selection{ObjectRef::forPage(0)}, id, value));
    const PreparedReport prepared = prepare(doc.report());
    QCOMPARE(prepared.pages.size(), pages);
    for (int i = 0; i < prepared.pages.size(); ++i)
        QVERIFY2(
            near(pageSizePx(prepared, i), pageSize),
            qPrintable(
                QStringLiteral("%1 x %2").arg(pageSizePx(prepared, i).width()).arg(pageSizePx(prepared, i).height())));
    // Undone, the layout is the one of before.
    if (!id.isEmpty()) {
        doc.undoStack()->undo();
        const PreparedReport again = prepare(doc.report());
        QCOMPARE(again.pages.size(), 1);
        QVERIFY(near(pageSizePx(again, 0), mm(210, 297)));
    }
}

void TestPageSetup::layoutFollowsPageOrder()
{
    ReportTemplate report = fixture::rowsTemplate(1);
    Page wide = defaultPage(QStringLiteral("Wide"));
    setOrientation(wide, Orientation::Landscape);
    Band band = report.pages[0].bands[0];
    band.name = QStringLiteral("MasterData2");
    wide.bands.append(band);
    insertPage(report, 1, wide);
    QVERIFY(movePage(report, 1, 0));
    const PreparedReport prepared = prepare(report);
    QCOMPARE(prepared.pages.size(), 2);
    QVERIFY(near(pageSizePx(prepared, 0), mm(297, 210)));
    QVERIFY(near(pageSizePx(prepared, 1), mm(210, 297)));
    QVERIFY(removePage(report, 0));
    QCOMPARE(prepare(report).pages.size(), 1);
}

void TestPageSetup::pageCommandsInTheDesigner()
{
    DesignerWindow window(fixture::rowsTemplate(1), QString());
    DesignerDocument *doc = window.document();
    const auto trigger = [&](const char *name) {
        QAction *action = window.findChild<QAction *>(QString::fromLatin1(name));
        QVERIFY2(action, name);
        QVERIFY2(action->isEnabled(), name);
        action->trigger();
    };
    const auto names = [&] {
        QStringList list;
        for (const Page &page : doc->report().pages)
            list.append(page.name);
        return list;
    };
    auto *earlier = window.findChild<QAction *>(QStringLiteral("ActMovePageUp"));
    auto *later = window.findChild<QAction *>(QStringLiteral("ActMovePageDown"));
    QVERIFY(earlier && later);
    QVERIFY(!earlier->isEnabled() && !later->isEnabled()); // one page
    trigger("ActAddPage");
    trigger("ActAddPage");
    QCOMPARE(names(), (QStringList{"Page1", "Page2", "Page3"}));
    QCOMPARE(doc->currentPage(), 2);
    QVERIFY(!later->isEnabled());
    trigger("ActMovePageUp");
    QCOMPARE(names(), (QStringList{"Page1", "Page3", "Page2"}));
    QCOMPARE(doc->currentPage(), 1); // the moved page stays in view
    trigger("ActMovePageUp");
    QCOMPARE(names(), (QStringList{"Page3", "Page1", "Page2"}));
    QVERIFY(!earlier->isEnabled());
    trigger("ActMovePageDown");
    QCOMPARE(names(), (QStringList{"Page1", "Page3", "Page2"}));
    doc->undoStack()->undo();
    QCOMPARE(names(), (QStringList{"Page3", "Page1", "Page2"}));
    // A selection on the moved page moves with it.
    doc->setCurrentPage(0);
    doc->setSelection({ObjectRef::forPage(0)});
    trigger("ActMovePageDown");
    QCOMPARE(doc->selection(), Selection{ObjectRef::forPage(1)});
    QCOMPARE(doc->report().pages[1].name, QStringLiteral("Page3"));
    trigger("ActDeletePage");
    QCOMPARE(names(), (QStringList{"Page1", "Page2"}));
}

void TestPageSetup::paperSameEverywhere_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<Orientation>("orientation");
    QTest::addColumn<QSizeF>("size"); // as printed
    const struct {
        const char *name;
        int code;
        QSizeF portrait;
    } papers[] = {{"A3", 8, {297, 420}},  {"A4", 9, {210, 297}},         {"A5", 11, {148, 210}},
                  {"B5", 13, {182, 257}}, {"Letter", 1, {215.9, 279.4}}, {"Legal", 5, {215.9, 355.6}}};
    QList<int> codes;
    for (const auto &paper : papers) {
        codes.append(paper.code);
        QTest::addRow("%s", paper.name) << paper.code << Orientation::Portrait << paper.portrait;
        QTest::addRow("%s landscape", paper.name)
            << paper.code << Orientation::Landscape << paper.portrait.transposed();
    }
    QList<int> listed;
    for (const PaperFormat &format : paperFormats())
        listed.append(format.code);
    QCOMPARE(listed, codes); // every paper offered is checked here
}

// A paper code gives the same size to the designer's new pages, the page
// setup, the reader, the engine's copy of a page whose sides cannot be used
// and a new blank form.
void TestPageSetup::paperSameEverywhere()
{
    QFETCH(int, code);
    QFETCH(Orientation, orientation);
    QFETCH(QSizeF, size);
    const bool landscape = orientation == Orientation::Landscape;
    const auto sizeOf = [](const Page &page) { return QSizeF(page.paperWidth, page.paperHeight); };

    TfrxDesigner settings;
    settings.DefaultPaperSize = code;
    settings.DefaultOrientationLandscape = landscape;
    const Page fresh = DesignerWindow::defaultPageFor(&settings, QStringLiteral("Page1"));
    QCOMPARE(sizeOf(fresh), size);
    QCOMPARE(fresh.paperSize, code);
    QCOMPARE(fresh.orientation, orientation);

    DesignerWindow window(ReportTemplate(), QString(), &settings);
    QCOMPARE(sizeOf(window.document()->report().pages[0]), size);
    window.command(QStringLiteral("ActAddPage"))->trigger();
    QCOMPARE(window.document()->report().pages.size(), 2);
    QCOMPARE(sizeOf(window.document()->report().pages[1]), size);

    PageSetupDialog dialog(fixture::rowsTemplate(1).pages[0]);
    auto *paper = dialog.findChild<QComboBox *>(QStringLiteral("PaperSizeCB"));
    auto *landscapeButton = dialog.findChild<QRadioButton *>(QStringLiteral("LandscapeRB"));
    QVERIFY(paper && landscapeButton);
    landscapeButton->setChecked(landscape);
    paper->setCurrentIndex(paper->findData(code));
    QCOMPARE(sizeOf(dialog.page()), size);

    const QByteArray file = QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport><TfrxReportPage Name="Page1" PaperSize="%1" Orientation="%2"/></TfrxReport>)")
                                .arg(code)
                                .arg(landscape ? "poLandscape" : "poPortrait")
                                .toUtf8();
    ReportTemplate read;
    LoadProblem problem;
    QVERIFY(readTemplate(file, QStringLiteral("paper.fr3"), &read, &problem));
    QCOMPARE(sizeOf(read.pages[0]), size);

    ReportTemplate broken = fixture::rowsTemplate(1);
    broken.pages[0].paperSize = code;
    broken.pages[0].orientation = orientation;
    broken.pages[0].paperWidth = std::nan("");
    broken.pages[0].paperHeight = std::numeric_limits<double>::infinity();
    const auto sanitized = sanitizedTemplate(broken);
    QVERIFY(sanitized);
    QCOMPARE(sizeOf(sanitized->pages[0]), size);

    const ReportTemplate blank = userforms::blankTemplate(settings);
    QCOMPARE(sizeOf(blank.pages[0]), size);
    QCOMPARE(blank.pages[0].paperSize, code);
}

QTEST_MAIN(TestPageSetup)
#include "tst_pagesetup.moc"
