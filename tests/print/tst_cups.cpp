// SPDX-License-Identifier: GPL-3.0-or-later
// Report.Print through a real spooler: a private cupsd with a virtual PDF
// queue (scripts/cups-start), a two-page report printed with 3 collated
// copies by the print dialog's choices, the spooled PDF checked.

#include "JobStatusPanel.h"
#include "PrintDialog.h"
#include "PrintFixtures.h"
#include "SpoolerOutput.h"
#include "TfrxPreview.h"
#include "TfrxReport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cups/cups.h>

#include <unistd.h>

using namespace rpt;

namespace {

// A form loaded from the test data and prepared with a number of copies.
struct PreparedForm {
    TfrxReport report;
    TfrxUserDataSet dataSet;
    bool ok = false;
    PreparedForm(const QString &name, int copies)
    {
        report.SilentMode = true;
        dataSet.RangeEndCount = copies;
        report.addDataSet(&dataSet);
        ok = report.LoadFromFile(QStringLiteral(LEDGERLEAF_TEST_DATA "/") + name) && report.PrepareReport();
    }
};

} // namespace

class TestCups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void queueOffered();
    void printThroughQueue();
    void mixedPapersThroughQueue();
    void rendererPrintsThroughQueue();
    void cancelWithdrawsOurJobOnly();
    void twoSidedFormReachesSpooler_data();
    void twoSidedFormReachesSpooler();
    void setsStartOnFronts_data();
    void setsStartOnFronts();
    void orientationReachesJob();
    void jobFollowedToItsEnd();
    void heldJobFollowedToCancelled();
    void failedJobSaysWhy();
    void refusedJobSaysWhy();
    void dialogRemembers();

private:
    QHash<QString, QString> jobAttributes(int id) const;
    int lastJob() const;
    QString spooledPdf() const;
    QString waitForJob(const QString &keepAs);
    QString jobDocument() const;
    QTemporaryDir m_settings;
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
    // The component's settings are the test's own.
    QVERIFY(m_settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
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
    // What the queue's printer says it can do.
    QVERIFY(dialog.abilities().twoSided);
    QVERIFY(dialog.findChild<QComboBox *>(QStringLiteral("ComboSides"))->isEnabled());
    QStringList sources;
    for (const auto &source : dialog.abilities().sources)
        sources << source.first;
    QVERIFY2(sources.contains(QStringLiteral("tray-1")), qPrintable(sources.join(u' ')));
    QVERIFY(!dialog.abilities().media.isEmpty());

    // Properties offers the chosen printer's own options.
    auto *properties = dialog.findChild<QPushButton *>(QStringLiteral("ButProperties"));
    QVERIFY(properties && properties->isEnabled());
    QString shownFor;
    int trays = 0;
    QStringList papers, sourceNames;
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QStringLiteral("frxPrinterProperties")) {
            shownFor = modal->windowTitle();
            auto *source = modal->findChild<QComboBox *>(QStringLiteral("ComboSource"));
            trays = source->count();
            for (int i = 0; i < source->count(); ++i)
                sourceNames << source->itemText(i);
            auto *paper = modal->findChild<QComboBox *>(QStringLiteral("ComboPaper"));
            for (int i = 0; i < paper->count(); ++i)
                papers << paper->itemText(i);
            modal->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/cups-properties.png"));
            qobject_cast<QDialog *>(modal)->reject();
        }
    });
    properties->click();
    QVERIFY2(shownFor.contains(m_queue), qPrintable(shownFor));
    QCOMPARE(trays, int(dialog.abilities().sources.size()) + 1); // and the printer's own choice
    // This queue names none of its papers and trays: they are shown in words, never as keywords.
    QVERIFY2(papers.contains(QStringLiteral("A4, borderless")), qPrintable(papers.join(u'|')));
    QVERIFY2(sourceNames.contains(QStringLiteral("Tray 1")), qPrintable(sourceNames.join(u'|')));
    for (const QString &shown : std::as_const(papers) + sourceNames)
        QVERIFY2(!shown.contains(u'_') && !shown.contains(QStringLiteral("tray-")), qPrintable(shown));
}

