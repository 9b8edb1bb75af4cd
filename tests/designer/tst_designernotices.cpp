// SPDX-License-Identifier: GPL-3.0-or-later
// What reading a template left to know is shown in the designer too, not
// only in the preview and by the renderer.

#include "DesignerWindow.h"
#include "TfrxReport.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace rpt;

class TestDesignerNotices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statusLineShowsNotices();
    void designerOfAReportShowsItsReadingNotices();
};

void TestDesignerNotices::statusLineShowsNotices()
{
    DesignerWindow window(ReportTemplate{}, QString());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.noticeLabel()->isVisible());
    const Notices two = {
        {NoticeKind::ValueNotRead,
         {QStringLiteral("Left"), QStringLiteral("abc")},
         QStringLiteral("a.fr3"),
         3,
         7,
         QStringLiteral("Memo1")},
        {NoticeKind::ElementNotUnderstood,
         {QStringLiteral("TfrxGaugeView")},
         QStringLiteral("a.fr3"),
         4,
         7,
         QStringLiteral("Gauge1")},
    };
    window.setNotices(two);
    QVERIFY(window.noticeLabel()->isVisible());
    QVERIFY2(window.noticeLabel()->text().contains(QLatin1String("2")), qPrintable(window.noticeLabel()->text()));
    QVERIFY(window.noticeLabel()->text().contains(QLatin1String("Memo1")));
    QVERIFY(window.noticeLabel()->toolTip().contains(QLatin1String("Gauge1"))); // all of them in the tooltip
    window.setNotices({});
    QVERIFY(!window.noticeLabel()->isVisible());
}

void TestDesignerNotices::designerOfAReportShowsItsReadingNotices()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.fr3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<TfrxReport>\n"
               "  <TfrxReportPage Name=\"Page1\">\n"
               "    <TfrxMasterData Name=\"MasterData1\" Height=\"50\">\n"
               "      <TfrxMemoView Name=\"Memo1\" Left=\"abc\" Width=\"100\" Height=\"20\" Text=\"x\"/>\n"
               "    </TfrxMasterData>\n"
               "  </TfrxReportPage>\n"
               "</TfrxReport>\n");
    file.close();
    TfrxReport report;
    report.SilentMode = true;
    report.LoadFromFile(path);
    QCOMPARE(report.LoadNotices().size(), 1);
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto *designer = qobject_cast<DesignerWindow *>(report.DesignerWindow())) {
            if (designer->noticeLabel()->isVisible())
                shown = designer->noticeLabel()->text();
            designer->close();
        }
    });
    report.DesignReport();
    QVERIFY2(shown.contains(QLatin1String("Memo1")) && shown.contains(QLatin1String("Left")), qPrintable(shown));
}

QTEST_MAIN(TestDesignerNotices)
#include "tst_designernotices.moc"
