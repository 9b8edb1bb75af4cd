// Report.Print through a real spooler: a private cupsd with a virtual PDF
// queue (scripts/cups-start), a two-page report printed with 3 collated
// copies by the print dialog's choices, the spooled PDF checked.

#include "PrintDialog.h"
#include "PrintFixtures.h"
#include "SpoolerOutput.h"
#include "TfrxReport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <unistd.h>

using namespace rpt;

class TestCups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void queueOffered();
    void printThroughQueue();
    void mixedPapersThroughQueue();
    void rendererPrintsThroughQueue();
    void cancelSendsNoJob_data();
    void cancelSendsNoJob();

private:
    QString spooledPdf() const;
    QString waitForJob(const QString &keepAs);
    QString jobDocument() const;
    QHash<QString, QString> m_env;
    QString m_queue;
    QString m_out;
};

void TestCups::initTestCase()
{
    const bool ci = !qEnvironmentVariableIsEmpty("CI");
    const QString start = QStringLiteral(LEDGERLEAF_SOURCE_DIR "/scripts/cups-start");
    const bool haveCupsd = QFile::exists(QStringLiteral("/usr/sbin/cupsd"));
    if (!ci && (!haveCupsd || geteuid() != 0))
        QSKIP("needs root and cupsd (scripts/setup installs cups); in CI this test fails instead");

    QProcess process;
    process.start(start, {});
    QVERIFY2(process.waitForFinished(60000), "scripts/cups-start did not finish");
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             qPrintable(QStringLiteral("the private cupsd could not be started: ") + err));
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0)
            m_env.insert(line.left(eq), line.mid(eq + 1));
    }
    QVERIFY2(m_env.contains(QStringLiteral("CUPS_SERVER")) && m_env.contains(QStringLiteral("LEDGERLEAF_CUPS_DIR")),
             "scripts/cups-start gave no server");
    // Every CUPS client of this process (Qt's print support) talks to our daemon.
    qputenv("CUPS_SERVER", m_env.value(QStringLiteral("CUPS_SERVER")).toLocal8Bit());
    m_queue = m_env.value(QStringLiteral("LEDGERLEAF_CUPS_QUEUE"));
    m_out = m_env.value(QStringLiteral("LEDGERLEAF_CUPS_OUT"));
}

void TestCups::cleanupTestCase()
{
    if (!m_env.contains(QStringLiteral("LEDGERLEAF_CUPS_DIR")))
        return;
    QProcess stop;
    stop.start(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/scripts/cups-stop"),
               {m_env.value(QStringLiteral("LEDGERLEAF_CUPS_DIR"))});
    QVERIFY(stop.waitForFinished(30000));
    QCOMPARE(stop.exitCode(), 0);
    // Its process id now names no cupsd (gone, or in use by something else).
    QFile comm(QStringLiteral("/proc/%1/comm").arg(m_env.value(QStringLiteral("LEDGERLEAF_CUPSD_PID"))));
    QVERIFY2(!comm.open(QIODevice::ReadOnly) || !comm.readAll().startsWith("cupsd"), "the private cupsd still runs");
}

void TestCups::queueOffered()
{
    QVERIFY2(QPrinterInfo::availablePrinterNames().contains(m_queue),
             qPrintable(QPrinterInfo::availablePrinterNames().join(u' ')));
    PrintDialog dialog(2, 0);
    dialog.selectPrinter(m_queue);
    QCOMPARE(dialog.choices().printerName, m_queue);
    QVERIFY(dialog.printer());
    QCOMPARE(dialog.printer()->printerName(), m_queue);

    // Properties opens the printer's own settings for the chosen printer.
    auto *properties = dialog.findChild<QPushButton *>(QStringLiteral("ButProperties"));
    QVERIFY(properties && properties->isEnabled());
    QString shownFor;
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QStringLiteral("frxPrinterProperties")) {
            shownFor = dialog.printer()->printerName();
            qobject_cast<QDialog *>(modal)->reject();
        }
    });
    properties->click();
    QCOMPARE(shownFor, m_queue);
}