QHash<QString, QString> TestCups::jobAttributes(int id) const
{
    QHash<QString, QString> attributes;
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QStringLiteral("ipp://localhost/jobs/%1").arg(id).toUtf8();
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    const char *const all[] = {"all"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, all);
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    for (ipp_attribute_t *a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        if (!ippGetName(a))
            continue;
        char value[2048];
        ippAttributeString(a, value, sizeof value);
        attributes.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
    }
    ippDelete(response);
    return attributes;
}

int TestCups::lastJob() const
{
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs(&jobs, m_queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int last = 0;
    for (int i = 0; i < count; ++i)
        last = std::max(last, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return last;
}

QString TestCups::spooledPdf() const
{
    const QStringList pdfs = QDir(m_out).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    return pdfs.isEmpty() ? QString() : QDir(m_out).filePath(pdfs.first());
}

void TestCups::printThroughQueue()
{
    PreparedForm form(QStringLiteral("two_pages.fr3"), 2);
    QVERIFY2(form.ok, qPrintable(form.report.Errors().join(u'\n')));
    TfrxReport &report = form.report;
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

void TestCups::cancelWithdrawsOurJobOnly()
{
    for (const QString &old : QDir(m_out).entryList(QDir::Files))
        QFile::remove(QDir(m_out).filePath(old));
    // Someone else's job of the same name, held in the queue.
    QProcess lp; // inherits CUPS_SERVER
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), m_queue, QStringLiteral("-t"),
                                    QStringLiteral("cancelled run"), QStringLiteral("-H"), QStringLiteral("indefinite"),
                                    QStringLiteral(LEDGERLEAF_TEST_DATA "/two_pages.fr3")});
    QVERIFY(lp.waitForFinished(10000));
    QCOMPARE(lp.exitCode(), 0);
    const int other = lastJob();
    QVERIFY(other > 0);

    const OutputResult result = spoolPages(
        m_queue, fixture::prepared(4), {0, 1, 2, 3}, [](int done, int) { return done < 2; },
        QStringLiteral("cancelled run"));
    QCOMPARE(result.error, OutputError::Cancelled);
    QCOMPARE(result.pagesWritten, 2);
    QVERIFY(result.jobId > other);

    // Ours is withdrawn by its number; the other job of that name stays.
    QCOMPARE(jobAttributes(result.jobId).value(QStringLiteral("job-state")), QStringLiteral("canceled"));
    QCOMPARE(jobAttributes(other).value(QStringLiteral("job-state")), QStringLiteral("pending-held"));
    QCOMPARE(jobAttributes(other).value(QStringLiteral("job-name")), QStringLiteral("cancelled run"));
    QCOMPARE(cupsCancelJob2(CUPS_HTTP_DEFAULT, m_queue.toUtf8().constData(), other, 0), IPP_STATUS_OK);
    QCOMPARE(QDir(m_out).entryList(QDir::Files), QStringList()); // a withdrawn job never prints
}

void TestCups::twoSidedFormReachesSpooler_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("choice"); // -1: as the dialog offers it
    QTest::addColumn<QString>("sides");
    QTest::newRow("front and back: long edge by default") << "front_back.fr3" << -1 << "two-sided-long-edge";
    QTest::newRow("front and back, short edge chosen")
        << "front_back.fr3" << int(Sides::ShortEdge) << "two-sided-short-edge";
    QTest::newRow("one page a copy: one-sided by default") << "two_pages.fr3" << -1 << "one-sided";
}

