// SPDX-License-Identifier: GPL-3.0-or-later
// Every form the program ships: listed in the catalogue, loads, lays out the
// copies count, stays inside its bands and the printable area, and every text
// fits its box with the painter's own layout; what a hand writes into has room
// for it; two copies to a sheet part at one cut line with like margins.
#include "PrepareProblemText.h"
#include "ReportEngine.h"
#include "TemplateFormat.h"
#include "TemplateProblemText.h"
#include "TextFit.h"
#include "Urep.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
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

QTEST_MAIN(TestShippedForms)
#include "tst_shipped_forms.moc"