QString TestCups::spooledPdf() const
{
    const QStringList pdfs = QDir(m_out).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    return pdfs.isEmpty() ? QString() : QDir(m_out).filePath(pdfs.first());
}

void TestCups::printThroughQueue()
{
    TfrxReport report;
    report.SilentMode = true;
    TfrxUserDataSet dataSet;
    dataSet.RangeEndCount = 2;
    report.addDataSet(&dataSet);
    QVERIFY(report.LoadFromFile(QStringLiteral(LEDGERLEAF_TEST_DATA "/two_pages.fr3")));
    QVERIFY2(report.PrepareReport(), qPrintable(report.Errors().join(u'\n')));
    QCOMPARE(report.Prepared().pages.size(), 2);

    for (const QString &old : QDir(m_out).entryList(QDir::Files))
        QFile::remove(QDir(m_out).filePath(old));
    bool opened = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<PrintDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        opened = true;
        PrintChoices choices;
        choices.printerName = m_queue;
        choices.selection.copies = 3;
        choices.selection.collate = true;
        dialog->setChoices(choices);
        dialog->accept();
    });
    QVERIFY(report.Print());
    QVERIFY(opened);

    // What came out of the queue: six A4 sheets. (The queue's PostScript
    // step turns glyphs into Type 3 outlines, so text is read from the job.)
    const QString pdf = waitForJob(QStringLiteral("cups-output.pdf"));
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(fixture::pdfPageCount(pdf), 6);
    QCOMPARE(fixture::pdfPageSizes(pdf), QStringList(6, QStringLiteral("595x842")));

    // What was sent: collated, copy 1 page 1, page 2, copy 2 page 1, ...
    const QString job = jobDocument();
    QVERIFY(!job.isEmpty());
    QCOMPARE(fixture::pdfPageCount(job), 6);
    QCOMPARE(fixture::pdfPageSizes(job), QStringList(6, QStringLiteral("595x842")));
    const QStringList pages = fixture::pdfText(job).split(u'\f', Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 6);
    for (int i = 0; i < 6; ++i) {
        QVERIFY2(pages.at(i).contains(QStringLiteral("ПРИБУТКОВИЙ КАСОВИЙ ОРДЕР")), qPrintable(pages.at(i)));
        QVERIFY2(pages.at(i).contains(QStringLiteral("Ledgerleaf copy %1").arg(i % 2 + 1)), qPrintable(pages.at(i)));
    }
    for (const auto &font : fixture::pdfFonts(job))
        QVERIFY2(font.embedded, qPrintable(font.name));
}

QString TestCups::jobDocument() const
{
    const QDir spool(m_env.value(QStringLiteral("LEDGERLEAF_CUPS_SPOOL")));
    const QStringList documents = spool.entryList({QStringLiteral("d*-001")}, QDir::Files, QDir::Time);
    return documents.isEmpty() ? QString() : spool.filePath(documents.first());
}

QString TestCups::waitForJob(const QString &keepAs)
{
    // The queue turns the job into a PDF in its output folder; the file is
    // whole once the queue holds no unfinished job.
    const auto unfinishedJobs = [this] {
        QProcess lpstat; // inherits CUPS_SERVER
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), m_queue});
        return !lpstat.waitForFinished(10000) || !lpstat.readAllStandardOutput().trimmed().isEmpty();
    };
    QString pdf;
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!unfinishedJobs() && !(pdf = spooledPdf()).isEmpty(), 60000); }();
    // Kept beside the test for a look at the printed pages.
    const QString kept = QCoreApplication::applicationDirPath() + QLatin1Char('/') + keepAs;
    QFile::remove(kept);
    if (!pdf.isEmpty())
        QFile::copy(pdf, kept);
    return pdf;
}

