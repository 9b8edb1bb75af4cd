// SPDX-License-Identifier: GPL-3.0-or-later
// The report component's facade: loading a template file, preparing it with
// the records of its user data set, showing the pages in the attached preview
// and the problems in the component's own error box.

#include "TemplateFormat.h"
#include "TfrxPreview.h"
#include "TfrxReport.h"
#include "frxResources.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <stdexcept>

using namespace rpt;

namespace {

// Closes every error box the component opens and keeps what it said.
class ErrorBoxes : public QObject {
public:
    ErrorBoxes()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (box->objectName() == QLatin1String("frxErrorBox")) {
                titles << box->windowTitle();
                texts << box->text();
                formats << box->textFormat();
            }
            box->accept();
        });
        m_timer.start(5);
    }
    QStringList titles;
    QStringList texts;
    QList<Qt::TextFormat> formats; // names from files are never read as markup

private:
    QTimer m_timer;
};

Band band(BandKind kind, const QString &name, double height)
{
    Band b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    return b;
}

View memo(const QString &name, const QString &text)
{
    View v;
    v.kind = ViewKind::Memo;
    v.name = name;
    v.width = 100;
    v.height = 20;
    v.text = text;
    return v;
}

// A form bound to DataSet: one copy a page, the page number at the foot.
ReportTemplate form(const QString &dataSet = QStringLiteral("DataSet"))
{
    ReportTemplate report;
    Page page = defaultPage(QStringLiteral("Page1"));
    Band master = band(BandKind::MasterData, QStringLiteral("MasterData1"), 548);
    master.dataSetName = dataSet;
    View title = memo(QStringLiteral("Memo2"), QStringLiteral("ПРИБУТКОВИЙ КАСОВИЙ ОРДЕР"));
    title.width = 300; // the title shows whole: a clipped text would be a notice of its own
    master.views = {title};
    Band footer = band(BandKind::PageFooter, QStringLiteral("PageFooter1"), 22.68);
    footer.top = 700;
    footer.views = {memo(QStringLiteral("Memo1"), QStringLiteral("[Page#]"))};
    page.bands = {master, footer};
    report.pages = {page};
    return report;
}

int masterInstances(const PreparedReport &prepared)
{
    int count = 0;
    for (const PreparedPage &page : prepared.pages)
        for (const PlacedBand &placed : page.bands)
            count +=
                prepared.report->pages.at(page.templatePage).bands.at(placed.bandIndex).kind == BandKind::MasterData;
    return count;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestTfrxReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void startsWithBuiltInTemplate();
    void load_data();
    void load();
    void loadEmptiesTheLastTemplate();
    void missingFileMayRaise();
    void badFileShownInErrorBox();
    void prepare_data();
    void prepare();
    void problemsShownInErrorBox_data();
    void problemsShownInErrorBox();
    void problemTextsFromTextTable();
    void errorBoxListsTheFirstProblems();
    void errorsClearedBySoundPreparation();
    void removedDataSet();
    void noticesReachThePreview();
    void keepsLastReportWhenAsked();
    void eventsRunWhilePreparing();
    void terminateStops();
    void longPreparationShowsProgress();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestTfrxReport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeFile(path(QStringLiteral("form.fr3")), writeTemplate(form())));
    QVERIFY(writeFile(path(QStringLiteral("not_xml.fr3")), "this is not a template\n<<"));
    QVERIFY(writeFile(path(QStringLiteral("other_root.fr3")), "<?xml version=\"1.0\"?>\n<Workbook/>\n"));
    QVERIFY(writeFile(path(QStringLiteral("empty.fr3")), QByteArray()));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.fr3")));
}

void TestTfrxReport::startsWithBuiltInTemplate()
{
    TfrxReport report;
    report.SilentMode = true;
    QCOMPARE(report.Template(), builtInTemplate());
    QVERIFY(report.FileName().isEmpty());
    QVERIFY(report.Prepared().isEmpty());
    QVERIFY(report.PrepareReport(true));
    QCOMPARE(report.Prepared().pages.size(), 1); // the title and the page number
    QCOMPARE(report.Prepared().pages.at(0).bands.size(), 2);
}

void TestTfrxReport::load_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("error"); // start of Errors().value(0)

    QTest::newRow("template") << "form.fr3" << true << true << 1 << "";
    QTest::newRow("missing file") << "missing.fr3" << false << false << 0 << "";
    QTest::newRow("no path") << "" << false << false << 0 << "";
    QTest::newRow("a folder") << "folder.fr3" << false << false << 0 << "";
    // A file that cannot be read is not remembered, so no save goes over it.
    QTest::newRow("not XML") << "not_xml.fr3" << true << false << 0 << "not_xml.fr3:";
    QTest::newRow("other root") << "other_root.fr3" << true << false << 0 << "other_root.fr3:";
    QTest::newRow("empty file") << "empty.fr3" << true << false << 0 << "empty.fr3:";
}

