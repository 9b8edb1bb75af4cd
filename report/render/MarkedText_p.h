// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ReportModel.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QTextLayout>

#include <optional>

namespace rpt {

// A text with its formatting. Its paragraphs end as a memo's do (see
// memoParagraphs); each may have an alignment of its own.
struct MarkedText {
    QString text;
    QList<QTextLayout::FormatRange> formats;      // in text order, not overlapping
    QList<std::optional<HAlign>> alignments = {}; // per paragraph; none, or past the end: the memo's
};

// A text with simple HTML tags as the text shown and its formatting: <b>,
// <i>, <u>, <s> (<strike>), <font color="...">, <sub>, <sup> and their closing
// tags; <br> ends a line; &amp; &lt; &gt; &quot; &apos; &nbsp; and numeric
// references are characters. Other tags are left out; a '<' that starts no
// tag is text.
MarkedText markedText(QStringView html);

} // namespace rpt