void TestCups::mixedPapersThroughQueue()
{
    for (const QString &old : QDir(m_out).entryList(QDir::Files))
        QFile::remove(QDir(m_out).filePath(old));
    PrintChoices choices;
    choices.printerName = m_queue;
    choices.selection.reverse = true;
    // Page 1 on A4 portrait, page 2 on A4 landscape; printed last first.
    const OutputResult result = printReport(fixture::prepared(2, true), choices);
    QVERIFY2(result.ok(), qPrintable(outputErrorMessage(result)));
    const QString pdf = waitForJob(QStringLiteral("cups-mixed.pdf"));
    QVERIFY(!pdf.isEmpty());
    // Sent: each page on its own paper, last page first.
    const QString job = jobDocument();
    QCOMPARE(fixture::pdfPageSizes(job), (QStringList{QStringLiteral("842x595"), QStringLiteral("595x842")}));
    const QStringList pages = fixture::pdfText(job).split(u'\f', Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 2);
    QVERIFY2(pages.at(0).contains(QStringLiteral("paper 2")), qPrintable(pages.at(0)));
    QVERIFY2(pages.at(1).contains(QStringLiteral("paper 1")), qPrintable(pages.at(1)));
    // Out of the queue: two A4 sheets; the queue turns the landscape page to
    // fit its portrait paper, as a printer does.
    const QStringList sizes = fixture::pdfPageSizes(pdf);
    QCOMPARE(sizes.size(), 2);
    for (const QString &size : sizes)
        QVERIFY2(size == QStringLiteral("595x842") || size == QStringLiteral("842x595"), qPrintable(size));
}

void TestCups::rendererPrintsThroughQueue()
{
    for (const QString &old : QDir(m_out).entryList(QDir::Files))
        QFile::remove(QDir(m_out).filePath(old));
    QProcess render; // inherits CUPS_SERVER
    render.start(QStringLiteral(LEDGERLEAF_RENDER),
                 {QStringLiteral(LEDGERLEAF_TEST_DATA "/two_pages.fr3"), QStringLiteral("--copies"),
                  QStringLiteral("3"), QStringLiteral("--printer"), m_queue});
    QVERIFY(render.waitForFinished(60000));
    QVERIFY2(render.exitCode() == 0, render.readAllStandardError().constData());
    const QString pdf = waitForJob(QStringLiteral("cups-render.pdf"));
    QCOMPARE(fixture::pdfPageCount(pdf), 3);
    QCOMPARE(fixture::pdfPageCount(jobDocument()), 3);
}

void TestCups::cancelSendsNoJob_data()
{
    QTest::addColumn<bool>("spooled"); // through the spooler directly, else through the dialog's QPrinter
    QTest::newRow("printer device") << false;
    QTest::newRow("spooler") << true;
}

void TestCups::cancelSendsNoJob()
{
    QFETCH(bool, spooled);
    for (const QString &old : QDir(m_out).entryList(QDir::Files))
        QFile::remove(QDir(m_out).filePath(old));
    const auto stopAfterTwo = [](int done, int) { return done < 2; };
    OutputResult result;
    if (spooled) {
        result = spoolPages(m_queue, fixture::prepared(4), {0, 1, 2, 3}, stopAfterTwo, QStringLiteral("cancelled run"));
    } else {
        QPrinter printer(QPrinterInfo::printerInfo(m_queue), QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("cancelled run"));
        result = printPages(printer, fixture::prepared(4), {0, 1, 2, 3}, stopAfterTwo);
    }
    QCOMPARE(result.error, OutputError::Cancelled);
    QCOMPARE(result.pagesWritten, 2);

    // Nothing is left waiting in the queue, and nothing comes out of it.
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), m_queue});
    QVERIFY(lpstat.waitForFinished(10000));
    QCOMPARE(lpstat.readAllStandardOutput().trimmed(), QByteArray());
    QTest::qWait(1000); // a job, had one gone through, would have come out by now
    QCOMPARE(QDir(m_out).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestCups)
#include "tst_cups.moc"
