// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Templates the model's and the designer's tests build on.

#include "ReportModel.h"

namespace rpt::fixture {

// One master data band of 100 px, laid out RowCount times.
inline ReportTemplate rowsTemplate(int rows)
{
    ReportTemplate report;
    Page page = defaultPage(QStringLiteral("Page1"));
    Band master;
    master.kind = BandKind::MasterData;
    master.name = QStringLiteral("MasterData1");
    master.width = page.contentWidthPx();
    master.height = 100;
    master.rowCount = rows;
    page.bands.append(master);
    report.pages.append(page);
    return report;
}

} // namespace rpt::fixture
