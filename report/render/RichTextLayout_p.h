// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A rich-text object's document as the text the memo layout lays out: each
// run's formatting a character format, each paragraph's alignment kept.

#include "MemoTextLayout_p.h"
#include "ReportEngine.h"
#include "RichTextDocument.h"

#include <QString>

#include <functional>

namespace rpt {

// Sizes are in the page's pixels (96 to the inch), whole as the document's
// designer drew them; `family` turns a family the document names into the
// one drawn here.
MarkedText richMarkedText(const RichTextDocument &document, const std::function<QStringList(const QString &)> &family);

// The document with its bracketed expressions as the engine expands a
// memo's (built-ins, page numbers, the date); each value takes the
// formatting of its expression's first character.
RichTextDocument expandedRichText(const RichTextDocument &document, const ExpressionContext &context);

// The document of a rich-text object's stored data (its "RichEdit" value,
// or the data itself when that is a document), read once for all copies.
RichTextDocument richTextOf(const View &view);

} // namespace rpt
