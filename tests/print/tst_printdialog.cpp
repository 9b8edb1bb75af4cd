// SPDX-License-Identifier: GPL-3.0-or-later
// The print dialog: its choices, the refusal of bad ones with a message while
// it stays open, and Report.Print with and without prepared pages.

#include "PrintDialog.h"
#include "PrintFixtures.h"
#include "TfrxReport.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace rpt;

Q_DECLARE_METATYPE(rpt::PageRange)
Q_DECLARE_METATYPE(rpt::PageParity)

namespace {

// Runs `act` on the print dialog once Report.Print has opened it.
void whenDialogOpens(std::function<void(PrintDialog *)> act, bool *opened)
{
    *opened = false;
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, opened, poll] {
        auto *dialog = qobject_cast<PrintDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, *poll);
            return;
        }
        *opened = dialog->isVisible();
        act(dialog);
        *poll = nullptr; // ends the self-reference
    };
    QTimer::singleShot(0, *poll);
}

// Runs `act` on the modal window named `name` once it is shown.
void whenShown(const QString &name, std::function<void(QWidget *)> act)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [name, act, poll] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != name || !modal->isVisible()) {
            QTimer::singleShot(10, *poll);
            return;
        }
        act(modal);
        *poll = nullptr;
    };
    QTimer::singleShot(0, *poll);
}

// Loads the two-page test form and gives it `records` records; false when the
// form does not load.
bool loadTwoPages(TfrxReport &report, TfrxUserDataSet &dataSet, int records)
{
    if (!report.LoadFromFile(QStringLiteral(LEDGERLEAF_TEST_DATA "/two_pages.fr3")))
        return false;
    dataSet.RangeEndCount = records;
    report.addDataSet(&dataSet);
    return true;
}

PrintChoices pdfChoices(const QString &file)
{
    PrintChoices choices;
    choices.toPdf = true;
    choices.pdfFileName = file;
    return choices;
}

} // namespace

class TestPrintDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void choicesRoundTrip_data();
    void choicesRoundTrip();
    void widgetsSetChoices();
    void validation_data();
    void validation();
    void pdfEntryAlwaysOffered();
    void printWithNothingPrepared();
    void noCopiesSaysSo();
    void confirmSaysWhatItDoes();
    void pdfNamedAfterForm_data();
    void pdfNamedAfterForm();
    void cancelPrintsNothing();
    void printToPdf();
    void replacingAsksFirst();
    void pdfWrittenSaysWhere();
    void remembersPdfFolder();

public Q_SLOTS:
    void openUrl(const QUrl &url) { m_opened << url; }

private:
    QList<QUrl> m_opened;
    QTemporaryDir m_dir;
};

void TestPrintDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The component's settings (its last choices) are the test's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
}

void TestPrintDialog::choicesRoundTrip_data()
{
    QTest::addColumn<PageRange>("range");
    QTest::addColumn<QString>("list");
    QTest::addColumn<PageParity>("parity");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("reverse");

    QTest::newRow("defaults") << PageRange::All << QString() << PageParity::All << 1 << true << false;
    QTest::newRow("list, odd, copies") << PageRange::List << "1,3,5-12" << PageParity::Odd << 3 << false << true;
    QTest::newRow("current, even") << PageRange::Current << QString() << PageParity::Even << 2 << true << true;
}

void TestPrintDialog::choicesRoundTrip()
{
    QFETCH(PageRange, range);
    QFETCH(QString, list);
    QFETCH(PageParity, parity);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(bool, reverse);

    PrintDialog dialog(12, 4);
    PrintChoices choices = pdfChoices(m_dir.filePath(QStringLiteral("a.pdf")));
    choices.selection = {range, 4, list, parity, copies, collate, reverse};
    dialog.setChoices(choices);
    const PrintChoices back = dialog.choices();
    QVERIFY(back.toPdf);
    QCOMPARE(back.pdfFileName, choices.pdfFileName);
    QCOMPARE(back.selection.range, range);
    QCOMPARE(back.selection.currentPage, 4);
    QCOMPARE(back.selection.list, list);
    QCOMPARE(back.selection.parity, parity);
    QCOMPARE(back.selection.copies, copies);
    QCOMPARE(back.selection.collate, collate);
    QCOMPARE(back.selection.reverse, reverse);
}

