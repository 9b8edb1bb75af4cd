// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Blank-form conversion: a template written for data becomes a form that
// prints empty, to be filled in by hand. Used by the command-line renderer,
// the designer and the import of a user's own forms; every change it makes is
// a notice, so nothing is dropped unseen.

#include "Notice.h"
#include "ReportModel.h"

#include <QList>
#include <QStringList>

#include <utility>

namespace rpt {

// Turns `report` into a blank form in place and lists what it changed:
// - bracketed expressions the engine cannot evaluate become empty text, the
//   rest of the memo kept (ExpressionEmptied, per expression, naming the memo);
//   a memo's own data field binding goes the same way;
// - a script with statements is dropped, with the event handlers naming it
//   (ScriptDropped);
// - a band bound to a data set not in `dataSets` is unbound and laid out
//   RowCount times, once when that is 0 (DataSetUnbound); a data band bound
//   to none with RowCount 0 that holds objects is laid out once (BandLaidOutOnce);
// - a check box bound to data is drawn unchecked (CheckBoxUnchecked);
// - in rich text, expressions are emptied the same way, its formatting kept
//   (ExpressionEmptied);
// - an expression never closed is emptied to the end of the text
//   (ExpressionEmptied);
// - declarations of data sets not in `dataSets` go (DataSetRemoved).
// Data sets compare without case. A template that is already a blank form
// comes back unchanged with no notices.
Notices convertToBlankForm(ReportTemplate &report, const QStringList &dataSets = {QStringLiteral("DataSet")});

// Where the expressions the engine cannot evaluate lie in a memo's text:
// [start, end) of each, brackets included, in order.
QList<std::pair<qsizetype, qsizetype>> blankExpressionSpans(const QString &text);

// The text of a memo with every expression the engine cannot evaluate
// emptied; `emptied` receives those expressions, brackets included.
// Brackets nest and quoted text inside an expression may hold any bracket.
QString blankMemoText(const QString &text, QStringList *emptied);

} // namespace rpt
