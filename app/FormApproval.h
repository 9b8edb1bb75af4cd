// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What approves a form: the act, the edition the form follows and that
// edition's date, as the template's report element states them. Shown beside
// the form's name in the tree and in a line under its preview.

#include <QDate>
#include <QString>

namespace rpt {
struct ReportTemplate;
}

struct FormApproval {
    QString act;
    QString edition; // empty: the first edition is in force
    QDate dated;     // the edition's date; invalid when not stated or not a date
    QString status;  // empty: in force; else «рекомендована», «скасована …»
    bool freeForm = false;

    bool isEmpty() const { return act.isEmpty() && !freeForm; }
    friend bool operator==(const FormApproval &, const FormApproval &) = default;
};

FormApproval approvalOf(const rpt::ReportTemplate &report);
// Reads the template file; a file that cannot be read states no approval.
FormApproval readApproval(const QString &path);

// One line for the user: «Затверджено: …; у редакції …» (the edition's date
// added when neither names it), «Довільна форма», or empty when the template
// says nothing.
QString approvalText(const FormApproval &approval);
