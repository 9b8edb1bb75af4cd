// SPDX-License-Identifier: GPL-3.0-or-later
#include "Organisation.h"
#include "OrganisationFile.h"
#include "OrganisationFolder.h"
#include "RegistrationCodes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace organisations;

Q_DECLARE_METATYPE(organisations::CodeVerdict)

class TestOrganisations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void edrpou_data();
    void edrpou();
    void rnokpp_data();
    void rnokpp();
    void iban_data();
    void iban();
    void organisationCodeByLength();
    void problemNamesTheReason();
    void fileKeepsUnknownKeysAndOrder();
    void fileChangedMeanwhileIsNotOverwritten();
    void unsoundOrganisationIsNotWritten();
    void sharedFolderChoice();

private:
    QTemporaryDir m_home;
};

void TestOrganisations::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
}

void TestOrganisations::edrpou_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<CodeVerdict>("verdict");
    // weights 1..7
    QTest::newRow("valid 00032129") << "00032129" << CodeVerdict::Sound;
    QTest::newRow("valid 14360570") << "14360570" << CodeVerdict::Sound;
    // weights 7,1..6 (between 30000000 and 60000000)
    QTest::newRow("valid 32855961") << "32855961" << CodeVerdict::Sound;
    QTest::newRow("valid 40075815") << "40075815" << CodeVerdict::Sound;
    QTest::newRow("check digit wrong") << "00032128" << CodeVerdict::WrongCheckDigit;
    QTest::newRow("inner digit wrong") << "14360670" << CodeVerdict::WrongCheckDigit;
    QTest::newRow("middle range digit wrong") << "32845961" << CodeVerdict::WrongCheckDigit;
    QTest::newRow("letters") << "1436O570" << CodeVerdict::NotDigits;
    QTest::newRow("cyrillic letters") << "ЄДРПОУ12" << CodeVerdict::NotDigits;
    QTest::newRow("too short") << "0003212" << CodeVerdict::WrongLength;
    QTest::newRow("too long") << "000321290" << CodeVerdict::WrongLength;
    QTest::newRow("empty") << "" << CodeVerdict::Empty;
}

void TestOrganisations::edrpou()
{
    QFETCH(QString, code);
    QFETCH(CodeVerdict, verdict);
    QCOMPARE(checkEdrpou(code), verdict);
}

void TestOrganisations::rnokpp_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<CodeVerdict>("verdict");
    QTest::newRow("valid 3045128474") << "3045128474" << CodeVerdict::Sound;
    QTest::newRow("valid 1234567899") << "1234567899" << CodeVerdict::Sound;
    QTest::newRow("valid 2876543211") << "2876543211" << CodeVerdict::Sound;
    QTest::newRow("check digit wrong") << "3045128475" << CodeVerdict::WrongCheckDigit;
    QTest::newRow("first digit wrong") << "4045128474" << CodeVerdict::WrongCheckDigit;
    QTest::newRow("letters") << "30451A8474" << CodeVerdict::NotDigits;
    QTest::newRow("too short") << "304512847" << CodeVerdict::WrongLength;
    QTest::newRow("too long") << "30451284740" << CodeVerdict::WrongLength;
}

void TestOrganisations::rnokpp()
{
    QFETCH(QString, code);
    QFETCH(CodeVerdict, verdict);
    QCOMPARE(checkRnokpp(code), verdict);
}

void TestOrganisations::iban_data()
{
    QTest::addColumn<QString>("iban");
    QTest::addColumn<CodeVerdict>("verdict");
    QTest::newRow("valid") << "UA213223130000026007233566001" << CodeVerdict::Sound;
    QTest::newRow("valid, grouped, lower case") << "ua21 3223 1300 0002 6007 2335 6600 1" << CodeVerdict::Sound;
    QTest::newRow("valid 2") << "UA903052992990004149123456789" << CodeVerdict::Sound;
    QTest::newRow("account digit wrong") << "UA213223130000026007233566002" << CodeVerdict::WrongCheckDigit;
    QTest::newRow("check digits wrong") << "UA223223130000026007233566001" << CodeVerdict::WrongCheckDigit;
    QTest::newRow("two digits swapped") << "UA213223130000026007233656001" << CodeVerdict::WrongCheckDigit;
    QTest::newRow("letters in the bank code") << "UA21322X130000026007233566001" << CodeVerdict::NotDigits;
    QTest::newRow("punctuation") << "UA21-3223130000026007233566001" << CodeVerdict::NotDigits;
    QTest::newRow("too short") << "UA21322313000002600723356600" << CodeVerdict::WrongLength;
    QTest::newRow("too long") << "UA2132231300000260072335660011" << CodeVerdict::WrongLength;
    QTest::newRow("another country") << "DE89370400440532013000" << CodeVerdict::NotUkrainian;
    QTest::newRow("empty") << "  " << CodeVerdict::Empty;
}

void TestOrganisations::iban()
{
    QFETCH(QString, iban);
    QFETCH(CodeVerdict, verdict);
    QCOMPARE(checkIban(iban), verdict);
}

