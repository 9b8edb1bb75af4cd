// SPDX-License-Identifier: GPL-3.0-or-later
// Every form the program ships: listed in the catalogue, loads, lays out the
// copies count, stays inside its bands and the printable area, and every text
// fits its box with the painter's own layout; what a hand writes into has room
// for it; two copies to a sheet part at one cut line with like margins;
// printed on both sides, a copy fills whole sheets, a title page keeps a
// sheet of its own and nothing lies behind a strip that is cut off.
#include "PageSelection.h"
#include "PrepareProblemText.h"
#include "ReportEngine.h"
#include "TemplateFormat.h"
#include "TemplateProblemText.h"
#include "TextFit.h"
#include "Urep.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRectF>
#include <QSet>
#include <QTest>

using namespace rpt;

namespace {

const QString kData = QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/");
constexpr double kTolerance = 0.5;        // px
constexpr double kHandMinHeightMm = 6.0;  // a box written into by hand
constexpr double kHandMinLengthMm = 20.0; // a line written on by hand
constexpr double kMarginToleranceMm = 0.5;
const QString kCutLabel = QStringLiteral("Лінія відрізу");

double mm(double px)
{
    return px / kPixelsPerMm;
}

// The generator tags what a hand writes into.
bool handwriting(const View &view)
{
    for (const RawAttribute &attribute : view.extraAttributes)
        if (attribute.name == QLatin1String("TagStr") && attribute.value == QLatin1String("handwriting"))
            return true;
    return false;
}

bool dashed(const View &view)
{
    return view.kind == ViewKind::Line && view.frame.style == FrameStyle::Dash;
}

bool cutLabel(const View &view)
{
    return view.kind == ViewKind::Memo && view.text == kCutLabel;
}

QStringList handwritingFaults(const Band &band)
{
    QStringList faults;
    for (const View &view : band.views) {
        if (!handwriting(view))
            continue;
        if (view.height > 0 && mm(view.height) < kHandMinHeightMm - 0.05)
            faults << QStringLiteral("%1: a box to write in %2 mm high").arg(view.name).arg(mm(view.height), 0, 'f', 1);
        else if (view.height <= 0 && mm(view.width) < kHandMinLengthMm - 0.05)
            faults << QStringLiteral("%1: a line to write on %2 mm long").arg(view.name).arg(mm(view.width), 0, 'f', 1);
    }
    return faults;
}

// A cut line's label lies beside its dashes, never across them.
QStringList cutLabelFaults(const Band &band)
{
    QStringList faults;
    for (const View &line : band.views) {
        if (!dashed(line))
            continue;
        const QRectF dashes(line.left, line.top, std::max(line.width, 0.0), std::max(line.height, 0.0));
        for (const View &label : band.views) {
            if (!cutLabel(label))
                continue;
            const QRectF box(label.left, label.top, label.width, label.height);
            const bool across = line.height <= 0 ? box.top() < dashes.top() && box.bottom() > dashes.top() &&
                                                       box.right() > dashes.left() && box.left() < dashes.right()
                                                 : box.left() < dashes.left() && box.right() > dashes.left() &&
                                                       box.bottom() > dashes.top() && box.top() < dashes.bottom();
            if (across)
                faults << QStringLiteral("%1: label across the dashes of %2").arg(label.name, line.name);
        }
    }
    return faults;
}

bool boundToDataSet(const Band &band)
{
    return band.kind == BandKind::MasterData && band.dataSetName == QLatin1String("DataSet");
}

// A template that prints one-sided whatever its pages says so on its report
// element: a copy of an odd number of pages is then no fault.
bool markedOneSided(const ReportTemplate &report)
{
    for (const RawAttribute &attribute : report.extraAttributes)
        if (attribute.name == QLatin1String("OneSided"))
            return attribute.value == QLatin1String("True");
    return false;
}

// Whether a template page lays out the copies (a block bound to the data set).
bool laysOutCopies(const Page &page)
{
    return std::any_of(page.bands.begin(), page.bands.end(), boundToDataSet);
}

// In millimetres on the paper: where a placed object lies.
QRectF onPaper(const Page &page, const PlacedBand &placed, const View &view)
{
    return QRectF(page.leftMargin + mm(placed.left + view.left), page.topMargin + mm(placed.top + view.top),
                  mm(std::max(view.width, 0.0)), mm(std::max(view.height, 0.0)));
}

// The strips a page's paper is cut into and that are cut off: the part
// between a dashed cut line and the nearer edge when it is narrower than
// half the sheet (a cut across the middle parts two halves that both go on).
QList<QRectF> cutOffStrips(const Page &page, const PreparedPage &prepared)
{
    QList<QRectF> strips;
    const double width = page.paperWidth, height = page.paperHeight;
    const auto add = [&strips](const QRectF &strip) {
        if (!strips.contains(strip))
            strips << strip;
    };
    for (const PlacedBand &placed : prepared.bands)
        for (const View &view : page.bands.at(placed.bandIndex).views) {
            if (!dashed(view))
                continue;
            // A cut line parts the paper as far as it runs.
            const QRectF line = onPaper(page, placed, view);
            if (line.width() <= 0 && line.height() > 0) {
                if (line.left() < width / 2 - kMarginToleranceMm)
                    add(QRectF(0, line.top(), line.left(), line.height()));
                else if (line.left() > width / 2 + kMarginToleranceMm)
                    add(QRectF(line.left(), line.top(), width - line.left(), line.height()));
            } else if (line.height() <= 0 && line.width() > 0) {
                if (line.top() < height / 2 - kMarginToleranceMm)
                    add(QRectF(line.left(), 0, line.width(), line.top()));
                else if (line.top() > height / 2 + kMarginToleranceMm)
                    add(QRectF(line.left(), line.top(), line.width(), height - line.top()));
            }
        }
    return strips;
}

// A fault of a sheet printed on both sides: the object (or, for a page on
// the wrong sheet, the template page) and what is wrong.
struct SheetFault {
    QString object;
    QString message;
};

// The faults of printing a report on both sides of the paper, sheet by sheet
// as the printer gets them: a page that lays out no copies (a title page)
// shares no sheet with a copy's page, and no back puts anything behind a
// strip its front cuts off. Turned over, a back's left lies behind its
// front's right.
QList<SheetFault> sheetFaults(const ReportTemplate &report, const PreparedReport &prepared)
{
    QList<int> sets;
    for (const PreparedPage &page : prepared.pages)
        sets << page.set;
    const PageSelection sheets = selectSheets(PageSelectionOptions{}, sets);
    QList<SheetFault> faults;
    if (!sheets.ok())
        return {{QString(), QStringLiteral("the pages make no sheets")}};
    for (qsizetype i = 0; i + 1 < sheets.pages.size(); i += 2) {
        const int front = sheets.pages.at(i), back = sheets.pages.at(i + 1);
        if (back == kBlankPage)
            continue;
        const PreparedPage &frontPage = prepared.pages.at(front), &backPage = prepared.pages.at(back);
        const Page &frontTemplate = report.pages.at(frontPage.templatePage);
        const Page &backTemplate = report.pages.at(backPage.templatePage);
        if (laysOutCopies(frontTemplate) != laysOutCopies(backTemplate)) {
            faults << SheetFault{backTemplate.name, QStringLiteral("sheet %1: page %2 (%3) backs page %4 (%5)")
                                                        .arg(i / 2 + 1)
                                                        .arg(back + 1)
                                                        .arg(backTemplate.name)
                                                        .arg(front + 1)
                                                        .arg(frontTemplate.name)};
            continue;
        }
        const QList<QRectF> strips = cutOffStrips(frontTemplate, frontPage);
        for (const PlacedBand &placed : backPage.bands)
            for (const View &view : backTemplate.bands.at(placed.bandIndex).views) {
                if (dashed(view) || cutLabel(view))
                    continue;
                QRectF box = onPaper(backTemplate, placed, view);
                box.moveLeft(backTemplate.paperWidth - box.right()); // where it lies behind the front
                for (const QRectF &strip : strips) {
                    const QRectF behind = strip.intersected(box.adjusted(0, 0, 1e-3, 1e-3));
                    if (behind.width() > kMarginToleranceMm &&
                        (box.height() <= 0 || behind.height() > kMarginToleranceMm))
                        faults << SheetFault{view.name, QStringLiteral("sheet %1: %2 of page %3 lies behind the strip "
                                                                       "%4-%5 x %6-%7 mm cut off page %8")
                                                            .arg(i / 2 + 1)
                                                            .arg(view.name)
                                                            .arg(back + 1)
                                                            .arg(strip.left(), 0, 'f', 1)
                                                            .arg(strip.right(), 0, 'f', 1)
                                                            .arg(strip.top(), 0, 'f', 1)
                                                            .arg(strip.bottom(), 0, 'f', 1)
                                                            .arg(front + 1)};
                }
            }
    }
    return faults;
}

QString sheetFaultText(const QList<SheetFault> &faults)
{
    QStringList lines;
    for (const SheetFault &fault : faults)
        lines << fault.message;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestShippedForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void catalogue();
    void form_data();
    void form();
    void fitCheck_data();
    void fitCheck();
    void handwritingCheck_data();
    void handwritingCheck();
    void copiesShareSheet_data() { form_data(); }
    void copiesShareSheet();
    void twoSided_data() { form_data(); }
    void twoSided();
    void sheetCheck_data();
    void sheetCheck();
};

// Where copies share a sheet, one cut line parts each two of them and the
// lower copy keeps the margin below it that the upper one keeps below the
// paper's edge; no cut line lies where no copy follows it.
void TestShippedForms::copiesShareSheet()
{
    QFETCH(QString, path);
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplateFile(path, &report, &problem), qPrintable(rpt::loadProblemText(problem)));
    PrepareOptions options;
    options.dataSets = {{QStringLiteral("DataSet"), 2}};
    const PreparedReport prepared = prepareReport(std::make_shared<const ReportTemplate>(report), options, nullptr);