void TestPrintDialog::widgetsSetChoices()
{
    PrintDialog dialog(10, 2);
    auto *list = dialog.findChild<QLineEdit *>(QStringLiteral("EditList"));
    auto *copies = dialog.findChild<QSpinBox *>(QStringLiteral("SpinCopies"));
    auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("ComboPrinter"));
    QVERIFY(list && copies && printers);
    printers->setCurrentIndex(dialog.pdfEntry());
    QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("EditFile"))->isEnabled());
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("ButProperties"))->isEnabled());
    QTest::keyClicks(list, QStringLiteral("2-3"));
    QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("RadioList"))->isChecked()); // typing picks the list
    copies->setValue(4);
    const PrintChoices choices = dialog.choices();
    QCOMPARE(choices.selection.range, PageRange::List);
    QCOMPARE(selectPages(choices.selection, 10).pages.size(), 8);
}

void TestPrintDialog::validation_data()
{
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<PageRange>("range");
    QTest::addColumn<QString>("list");
    QTest::addColumn<PageParity>("parity");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");

    const QString good = QStringLiteral("out.pdf");
    QTest::newRow("all pages") << 3 << PageRange::All << "" << PageParity::All << good << true << "";
    QTest::newRow("good list") << 3 << PageRange::List << "1,3" << PageParity::All << good << true << "";
    QTest::newRow("list partly past the end") << 3 << PageRange::List << "2-9" << PageParity::All << good << true << "";
    QTest::newRow("list unreadable") << 3 << PageRange::List << "1,,2" << PageParity::All << good << false
                                     << "cannot be read";
    QTest::newRow("list empty") << 3 << PageRange::List << "" << PageParity::All << good << false << "cannot be read";
    QTest::newRow("list names no page") << 3 << PageRange::List << "7-9" << PageParity::All << good << false
                                        << "names no page";
    QTest::newRow("even of one page") << 1 << PageRange::All << "" << PageParity::Even << good << false
                                      << "odd or even";
    QTest::newRow("list ignored unless chosen") << 3 << PageRange::All << "x" << PageParity::All << good << true << "";
    QTest::newRow("PDF without a file name")
        << 3 << PageRange::All << "" << PageParity::All << "" << false << "Choose the PDF file";
    QTest::newRow("PDF into a missing folder")
        << 3 << PageRange::All << "" << PageParity::All << "no/such/out.pdf" << false << "Cannot write";
    QTest::newRow("nothing prepared: said, not accepted")
        << 0 << PageRange::All << "" << PageParity::All << good << false << "no pages";
}

void TestPrintDialog::validation()
{
    QFETCH(int, pageCount);
    QFETCH(PageRange, range);
    QFETCH(QString, list);
    QFETCH(PageParity, parity);
    QFETCH(QString, file);
    QFETCH(bool, accepted);
    QFETCH(QString, message);

    PrintDialog dialog(pageCount, 0);
    PrintChoices choices = pdfChoices(file.isEmpty() ? file : m_dir.filePath(file));
    choices.selection.range = range;
    choices.selection.list = list;
    choices.selection.parity = parity;
    dialog.setChoices(choices);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("ButOK")), Qt::LeftButton);
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(dialog.isVisible(), !accepted); // a refusal keeps the dialog open
    if (accepted) {
        QVERIFY(dialog.errorText().isEmpty());
    } else {
        QVERIFY2(dialog.errorText().contains(message), qPrintable(dialog.errorText()));
        if (pageCount == 0)
            return; // nothing the dialog offers puts that right
        // Putting it right lets the dialog close.
        choices.selection.range = PageRange::All;
        choices.selection.parity = PageParity::All;
        choices.pdfFileName = m_dir.filePath(QStringLiteral("fixed.pdf"));
        dialog.setChoices(choices);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.errorText().isEmpty());
    }
}

void TestPrintDialog::pdfEntryAlwaysOffered()
{
    PrintDialog dialog(1, 0);
    auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("ComboPrinter"));
    QCOMPARE(printers->count(), QPrinterInfo::availablePrinterNames().size() + 1);
    QCOMPARE(dialog.pdfEntry(), printers->count() - 1);
    dialog.selectPrinter(QStringLiteral("no such printer anywhere"));
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        QVERIFY(dialog.choices().toPdf);
    else
        QVERIFY(!dialog.choices().printerName.isEmpty());
}

void TestPrintDialog::printWithNothingPrepared()
{
    TfrxReport report;
    report.SilentMode = true;
    const QString file = m_dir.filePath(QStringLiteral("nothing.pdf"));
    bool opened = false;
    int pageCountSeen = -1;
    QString refusal;
    bool stayedOpen = false;
    whenDialogOpens(
        [&](PrintDialog *dialog) {
            dialog->setChoices(pdfChoices(file));
            pageCountSeen = dialog->findChild<QRadioButton *>(QStringLiteral("RadioCurrent"))->isEnabled() ? 1 : 0;
            // Nothing to print is said, not passed over by closing as if printed.
            dialog->accept();
            stayedOpen = dialog->isVisible();
            refusal = dialog->errorText();
            dialog->reject();
        },
        &opened);
    QVERIFY(!report.Print());
    QVERIFY(opened);
    QCOMPARE(pageCountSeen, 0);
    QVERIFY(stayedOpen);
    OutputResult nothing;
    nothing.error = OutputError::NothingToWrite;
    QCOMPARE(refusal, outputErrorMessage(nothing));
    QVERIFY(!QFile::exists(file));
}

