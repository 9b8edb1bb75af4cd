// SPDX-License-Identifier: GPL-3.0-or-later
// PDF output of prepared pages: page count and paper per page, real text,
// embedded fonts, no file left by a failure or a cancel, the progress window.

#include "PageOutput.h"
#include "PrintFixtures.h"
#include "PrintRunner.h"

#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace rpt;

class TestPrintOutput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void pageLayout_data();
    void pageLayout();
    void pdfPages_data();
    void pdfPages();
    void pdfTextAndFonts();
    void cancelLeavesNoFile();
    void failureKeepsOldFile();
    void unwritable_data();
    void unwritable();
    void nothingToWrite();
    void progressWindowCancels();
    void fewPagesShowNoProgress();

private:
    QTemporaryDir m_dir;
};

void TestPrintOutput::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestPrintOutput::pageLayout_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("landscapeFlag");
    QTest::addColumn<int>("pageSizeId");
    QTest::addColumn<int>("orientation");

    QTest::newRow("A4 portrait") << 210.0 << 297.0 << false << int(QPageSize::A4) << int(QPageLayout::Portrait);
    QTest::newRow("A4 landscape as printed")
        << 297.0 << 210.0 << true << int(QPageSize::A4) << int(QPageLayout::Landscape);
    QTest::newRow("wide paper without the flag")
        << 297.0 << 210.0 << false << int(QPageSize::A4) << int(QPageLayout::Landscape);
    QTest::newRow("A5") << 148.0 << 210.0 << false << int(QPageSize::A5) << int(QPageLayout::Portrait);
    QTest::newRow("custom") << 100.0 << 150.0 << false << int(QPageSize::Custom) << int(QPageLayout::Portrait);
}

void TestPrintOutput::pageLayout()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, landscapeFlag);
    QFETCH(int, pageSizeId);
    QFETCH(int, orientation);

    ReportTemplate report;
    Page page = defaultPage(QStringLiteral("Page1"));
    page.paperWidth = width;
    page.paperHeight = height;
    page.orientation = landscapeFlag ? Orientation::Landscape : Orientation::Portrait;
    report.pages << page;
    PreparedReport prepared;
    prepared.report = std::make_shared<const ReportTemplate>(report);
    prepared.pages << PreparedPage{};

    const QPageLayout layout = pageLayoutFor(prepared, 0);
    QCOMPARE(int(layout.pageSize().id()), pageSizeId);
    QCOMPARE(int(layout.orientation()), orientation);
    QCOMPARE(layout.margins(), QMarginsF());
    // As printed, the paper is what the template states.
    const QSizeF printed = layout.fullRect(QPageLayout::Millimeter).size();
    QVERIFY2(qAbs(printed.width() - width) < 0.5 && qAbs(printed.height() - height) < 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(printed.width()).arg(printed.height())));
}

void TestPrintOutput::pdfPages_data()
{
    QTest::addColumn<int>("preparedPages");
    QTest::addColumn<bool>("mixed");
    QTest::addColumn<QList<int>>("sequence");
    QTest::addColumn<QStringList>("sizes");

    const QString a4 = QStringLiteral("595x842"), a4l = QStringLiteral("842x595");
    QTest::newRow("one page") << 1 << false << QList<int>{0} << QStringList{a4};
    QTest::newRow("papers alternate") << 4 << true << QList<int>{0, 1, 2, 3} << QStringList{a4, a4l, a4, a4l};
    QTest::newRow("landscape first") << 2 << true << QList<int>{1, 0} << QStringList{a4l, a4};
    QTest::newRow("copies repeat pages") << 2 << true << QList<int>{0, 1, 0, 1, 0, 1}
                                         << QStringList{a4, a4l, a4, a4l, a4, a4l};
    QTest::newRow("index outside the report skipped") << 2 << false << QList<int>{0, 7, 1} << QStringList{a4, a4};
}

void TestPrintOutput::pdfPages()
{
    QFETCH(int, preparedPages);
    QFETCH(bool, mixed);
    QFETCH(QList<int>, sequence);
    QFETCH(QStringList, sizes);

    const QString file = m_dir.filePath(QStringLiteral("pages.pdf"));
    const OutputResult result = writePdf(file, fixture::prepared(preparedPages, mixed), sequence);
    QVERIFY2(result.ok(), qPrintable(outputErrorMessage(result)));
    QCOMPARE(result.pagesWritten, sizes.size());
    QCOMPARE(fixture::pdfPageCount(file), sizes.size());
    QCOMPARE(fixture::pdfPageSizes(file), sizes);
}

