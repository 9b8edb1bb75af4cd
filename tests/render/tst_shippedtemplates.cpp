// SPDX-License-Identifier: GPL-3.0-or-later
// Every template shipped in data/rep paints without trouble, and leaves ink
// inside the paper. Set LEDGERLEAF_RENDER_OUT to a folder to look at them.

#include "PagePainter.h"
#include "RenderFixture.h"
#include "TemplateFormat.h"
#include "TemplateProblemText.h"

#include <QDir>
#include <QTest>

using namespace rpt;

namespace {

// Bands stacked in their layout order, one copy of each, one page per
// template page: enough to look at a template before any data.
PreparedReport stacked(std::shared_ptr<const ReportTemplate> report)
{
    PreparedReport prepared;
    prepared.report = report;
    prepared.preparedAt = QDateTime(QDate(2026, 2, 1), QTime(9, 30));
    const BandKind order[] = {BandKind::ReportTitle, BandKind::PageHeader, BandKind::Header,
                              BandKind::MasterData,  BandKind::Footer,     BandKind::ReportSummary};
    for (int p = 0; p < report->pages.size(); ++p) {
        const Page &page = report->pages.at(p);
        PreparedPage placed;
        placed.templatePage = p;
        double top = 0;
        for (BandKind kind : order)
            for (int b = 0; b < page.bands.size(); ++b)
                if (page.bands.at(b).kind == kind) {
                    placed.bands.append({b, top, page.bands.at(b).height, kind == BandKind::MasterData ? 1 : 0});
                    top += page.bands.at(b).height;
                }
        for (int b = 0; b < page.bands.size(); ++b)
            if (page.bands.at(b).kind == BandKind::PageFooter)
                placed.bands.append({b, page.contentHeightPx() - page.bands.at(b).height, page.bands.at(b).height, 0});
        prepared.pages.append(placed);
    }
    return prepared;
}

} // namespace

class TestShippedTemplates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paints_data();
    void paints();
};

void TestShippedTemplates::paints_data()
{
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/rep"));
    const QStringList names = folder.entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name);
    QVERIFY2(!names.isEmpty(), qPrintable(folder.path() + QStringLiteral(" holds no templates")));
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

void TestShippedTemplates::paints()
{
    QFETCH(QString, path);
    auto report = std::make_shared<ReportTemplate>();
    LoadProblem problem;
    QVERIFY2(readTemplateFile(path, report.get(), &problem), qPrintable(rpt::loadProblemText(problem)));
    const PreparedReport prepared = stacked(report);
    QVERIFY(!prepared.isEmpty());
    for (int page = 0; page < prepared.pages.size(); ++page) {
        const QImage image = fixture::render(prepared, 1, page);
        QVERIFY(fixture::inkCount(image) > 100);
        const QByteArray folder = qgetenv("LEDGERLEAF_RENDER_OUT");
        if (!folder.isEmpty())
            image.save(QStringLiteral("%1/%2-%3.png")
                           .arg(QString::fromLocal8Bit(folder), QFileInfo(path).completeBaseName())
                           .arg(page + 1));
    }
}

QTEST_MAIN(TestShippedTemplates)
#include "tst_shippedtemplates.moc"