    struct Block {
        double top, bottom; // mm from the paper's top edge, of what the copy holds
    };
    QStringList faults;
    for (const PreparedPage &page : prepared.pages) {
        const Page &templatePage = report.pages.at(page.templatePage);
        QList<Block> blocks;
        QList<double> cuts; // mm from the paper's top edge
        for (const PlacedBand &placed : page.bands) {
            const Band &band = templatePage.bands.at(placed.bandIndex);
            const double bandTop = templatePage.topMargin + mm(placed.top);
            Block block{1e9, -1e9};
            for (const View &view : band.views) {
                if (dashed(view) && view.height <= 0 && view.width >= templatePage.contentWidthPx() / 2) {
                    cuts << bandTop + mm(view.top);
                } else if (!cutLabel(view) && !(dashed(view) && view.width <= 0)) {
                    block.top = std::min(block.top, bandTop + mm(view.top));
                    block.bottom = std::max(block.bottom, bandTop + mm(view.top + std::max(0.0, view.height)));
                }
            }
            if (boundToDataSet(band) && block.bottom > block.top)
                blocks << block;
        }
        if (blocks.size() < 2)
            continue;
        std::sort(blocks.begin(), blocks.end(), [](const Block &a, const Block &b) { return a.top < b.top; });
        QList<double> used;
        for (qsizetype k = 1; k < blocks.size(); ++k) {
            QList<double> between;
            for (double cut : std::as_const(cuts))
                if (cut > blocks.at(k - 1).bottom && cut < blocks.at(k).top)
                    between << cut;
            if (between.size() != 1) {
                faults << QStringLiteral("page %1: %2 cut lines between copies %3 and %4")
                              .arg(page.templatePage + 1)
                              .arg(between.size())
                              .arg(k)
                              .arg(k + 1);
                continue;
            }
            used << between.first();
            const double upper = blocks.first().top; // below the paper's edge
            const double lower = blocks.at(k).top - between.first();
            if (std::abs(upper - lower) > kMarginToleranceMm)
                faults << QStringLiteral("page %1: copy %2 starts %3 mm below the cut, the first %4 mm below the edge")
                              .arg(page.templatePage + 1)
                              .arg(k + 1)
                              .arg(lower, 0, 'f', 2)
                              .arg(upper, 0, 'f', 2);
        }
        for (double cut : std::as_const(cuts))
            if (!used.contains(cut))
                faults << QStringLiteral("page %1: a cut line at %2 mm parts no copies")
                              .arg(page.templatePage + 1)
                              .arg(cut, 0, 'f', 1);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestShippedForms::handwritingCheck_data()
{
    QTest::addColumn<bool>("tagged");
    QTest::addColumn<double>("widthMm");
    QTest::addColumn<double>("heightMm");
    QTest::addColumn<bool>("fault");
    QTest::newRow("box 6 mm") << true << 20.0 << 6.0 << false;
    QTest::newRow("box 5.5 mm") << true << 20.0 << 5.5 << true;
    QTest::newRow("box 5.5 mm, not for writing") << false << 20.0 << 5.5 << false;
    QTest::newRow("line 20 mm") << true << 20.0 << 0.0 << false;
    QTest::newRow("line 14 mm") << true << 14.0 << 0.0 << true;
}

void TestShippedForms::handwritingCheck()
{
    QFETCH(bool, tagged);
    QFETCH(double, widthMm);
    QFETCH(double, heightMm);
    QFETCH(bool, fault);
    View view;
    view.kind = heightMm > 0 ? ViewKind::Memo : ViewKind::Line;
    view.width = widthMm * kPixelsPerMm;
    view.height = heightMm * kPixelsPerMm;
    if (tagged)
        view.extraAttributes.append({QStringLiteral("TagStr"), QStringLiteral("handwriting")});
    Band band;
    band.views.append(view);
    QCOMPARE(handwritingFaults(band).size(), fault ? 1 : 0);
}

void TestShippedForms::fitCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("fits");
    const QString line = QStringLiteral("Головний бухгалтер");
    QTest::newRow("fits") << line << 200.0 << 20.0 << false << 0 << true;
    QTest::newRow("too narrow, no wrap") << line << 60.0 << 20.0 << false << 0 << false;
    QTest::newRow("wraps into too little height") << line << 70.0 << 18.0 << true << 0 << false;
    QTest::newRow("wraps into enough height") << line << 90.0 << 60.0 << true << 0 << true;
    QTest::newRow("two lines, one line high") << QStringLiteral("а\r\nб") << 100.0 << 18.0 << false << 0 << false;
    QTest::newRow("rotated: height is the length") << line << 20.0 << 200.0 << false << 90 << true;
    QTest::newRow("rotated, too short") << line << 20.0 << 60.0 << false << 270 << false;
    QTest::newRow("page number expanded") << QStringLiteral("[TotalPages#]") << 30.0 << 18.0 << false << 0 << true;
}

void TestShippedForms::fitCheck()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, wordWrap);
    QFETCH(int, rotation);
    QFETCH(bool, fits);
    View memo;
    memo.text = text;
    memo.width = width;
    memo.height = height;
    memo.wordWrap = wordWrap;
    memo.rotation = rotation;
    memo.font.height = -13;
    const ExpressionContext context{1, 99, 1, QDateTime::currentDateTime()};
    QCOMPARE(memoTextFit(memo, context).fits, fits);
}