void TestCups::twoSidedFormReachesSpooler()
{
    QFETCH(QString, form);
    QFETCH(int, choice);
    QFETCH(QString, sides);
    QSettings(QSettings::UserScope, QStringLiteral("Fast Reports"), QStringLiteral("Report")).clear();
    PreparedForm prepared(form, 2);
    QVERIFY2(prepared.ok, qPrintable(prepared.report.Errors().join(u'\n')));
    TfrxReport &report = prepared.report;
    const int before = lastJob();
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<PrintDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->selectPrinter(m_queue);
        if (choice >= 0) {
            auto *box = dialog->findChild<QComboBox *>(QStringLiteral("ComboSides"));
            box->setCurrentIndex(box->findData(choice));
        }
        dialog->accept();
    });
    QVERIFY(report.Print());
    const int job = lastJob();
    QVERIFY(job > before);
    const QHash<QString, QString> attributes = jobAttributes(job);
    QCOMPARE(attributes.value(QStringLiteral("sides")), sides);
    QCOMPARE(attributes.value(QStringLiteral("job-name")), QFileInfo(form).completeBaseName());
    waitForJob(QStringLiteral("cups-sides.pdf"));
    // Sent as sets: front, back, front, back.
    if (form == QStringLiteral("front_back.fr3")) {
        const QStringList pages = fixture::pdfText(jobDocument()).split(u'\f', Qt::SkipEmptyParts);
        QVERIFY(pages.size() >= 4);
        QVERIFY2(pages.at(0).contains(QStringLiteral("Front of copy 1")), qPrintable(pages.at(0)));
        QVERIFY2(pages.at(1).contains(QStringLiteral("Back of copy 1")), qPrintable(pages.at(1)));
        QVERIFY2(pages.at(2).contains(QStringLiteral("Front of copy 2")), qPrintable(pages.at(2)));
        QVERIFY2(pages.at(3).contains(QStringLiteral("Back of copy 2")), qPrintable(pages.at(3)));
    }
}

namespace {

// A page of the shipped forms by what is on it: Відомість's title, table
// pages and last page (V1 V2 V3), КО-4's title (K), front (F) and back (B); "-" blank.
QString shippedPage(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("-");
    if (text.contains(QStringLiteral("ВІДОМІСТЬ")))
        return QStringLiteral("V1");
    if (text.contains(QStringLiteral("Виплату здійснив")))
        return QStringLiteral("V3");
    if (text.contains(QStringLiteral("Разом по сторінці")))
        return QStringLiteral("V2");
    if (text.contains(QStringLiteral("КАСОВА КНИГА")))
        return QStringLiteral("K");
    const qsizetype sheet = text.indexOf(QStringLiteral("Вкладний аркуш")),
                    report = text.indexOf(QStringLiteral("Звіт касира"));
    if (sheet >= 0 && report >= 0)
        return sheet < report ? QStringLiteral("F") : QStringLiteral("B");
    return QStringLiteral("?");
}

} // namespace

void TestCups::setsStartOnFronts_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("sides");
    QTest::addColumn<QString>("order"); // of the pages sent
    // Four pages a copy, the signatures on the fourth: each copy fills two sheets.
    QTest::newRow("Відомість × 2, two-sided")
        << "vidomist_vyplaty.fr3" << int(Sides::LongEdge) << "V1 V2 V2 V3 V1 V2 V2 V3";
    QTest::newRow("Відомість × 2, one-sided")
        << "vidomist_vyplaty.fr3" << int(Sides::OneSided) << "V1 V2 V2 V3 V1 V2 V2 V3";
    QTest::newRow("КО-4 × 2, two-sided") << "ko4.fr3" << int(Sides::LongEdge) << "K - F B F B";
    QTest::newRow("КО-4 × 2, one-sided") << "ko4.fr3" << int(Sides::OneSided) << "K F B F B";
}

