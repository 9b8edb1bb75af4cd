// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The register of issued blank numbers as a journal sheet: date, numbers,
// form, organisation, where they went and «Примітка» (spoiled, or not
// confirmed by its print). It can be copied, printed, and a range whose print
// never said how it ended can be marked spoiled.

#include "NumberRegister.h"

#include <QDialog>

class QTableWidget;

class IssuedNumbersDialog : public QDialog {
    Q_OBJECT
public:
    IssuedNumbersDialog(numbering::NumberRegister numberRegister, QWidget *parent = nullptr);

    // The sheet as tab-separated lines (a header first), as copied.
    QString text() const;
    // The sheet as HTML, as printed.
    QString html() const;

private:
    void load();
    void copy();
    void print();
    void markSpoiled();

    numbering::NumberRegister m_register;
    QList<numbering::Reservation> m_log;
    QTableWidget *m_table = nullptr;
};
