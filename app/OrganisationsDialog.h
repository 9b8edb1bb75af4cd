// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// «Реквізити організацій»: the organisations the user keeps books for, added,
// edited and removed, and the folder they (and the register of issued
// numbers) are kept in. Nothing is written until «Зберегти»; a wrong code or
// IBAN is refused there with the reason, the organisation at fault selected.

#include "OrganisationFile.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class OrganisationsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OrganisationsDialog(QWidget *parent = nullptr);

    // Why the organisations cannot be saved as they stand, the one at fault
    // selected; empty when they can.
    QString problem();

    void accept() override;

private:
    void load();
    void showOrganisation(int row);
    void keepEdits();
    void addOrganisation();
    void removeOrganisation();
    void chooseFolder();
    void useOwnFolder();
    void showFolder();

    QListWidget *m_list = nullptr;
    QLineEdit *m_shortName = nullptr;
    QHash<QString, QLineEdit *> m_fields; // key -> its editor
    QLabel *m_problem = nullptr;
    QLabel *m_folder = nullptr;
    QPushButton *m_remove = nullptr;
    QList<organisations::Organisation> m_organisations;
    organisations::OrganisationFileContent m_read;
    int m_shown = -1;
};
