// SPDX-License-Identifier: GPL-3.0-or-later
// «Реквізити організацій»: a wrong code or IBAN is refused with its reason and
// nothing is written; sound details are written and offered above the
// preview, whose values then carry them and the first number.
#include "DocumentDetails.h"
#include "OrganisationFile.h"
#include "OrganisationFolder.h"
#include "OrganisationsDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestOrganisationsDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void wrongCodeRefusedWithReason_data();
    void wrongCodeRefusedWithReason();
    void savedAndChosen();

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

void TestOrganisationsDialog::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", m_home->path().toUtf8());
}

namespace {

void fill(OrganisationsDialog &dialog, const QString &field, const QString &value)
{
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("Field_") + field);
    QVERIFY(edit);
    edit->setText(value);
}

} // namespace

void TestOrganisationsDialog::wrongCodeRefusedWithReason_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");
    QTest::newRow("ЄДРПОУ check digit") << "code"
                                        << "14360571"
                                        << "Контрольна цифра коду ЄДРПОУ";
    QTest::newRow("РНОКПП check digit") << "code"
                                        << "3045128475"
                                        << "Контрольна цифра коду РНОКПП";
    QTest::newRow("code with letters") << "code"
                                       << "1436O570"
                                       << "лише цифри";
    QTest::newRow("code of 9 digits") << "code"
                                      << "143605701"
                                      << "8 цифр";
    QTest::newRow("IBAN") << "iban"
                          << "UA213223130000026007233566002"
                          << "Контрольні цифри IBAN";
}

void TestOrganisationsDialog::wrongCodeRefusedWithReason()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    OrganisationsDialog dialog;
    dialog.findChild<QPushButton *>(QStringLiteral("AddOrganisation"))->click();
    fill(dialog, field, value);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    const QString shown = dialog.findChild<QLabel *>(QStringLiteral("OrganisationProblem"))->text();
    QVERIFY2(shown.contains(reason), qPrintable(shown));
    QVERIFY(!QFile::exists(organisations::organisationFilePath()));
}

void TestOrganisationsDialog::savedAndChosen()
{
    {
        OrganisationsDialog dialog;
        dialog.findChild<QPushButton *>(QStringLiteral("AddOrganisation"))->click();
        dialog.findChild<QLineEdit *>(QStringLiteral("ShortName"))->setText(QStringLiteral("Ромашка"));
        fill(dialog, QStringLiteral("name"), QStringLiteral("ТОВ «Ромашка»"));
        fill(dialog, QStringLiteral("code"), QStringLiteral("14360570"));
        fill(dialog, QStringLiteral("iban"), QStringLiteral("UA21 3223 1300 0002 6007 2335 6600 1"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    const auto read = organisations::readOrganisationFile(organisations::organisationFilePath());
    QCOMPARE(read.organisations.size(), 1);
    QCOMPARE(read.organisations.at(0).value(u"code"), QStringLiteral("14360570"));

    QWidget window;
    DocumentDetails details(&window, &window);
    auto *choice = details.bar()->findChild<QComboBox *>(QStringLiteral("cbOrganisation"));
    QVERIFY(choice);
    QCOMPARE(choice->itemText(0), QStringLiteral("— без реквізитів —"));
    QVERIFY(!details.values()); // nothing chosen, no numbers: the blank as it is
    choice->setCurrentIndex(1);
    details.setForm(QStringLiteral("ko1.fr3"), QStringLiteral("КО-1"), true);
    details.firstNumberEdit()->setText(QStringLiteral("41"));
    const auto values = details.values();
    QVERIFY(values);
    QCOMPARE(values->organisation.value(QStringLiteral("name")), QStringLiteral("ТОВ «Ромашка»"));
    QCOMPARE(values->organisation.value(QStringLiteral("iban")), QStringLiteral("UA213223130000026007233566001"));
    QCOMPARE(values->firstNumber, 41);
    // the choice is remembered
    DocumentDetails again(&window, &window);
    QCOMPARE(again.bar()->findChild<QComboBox *>(QStringLiteral("cbOrganisation"))->currentIndex(), 1);
}

QTEST_MAIN(TestOrganisationsDialog)
#include "tst_organisationsdialog.moc"