// A shipped form with the count 2, printed from the dialog on one side or
// two: two-sided, every copy and the title page start on a front.
void TestCups::setsStartOnFronts()
{
    QFETCH(QString, form);
    QFETCH(int, sides);
    QFETCH(QString, order);
    for (const QString &old : QDir(m_out).entryList(QDir::Files))
        QFile::remove(QDir(m_out).filePath(old));
    TfrxReport report;
    report.SilentMode = true;
    TfrxUserDataSet dataSet;
    dataSet.RangeEndCount = 2;
    report.addDataSet(&dataSet);
    QVERIFY(report.LoadFromFile(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/rep/") + form));
    QVERIFY2(report.PrepareReport(), qPrintable(report.Errors().join(u'\n')));
    const int before = lastJob();
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<PrintDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->selectPrinter(m_queue);
        auto *box = dialog->findChild<QComboBox *>(QStringLiteral("ComboSides"));
        QVERIFY(box->isEnabled()); // offered for every form
        box->setCurrentIndex(box->findData(sides));
        dialog->accept();
    });
    QVERIFY(report.Print());
    const int job = lastJob();
    QVERIFY(job > before);
    QCOMPARE(jobAttributes(job).value(QStringLiteral("sides")),
             sides == int(Sides::OneSided) ? QStringLiteral("one-sided") : QStringLiteral("two-sided-long-edge"));
    const QString pdf = waitForJob(QStringLiteral("cups-sets.pdf"));
    QVERIFY(!pdf.isEmpty());

    // The job's document as the queue holds it, page by page.
    const QString document = jobDocument();
    QStringList pages = fixture::pdfText(document).split(u'\f');
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    QStringList seen;
    for (const QString &page : std::as_const(pages))
        seen << shippedPage(page);
    QCOMPARE(seen.join(u' '), order);
    // Every page of it came out of the queue, blank backs included, on the form's paper.
    const int count = int(order.split(u' ').size());
    QCOMPARE(fixture::pdfPageCount(document), count);
    QCOMPARE(fixture::pdfPageCount(pdf), count);
    const QStringList sizes = fixture::pdfPageSizes(document);
    QCOMPARE(sizes.size(), count);
    for (qsizetype i = 1; i < sizes.size(); ++i)
        if (seen.at(i) == QStringLiteral("-"))
            QCOMPARE(sizes.at(i), sizes.at(i - 1));
}

// Sent from the dialog: the window says so at once and follows the job until printed.
void TestCups::jobFollowedToItsEnd()
{
    QWidget window;
    window.resize(800, 600);
    auto *preview = new TfrxPreview(&window);
    TfrxReport report;
    report.SilentMode = true;
    report.setPreview(preview);
    TfrxUserDataSet dataSet;
    dataSet.RangeEndCount = 1;
    report.addDataSet(&dataSet);
    QVERIFY(report.LoadFromFile(QStringLiteral(LEDGERLEAF_TEST_DATA "/two_pages.fr3")));
    QVERIFY(report.PrepareReport());
    window.show();
    QTimer::singleShot(0, this, [this] {
        auto *dialog = qobject_cast<PrintDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->selectPrinter(m_queue);
        dialog->accept();
    });
    QVERIFY(report.Print());
    const int job = lastJob();
    auto *panel = qobject_cast<JobStatusPanel *>(report.JobStatusWindow());
    QVERIFY(panel);
    QCOMPARE(panel->parentWidget(), &window);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->follower().jobId(), job);
    QVERIFY2(panel->sentText().contains(m_queue) && panel->sentText().contains(QString::number(job)),
             qPrintable(panel->sentText()));
    QVERIFY(!window.isActiveWindow() || QApplication::focusWidget() != panel); // the window keeps the keyboard

    QTRY_VERIFY_WITH_TIMEOUT(!panel->follower().isFollowing(), 60000);
    QCOMPARE(panel->follower().status().state, JobState::Completed);
    QCOMPARE(panel->stateText(), JobStatusPanel::stateWords(panel->follower().status()));
    QVERIFY(!panel->isFailure());
    waitForJob(QStringLiteral("cups-followed.pdf"));

    // Dismissed by its close button.
    panel->findChild<QToolButton *>(QStringLiteral("ButJobClose"))->click();
    QTRY_VERIFY(!report.JobStatusWindow());
}

