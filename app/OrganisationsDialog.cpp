// SPDX-License-Identifier: GPL-3.0-or-later
#include "OrganisationsDialog.h"

#include "OrganisationFolder.h"
#include "RegistrationCodes.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct FieldLabel {
    const char *key;
    const char *label;
};

// In the order a form reads them.
constexpr FieldLabel kFields[] = {
    {"name", "&Повна назва:"},
    {"code", "&Код ЄДРПОУ або РНОКПП:"},
    {"address", "&Адреса:"},
    {"phone", "&Телефон:"},
    {"iban", "&IBAN:"},
    {"bank", "&Банк:"},
    {"head_position", "Посада &керівника:"},
    {"head", "Кері&вник:"},
    {"accountant", "&Головний бухгалтер:"},
    {"cashier", "Ка&сир:"},
    {"storekeeper", "Ко&мірник:"},
};

} // namespace

OrganisationsDialog::OrganisationsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OrganisationsDialog"));
    setWindowTitle(QStringLiteral("Реквізити організацій"));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("OrganisationList"));
    m_list->setAccessibleName(QStringLiteral("Організації"));
    m_list->setMinimumWidth(160);
    auto *add = new QPushButton(QStringLiteral("&Додати"), this);
    add->setObjectName(QStringLiteral("AddOrganisation"));
    m_remove = new QPushButton(QStringLiteral("Ви&лучити"), this);
    m_remove->setObjectName(QStringLiteral("RemoveOrganisation"));
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(add);
    listButtons->addWidget(m_remove);
    auto *left = new QVBoxLayout;
    left->addWidget(m_list, 1);
    left->addLayout(listButtons);

    auto *form = new QFormLayout;
    m_shortName = new QLineEdit(this);
    m_shortName->setObjectName(QStringLiteral("ShortName"));
    m_shortName->setPlaceholderText(QStringLiteral("як її вибирати у списку"));
    auto *shortLabel = new QLabel(QStringLiteral("Коротка &назва:"), this);
    shortLabel->setBuddy(m_shortName);
    form->addRow(shortLabel, m_shortName);
    for (const FieldLabel &field : kFields) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Field_") + QLatin1String(field.key));
        edit->setMinimumWidth(320);
        auto *label = new QLabel(QString::fromUtf8(field.label), this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        m_fields.insert(QLatin1String(field.key), edit);
    }
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("OrganisationProblem"));
    m_problem->setWordWrap(true);
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setStyleSheet(QStringLiteral("color: #b00020"));
    form->addRow(m_problem);

    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(form, 1);

    m_folder = new QLabel(this);
    m_folder->setObjectName(QStringLiteral("OrganisationFolder"));
    m_folder->setTextFormat(Qt::PlainText);
    m_folder->setWordWrap(true);
    auto *choose = new QPushButton(QStringLiteral("Спільна &тека…"), this);
    choose->setObjectName(QStringLiteral("ChooseSharedFolder"));
    choose->setToolTip(QStringLiteral("Тека, яку бачать усі комп'ютери офісу (мережева): реквізити й реєстр "
                                      "виданих номерів спільні"));
    auto *own = new QPushButton(QStringLiteral("&Своя тека"), this);
    own->setObjectName(QStringLiteral("UseOwnFolder"));
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(choose);
    folderRow->addWidget(own);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setText(QStringLiteral("Зберегти"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Скасувати"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(folderRow);
    layout->addWidget(buttons);

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        keepEdits();
        showOrganisation(row);
    });
    connect(m_shortName, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_shown >= 0 && m_list->item(m_shown))
            m_list->item(m_shown)->setText(text);
    });
    connect(add, &QPushButton::clicked, this, &OrganisationsDialog::addOrganisation);
    connect(m_remove, &QPushButton::clicked, this, &OrganisationsDialog::removeOrganisation);
    connect(choose, &QPushButton::clicked, this, &OrganisationsDialog::chooseFolder);
    connect(own, &QPushButton::clicked, this, &OrganisationsDialog::useOwnFolder);
    connect(buttons, &QDialogButtonBox::accepted, this, &OrganisationsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OrganisationsDialog::reject);
    load();
}

