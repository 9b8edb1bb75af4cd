// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentDetails.h"

#include "IssuedNumbersDialog.h"
#include "OrganisationFile.h"
#include "OrganisationFolder.h"
#include "TextFit.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kLastOrganisation = QStringLiteral("Organisations/Last");
const QString kNumberWidth = QStringLiteral("Organisations/NumberWidth");

// Cash orders are numbered from 1 each month.
bool numberedMonthly(const QString &form)
{
    const QString name = QFileInfo(form).fileName().toLower();
    return name == QLatin1String("ko1.fr3") || name == QLatin1String("ko2.fr3");
}

} // namespace

DocumentDetails::DocumentDetails(QWidget *window, QWidget *barParent) : QObject(window), m_window(window)
{
    m_bar = new QFrame(barParent);
    m_bar->setObjectName(QStringLiteral("PanelOrganisation"));
    m_bar->setFrameShape(QFrame::NoFrame);
    auto *rows = new QVBoxLayout(m_bar);
    rows->setContentsMargins(6, 2, 6, 2);
    rows->setSpacing(2);
    m_top = new QHBoxLayout;
    m_top->setSpacing(4);
    m_bottom = new QHBoxLayout;
    m_bottom->setSpacing(4);
    rows->addLayout(m_top);
    rows->addLayout(m_bottom);
    auto *label = new QLabel(QStringLiteral("&Організація:"), m_bar);
    m_label = label;
    label->setObjectName(QStringLiteral("LabOrganisation"));
    m_organisation = new QComboBox(m_bar);
    m_organisation->setObjectName(QStringLiteral("cbOrganisation"));
    m_organisation->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_organisation->setMinimumContentsLength(10);
    m_organisation->setAccessibleName(QStringLiteral("Організація"));
    label->setBuddy(m_organisation);
    auto *widthLabel = new QLabel(QStringLiteral("Цифр у &номері:"), m_bar);
    m_widthLabel = widthLabel;
    m_firstLabel = new QLabel(QStringLiteral("Перший &№"), m_bar);
    m_first = new QLineEdit(m_bar);
    widthLabel->setObjectName(QStringLiteral("LabNumberWidth"));
    m_width = new QSpinBox(m_bar);
    m_width->setObjectName(QStringLiteral("NumberWidth"));
    m_width->setRange(0, 12);
    m_width->setSpecialValueText(QStringLiteral("як є"));
    m_width->setAccessibleName(QStringLiteral("Цифр у номері"));
    m_width->setMinimumWidth(m_width->fontMetrics().horizontalAdvance(QStringLiteral("як є")) + 40);
    m_width->setToolTip(QStringLiteral("Друкувати номери з нулями попереду до стількох цифр (00041)"));
    widthLabel->setBuddy(m_width);
    m_top->addWidget(label);
    m_top->addWidget(m_organisation);
    m_top->addStretch(1);

    m_firstLabel->setObjectName(QStringLiteral("LabFirstNumber"));
    m_first->setObjectName(QStringLiteral("EdFirstNumber"));
    m_first->setPlaceholderText(QStringLiteral("без №"));
    // Its narrowest as laid out, wider where the font needs it to show «без №» whole.
    m_first->setFixedWidth(std::max(48, lineEditWidthFor(m_first, m_first->placeholderText())));
    m_first->setAccessibleName(QStringLiteral("Перший номер"));
    m_first->setToolTip(QStringLiteral("Номер першого примірника; порожньо - без номерів"));
    m_first->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9][0-9]{0,11}")), m_first));
    m_firstLabel->setBuddy(m_first);

    const QSettings settings;
    m_width->setValue(settings.value(kNumberWidth, 0).toInt());
    reloadOrganisations();
    const QString last = settings.value(kLastOrganisation).toString();
    if (const int found = m_organisation->findData(last); found > 0)
        m_organisation->setCurrentIndex(found);

    connect(m_organisation, &QComboBox::currentIndexChanged, this, &DocumentDetails::chosen);
    connect(m_width, &QSpinBox::valueChanged, this, [this](int width) {
        QSettings().setValue(kNumberWidth, width);
        Q_EMIT changed();
    });
    connect(m_first, &QLineEdit::textChanged, this, &DocumentDetails::numberEdited);
    m_bar->installEventFilter(this);
    arrange();
}

bool DocumentDetails::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bar && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
                             event->type() == QEvent::StyleChange))
        arrange();
    return QObject::eventFilter(watched, event);
}

void DocumentDetails::arrange()
{
    // The numbers' fields go beside the organisation while the whole row fits
    // the bar, and onto a row of their own under it when it does not (a
    // narrow window, a large system font), so the organisation's name is
    // never cut short to make room for them.
    const QList<QWidget *> numbers{m_firstLabel, m_first, m_widthLabel, m_width};
    int needed = m_label->sizeHint().width() + m_organisation->sizeHint().width() + 16;
    for (QWidget *widget : numbers)
        needed += widget->sizeHint().width() + m_top->spacing();
    const QMargins margins = m_bar->layout()->contentsMargins();
    const bool wrap = m_bar->width() > 0 && needed > m_bar->width() - margins.left() - margins.right();
    if (m_arranged && wrap == m_wrapped)
        return;
    m_arranged = true;
    m_wrapped = wrap;
    QHBoxLayout *into = wrap ? m_bottom : m_top;
    for (QWidget *widget : numbers) {
        m_top->removeWidget(widget);
        m_bottom->removeWidget(widget);
    }
    while (QLayoutItem *item = m_bottom->takeAt(0))
        delete item; // the stretch that closed the second row
    for (QWidget *widget : numbers)
        into->addWidget(widget);
    if (wrap)
        m_bottom->addStretch(1);
}

