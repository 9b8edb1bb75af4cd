// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped forms with the places the program fills in (the organisation's
// details, the copy's number): without them every page is drawn exactly as
// the blank without those places, and with them each value lands once per
// copy.
#include "BandStretch.h"
#include "DocumentValues.h"
#include "PagePainter.h"
#include "ReportEngine.h"
#include "TemplateFormat.h"
#include "TemplateProblemText.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

using namespace rpt;

namespace {

const QString kRep = QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/rep/");

// The template as it would be without the places filled in.
ReportTemplate withoutFilledPlaces(ReportTemplate report)
{
    static const QRegularExpression builtIn(QStringLiteral("\\[(Organisation\\.[A-Za-z_]+(\\.[0-9]+)?|Number#)\\]"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto strip = [](QList<View> &views) {
        for (View &view : views)
            if (view.kind == ViewKind::Memo)
                view.text.remove(builtIn);
    };
    for (Page &page : report.pages) {
        strip(page.views);
        for (Band &band : page.bands)
            strip(band.views);
    }
    return report;
}

QList<QImage> pages(const ReportTemplate &report, std::shared_ptr<const DocumentValues> values)
{
    PrepareOptions options;
    options.dataSets = {{QStringLiteral("DataSet"), 2}};
    options.now = QDateTime(QDate(2027, 1, 2), QTime(10, 0));
    options.stretchedHeight = stretchedBandHeight;
    options.values = std::move(values);
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepareReport(std::make_shared<const ReportTemplate>(report), options, &problems);
    QList<QImage> out;
    for (int i = 0; i < prepared.pages.size(); ++i) {
        const double scale = 40.0 / 96.0;
        const QSizeF size = pageSizePx(prepared, i) * scale;
        QImage image(size.toSize(), QImage::Format_RGB32);
        QPainter painter(&image);
        painter.scale(scale, scale);
        paintPage(painter, prepared, i, printedPageOptions());
        out.append(image);
    }
    return out;
}

int filledPlaces(const ReportTemplate &report)
{
    int count = 0;
    const auto visit = [&](const QList<View> &views) {
        for (const View &view : views)
            count +=
                view.text.contains(QLatin1String("[Organisation.")) || view.text.contains(QLatin1String("[Number#]"));
    };
    for (const Page &page : report.pages) {
        visit(page.views);
        for (const Band &band : page.bands)
            visit(band.views);
    }
    return count;
}

} // namespace

class TestFilledForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void blankAsWithoutThem_data();
    void blankAsWithoutThem();
    void filledInChangesThePage_data() { blankAsWithoutThem_data(); }
    void filledInChangesThePage();
};

void TestFilledForms::blankAsWithoutThem_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &name : QDir(kRep).entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << kRep + name;
}

void TestFilledForms::blankAsWithoutThem()
{
    QFETCH(QString, path);
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplateFile(path, &report, &problem), qPrintable(rpt::loadProblemText(problem)));
    const QList<QImage> blank = pages(withoutFilledPlaces(report), nullptr);
    QVERIFY(!blank.isEmpty());
    // no organisation chosen, no numbering: the same pixels, whether or not values are handed over
    QCOMPARE(pages(report, nullptr), blank);
    QCOMPARE(pages(report, std::make_shared<const DocumentValues>()), blank);
}

void TestFilledForms::filledInChangesThePage()
{
    QFETCH(QString, path);
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplateFile(path, &report, &problem), qPrintable(rpt::loadProblemText(problem)));
    if (filledPlaces(report) == 0)
        QSKIP("the form has no place for the organisation's details or a number");
    auto values = std::make_shared<DocumentValues>();
    for (const QString &field : organisationFields())
        values->organisation.insert(field, QStringLiteral("1234567890"));
    values->firstNumber = 41;
    QVERIFY(pages(report, values) != pages(report, nullptr));
}

QTEST_MAIN(TestFilledForms)
#include "tst_filled_forms.moc"
