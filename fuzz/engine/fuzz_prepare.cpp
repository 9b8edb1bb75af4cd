// SPDX-License-Identifier: GPL-3.0-or-later
// Template bytes from outside, prepared: whatever the file holds, preparation
// ends within the engine's limits and every band instance lies on its page.
#include "ReportEngine.h"
#include "TemplateFormat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, qsizetype page, qsizetype band)
{
    std::fprintf(stderr, "%s (prepared page %lld, instance %lld)\n", what, static_cast<long long>(page),
                 static_cast<long long>(band));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte is the copies count (a few hundred at most, so a run stays short).
    const int copies = int(data[0]) - 16;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    auto report = std::make_shared<rpt::ReportTemplate>();
    if (!rpt::readTemplate(bytes, QStringLiteral("fuzz.fr3"), report.get(), nullptr))
        return 0;

    rpt::PrepareOptions options;
    options.dataSets = {{QStringLiteral("DataSet"), copies}};
    int progressCalls = 0;
    options.progress = [&progressCalls](int) { return ++progressCalls < 64; }; // bounds a run's time
    QList<rpt::PrepareProblem> problems;
    const rpt::PreparedReport prepared = rpt::prepareReport(report, options, &problems);

    if (prepared.pages.size() > rpt::limits::kMaxPreparedPages)
        fail("too many pages", prepared.pages.size(), 0);
    if (!prepared.pages.isEmpty() && !prepared.report)
        fail("pages without a template", 0, 0);
    for (qsizetype p = 0; p < prepared.pages.size(); ++p) {
        const rpt::PreparedPage &page = prepared.pages.at(p);
        if (page.templatePage < 0 || page.templatePage >= prepared.report->pages.size())
            fail("template page out of range", p, 0);
        const rpt::Page &templatePage = prepared.report->pages.at(page.templatePage);
        const double content = templatePage.contentHeightPx();
        if (!std::isfinite(content) || templatePage.paperWidth < rpt::limits::kMinPaperMm ||
            templatePage.paperHeight > rpt::limits::kMaxPaperMm)
            fail("paper outside the limits", p, 0);
        rpt::ExpressionContext context{int(p) + 1, int(prepared.pages.size()), 0, prepared.preparedAt};
        for (qsizetype b = 0; b < page.bands.size(); ++b) {
            const rpt::PlacedBand &placed = page.bands.at(b);
            if (placed.bandIndex < 0 || placed.bandIndex >= templatePage.bands.size())
                fail("band out of range", p, b);
            if (!(placed.top >= -1e-6) || !(placed.height >= 0) || !(placed.top + placed.height <= content + 1e-3))
                fail("band instance off its page", p, b);
            context.line = placed.line;
            for (const rpt::View &view : templatePage.bands.at(placed.bandIndex).views)
                (void)rpt::expandText(view, context);
        }
    }
    return 0;
}
