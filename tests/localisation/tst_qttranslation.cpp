// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFolderFixture.h"
#include "QtTranslation.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTest>
#include <memory>

// Qt's own dialogs and buttons speak Ukrainian once the translation is in.
class TestQtTranslation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void standardButtonsInUkrainian();
};

void TestQtTranslation::standardButtonsInUkrainian()
{
    const QString system = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_uk.qm");
    auto folder = std::make_unique<ProgramFolderFixture>();
    const bool available = QFile::exists(system);
    QCOMPARE(installQtTranslation(*QCoreApplication::instance()), available);
    folder.reset();
    if (!available)
        QSKIP("Qt's Ukrainian translation is not installed (Debian: qt6-translations-l10n)");
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Скасувати"));
    QCOMPARE(buttons.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')), QStringLiteral("Зберегти"));
}

QTEST_MAIN(TestQtTranslation)
#include "tst_qttranslation.moc"
