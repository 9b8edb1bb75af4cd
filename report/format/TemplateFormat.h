// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading and writing template files (.fr3). Reading is lenient, writing exact.

#include "Notice.h"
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
// *notices (when given) gets what reading did without stopping: values that
// could not be read, elements kept but not understood.
bool readTemplate(const QByteArray &bytes, const QString &fileName, ReportTemplate *out, LoadProblem *problem,
                  Notices *notices = nullptr);

// Reads a file; a file that cannot be opened is a problem too.
bool readTemplateFile(const QString &path, ReportTemplate *out, LoadProblem *problem, Notices *notices = nullptr);

// XML in the encoding and layout the template was read with (UTF-8 and two-
// space indent for a new one), defaults omitted, unknown content written
// back; values nobody changed in the spelling and bytes they were read in.
QByteArray writeTemplate(const ReportTemplate &report);

// Atomic save (temporary file + rename, the old file stays whole on failure,
// the file's permissions kept). On failure returns false with a message.
bool saveTemplateFile(const ReportTemplate &report, const QString &path, QString *error);

} // namespace rpt