void TestTfrxReport::load()
{
    QFETCH(QString, file);
    QFETCH(bool, exists);
    QFETCH(bool, remembered);
    QFETCH(int, pages);
    QFETCH(QString, error);
    TfrxReport report;
    report.SilentMode = true;
    const QString full = file.isEmpty() ? QString() : path(file);
    QCOMPARE(report.LoadFromFile(full, false), exists);
    QCOMPARE(report.FileName(), remembered ? full : QString());
    QCOMPARE(report.Template().pages.size(), pages);
    if (error.isEmpty()) {
        QVERIFY2(report.Errors().isEmpty(), qPrintable(report.Errors().join(u'\n')));
    } else {
        QCOMPARE(report.Errors().size(), 1);
        QVERIFY2(report.Errors().at(0).contains(error), qPrintable(report.Errors().at(0)));
    }
}

void TestTfrxReport::loadEmptiesTheLastTemplate()
{
    TfrxReport report;
    report.SilentMode = true;
    QVERIFY(report.LoadFromFile(path(QStringLiteral("form.fr3"))));
    ReportTemplate read;
    QVERIFY(readTemplate(writeTemplate(form()), QString(), &read, nullptr));
    QCOMPARE(report.Template(), read);
    QVERIFY(!report.LoadFromFile(path(QStringLiteral("missing.fr3"))));
    QVERIFY(report.Template().pages.isEmpty());
    QVERIFY(report.FileName().isEmpty());
    // An empty template prepares to no pages and no problems.
    QVERIFY(report.PrepareReport(true));
    QVERIFY(report.Prepared().isEmpty());
}

void TestTfrxReport::missingFileMayRaise()
{
    TfrxReport report;
    report.SilentMode = true;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, report.LoadFromFile(path(QStringLiteral("missing.fr3")), true));
    QVERIFY(report.Template().pages.isEmpty());
    QVERIFY(report.LoadFromFile(path(QStringLiteral("form.fr3")), true));
}

void TestTfrxReport::badFileShownInErrorBox()
{
    ErrorBoxes boxes;
    TfrxReport report;
    QVERIFY(report.LoadFromFile(path(QStringLiteral("not_xml.fr3"))));
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(boxes.texts.at(0).contains(QStringLiteral("not_xml.fr3")));
    QCOMPARE(boxes.titles.at(0), QStringLiteral("Template could not be loaded"));
    // A missing file is no problem to show.
    QVERIFY(!report.LoadFromFile(path(QStringLiteral("missing.fr3"))));
    QCOMPARE(boxes.texts.size(), 1);
}

void TestTfrxReport::prepare_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("pages");
    QTest::newRow("0 copies") << 0 << 1;
    QTest::newRow("negative as 0") << -4 << 1;
    QTest::newRow("1 copy") << 1 << 1;
    QTest::newRow("3 copies") << 3 << 3;
    QTest::newRow("10,000 copies") << 10000 << 10000;
}

void TestTfrxReport::prepare()
{
    QFETCH(int, copies);
    QFETCH(int, pages);
    TfrxPreview preview;
    TfrxUserDataSet dataSet;
    dataSet.RangeEndCount = copies;
    TfrxReport report;
    report.SilentMode = true;
    report.setPreview(&preview);
    report.addDataSet(&dataSet);
    QVERIFY(report.LoadFromFile(path(QStringLiteral("form.fr3"))));
    int signalled = 0;
    connect(&report, &TfrxReport::prepared, this, [&] { ++signalled; });
    QVERIFY2(report.PrepareReport(true), qPrintable(report.Errors().join(u'\n')));
    QCOMPARE(signalled, 1);
    QCOMPARE(report.Prepared().pages.size(), pages);
    QCOMPARE(masterInstances(report.Prepared()), std::max(0, copies));
    QCOMPARE(preview.pageCount(), pages); // the attached preview shows them
    QCOMPARE(preview.prepared().report, report.Prepared().report);
}

void TestTfrxReport::problemsShownInErrorBox_data()
{
    QTest::addColumn<QString>("dataSetName"); // the user data set's
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("memoText");
    QTest::addColumn<QStringList>("errors");

    QTest::newRow("data set the report lacks")
        << "Other"
        << "begin\r\n\r\nend."
        << "[Page#]" << QStringList{"MasterData1: data set \"DataSet\" does not exist"};
    QTest::newRow("script") << "DataSet"
                            << "begin ShowMessage('x'); end."
                            << "[Page#]" << QStringList{"ScriptText: scripts are not supported"};
    QTest::newRow("expression") << "DataSet"
                                << ""
                                << "[Page#] [Cost]" << QStringList{"Memo1: unknown expression [Cost]"};
}

