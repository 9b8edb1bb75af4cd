// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProductVersion.h"
#include "ProgramFolderFixture.h"
#include "TApplication.h"
#include "TextCodec.h"
#include "UAbout.h"
#include "UMain.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

// The caption step of the main window's activation: the base caption (the
// language file's "Caption", else the built-in one), a blank, the version.
class TestCaption : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void stableOverActivations_data();
    void stableOverActivations();
    void fileChangedBetweenActivations();
    void aboutShowsTheCaptionsVersion();

private:
    void writeLanguage(const QString &text)
    {
        QFile file(m_dir->path() + QStringLiteral("/lang/ukr.lng"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(common::toWindows1251(text));
    }
    static void activate(QWidget *window)
    {
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(window, &activation);
    }
    std::unique_ptr<ProgramFolderFixture> m_dir;
};

void TestCaption::init()
{
    m_dir = std::make_unique<ProgramFolderFixture>();
}

void TestCaption::cleanup()
{
    m_dir.reset();
}

void TestCaption::stableOverActivations_data()
{
    QTest::addColumn<QString>("file"); // null: no language file
    QTest::addColumn<QString>("base");
    QTest::newRow("no language file") << QString() << "Ledgerleaf";
    QTest::newRow("no Caption key") << QStringLiteral("[FMain]\nADocPrint.Caption=Друк\n") << "Ledgerleaf";
    QTest::newRow("no FMain section") << QStringLiteral("[FAbout]\nCaption=Про програму\n") << "Ledgerleaf";
    QTest::newRow("Caption key") << QStringLiteral("[FMain]\nCaption=Бланки\n") << "Бланки";
    QTest::newRow("Caption key in lower case") << QStringLiteral("[fmain]\ncaption=Бланки\n") << "Бланки";
}

void TestCaption::stableOverActivations()
{
    QFETCH(QString, file);
    QFETCH(QString, base);
    if (!file.isNull())
        writeLanguage(file);
    TFMain w;
    const QString expected = base + QLatin1Char(' ') + GetProductVersion();
    for (int i = 0; i < 4; ++i) {
        activate(&w);
        QCOMPARE(w.windowTitle(), expected);
        QCOMPARE(w.baseCaption(), base);
        QCOMPARE(TApplication::title(), expected);
    }
}

void TestCaption::fileChangedBetweenActivations()
{
    writeLanguage(QStringLiteral("[FMain]\nCaption=Перший\n"));
    TFMain w;
    activate(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Перший ") + GetProductVersion());
    writeLanguage(QStringLiteral("[FMain]\nCaption=Другий\n"));
    activate(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Другий ") + GetProductVersion());
    // Without the key the window goes back to its built-in caption.
    writeLanguage(QStringLiteral("[FMain]\n"));
    activate(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Ledgerleaf ") + GetProductVersion());
}

void TestCaption::aboutShowsTheCaptionsVersion()
{
    TFMain main;
    activate(&main);
    TFAbout about(&main);
    activate(&about);
    QVERIFY(!about.MesVer->text().isEmpty());
    QVERIFY(main.windowTitle().endsWith(QLatin1Char(' ') + about.MesVer->text()));
}

QTEST_MAIN(TestCaption)
#include "tst_caption.moc"