void TestShippedForms::catalogue()
{
    TReports reports;
    reports.LoadFile(kData + QStringLiteral("Reports.ini"));
    QCOMPARE(reports.Count, 45);
    QCOMPARE(reports.Items[0]->Name, QStringLiteral("Бланки первинних документів"));
    QSet<QString> names;
    QSet<QString> files;
    for (int i = 1; i < reports.Count; ++i) {
        const TReport *entry = reports.Items[size_t(i)];
        QVERIFY2(QFileInfo(kData + QStringLiteral("rep/") + entry->FileName).isFile(), qPrintable(entry->FileName));
        // one entry a form: two of a name cannot be told apart in the tree
        QVERIFY2(!names.contains(entry->Name), qPrintable(entry->Name));
        QVERIFY2(!files.contains(entry->FileName), qPrintable(entry->FileName));
        QVERIFY2(entry->Visible, qPrintable(entry->Name));
        names.insert(entry->Name);
        files.insert(entry->FileName);
    }
    // A template the catalogue does not reach (a section number skipped ends
    // the list there) is a form no user can open.
    const QStringList shipped = QDir(kData + QStringLiteral("rep")).entryList({QStringLiteral("*.fr3")}, QDir::Files);
    for (const QString &file : shipped)
        QVERIFY2(files.contains(file), qPrintable(file + QStringLiteral(" is not in the catalogue")));
}