void TestTfrxReport::problemsShownInErrorBox()
{
    QFETCH(QString, dataSetName);
    QFETCH(QString, script);
    QFETCH(QString, memoText);
    QFETCH(QStringList, errors);
    ReportTemplate t = form();
    t.scriptText = script;
    t.pages[0].bands[1].views[0].text = memoText;
    TfrxUserDataSet dataSet;
    dataSet.UserName = dataSetName;
    TfrxReport report;
    report.addDataSet(&dataSet);
    report.setTemplate(t);

    ErrorBoxes boxes;
    QVERIFY(!report.PrepareReport(true));
    QCOMPARE(report.Errors(), errors);
    QCOMPARE(boxes.texts, QStringList{errors.join(u'\n')});
    QCOMPARE(boxes.titles, QStringList{QStringLiteral("Report could not be prepared")});
    QCOMPARE(boxes.formats, QList<Qt::TextFormat>{Qt::PlainText});
    QVERIFY(report.Prepared().isEmpty()); // a template at fault shows no pages, as nothing of it prints right

    report.SilentMode = true; // recorded, not shown
    QVERIFY(!report.PrepareReport(true));
    QCOMPARE(report.Errors(), errors);
    QCOMPARE(boxes.texts.size(), 1);
}

void TestTfrxReport::problemTextsFromTextTable()
{
    frxResources::instance().LoadFromBytes(QByteArrayLiteral("prpMissingDataSet=набору даних \"%1\" немає\n"
                                                             "errPrepareTitle=Не вдалося підготувати звіт\n"));
    TfrxUserDataSet dataSet;
    dataSet.UserName = QStringLiteral("Other");
    TfrxReport report;
    report.addDataSet(&dataSet);
    report.setTemplate(form());
    ErrorBoxes boxes;
    QVERIFY(!report.PrepareReport(true));
    frxResources::instance().clear();
    QCOMPARE(report.Errors(), QStringList{"MasterData1: набору даних \"DataSet\" немає"});
    QCOMPARE(boxes.titles, QStringList{"Не вдалося підготувати звіт"});
}

void TestTfrxReport::errorBoxListsTheFirstProblems()
{
    ReportTemplate t = form();
    for (int i = 2; i <= 30; ++i)
        t.pages[0].bands[1].views << memo(QStringLiteral("Memo%1").arg(i + 1), QStringLiteral("[X%1]").arg(i));
    t.pages[0].bands[1].views[0].text = QStringLiteral("[X1]");
    TfrxUserDataSet dataSet;
    TfrxReport report;
    report.addDataSet(&dataSet);
    report.setTemplate(t);
    ErrorBoxes boxes;
    QVERIFY(!report.PrepareReport(true));
    QCOMPARE(report.Errors().size(), 30);
    QCOMPARE(boxes.texts.size(), 1);
    const QStringList lines = boxes.texts.at(0).split(u'\n');
    QCOMPARE(lines.size(), 21);
    QCOMPARE(lines.first(), QStringLiteral("Memo1: unknown expression [X1]"));
    QCOMPARE(lines.last(), QStringLiteral("… and 10 more"));
}

void TestTfrxReport::errorsClearedBySoundPreparation()
{
    TfrxUserDataSet dataSet;
    TfrxReport report;
    report.SilentMode = true;
    report.addDataSet(&dataSet);
    report.setTemplate(form(QStringLiteral("Missing")));
    QVERIFY(!report.PrepareReport(true));
    QCOMPARE(report.Errors().size(), 1);
    report.setTemplate(form());
    QVERIFY(report.PrepareReport(true));
    QVERIFY(report.Errors().isEmpty());
    QCOMPARE(masterInstances(report.Prepared()), 2); // the data set's count from its definition
}

void TestTfrxReport::removedDataSet()
{
    TfrxReport report;
    report.SilentMode = true;
    report.setTemplate(form());
    {
        TfrxUserDataSet dataSet;
        report.addDataSet(&dataSet);
        report.addDataSet(&dataSet); // once is enough
        QVERIFY(report.PrepareReport(true));
    }
    QVERIFY(!report.PrepareReport(true));
    QCOMPARE(report.Errors(), QStringList{"MasterData1: data set \"DataSet\" does not exist"});
}

