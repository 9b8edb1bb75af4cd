// SPDX-License-Identifier: GPL-3.0-or-later
// Preview from the designer: the template as edited (not as saved) is
// prepared with the report's data sets or the copies count, and shown.
#include "DesignerFixture.h"
#include "DesignerPreview.h"
#include "DesignerPreviewLauncher.h"
#include "DesignerWindow.h"
#include "PagePainter.h"
#include "PropertyTable.h"
#include "TemplateFormat.h"
#include "TemplateProblemText.h"
#include "TfrxPreview.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace rpt;

Q_DECLARE_METATYPE(QList<rpt::DataSetInfo>)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

ReportTemplate dataTemplate()
{
    ReportTemplate report = fixture::sample();
    report.pages[0].bands[1].dataSetName = QStringLiteral("DataSet");
    return report;
}

int instancesOf(const PreparedReport &prepared, int band)
{
    int count = 0;
    for (const PreparedPage &page : prepared.pages)
        for (const PlacedBand &placed : page.bands)
            count += placed.bandIndex == band ? 1 : 0;
    return count;
}

QImage render(const PreparedReport &prepared)
{
    const QSizeF size = pageSizePx(prepared, 0);
    QImage image(size.toSize(), QImage::Format_RGB32);
    QPainter painter(&image);
    paintPage(painter, prepared, 0);
    return image;
}

QString dataSetsText(const QList<DataSetInfo> &sets)
{
    QStringList parts;
    for (const auto &set : sets)
        parts.append(QStringLiteral("%1=%2").arg(set.name).arg(set.recordCount));
    return parts.join(u',');
}

} // namespace

class TestPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dataSets_data();
    void dataSets();
    void showsUnsavedEdits();
    void copiesCount();
    void previewCommand();
    void problemsShownInWindow();
};

void TestPreview::dataSets_data()
{
    QTest::addColumn<QList<DataSetInfo>>("given");
    QTest::addColumn<std::optional<int>>("copies");
    QTest::addColumn<QString>("expected");
    const QList<DataSetInfo> report{{QStringLiteral("DataSet"), 2}};
    QTest::newRow("the report's data set") << report << std::optional<int>() << "DataSet=2";
    QTest::newRow("copies override") << report << std::optional<int>(5) << "DataSet=5";
    QTest::newRow("copies without data sets") << QList<DataSetInfo>() << std::optional<int>(3) << "DataSet=3";
    QTest::newRow("nothing given: one record") << QList<DataSetInfo>() << std::optional<int>() << "DataSet=1";
    QTest::newRow("another set kept, the named one added")
        << QList<DataSetInfo>{{QStringLiteral("Other"), 4}} << std::optional<int>() << "Other=4,DataSet=1";
}

void TestPreview::dataSets()
{
    QFETCH(QList<DataSetInfo>, given);
    QFETCH(std::optional<int>, copies);
    QFETCH(QString, expected);
    QCOMPARE(dataSetsText(previewDataSets(dataTemplate(), given, copies)), expected);
}

void TestPreview::showsUnsavedEdits()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.fr3"));
    rpt::SaveProblem error;
    QVERIFY2(saveTemplateFile(dataTemplate(), path, &error), qPrintable(rpt::saveProblemText(error)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();

    ReportTemplate loaded;
    QVERIFY(readTemplateFile(path, &loaded, nullptr));
    DesignerWindow window(loaded, path);
    DesignerPreviewLauncher *part = window.previewLauncher();
    QVERIFY(part);
    QCOMPARE(window.findChildren<DesignerPreviewLauncher *>().size(), 1); // once per window
    part->setDataSets({{QStringLiteral("DataSet"), 2}});

    DesignerDocument *doc = window.document();
    const PreparedReport before = prepareForPreview(doc->report(), {{QStringLiteral("DataSet"), 2}}, nullptr);
    QVERIFY(setPropertyValue(*doc, Selection{fixture::memo1()}, QStringLiteral("Text"), QStringLiteral("EDITED")));
    QVERIFY(setPropertyValue(*doc, Selection{fixture::memo1()}, QStringLiteral("Color"), 0x0000FFu));

    DesignerPreview *preview = part->showPreview();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    QVERIFY(preview->problems().isEmpty());
    const PreparedReport &prepared = preview->prepared();
    QCOMPARE(preview->preview()->pageCount(), int(prepared.pages.size()));
    QVERIFY(prepared.pages.size() >= 1);
    QCOMPARE(prepared.report->pages[0].bands[1].views[0].text, QStringLiteral("EDITED"));
    QCOMPARE(instancesOf(prepared, 1), 2);
    // The page drawn differs from the saved template's page.
    QVERIFY(render(prepared) != render(before));

    // Nothing was saved; the designer still holds the edits as unsaved.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
    QVERIFY(doc->isModified());
    QCOMPARE(doc->undoStack()->count(), 2);

    // The preview keeps its copy: later edits do not reach it.
    QVERIFY(setPropertyValue(*doc, Selection{fixture::memo1()}, QStringLiteral("Text"), QStringLiteral("LATER")));
    QCOMPARE(preview->prepared().report->pages[0].bands[1].views[0].text, QStringLiteral("EDITED"));
    preview->close();
}

void TestPreview::copiesCount()
{
    DesignerWindow window(dataTemplate(), QString());
    DesignerPreviewLauncher *part = window.previewLauncher();
    part->setDataSets({{QStringLiteral("DataSet"), 2}});
    part->setCopies(4);
    DesignerPreview *preview = part->showPreview();
    QCOMPARE(instancesOf(preview->prepared(), 1), 4);
    part->setCopies(std::nullopt);
    preview = part->showPreview();
    QCOMPARE(instancesOf(preview->prepared(), 1), 2);
}

void TestPreview::previewCommand()
{
    DesignerWindow window(dataTemplate(), QString());
    auto *action = window.findChild<QAction *>(QStringLiteral("ActPreview"));
    QVERIFY(action);
    QVERIFY(window.menu(QStringLiteral("MenuFile"))->actions().contains(action));
    action->trigger();
    auto *preview = window.findChild<DesignerPreview *>();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    QVERIFY(preview->testAttribute(Qt::WA_DeleteOnClose));
}

void TestPreview::problemsShownInWindow()
{
    ReportTemplate report = dataTemplate();
    report.pages[0].bands[1].views[0].text = QStringLiteral("[Unknown]");
    DesignerPreview preview(report, {{QStringLiteral("DataSet"), 1}});
    QCOMPARE(preview.problems().size(), 1);
    QVERIFY(preview.problems().front().contains(QStringLiteral("Memo1")));
    auto *label = preview.findChild<QLabel *>(QStringLiteral("PrvProblems"));
    QVERIFY(label);
    QVERIFY(label->text().contains(QStringLiteral("Memo1")));
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