void TestPrintOutput::pdfTextAndFonts()
{
    const QString file = m_dir.filePath(QStringLiteral("text.pdf"));
    const OutputResult result = writePdf(file, fixture::prepared(2, true), {0, 1});
    QVERIFY2(result.ok(), qPrintable(outputErrorMessage(result)));

    const QString text = fixture::pdfText(file);
    QVERIFY2(text.contains(QStringLiteral("ПРИБУТКОВИЙ КАСОВИЙ ОРДЕР")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Ledgerleaf line paper 1")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Ledgerleaf line paper 2")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Каса 301")), qPrintable(text));

    const QList<fixture::PdfFont> fonts = fixture::pdfFonts(file);
    QVERIFY(!fonts.isEmpty());
    QStringList names;
    for (const auto &font : fonts) {
        QVERIFY2(font.embedded, qPrintable(font.name + QStringLiteral(" is not embedded")));
        names << font.name;
    }
    // Arial and Courier New are drawn with their metric twins, both kept in the file.
    QVERIFY2(names.join(QLatin1Char(' ')).contains(QStringLiteral("LiberationSans")), qPrintable(names.join(u' ')));
    QVERIFY2(names.join(QLatin1Char(' ')).contains(QStringLiteral("LiberationMono")), qPrintable(names.join(u' ')));
}

void TestPrintOutput::cancelLeavesNoFile()
{
    const QString file = m_dir.filePath(QStringLiteral("cancelled.pdf"));
    int calls = 0;
    const OutputResult result =
        writePdf(file, fixture::prepared(10), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, [&](int done, int total) {
            ++calls;
            return !(done == 3 && total == 10);
        });
    QCOMPARE(result.error, OutputError::Cancelled);
    QCOMPARE(calls, 3);
    QVERIFY(!QFile::exists(file));
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("cancelled*")}, QDir::Files | QDir::Hidden), QStringList());
}

void TestPrintOutput::failureKeepsOldFile()
{
    const QString file = m_dir.filePath(QStringLiteral("old.pdf"));
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    const OutputResult result = writePdf(file, fixture::prepared(3), {0, 1, 2}, [](int done, int) { return done < 2; });
    QCOMPARE(result.error, OutputError::Cancelled);
    QFile old(file);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old contents"));
}

void TestPrintOutput::unwritable_data()
{
    using Failure = common::FileReplacement::Failure;
    QTest::addColumn<QString>("file");
    QTest::addColumn<OutputError>("error");
    QTest::addColumn<Failure>("failure"); // what the file's replacement found
    QTest::newRow("missing folder") << m_dir.filePath(QStringLiteral("no/such/folder/x.pdf"))
                                    << OutputError::CannotWrite << Failure::NoFolder;
    QTest::newRow("a folder") << m_dir.path() << OutputError::CannotWrite << Failure::IsFolder;
    QTest::newRow("no name") << QString() << OutputError::NoOutputFile << Failure::None;
}

void TestPrintOutput::unwritable()
{
    using Failure = common::FileReplacement::Failure;
    QFETCH(QString, file);
    QFETCH(OutputError, error);
    QFETCH(Failure, failure);
    const OutputResult result = writePdf(file, fixture::prepared(1), {0});
    QCOMPARE(result.error, error);
    QCOMPARE(result.detail, file);
    QCOMPARE(result.writeFailure, failure == Failure::None ? WriteFailure::None : WriteFailure::Replacement);
    QCOMPARE(result.replacement, failure);
    QVERIFY(!outputErrorMessage(result).isEmpty());
    if (!file.isEmpty() && error == OutputError::CannotWrite && !QFileInfo(file).isDir())
        QVERIFY(!QFile::exists(file));
}

void TestPrintOutput::nothingToWrite()
{
    const QString file = m_dir.filePath(QStringLiteral("empty.pdf"));
    QCOMPARE(writePdf(file, PreparedReport{}, {}).error, OutputError::NothingToWrite);
    QCOMPARE(writePdf(file, fixture::prepared(2), {5, 9}).error, OutputError::NothingToWrite);
    QVERIFY(!QFile::exists(file));

    PrintChoices choices;
    choices.toPdf = true;
    choices.pdfFileName = file;
    QCOMPARE(printReport(PreparedReport{}, choices).error, OutputError::NothingToWrite);
    QVERIFY(!QFile::exists(file));
}

void TestPrintOutput::progressWindowCancels()
{
    const QString file = m_dir.filePath(QStringLiteral("progress.pdf"));
    PrintChoices choices;
    choices.toPdf = true;
    choices.pdfFileName = file;
    choices.selection.copies = 40;

    QWidget window;
    window.show();
    bool seen = false;
    QString label;
    // Runs from the event processing between pages: the program stays responsive.
    QTimer::singleShot(0, &window, [&] {
        auto *progress = window.findChild<QProgressDialog *>(QStringLiteral("frxProgress"));
        seen = progress && progress->isVisible();
        if (progress) {
            label = progress->labelText();
            progress->cancel();
        }
    });
    const OutputResult result = printReport(fixture::prepared(2), choices, &window);
    QVERIFY(seen);
    QVERIFY2(label.contains(QStringLiteral(" of 80")), qPrintable(label));
    QCOMPARE(result.error, OutputError::Cancelled);
    QVERIFY(result.pagesWritten < 80);
    QVERIFY(!QFile::exists(file));
    QVERIFY(!window.findChild<QProgressDialog *>()); // closed with the run
}

void TestPrintOutput::fewPagesShowNoProgress()
{
    const QString file = m_dir.filePath(QStringLiteral("few.pdf"));
    PrintChoices choices;
    choices.toPdf = true;
    choices.pdfFileName = file;
    QWidget window;
    bool seen = false;
    QTimer::singleShot(0, &window, [&] { seen = window.findChild<QProgressDialog *>() != nullptr; });
    const OutputResult result = printReport(fixture::prepared(kProgressPageThreshold), choices, &window);
    QVERIFY(result.ok());
    QCoreApplication::processEvents();
    QVERIFY(!seen);
    QCOMPARE(fixture::pdfPageCount(file), kProgressPageThreshold);
}

QTEST_MAIN(TestPrintOutput)
#include "tst_printoutput.moc"