void TestPrintDialog::noCopiesSaysSo()
{
    // A form that lays out copies, asked for none: no dialog, a message.
    TfrxReport report;
    report.SilentMode = true;
    TfrxUserDataSet dataSet;
    QVERIFY(loadTwoPages(report, dataSet, 0));
    report.PrepareReport();
    bool opened = false;
    QTimer::singleShot(0, this, [&opened] {
        if (auto *dialog = qobject_cast<PrintDialog *>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->reject();
        }
    });
    QVERIFY(!report.Print());
    QApplication::processEvents(); // the check above has run
    QVERIFY(!opened);
    QCOMPARE(report.Errors().size(), 1);
    QVERIFY2(report.Errors().first().contains(QStringLiteral("no copies")), qPrintable(report.Errors().first()));
}

void TestPrintDialog::confirmSaysWhatItDoes()
{
    PrintDialog dialog(2, 0);
    auto *confirm = dialog.findChild<QPushButton *>(QStringLiteral("ButOK"));
    QVERIFY(confirm);
    dialog.selectPdf();
    QCOMPARE(confirm->text(), QStringLiteral("&Save"));
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (!printers.isEmpty()) {
        dialog.selectPrinter(printers.first());
        QCOMPARE(confirm->text(), QStringLiteral("&Print"));
    }
}

void TestPrintDialog::pdfNamedAfterForm_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("the form's name") << "Відомість на виплату готівки"
                                     << "Відомість на виплату готівки.pdf";
    QTest::newRow("what a file name cannot hold") << "Акт: 1/2 \"а\" <б> | в? * г\\д"
                                                  << "Акт_ 1_2 _а_ _б_ _ в_ _ г_д.pdf";
    QTest::newRow("a tab and trailing dots") << "Ордер\tКО-1..."
                                             << "Ордер_КО-1.pdf";
    QTest::newRow("no name: the template's file") << ""
                                                  << "two_pages.pdf";
    QTest::newRow("nothing left of the name") << " . "
                                              << "two_pages.pdf";
}

void TestPrintDialog::pdfNamedAfterForm()
{
    QFETCH(QString, title);
    QFETCH(QString, fileName);
    TfrxReport report;
    report.SilentMode = true;
    TfrxUserDataSet dataSet;
    QVERIFY(loadTwoPages(report, dataSet, 1));
    QVERIFY(report.PrepareReport());
    report.Title = title;
    bool opened = false;
    QString offered;
    whenDialogOpens(
        [&](PrintDialog *dialog) {
            dialog->selectPdf();
            offered = dialog->choices().pdfFileName;
            dialog->reject();
        },
        &opened);
    QVERIFY(!report.Print());
    QVERIFY(opened);
    QCOMPARE(QFileInfo(offered).fileName(), fileName);
}

void TestPrintDialog::cancelPrintsNothing()
{
    TfrxReport report;
    report.SilentMode = true;
    TfrxUserDataSet dataSet;
    QVERIFY(loadTwoPages(report, dataSet, 2));
    QVERIFY2(report.PrepareReport(), qPrintable(report.Errors().join(u'\n')));
    QVERIFY(!report.Prepared().isEmpty());
    const QString file = m_dir.filePath(QStringLiteral("cancelled.pdf"));
    bool opened = false;
    whenDialogOpens(
        [&](PrintDialog *dialog) {
            dialog->setChoices(pdfChoices(file));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ButCancel")), Qt::LeftButton);
        },
        &opened);
    QVERIFY(!report.Print());
    QVERIFY(opened);
    QVERIFY(!QFile::exists(file));
}