void TestTfrxReport::keepsLastReportWhenAsked()
{
    TfrxUserDataSet dataSet;
    dataSet.RangeEndCount = 3;
    TfrxReport report;
    report.SilentMode = true;
    report.addDataSet(&dataSet);
    QVERIFY(report.LoadFromFile(path(QStringLiteral("form.fr3"))));
    QVERIFY(report.PrepareReport(true));
    QVERIFY(report.PrepareReport(false)); // added to the pages of the same template
    QCOMPARE(report.Prepared().pages.size(), 6);
    QVERIFY(report.PrepareReport(true));
    QCOMPARE(report.Prepared().pages.size(), 3);
    QVERIFY(report.LoadFromFile(path(QStringLiteral("form.fr3"))));
    QVERIFY(report.PrepareReport(false)); // another template: its pages only
    QCOMPARE(report.Prepared().pages.size(), 3);
}

void TestTfrxReport::eventsRunWhilePreparing()
{
    TfrxUserDataSet dataSet;
    dataSet.RangeEndCount = 100000;
    TfrxReport report;
    report.SilentMode = true;
    report.addDataSet(&dataSet);
    ReportTemplate t = form();
    t.pages[0].bands[0].height = 0; // many records a page, many progress calls
    report.setTemplate(t);

    int ran = 0;
    bool preparingSeen = false;
    bool nestedResult = true;
    QTimer::singleShot(0, &report, [&] {
        ++ran;
        preparingSeen = report.isPreparing();
        nestedResult = report.PrepareReport(true);                // ignored: one is running
        report.LoadFromFile(path(QStringLiteral("missing.fr3"))); // the running one keeps its template
    });
    QVERIFY(report.PrepareReport(true));
    QCOMPARE(ran, 1);
    QVERIFY(preparingSeen);
    QVERIFY(!nestedResult);
    QVERIFY(!report.isPreparing());
    QCOMPARE(masterInstances(report.Prepared()), 100000);
    QVERIFY(report.Template().pages.isEmpty());
}

void TestTfrxReport::terminateStops()
{
    TfrxUserDataSet dataSet;
    dataSet.RangeEndCount = 100000;
    TfrxReport report;
    report.addDataSet(&dataSet);
    ReportTemplate t = form();
    t.pages[0].bands[0].height = 0;
    report.setTemplate(t);
    ErrorBoxes boxes;
    QTimer::singleShot(0, &report, [&] { report.Terminate(); });
    QVERIFY(!report.PrepareReport(true));
    QCOMPARE(report.Errors(), QStringList{"preparation cancelled"});
    QVERIFY(boxes.texts.isEmpty()); // the one who stopped it needs no message
    QVERIFY(masterInstances(report.Prepared()) < 100000);
    // The next preparation runs to its end again.
    QVERIFY(report.PrepareReport(true));
    QCOMPARE(masterInstances(report.Prepared()), 100000);
}

void TestTfrxReport::longPreparationShowsProgress()
{
    TfrxUserDataSet dataSet;
    dataSet.RangeEndCount = 1000000;
    TfrxReport report;
    report.addDataSet(&dataSet);
    ReportTemplate t = form();
    t.pages[0].bands[0].height = 0;
    report.setTemplate(t);
    ErrorBoxes boxes;
    // An event that holds the preparation up past the delay of its progress window.
    QTimer::singleShot(0, &report, [] { QThread::msleep(700); });
    QStringList seen;
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QProgressDialog *>(w);
            if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String("frxProgress")) {
                seen << dialog->windowTitle() + u'|' + dialog->labelText().section(u':', 0, 0);
                dialog->cancel();
            }
        }
    });
    cancel.start(5);
    QVERIFY(!report.PrepareReport(true));
    QCOMPARE(seen.value(0), QStringLiteral("Preparing the report|Pages prepared"));
    QCOMPARE(report.Errors(), QStringList{"preparation cancelled"});
    QVERIFY(boxes.texts.isEmpty());
    QVERIFY(masterInstances(report.Prepared()) < 1000000);
}

// What is kept but not drawn is said under the pages, not left silent.
void TestTfrxReport::noticesReachThePreview()
{
    TfrxPreview preview;
    TfrxReport report;
    report.SilentMode = true;
    TfrxUserDataSet dataSet;
    report.addDataSet(&dataSet);
    report.setPreview(&preview);
    ReportTemplate t = form();
    View gauge;
    gauge.kind = ViewKind::Unknown;
    gauge.name = QStringLiteral("Gauge1");
    gauge.unknown.tag = QStringLiteral("TfrxGaugeView");
    t.pages[0].bands[0].views << gauge;
    report.setTemplate(t);
    QVERIFY(report.PrepareReport());
    QCOMPARE(preview.notices().size(), 1);
    QCOMPARE(preview.notices().at(0).objectName, QStringLiteral("Gauge1"));

    report.setTemplate(form());
    QVERIFY(report.PrepareReport());
    QVERIFY(preview.notices().isEmpty());
}

QTEST_MAIN(TestTfrxReport)
#include "tst_tfrxreport.moc"
