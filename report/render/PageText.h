// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text a prepared page shows, as the painter draws it: runs of text with
// where they stand on the page. Taken from the one painter, so whatever it
// draws (every kind of object, expressions expanded) is what a search finds.

#include "ReportEngine.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

namespace rpt {

struct TextRun {
    QString text;
    QRectF rect; // page units (px at 96 dpi), paper's top-left corner at 0, 0
    QFont font;  // as drawn, for measuring parts of the run
};

QList<TextRun> pageTextRuns(const PreparedReport &prepared, int pageIndex);

// Where the characters [from, from + length) of a run stand (page units).
QRectF textRunPart(const TextRun &run, qsizetype from, qsizetype length);

} // namespace rpt