void TestShippedForms::form_data()
{
    QTest::addColumn<QString>("path");
    TReports reports;
    reports.LoadFile(kData + QStringLiteral("Reports.ini"));
    for (int i = 1; i < reports.Count; ++i) {
        const TReport *entry = reports.Items[size_t(i)];
        QTest::newRow(qPrintable(entry->FileName)) << kData + QStringLiteral("rep/") + entry->FileName;
    }
}

void TestShippedForms::form()
{
    QFETCH(QString, path);
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplateFile(path, &report, &problem), qPrintable(rpt::loadProblemText(problem)));
    QVERIFY(!report.pages.isEmpty());

    int dataBands = 0;
    QStringList faults;
    const ExpressionContext context{1, 99, 1, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))};
    for (const Page &page : report.pages) {
        const double pageWidth = page.contentWidthPx();
        const double pageHeight = page.contentHeightPx();
        if (page.orientation == Orientation::Landscape && page.paperWidth < page.paperHeight)
            faults << page.name + QStringLiteral(": landscape page stated as portrait");
        for (const Band &band : page.bands) {
            dataBands += boundToDataSet(band) ? 1 : 0;
            if (band.width > pageWidth + kTolerance)
                faults << QStringLiteral("%1: wider than the printable area (%2 > %3)")
                              .arg(band.name)
                              .arg(band.width)
                              .arg(pageWidth);
            if (band.height > pageHeight + kTolerance)
                faults << QStringLiteral("%1: taller than the printable area").arg(band.name);
            faults << handwritingFaults(band) << cutLabelFaults(band);
            for (const View &view : band.views) {
                const double right = view.left + std::max(0.0, view.width);
                const double bottom = view.top + std::max(0.0, view.height);
                if (view.left < -kTolerance || view.top < -kTolerance || right > band.width + kTolerance ||
                    bottom > band.height + kTolerance)
                    faults << QStringLiteral("%1: outside its band %2").arg(view.name, band.name);
                if (view.kind == ViewKind::Memo) {
                    const TextFit fit = memoTextFit(view, context);
                    if (!fit.fits)
                        faults << QStringLiteral("%1: text \"%2\" needs %3 x %4 px, has %5 x %6")
                                      .arg(view.name, view.text.left(40))
                                      .arg(fit.neededWidth, 0, 'f', 1)
                                      .arg(fit.neededHeight, 0, 'f', 1)
                                      .arg(fit.availableWidth, 0, 'f', 1)
                                      .arg(fit.availableHeight, 0, 'f', 1);
                    if (view.font.name != QLatin1String("Arial"))
                        faults << QStringLiteral("%1: font %2, not Arial").arg(view.name, view.font.name);
                }
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY2(dataBands > 0, "no block bound to DataSet");

    auto shared = std::make_shared<const ReportTemplate>(report);
    for (int copies : {1, 3}) {
        PrepareOptions options;
        options.dataSets = {{QStringLiteral("DataSet"), copies}};
        QList<PrepareProblem> problems;
        const PreparedReport prepared = prepareReport(shared, options, &problems);
        QStringList messages;
        for (const PrepareProblem &p : problems)
            messages << prepareProblemText(p);
        QVERIFY2(problems.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        int blocks = 0;
        for (const PreparedPage &page : prepared.pages) {
            const Page &templatePage = report.pages.at(page.templatePage);
            for (const PlacedBand &placed : page.bands) {
                const Band &band = templatePage.bands.at(placed.bandIndex);
                blocks += boundToDataSet(band) ? 1 : 0;
                QVERIFY2(placed.height >= band.height - kTolerance, qPrintable(band.name + QStringLiteral(" was cut")));
                QVERIFY(placed.top + placed.height <= templatePage.contentHeightPx() + kTolerance);
            }
        }
        QCOMPARE(blocks, dataBands * copies);
    }
}

// A copy printed on both sides is an even number of pages, unless the
// template says it prints one-sided; printed so, its sheets pair like pages.
void TestShippedForms::twoSided()
{
    QFETCH(QString, path);
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplateFile(path, &report, &problem), qPrintable(rpt::loadProblemText(problem)));
    const QList<DataSetInfo> copies{{QStringLiteral("DataSet"), 2}};
    const int perCopy = pagesPerCopy(report, copies);
    if (perCopy > 1 && perCopy % 2 == 1)
        QVERIFY2(markedOneSided(report), qPrintable(QStringLiteral("a copy of %1 pages").arg(perCopy)));
    if (perCopy < 2 || perCopy % 2 == 1)
        return;
    PrepareOptions options;
    options.dataSets = copies;
    const PreparedReport prepared = prepareReport(std::make_shared<const ReportTemplate>(report), options, nullptr);
    const QList<SheetFault> faults = sheetFaults(report, prepared);
    QVERIFY2(faults.isEmpty(), qPrintable(sheetFaultText(faults)));
}

namespace {

View memoAt(const QString &name, double leftMm, double topMm, double widthMm, double heightMm)
{
    View view;
    view.kind = ViewKind::Memo;
    view.name = name;
    view.text = QStringLiteral("x");
    view.left = leftMm * kPixelsPerMm;
    view.top = topMm * kPixelsPerMm;
    view.width = widthMm * kPixelsPerMm;
    view.height = heightMm * kPixelsPerMm;
    return view;
}

View cutAt(double leftMm, double topMm, double widthMm, double heightMm)
{
    View view;
    view.kind = ViewKind::Line;
    view.name = QStringLiteral("Cut");
    view.frame.style = FrameStyle::Dash;
    view.left = leftMm * kPixelsPerMm;
    view.top = topMm * kPixelsPerMm;
    view.width = widthMm * kPixelsPerMm;
    view.height = heightMm * kPixelsPerMm;
    return view;
}

// A portrait A4 page (10 mm margins) with one block of the given objects,
// laid out once a copy, or once whatever the copies (a title page).
Page pageWith(const QString &name, const QList<View> &views, bool copies = true)
{
    Page page = defaultPage(name);
    Band band;
    band.kind = BandKind::MasterData;
    band.name = name + QStringLiteral("Block");
    if (copies)
        band.dataSetName = QStringLiteral("DataSet");
    else
        band.rowCount = 1;
    band.width = page.contentWidthPx();
    band.height = 200 * kPixelsPerMm;
    band.views = views;
    page.bands = {band};
    return page;
}

} // namespace

void TestShippedForms::sheetCheck_data()
{
    QTest::addColumn<QList<Page>>("pages");
    QTest::addColumn<bool>("oneSet");        // every page put in one set, as if copies were not told apart
    QTest::addColumn<QStringList>("behind"); // what the check names, in order
    const Page stub = pageWith(QStringLiteral("Front"),
                               {cutAt(59, 0, 0, 150), memoAt("Stub", 0, 10, 50, 10), memoAt("Main", 65, 10, 120, 10)});
    QTest::newRow("back clear of the stub")
        << QList<Page>{stub, pageWith(QStringLiteral("Back"), {memoAt("List", 0, 10, 128, 60)})} << false
        << QStringList{};
    QTest::newRow("back behind the stub")
        << QList<Page>{stub, pageWith(QStringLiteral("Back"), {memoAt("List", 0, 10, 190, 60)})} << false
        << QStringList{QStringLiteral("List"), QStringLiteral("List")};
    QTest::newRow("a line behind the stub")
        << QList<Page>{stub, pageWith(QStringLiteral("Back"), {memoAt("Ok", 0, 10, 120, 6),
                                                               [] {
                                                                   View line = cutAt(125, 80, 60, 0);
                                                                   line.name = QStringLiteral("Rule");
                                                                   line.frame.style = FrameStyle::Solid;
                                                                   return line;
                                                               }()})}
        << false << QStringList{QStringLiteral("Rule"), QStringLiteral("Rule")};
    // A strip cut off at the top: turned over the long edge it stays at the top.
    const Page topStrip = pageWith(QStringLiteral("Front"), {cutAt(0, 30, 190, 0), memoAt("Body", 0, 40, 190, 100)});
    QTest::newRow("back under a top strip")
        << QList<Page>{topStrip, pageWith(QStringLiteral("Back"), {memoAt("Head", 20, 5, 100, 10)})} << false
        << QStringList{QStringLiteral("Head"), QStringLiteral("Head")};
    QTest::newRow("back below a top strip")
        << QList<Page>{topStrip, pageWith(QStringLiteral("Back"), {memoAt("Body", 20, 35, 100, 10)})} << false
        << QStringList{};
    // A cut across the middle parts two halves; both go on.
    QTest::newRow("halves") << QList<Page>{pageWith(QStringLiteral("Front"), {cutAt(95, 0, 0, 150)}),
                                           pageWith(QStringLiteral("Back"), {memoAt("Whole", 0, 10, 190, 60)})}
                            << false << QStringList{};
    const QList<Page> titled{pageWith(QStringLiteral("Title"), {memoAt("Name", 0, 10, 190, 20)}, false),
                             pageWith(QStringLiteral("Front"), {memoAt("A", 0, 10, 190, 20)}),
                             pageWith(QStringLiteral("Back"), {memoAt("B", 0, 10, 190, 20)})};
    QTest::newRow("title page on a sheet of its own") << titled << false << QStringList{};
    QTest::newRow("title page backed by a copy") << titled << true << QStringList{QStringLiteral("Front")};
}

// The check itself, on small templates that show each fault.
void TestShippedForms::sheetCheck()
{
    QFETCH(QList<Page>, pages);
    QFETCH(bool, oneSet);
    QFETCH(QStringList, behind);
    ReportTemplate report;
    report.pages = pages;
    PrepareOptions options;
    options.dataSets = {{QStringLiteral("DataSet"), 2}};
    PreparedReport prepared = prepareReport(std::make_shared<const ReportTemplate>(report), options, nullptr);
    if (oneSet)
        for (PreparedPage &page : prepared.pages)
            page.set = 0;
    QStringList named;
    for (const SheetFault &fault : sheetFaults(report, prepared))
        named << fault.object;
    QCOMPARE(named, behind);
}

QTEST_MAIN(TestShippedForms)
#include "tst_shipped_forms.moc"
