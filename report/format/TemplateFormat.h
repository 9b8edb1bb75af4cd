#pragma once

// Reading and writing template files (.fr3). Reading is lenient, writing exact.

#include "ReportModel.h"

#include <QByteArray>
#include <QString>

namespace rpt {

// Why a file could not be read as a template.
struct LoadProblem {
    QString fileName;
    qint64 line = 0;
    qint64 column = 0;
    QString message; // short, names what is wrong
    // "FILE:LINE:COLUMN: MESSAGE"
    QString toString() const;
};

// Parses template bytes. On failure returns false, fills *problem (when given)
// and leaves *out empty (a default-constructed template without pages).
bool readTemplate(const QByteArray &bytes, const QString &fileName, ReportTemplate *out, LoadProblem *problem);

// Reads a file; a file that cannot be opened is a problem too.
bool readTemplateFile(const QString &path, ReportTemplate *out, LoadProblem *problem);

// UTF-8 XML, two-space indent, defaults omitted, unknown content written back.
QByteArray writeTemplate(const ReportTemplate &report);

// Atomic save (temporary file + rename, the old file stays whole on failure,
// the file's permissions kept). On failure returns false with a message.
bool saveTemplateFile(const ReportTemplate &report, const QString &path, QString *error);

} // namespace rpt