void OrganisationsDialog::load()
{
    m_read = organisations::readOrganisationFile(organisations::organisationFilePath());
    if (!m_read.error.isEmpty())
        m_problem->setText(m_read.error);
    m_organisations = m_read.organisations;
    m_shown = -1;
    m_list->clear();
    for (const organisations::Organisation &organisation : std::as_const(m_organisations))
        m_list->addItem(organisation.shortName);
    showFolder();
    if (!m_organisations.isEmpty())
        m_list->setCurrentRow(0);
    else
        showOrganisation(-1);
}

void OrganisationsDialog::showFolder()
{
    const QString shared = organisations::sharedFolder();
    m_folder->setText(shared.isEmpty() ? QStringLiteral("Реквізити й реєстр номерів: лише на цьому комп'ютері (%1)")
                                             .arg(organisations::userFolder())
                                       : QStringLiteral("Реквізити й реєстр номерів: у спільній теці %1").arg(shared));
}

void OrganisationsDialog::showOrganisation(int row)
{
    m_shown = row;
    const bool any = row >= 0 && row < m_organisations.size();
    m_shortName->setEnabled(any);
    m_remove->setEnabled(any);
    const organisations::Organisation shown = any ? m_organisations.at(row) : organisations::Organisation();
    m_shortName->setText(shown.shortName);
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        it.value()->setEnabled(any);
        it.value()->setText(shown.value(it.key()));
    }
}

void OrganisationsDialog::keepEdits()
{
    if (m_shown < 0 || m_shown >= m_organisations.size())
        return;
    organisations::Organisation &organisation = m_organisations[m_shown];
    organisation.shortName = m_shortName->text().trimmed();
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        const QString value = it.value()->text().trimmed();
        // A key the file never had stays out of it while empty.
        if (!value.isEmpty() || organisation.value(it.key()) != value ||
            std::any_of(organisation.entries.cbegin(), organisation.entries.cend(),
                        [&](const auto &entry) { return entry.first.compare(it.key(), Qt::CaseInsensitive) == 0; }))
            organisation.setValue(it.key(), value);
    }
}

void OrganisationsDialog::addOrganisation()
{
    keepEdits();
    QString name = QStringLiteral("Нова організація");
    for (int n = 2; organisations::indexOfOrganisation(m_organisations, name) >= 0; ++n)
        name = QStringLiteral("Нова організація %1").arg(n);
    m_organisations.append(organisations::Organisation{name, {}});
    m_list->addItem(name);
    m_shown = -1;
    m_list->setCurrentRow(int(m_organisations.size()) - 1);
    m_shortName->setFocus();
    m_shortName->selectAll();
}

void OrganisationsDialog::removeOrganisation()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_organisations.size())
        return;
    m_shown = -1;
    m_organisations.removeAt(row);
    delete m_list->takeItem(row);
    showOrganisation(m_list->currentRow());
}

QString OrganisationsDialog::problem()
{
    keepEdits();
    for (qsizetype i = 0; i < m_organisations.size(); ++i) {
        QString why = organisations::organisationProblem(m_organisations.at(i));
        if (why.isEmpty())
            for (qsizetype j = 0; j < i; ++j)
                if (m_organisations.at(j).shortName.compare(m_organisations.at(i).shortName, Qt::CaseInsensitive) == 0)
                    why = QStringLiteral("Дві організації мають коротку назву «%1».")
                              .arg(m_organisations.at(i).shortName);
        if (!why.isEmpty()) {
            m_list->setCurrentRow(int(i));
            return QStringLiteral("%1: %2").arg(m_organisations.at(i).shortName, why);
        }
    }
    return {};
}

void OrganisationsDialog::accept()
{
    if (const QString why = problem(); !why.isEmpty()) {
        m_problem->setText(why);
        return;
    }
    QString error;
    if (!organisations::writeOrganisationFile(organisations::organisationFilePath(), m_organisations, m_read, &error)) {
        m_problem->setText(error);
        return;
    }
    QDialog::accept();
}

void OrganisationsDialog::chooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Спільна тека реквізитів і номерів"),
                                                             organisations::dataFolder());
    if (folder.isEmpty())
        return;
    QString error;
    if (!organisations::setSharedFolder(folder, &error)) {
        m_problem->setText(error);
        return;
    }
    load();
}

void OrganisationsDialog::useOwnFolder()
{
    QString error;
    if (!organisations::setSharedFolder(QString(), &error)) {
        m_problem->setText(error);
        return;
    }
    load();
}
