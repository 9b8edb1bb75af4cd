// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Notices worded for people: the windows and the command-line renderer show
// what reading, conversion and preparation handed up in the user's language.

#include "Notice.h"

#include <QString>

namespace rpt {

// The notice's sentence from the component's text table, e.g.
// "Left=\"abc\" could not be read; the default is used".
QString noticeText(const Notice &notice);

// "FILE:LINE:COLUMN: OBJECT: SENTENCE", leaving out what is not known.
QString noticeLine(const Notice &notice);

// One line for a status line: the notice itself, or the count and the first;
// without the file's path (LINE:COLUMN: OBJECT: SENTENCE).
QString noticeSummary(const Notices &notices);

// Every notice on a line of its own, at most `listed` of them and then how
// many more (for a tooltip).
QString noticeList(const Notices &notices, qsizetype listed = 30);

} // namespace rpt
