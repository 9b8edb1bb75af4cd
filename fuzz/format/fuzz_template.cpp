// SPDX-License-Identifier: GPL-3.0-or-later
// Template bytes from outside: reading never crashes, and whatever reads
// writes back to a document that reads again and writes the same bytes.
#include "TemplateFormat.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    rpt::ReportTemplate report;
    rpt::LoadProblem problem;
    if (!rpt::readTemplate(bytes, QStringLiteral("fuzz.fr3"), &report, &problem))
        return 0;

    const QByteArray written = rpt::writeTemplate(report);
    rpt::ReportTemplate again;
    if (!rpt::readTemplate(written, QStringLiteral("written.fr3"), &again, &problem)) {
        std::fprintf(stderr, "written template does not read: line %lld, column %lld, error %d (%s)\n%s\n",
                     static_cast<long long>(problem.line), static_cast<long long>(problem.column), int(problem.error),
                     qPrintable(problem.args.join(u' ')), written.constData());
        std::abort();
    }
    const QByteArray rewritten = rpt::writeTemplate(again);
    if (rewritten != written) {
        std::fprintf(stderr, "second write differs:\n%s\n---\n%s\n", written.constData(), rewritten.constData());
        std::abort();
    }
    return 0;
}
