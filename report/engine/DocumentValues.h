// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Built-in values a form is filled with on behalf of its user: the details
// of the organisation the blanks are printed for, and the number each copy
// is given.
//   [Organisation.FIELD]     the field (name, code, address, phone, iban, bank,
//                            head_position, head, accountant, cashier, storekeeper)
//   [Organisation.FIELD.N]   its N-th character (1-based), for forms with a cell a digit
//   [Number#]                the number of the copy: first + copy - 1, zero-padded
//                            to the width asked for
// Names compare without regard to case. Each is empty when no organisation
// is chosen or no numbering asked for, so the form prints as a blank. A
// field the list does not hold prints empty and is a notice, never a
// problem: a form written for a later version still prints.

#include "Notice.h"
#include "ReportModel.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace rpt {

struct DocumentValues {
    QHash<QString, QString> organisation; // field (lower case) -> value; empty: none chosen
    qint64 firstNumber = 0;               // number of the first copy; 0: copies are not numbered
    int numberWidth = 0;                  // digits with leading zeros; 0: as many as the number has

    friend bool operator==(const DocumentValues &, const DocumentValues &) = default;
};

// The organisation's fields the built-ins know, in the order the designer offers them.
const QStringList &organisationFields();

// Every built-in spelling the designer offers ("[Organisation.name]", ..., "[Number#]").
QStringList documentValueExpressions();

// Whether the text between brackets is one of these built-ins (an unknown
// field of the organisation counts: it is a notice, not a problem).
bool isDocumentValue(QStringView inner);

// The value of such a built-in for a copy (`line`, from 1; 0 outside the
// copies' bands); empty without values.
QString documentValue(QStringView inner, const DocumentValues *values, int line);

// The number copy `line` gets, as printed; empty when not numbered.
QString copyNumberText(const DocumentValues &values, int line);

// Whether a memo of the template prints [Number#]: the form has a number box.
bool asksForNumber(const ReportTemplate &report);

// A notice for every memo naming a field of the organisation the list does
// not hold.
Notices documentValueNotices(const ReportTemplate &report);

} // namespace rpt
