// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFolderFixture.h"
#include "QtTranslation.h"
#include "TextCodec.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <algorithm>

// Qt's own dialogs and buttons speak Ukrainian, in the words the program's
// windows use, whether or not Qt's translation is installed.
class TestQtTranslation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void standardButtonsInUkrainian_data();
    void standardButtonsInUkrainian();
    void cleanup();
};

namespace {

// A text of the component's shipped table (Windows-1251 "id=text" lines).
QString shippedText(const QString &id)
{
    QFile file(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/lang/ukrainian.frc"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QString &line : common::decodeDataFile(file.readAll()).split(QLatin1Char('\n')))
        if (line.section(QLatin1Char('='), 0, 0).trimmed().compare(id, Qt::CaseInsensitive) == 0)
            return line.section(QLatin1Char('='), 1).trimmed();
    return {};
}

QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

void TestQtTranslation::standardButtonsInUkrainian_data()
{
    QTest::addColumn<bool>("withQtTranslation");
    QTest::newRow("Qt's translation installed") << true;
    QTest::newRow("Qt's translation missing") << false;
}

void TestQtTranslation::standardButtonsInUkrainian()
{
    QFETCH(bool, withQtTranslation);
    const QString system = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (withQtTranslation && !QFile::exists(system + QStringLiteral("/qtbase_uk.qm")))
        QSKIP("Qt's Ukrainian translation is not installed (Debian: qt6-translations-l10n)");
    QTemporaryDir nothing;
    {
        const ProgramFolderFixture folder;
        QCOMPARE(installQtTranslation(*QCoreApplication::instance(), withQtTranslation ? system : nothing.path()),
                 withQtTranslation);
    }

    // One word for one button in every window: Qt's boxes and the component's.
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save |
                             QDialogButtonBox::Close | QDialogButtonBox::Yes | QDialogButtonBox::No);
    const QString ok = plain(buttons.button(QDialogButtonBox::Ok)->text());
    const QString cancel = plain(buttons.button(QDialogButtonBox::Cancel)->text());
    QCOMPARE(ok, QStringLiteral("Гаразд"));
    QCOMPARE(cancel, QStringLiteral("Скасувати"));
    for (const char *id : {"errOk", "prnOK"})
        QCOMPARE(shippedText(QString::fromLatin1(id)), ok);
    for (const char *id : {"dsCancel", "prnCancel", "prgCancel"})
        QCOMPARE(shippedText(QString::fromLatin1(id)), cancel);
    QCOMPARE(plain(buttons.button(QDialogButtonBox::Save)->text()), QStringLiteral("Зберегти"));
    QCOMPARE(plain(buttons.button(QDialogButtonBox::Close)->text()), QStringLiteral("Закрити"));
    QCOMPARE(plain(buttons.button(QDialogButtonBox::Yes)->text()), QStringLiteral("Так"));
    QCOMPARE(plain(buttons.button(QDialogButtonBox::No)->text()), QStringLiteral("Ні"));

    QMessageBox box(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("x"), QMessageBox::Ok);
    QCOMPARE(plain(box.button(QMessageBox::Ok)->text()), ok);
    box.setDetailedText(QStringLiteral("more"));
    const QList<QPushButton *> pushButtons = box.findChildren<QPushButton *>();
    QVERIFY(std::any_of(pushButtons.cbegin(), pushButtons.cend(),
                        [](const QPushButton *b) { return b->text() == QStringLiteral("Показати подробиці…"); }));
}

void TestQtTranslation::cleanup()
{
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

QTEST_MAIN(TestQtTranslation)
#include "tst_qttranslation.moc"