// A job held in the queue, then withdrawn: followed from held to cancelled.
void TestCups::heldJobFollowedToCancelled()
{
    QProcess lp; // inherits CUPS_SERVER
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), m_queue, QStringLiteral("-H"), QStringLiteral("indefinite"),
                                    QStringLiteral(LEDGERLEAF_TEST_DATA "/two_pages.fr3")});
    QVERIFY(lp.waitForFinished(10000));
    QCOMPARE(lp.exitCode(), 0);
    const int job = lastJob();
    JobFollower follower(m_queue, job);
    follower.setInterval(100);
    QSignalSpy changes(&follower, &JobFollower::statusChanged);
    QSignalSpy finished(&follower, &JobFollower::finished);
    QTRY_COMPARE_WITH_TIMEOUT(follower.status().state, JobState::Held, 10000);
    QVERIFY(follower.isFollowing());
    QCOMPARE(cupsCancelJob2(CUPS_HTTP_DEFAULT, m_queue.toUtf8().constData(), job, 0), IPP_STATUS_OK);
    QVERIFY(finished.count() == 1 || finished.wait(10000));
    QCOMPARE(follower.status().state, JobState::Canceled);
    QVERIFY(!follower.isFollowing());
    QCOMPARE(changes.count(), 2); // held, then cancelled
    QCOMPARE(finished.count(), 1);
}

// A document the queue cannot print: the job is given up, and the status
// says so in our words with the spooler's own beside.
void TestCups::failedJobSaysWhy()
{
    const auto policy = [this](const QString &value) {
        QProcess lpadmin; // inherits CUPS_SERVER
        lpadmin.start(QStringLiteral("lpadmin"), {QStringLiteral("-p"), m_queue, QStringLiteral("-o"),
                                                  QStringLiteral("printer-error-policy=") + value});
        return lpadmin.waitForFinished(10000) && lpadmin.exitCode() == 0;
    };
    QVERIFY(policy(QStringLiteral("abort-job")));
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.pdf"));
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\nnot a page at all\n");
    }
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), m_queue, QStringLiteral("-o"),
                                    QStringLiteral("document-format=application/pdf"), broken});
    QVERIFY(lp.waitForFinished(10000));
    QCOMPARE(lp.exitCode(), 0);
    const int job = lastJob();

    const auto restore = qScopeGuard([&] {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, m_queue.toUtf8().constData(), job, 0);
        policy(QStringLiteral("stop-printer"));
    });

    QWidget window;
    window.resize(800, 600);
    window.show();
    JobStatusPanel panel(m_queue, job, &window);
    panel.follower().setInterval(200);
    // The queue stops the job (or gives it up): a failure, with the filter's words.
    QTRY_VERIFY_WITH_TIMEOUT(panel.isFailure(), 60000);
    const JobStatus status = panel.follower().status();
    QVERIFY2(status.state == JobState::Stopped || status.state == JobState::Aborted, qPrintable(panel.stateText()));
    QString reason;
    const QString words = JobStatusPanel::stateWords(status, &reason);
    QVERIFY2(!reason.isEmpty(), qPrintable(status.reasons.join(u' ')));
    QCOMPARE(reason, status.message);
    QVERIFY2(panel.stateText().contains(words) && panel.stateText().contains(reason), qPrintable(panel.stateText()));
    window.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/cups-failed-status.png"));

    // Withdrawn by the user meanwhile: followed to its end.
    QCOMPARE(cupsCancelJob2(CUPS_HTTP_DEFAULT, m_queue.toUtf8().constData(), job, 0), IPP_STATUS_OK);
    QTRY_VERIFY_WITH_TIMEOUT(!panel.follower().isFollowing(), 10000);
    QCOMPARE(panel.follower().status().state, JobState::Canceled);
}

// A queue that takes no jobs: said in our words, the spooler's beside them.
void TestCups::refusedJobSaysWhy()
{
    QProcess reject;
    reject.start(QStringLiteral("cupsreject"), {m_queue});
    QVERIFY(reject.waitForFinished(10000) && reject.exitCode() == 0);
    const auto accept = qScopeGuard([&] {
        QProcess again;
        again.start(QStringLiteral("cupsaccept"), {m_queue});
        again.waitForFinished(10000);
    });
    PreparedForm form(QStringLiteral("two_pages.fr3"), 1);
    QVERIFY(form.ok);
    QTimer::singleShot(0, this, [this] {
        auto *dialog = qobject_cast<PrintDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->selectPrinter(m_queue);
        dialog->accept();
    });
    QVERIFY(!form.report.Print());
    QCOMPARE(form.report.Errors().size(), 1);
    const QString said = form.report.Errors().first();
    QVERIFY2(said.startsWith(QStringLiteral("Printing on %1 failed").arg(m_queue)), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("not accepting jobs")), qPrintable(said));
}