DocumentDetails::~DocumentDetails() = default;

void DocumentDetails::reloadOrganisations()
{
    const QString chosen = m_organisation->currentData().toString();
    const organisations::OrganisationFileContent content =
        organisations::readOrganisationFile(organisations::organisationFilePath());
    m_organisations = content.organisations;
    const QSignalBlocker quiet(m_organisation);
    m_organisation->clear();
    m_organisation->addItem(QStringLiteral("— без реквізитів —"), QString());
    for (const organisations::Organisation &organisation : std::as_const(m_organisations)) {
        const QString full = organisation.value(u"name");
        m_organisation->addItem(full.isEmpty() || full == organisation.shortName
                                    ? organisation.shortName
                                    : QStringLiteral("%1 (%2)").arg(organisation.shortName, full),
                                organisation.shortName);
    }
    const int found = chosen.isEmpty() ? 0 : m_organisation->findData(chosen);
    m_organisation->setCurrentIndex(std::max(found, 0));
    m_organisation->setToolTip(content.error);
    if (m_arranged) {
        m_arranged = false; // the longest name may have changed
        arrange();
    }
}

std::shared_ptr<const rpt::DocumentValues> DocumentDetails::values() const
{
    auto values = std::make_shared<rpt::DocumentValues>();
    const qsizetype found =
        organisations::indexOfOrganisation(m_organisations, m_organisation->currentData().toString());
    if (m_organisation->currentIndex() > 0 && found >= 0)
        values->organisation = organisations::printedValues(m_organisations.at(found));
    values->firstNumber = m_first->text().toLongLong();
    values->numberWidth = m_width->value();
    if (values->organisation.isEmpty() && values->firstNumber <= 0)
        return nullptr;
    return values;
}

QString DocumentDetails::series() const
{
    return numbering::NumberRegister::seriesName(
        m_organisation->currentData().toString(), m_form,
        numberedMonthly(m_form) ? QDate::currentDate().toString(QStringLiteral("yyyy-MM")) : QString());
}

numbering::NumberRegister DocumentDetails::numberRegister() const
{
    return numbering::NumberRegister(organisations::dataFolder() + QStringLiteral("/register"));
}

void DocumentDetails::setForm(const QString &fileName, const QString &title, bool numbered)
{
    const bool other = fileName != m_form;
    m_form = fileName;
    m_formTitle = title;
    m_numbered = numbered;
    m_first->setEnabled(numbered);
    m_firstLabel->setEnabled(numbered);
    if (other)
        offerNextFree();
}

void DocumentDetails::offerNextFree()
{
    // The user asks for numbers by typing the first; then each form and
    // organisation goes on from where its register stands.
    if (m_first->text().isEmpty() || !m_numbered || m_form.isEmpty())
        return;
    QString error;
    const std::optional<qint64> next = numberRegister().nextFree(series(), &error);
    if (!next)
        return; // said when the numbers are taken
    m_filling = true;
    m_first->setText(QString::number(*next));
    m_filling = false;
}

void DocumentDetails::chosen()
{
    QSettings().setValue(kLastOrganisation, m_organisation->currentData().toString());
    m_filling = true;
    offerNextFree();
    m_filling = false;
    Q_EMIT changed();
}

void DocumentDetails::numberEdited()
{
    if (!m_filling)
        Q_EMIT changed();
}

bool DocumentDetails::takeNumbers(int copies, const QString &output)
{
    m_taken.reset();
    const qint64 first = m_first->text().toLongLong();
    if (first <= 0 || !m_numbered || copies <= 0)
        return true;
    numbering::Reservation details;
    details.form = m_form;
    details.formTitle = m_formTitle;
    details.organisation = m_organisation->currentData().toString();
    details.output = output;
    QString error;
    std::optional<numbering::Reservation> taken = numberRegister().reserve(series(), first, copies, details, &error);
    if (!taken) {
        QMessageBox box(QMessageBox::Warning, m_window->windowTitle(),
                        QStringLiteral("Номери не видано, нічого не надруковано.\n\n%1").arg(error), QMessageBox::Ok,
                        m_window);
        box.setObjectName(QStringLiteral("MsgNumbersRefused"));
        box.exec();
        return false;
    }
    m_taken = std::move(taken);
    return true;
}

void DocumentDetails::printFinished(bool ok, const QString &why)
{
    if (!m_taken)
        return;
    const numbering::Reservation taken = *m_taken;
    m_taken.reset();
    numbering::NumberRegister reg = numberRegister();
    QString error;
    const bool marked = ok ? reg.confirm(taken, &error)
                           : reg.markSpoiled(taken, why.isEmpty() ? QStringLiteral("друк не завершено") : why, &error);
    if (!marked)
        QMessageBox::warning(m_window, m_window->windowTitle(), error);
    if (ok) {
        m_filling = true;
        m_first->setText(QString::number(taken.last + 1));
        m_filling = false;
        Q_EMIT changed();
    }
}

void DocumentDetails::showLog()
{
    IssuedNumbersDialog dialog(numberRegister(), m_window);
    dialog.exec();
}