void TestPrintDialog::printToPdf()
{
    TfrxReport report;
    report.SilentMode = true;
    TfrxUserDataSet dataSet;
    QVERIFY(loadTwoPages(report, dataSet, 2));
    QVERIFY2(report.PrepareReport(), qPrintable(report.Errors().join(u'\n')));
    QCOMPARE(report.Prepared().pages.size(), 2);

    TfrxPreview preview;
    report.setPreview(&preview);
    preview.resize(400, 300);
    preview.show();
    preview.scrollToPage(1);
    QCOMPARE(preview.currentPage(), 1);

    const QString file = m_dir.filePath(QStringLiteral("printed.pdf"));
    bool opened = false;
    QWidget *dialogParent = nullptr;
    whenDialogOpens(
        [&](PrintDialog *dialog) {
            dialogParent = dialog->parentWidget();
            PrintChoices choices = pdfChoices(file);
            choices.selection.range = PageRange::Current; // the preview shows page 2
            choices.selection.copies = 3;
            choices.selection.collate = false;
            dialog->setChoices(choices);
            dialog->accept();
        },
        &opened);
    QVERIFY(report.Print());
    QVERIFY(opened);
    QCOMPARE(dialogParent, preview.window());
    QCOMPARE(fixture::pdfPageCount(file), 3);
    const QString text = fixture::pdfText(file);
    QCOMPARE(text.count(QStringLiteral("ПРИБУТКОВИЙ КАСОВИЙ ОРДЕР")), 3);
    QCOMPARE(text.count(QStringLiteral("Ledgerleaf copy 2")), 3);
    QCOMPARE(text.count(QStringLiteral("Ledgerleaf copy 1")), 0);
}

void TestPrintDialog::replacingAsksFirst()
{
    const QString file = m_dir.filePath(QStringLiteral("kept.pdf"));
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an earlier PDF");
    }
    PrintDialog dialog(2, 0);
    dialog.setChoices(pdfChoices(file));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Keeping the file leaves the dialog open on the file name.
    QString asked;
    whenShown(QStringLiteral("frxReplaceBox"), [&](QWidget *box) {
        asked = qobject_cast<QMessageBox *>(box)->text();
        box->findChild<QPushButton *>(QStringLiteral("ButKeep"))->click();
    });
    dialog.accept();
    QVERIFY2(asked.contains(QDir::toNativeSeparators(file)), qPrintable(asked));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    // Replacing it lets the dialog close; a new file asks nothing.
    whenShown(QStringLiteral("frxReplaceBox"),
              [](QWidget *box) { box->findChild<QPushButton *>(QStringLiteral("ButReplace"))->click(); });
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    PrintDialog fresh(2, 0);
    fresh.setChoices(pdfChoices(m_dir.filePath(QStringLiteral("new.pdf"))));
    fresh.accept();
    QCOMPARE(fresh.result(), int(QDialog::Accepted));
    QFile old(file);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("an earlier PDF")); // the dialog only decides
}

void TestPrintDialog::pdfWrittenSaysWhere()
{
    TfrxReport report; // not silent: the user is told
    TfrxUserDataSet dataSet;
    QVERIFY(loadTwoPages(report, dataSet, 2));
    QVERIFY2(report.PrepareReport(), qPrintable(report.Errors().join(u'\n')));
    const QString file = m_dir.filePath(QStringLiteral("told.pdf"));
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
    bool opened = false;
    QString told;
    whenDialogOpens(
        [&](PrintDialog *dialog) {
            dialog->setChoices(pdfChoices(file));
            whenShown(QStringLiteral("frxPdfWrittenBox"), [&](QWidget *box) {
                told = qobject_cast<QMessageBox *>(box)->text();
                box->findChild<QPushButton *>(QStringLiteral("ButOpenFolder"))->click();
            });
            dialog->accept();
        },
        &opened);
    QVERIFY(report.Print());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QVERIFY(opened);
    QCOMPARE(fixture::pdfPageCount(file), 2);
    QVERIFY2(told.contains(QDir::toNativeSeparators(file)), qPrintable(told));
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(file).absolutePath())});
}

void TestPrintDialog::remembersPdfFolder()
{
    // A PDF written in one folder: the next run offers that folder, with the
    // form's own file name, and the PDF entry again.
    QDir(m_dir.path()).mkpath(QStringLiteral("kept"));
    const QString folder = m_dir.filePath(QStringLiteral("kept"));
    const auto printOnce = [](const std::function<void(PrintDialog *)> &act) {
        TfrxReport report;
        report.SilentMode = true;
        TfrxUserDataSet dataSet;
        dataSet.RangeEndCount = 1;
        report.addDataSet(&dataSet);
        if (!report.LoadFromFile(QStringLiteral(LEDGERLEAF_TEST_DATA "/two_pages.fr3")) || !report.PrepareReport())
            return false;
        bool opened = false;
        whenDialogOpens(act, &opened);
        return report.Print() && opened;
    };
    QVERIFY(printOnce([&](PrintDialog *dialog) {
        dialog->setChoices(pdfChoices(folder + QStringLiteral("/first.pdf")));
        dialog->accept();
    }));
    PrintChoices offered;
    QVERIFY(!printOnce([&](PrintDialog *dialog) {
        offered = dialog->choices();
        dialog->reject();
    }));
    QVERIFY(offered.toPdf);
    QCOMPARE(offered.pdfFileName, folder + QStringLiteral("/two_pages.pdf"));
}

QTEST_MAIN(TestPrintDialog)
#include "tst_printdialog.moc"
