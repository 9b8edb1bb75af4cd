// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportModel.h"

#include "ObjectKinds.h"

namespace rpt {

Page defaultPage(const QString &name)
{
    Page page;
    page.name = name;
    return page;
}

ReportTemplate builtInTemplate()
{
    ReportTemplate report;
    Page page = defaultPage(QStringLiteral("Page1"));
    const double width = page.contentWidthPx();

    Band title;
    title.kind = BandKind::ReportTitle;
    title.name = QStringLiteral("ReportTitle1");
    title.top = 18.89765;
    title.width = width;
    title.height = 22.67717;

    Band master;
    master.kind = BandKind::MasterData;
    master.name = QStringLiteral("MasterData1");
    master.top = 102.04731;
    master.width = width;
    master.height = 22.67717;
    master.rowCount = 0;

    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.name = QStringLiteral("PageFooter1");
    footer.top = 185.19697;
    footer.width = width;
    footer.height = 22.67717;

    View memo;
    memo.kind = ViewKind::Memo;
    memo.name = QStringLiteral("Memo1");
    memo.left = width - 75.5906;
    memo.top = 0;
    memo.width = 75.5906;
    memo.height = 18.89765;
    memo.hAlign = HAlign::Right;
    memo.text = QStringLiteral("[Page#]");
    footer.views.append(memo);

    page.bands = {title, master, footer};
    report.pages.append(page);
    return report;
}

QString bandKindTag(BandKind kind)
{
    switch (kind) {
    case BandKind::ReportTitle:
        return QStringLiteral("TfrxReportTitle");
    case BandKind::PageHeader:
        return QStringLiteral("TfrxPageHeader");
    case BandKind::Header:
        return QStringLiteral("TfrxHeader");
    case BandKind::MasterData:
        return QStringLiteral("TfrxMasterData");
    case BandKind::Footer:
        return QStringLiteral("TfrxFooter");
    case BandKind::ReportSummary:
        return QStringLiteral("TfrxReportSummary");
    case BandKind::PageFooter:
        return QStringLiteral("TfrxPageFooter");
    case BandKind::Child:
        return QStringLiteral("TfrxChild");
    case BandKind::GroupHeader:
        return QStringLiteral("TfrxGroupHeader");
    case BandKind::GroupFooter:
        return QStringLiteral("TfrxGroupFooter");
    case BandKind::DetailData:
        return QStringLiteral("TfrxDetailData");
    case BandKind::SubdetailData:
        return QStringLiteral("TfrxSubdetailData");
    case BandKind::Overlay:
        return QStringLiteral("TfrxOverlay");
    case BandKind::ColumnHeader:
        return QStringLiteral("TfrxColumnHeader");
    case BandKind::ColumnFooter:
        return QStringLiteral("TfrxColumnFooter");
    case BandKind::Unknown:
        break;
    }
    return {};
}

QString viewKindTag(ViewKind kind)
{
    const KindDescription *description = describeKind(kind);
    return description ? description->element : QString();
}

} // namespace rpt
