// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small prepared reports made by hand, so that printing is tested without
// the layout engine: which pages exist and on which paper is known exactly.

#include "ReportEngine.h"
#include "ReportModel.h"

#include "PdfProbe.h"

#include <QStringList>

#include <memory>

namespace fixture {

inline rpt::View memo(const QString &name, double top, const QString &text,
                      const QString &font = QStringLiteral("Arial"))
{
    rpt::View view;
    view.kind = rpt::ViewKind::Memo;
    view.name = name;
    view.left = 10;
    view.top = top;
    view.width = 500;
    view.height = 24;
    view.text = text;
    view.font.name = font;
    view.frame.typ = rpt::FrameAll;
    return view;
}

// Page1: A4 portrait; Page2: A4 landscape (stated as printed, 297 x 210).
inline std::shared_ptr<const rpt::ReportTemplate> twoPaperTemplate()
{
    rpt::ReportTemplate report;
    for (int p = 0; p < 2; ++p) {
        rpt::Page page = rpt::defaultPage(QStringLiteral("Page%1").arg(p + 1));
        if (p == 1) {
            page.paperWidth = 297;
            page.paperHeight = 210;
            page.orientation = rpt::Orientation::Landscape;
        }
        rpt::Band band;
        band.kind = rpt::BandKind::MasterData;
        band.name = QStringLiteral("MasterData%1").arg(p + 1);
        band.width = page.contentWidthPx();
        band.height = 200;
        band.views << memo(QStringLiteral("MemoTitle"), 0, QStringLiteral("ПРИБУТКОВИЙ КАСОВИЙ ОРДЕР"))
                   << memo(QStringLiteral("MemoLine"), 40, QStringLiteral("Ledgerleaf line paper %1").arg(p + 1))
                   << memo(QStringLiteral("MemoMono"), 80, QStringLiteral("Каса 301"), QStringLiteral("Courier New"));
        page.bands << band;
        report.pages << page;
    }
    return std::make_shared<const rpt::ReportTemplate>(std::move(report));
}

// pageCount prepared pages, alternating between the two papers when mixed,
// else all on Page1; record number = page number.
inline rpt::PreparedReport prepared(int pageCount, bool mixedPapers = false)
{
    rpt::PreparedReport result;
    result.report = twoPaperTemplate();
    for (int i = 0; i < pageCount; ++i) {
        rpt::PreparedPage page;
        page.templatePage = mixedPapers ? i % 2 : 0;
        page.bands << rpt::PlacedBand{0, 0, 200, i + 1};
        result.pages << page;
    }
    return result;
}

} // namespace fixture