void TestCups::orientationReachesJob()
{
    PreparedForm form(QStringLiteral("two_pages.fr3"), 1);
    QVERIFY2(form.ok, qPrintable(form.report.Errors().join(u'\n')));
    TfrxReport &report = form.report;
    const int before = lastJob();
    // Properties: landscape, from tray 1; then OK in the print dialog.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<PrintDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->selectPrinter(m_queue);
        QTimer::singleShot(0, this, [&, dialog] {
            QWidget *properties = QApplication::activeModalWidget();
            QVERIFY(properties && properties->objectName() == QStringLiteral("frxPrinterProperties"));
            auto *turn = properties->findChild<QComboBox *>(QStringLiteral("ComboOrientation"));
            turn->setCurrentIndex(turn->findData(int(PaperTurn::Landscape)));
            auto *source = properties->findChild<QComboBox *>(QStringLiteral("ComboSource"));
            source->setCurrentIndex(source->findData(QStringLiteral("tray-1")));
            properties->findChild<QPushButton *>(QStringLiteral("ButOK"))->click();
            QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
        });
        dialog->findChild<QPushButton *>(QStringLiteral("ButProperties"))->click();
    });
    QVERIFY(report.Print());
    const int job = lastJob();
    QVERIFY(job > before);
    const QHash<QString, QString> attributes = jobAttributes(job);
    QCOMPARE(attributes.value(QStringLiteral("orientation-requested")), QStringLiteral("landscape"));
    QVERIFY2(attributes.value(QStringLiteral("media-col")).contains(QStringLiteral("tray-1")) ||
                 attributes.value(QStringLiteral("media-source")) == QStringLiteral("tray-1"),
             qPrintable(attributes.value(QStringLiteral("media-col"))));
    waitForJob(QStringLiteral("cups-landscape.pdf"));
}

void TestCups::dialogRemembers()
{
    // The last run's printer, two-sided choice and PDF folder open the next dialog.
    QSettings(QSettings::UserScope, QStringLiteral("Fast Reports"), QStringLiteral("Report")).clear();
    QTemporaryDir pdfFolder;
    QVERIFY(pdfFolder.isValid());
    const auto printOnce = [this](const std::function<void(PrintDialog *)> &act) {
        PreparedForm form(QStringLiteral("front_back.fr3"), 1);
        if (!form.ok)
            return false;
        QTimer::singleShot(0, this, [act] {
            if (auto *dialog = qobject_cast<PrintDialog *>(QApplication::activeModalWidget()))
                act(dialog);
        });
        return form.report.Print();
    };
    QVERIFY(printOnce([this](PrintDialog *dialog) {
        dialog->selectPrinter(m_queue);
        auto *box = dialog->findChild<QComboBox *>(QStringLiteral("ComboSides"));
        box->setCurrentIndex(box->findData(int(Sides::ShortEdge)));
        dialog->accept();
    }));
    PrintChoices seen;
    const QString pdf = pdfFolder.filePath(QStringLiteral("front_back.pdf"));
    QVERIFY(printOnce([&](PrintDialog *dialog) {
        seen = dialog->choices();
        dialog->selectPdf();
        dialog->setPdfFileName(pdf);
        dialog->accept();
    }));
    QCOMPARE(seen.printerName, m_queue);
    QCOMPARE(seen.spool.sides, Sides::ShortEdge);
    QVERIFY(QFile::exists(pdf));
    QVERIFY(!printOnce([&](PrintDialog *dialog) {
        seen = dialog->choices();
        dialog->reject();
    }));
    QVERIFY(seen.toPdf);
    QCOMPARE(QFileInfo(seen.pdfFileName).absolutePath(), QFileInfo(pdf).absolutePath());
    waitForJob(QStringLiteral("cups-remembered.pdf"));
}

QTEST_MAIN(TestCups)
#include "tst_cups.moc"