void TestOrganisations::organisationCodeByLength()
{
    QCOMPARE(checkOrganisationCode(QStringLiteral("14360570")), CodeVerdict::Sound);
    QCOMPARE(checkOrganisationCode(QStringLiteral("3045128474")), CodeVerdict::Sound);
    QCOMPARE(checkOrganisationCode(QStringLiteral("123456789")), CodeVerdict::WrongLength);
}

void TestOrganisations::problemNamesTheReason()
{
    Organisation o{QStringLiteral("Ромашка"), {{QStringLiteral("code"), QStringLiteral("14360571")}}};
    QVERIFY(organisationProblem(o).contains(QStringLiteral("Контрольна цифра коду ЄДРПОУ")));
    o.setValue(QStringLiteral("code"), QStringLiteral("3045128475"));
    QVERIFY(organisationProblem(o).contains(QStringLiteral("РНОКПП")));
    o.setValue(QStringLiteral("code"), QStringLiteral("14360570"));
    QVERIFY(organisationProblem(o).isEmpty());
    o.setValue(QStringLiteral("iban"), QStringLiteral("UA213223130000026007233566002"));
    QVERIFY(organisationProblem(o).contains(QStringLiteral("IBAN")));
    o.setValue(QStringLiteral("iban"), QString());
    o.setValue(QStringLiteral("address"), QStringLiteral("м. Київ\nвул. Хрещатик, 1"));
    QVERIFY(organisationProblem(o).contains(QStringLiteral("одним рядком")));
    QVERIFY(!organisationProblem(Organisation{QStringLiteral("a]b"), {}}).isEmpty());
    QVERIFY(!organisationProblem(Organisation{QStringLiteral("  "), {}}).isEmpty());
}

void TestOrganisations::fileKeepsUnknownKeysAndOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("organisations.ini"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF; written by hand\r\n[Ромашка]\r\nname = ТОВ «Ромашка»\r\nfax=044 000 00 00\r\n"
                "code=14360570\r\nNAME=second name is ignored\r\n\r\n[ФОП Іваненко]\nname=ФОП Іваненко І. І.\n"
                "code=3045128474\nx_colour=green\n");
    }
    const OrganisationFileContent read = readOrganisationFile(path);
    QVERIFY(read.error.isEmpty());
    QCOMPARE(read.organisations.size(), 2);
    QCOMPARE(read.organisations.at(0).shortName, QStringLiteral("Ромашка"));
    QCOMPARE(read.organisations.at(0).value(u"Name"), QStringLiteral("ТОВ «Ромашка»"));
    QCOMPARE(read.organisations.at(1).value(u"x_colour"), QStringLiteral("green"));

    QList<Organisation> edited = read.organisations;
    edited[0].setValue(QStringLiteral("head"), QStringLiteral("Петренко П. П."));
    QString error;
    QVERIFY2(writeOrganisationFile(path, edited, read, &error), qPrintable(error));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()),
             QStringLiteral("[Ромашка]\nname=ТОВ «Ромашка»\nfax=044 000 00 00\ncode=14360570\nhead=Петренко П. П.\n"
                            "\n[ФОП Іваненко]\nname=ФОП Іваненко І. І.\ncode=3045128474\nx_colour=green\n"));
    QCOMPARE(readOrganisationFile(path).organisations, edited);
}

void TestOrganisations::fileChangedMeanwhileIsNotOverwritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/organisations.ini"));
    const OrganisationFileContent first = readOrganisationFile(path); // none yet
    QVERIFY(!first.exists);
    const OrganisationFileContent second = readOrganisationFile(path);
    QString error;
    QVERIFY2(writeOrganisationFile(path, {Organisation{QStringLiteral("А"), {}}}, first, &error), qPrintable(error));
    // the other window read the file before the first one wrote it
    QVERIFY(!writeOrganisationFile(path, {Organisation{QStringLiteral("Б"), {}}}, second, &error));
    QVERIFY(error.contains(QStringLiteral("змінено")));
    QCOMPARE(readOrganisationFile(path).organisations.at(0).shortName, QStringLiteral("А"));
}

void TestOrganisations::unsoundOrganisationIsNotWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("organisations.ini"));
    QString error;
    const Organisation bad{QStringLiteral("Ромашка"), {{QStringLiteral("code"), QStringLiteral("1436057")}}};
    QVERIFY(!writeOrganisationFile(path, {bad}, readOrganisationFile(path), &error));
    QVERIFY(error.contains(QStringLiteral("8 цифр")));
    QVERIFY(!QFile::exists(path));
}

void TestOrganisations::sharedFolderChoice()
{
    QCOMPARE(dataFolder(), m_home.path() + QStringLiteral("/ledgerleaf"));
    QTemporaryDir share;
    QString error;
    QVERIFY(setSharedFolder(share.path(), &error));
    QCOMPARE(organisationFilePath(), share.path() + QStringLiteral("/organisations.ini"));
    QVERIFY(setSharedFolder(QString(), &error));
    QCOMPARE(dataFolder(), m_home.path() + QStringLiteral("/ledgerleaf"));
}

QTEST_GUILESS_MAIN(TestOrganisations)
#include "tst_organisations.moc"
