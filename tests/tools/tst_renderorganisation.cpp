// SPDX-License-Identifier: GPL-3.0-or-later
// ledgerleaf-render --organisation SHORTNAME --first-number N: the shipped
// forms carry the organisation's details and the copies' numbers; an
// organisation that is not kept, or a number that is no positive whole
// number, is refused.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QString err;
};

Run render(const QStringList &arguments, const QString &configHome)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LEDGERLEAF_RENDER), arguments);
    Run run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The words pdftotext -bbox finds, in reading order.
QStringList words(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000))
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    QStringList out;
    static const QRegularExpression word(QStringLiteral("<word [^>]*>([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();)
        out << it.next().captured(1).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    return out;
}

} // namespace

class TestRenderOrganisation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void refused_data();
    void refused();
    void shippedFormFilledIn_data();
    void shippedFormFilledIn();

private:
    QTemporaryDir m_config;
};

void TestRenderOrganisation::initTestCase()
{
    QVERIFY(QDir().mkpath(m_config.filePath(QStringLiteral("ledgerleaf"))));
    QFile file(m_config.filePath(QStringLiteral("ledgerleaf/organisations.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Ромашка]\nname=ТОВ Ромашка\ncode=14360570\niban=UA21 3223 1300 0002 6007 2335 6600 1\n"
               "head=Петренко\naccountant=Коваленко\ncashier=Шевченко\n");
}

void TestRenderOrganisation::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown organisation")
        << QStringList{"--organisation", "Волошка"} << "unknown organisation: Волошка";
    QTest::newRow("empty short name") << QStringList{"--organisation", " "} << "the short name is empty";
    QTest::newRow("zero") << QStringList{"--first-number", "0"} << "--first-number: not a positive whole number: 0";
    QTest::newRow("negative") << QStringList{"--first-number", "-4"} << "not a positive whole number: -4";
    QTest::newRow("not a number") << QStringList{"--first-number", "сорок"} << "not a positive whole number: сорок";
    QTest::newRow("fraction") << QStringList{"--first-number", "4.5"} << "not a positive whole number: 4.5";
    QTest::newRow("width alone") << QStringList{"--number-width", "4"} << "--number-width goes with --first-number";
    QTest::newRow("width too large") << QStringList{"--first-number", "1", "--number-width", "21"}
                                     << "--number-width: not a number from 1 to 20";
}

void TestRenderOrganisation::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("a.pdf"));
    const Run run =
        render(QStringList{QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/rep/ko1.fr3"), QStringLiteral("--pdf"), pdf} +
                   arguments,
               m_config.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFile::exists(pdf));
}

void TestRenderOrganisation::shippedFormFilledIn_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("namesPerCopy"); // the places the form has for the name
    QTest::newRow("КО-1") << "ko1.fr3" << 2;
    QTest::newRow("КО-2") << "ko2.fr3" << 1;
    QTest::newRow("М-2") << "m2.fr3" << 2;
    QTest::newRow("Відомість") << "vidomist_vyplaty.fr3" << 1;
}

void TestRenderOrganisation::shippedFormFilledIn()
{
    QFETCH(QString, form);
    QFETCH(int, namesPerCopy);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("form.pdf"));
    const Run run = render({QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/rep/") + form, QStringLiteral("--organisation"),
                            QStringLiteral("ромашка"), QStringLiteral("--first-number"), QStringLiteral("41"),
                            QStringLiteral("--copies"), QStringLiteral("3"), QStringLiteral("--pdf"), pdf},
                           m_config.path());
    QCOMPARE(run.exitCode, 0);
    const QStringList found = words(pdf);
    QCOMPARE(found.count(QStringLiteral("Ромашка")), 3 * namesPerCopy);
    QVERIFY2(found.contains(QStringLiteral("14360570")), qPrintable(found.join(u' ')));
    for (const char *number : {"41", "42", "43"})
        QVERIFY2(found.contains(QLatin1String(number)), number);
    QVERIFY(!found.contains(QStringLiteral("44")));
}

QTEST_GUILESS_MAIN(TestRenderOrganisation)
#include "tst_renderorganisation.moc"
