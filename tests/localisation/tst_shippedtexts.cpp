// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"
#include "ProgramFolderFixture.h"
#include "UAbout.h"
#include "UMain.h"
#include "WindowParts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

// The shipped lang/ukr.lng applied to the real windows.
class TestShippedTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void isWindows1251();
    void everyKeyNamesAComponent_data();
    void everyKeyNamesAComponent();
    void mainWindowTexts_data();
    void mainWindowTexts();
    void noPlaceholderCaptionLeft();
    void zoomListSameAfterActivations();
    void menuItemNameReachesItsAction();
    void aboutBoxTexts_data();
    void aboutBoxTexts();
    void everyTextOfTheWindowsIsInTheFile();

private:
    static void activate(QWidget *window)
    {
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(window, &activation);
    }
    static common::IniFile shipped()
    {
        return common::IniFile::fromFile(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/lang/ukr.lng"));
    }
    std::unique_ptr<ProgramFolderFixture> m_folder;
};

void TestShippedTexts::init()
{
    m_folder = std::make_unique<ProgramFolderFixture>();
    m_folder->copyShippedLanguageFile(QStringLiteral("ukr.lng"));
}

void TestShippedTexts::cleanup()
{
    m_folder.reset();
}

void TestShippedTexts::isWindows1251()
{
    QFile file(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/lang/ukr.lng"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    // Ukrainian letters of Windows-1251: і, ї.
    QVERIFY(bytes.contains('\xB3'));
    QVERIFY(bytes.contains('\xBF'));
    QVERIFY(QString::fromUtf8(bytes).contains(QChar::ReplacementCharacter)); // not UTF-8
    QCOMPARE(shipped().readString(QStringLiteral("FMain"), QStringLiteral("ADocPrint.Caption")),
             QStringLiteral("Друк"));
}

void TestShippedTexts::everyKeyNamesAComponent_data()
{
    QTest::addColumn<QString>("section");
    QTest::newRow("FMain") << QStringLiteral("FMain");
    QTest::newRow("FAbout") << QStringLiteral("FAbout");
}

void TestShippedTexts::everyKeyNamesAComponent()
{
    // A misspelt key would be ignored in silence.
    QFETCH(QString, section);
    TFMain main;
    TFAbout about(&main);
    const TLForm &window = section == QLatin1String("FMain") ? static_cast<const TLForm &>(main) : about;
    static const QRegularExpression property(QStringLiteral("^(CAPTION|HINT|STRINGS\\d+)$"));
    const QStringList keys = shipped().keys(section);
    QVERIFY(!keys.isEmpty());
    for (const QString &key : keys) {
        if (key.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0)
            continue;
        const qsizetype dot = key.indexOf(QLatin1Char('.'));
        QVERIFY2(dot > 0, qPrintable(key));
        QVERIFY2(window.findLanguageComponent(key.left(dot)), qPrintable(key));
        QVERIFY2(property.match(key.mid(dot + 1).toUpper()).hasMatch(), qPrintable(key));
    }
}

void TestShippedTexts::mainWindowTexts_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    QTest::newRow("caption") << "caption"
                             << "Ledgerleaf";
    QTest::newRow("ADocPrint") << "ADocPrint"
                               << "Друк";
    QTest::newRow("ButPrint follows ADocPrint") << "ButPrint"
                                                << "Друк";
    QTest::newRow("ADocDesign") << "ADocDesign"
                                << "Дизайнер…";
    QTest::newRow("AExit") << "AExit"
                           << "Вихід";
    QTest::newRow("MDoc") << "MDoc"
                          << "&Документ";
    QTest::newRow("MHelp") << "MHelp"
                           << "Д&овідка";
    QTest::newRow("MHelpManual") << "MHelpManual"
                                 << "&Посібник";
    QTest::newRow("MHelpAbout") << "MHelpAbout"
                                << "Про прогр&аму";
    QTest::newRow("LabKolvo") << "LabKolvo"
                              << "Кількість";
    QTest::newRow("ButRek") << "ButRek"
                            << "Детальніше ознайомитися з досконалішою програмою \"Stampora\"";
    QTest::newRow("Tree") << "Tree"
                          << "Бланки документів";
    QTest::newRow("ADocPrint hint") << "ADocPrint.hint"
                                    << "Надрукувати бланк";
    QTest::newRow("cbZoom hint") << "cbZoom.hint"
                                 << "Масштаб";
}

void TestShippedTexts::mainWindowTexts()
{
    QFETCH(QString, what);
    QFETCH(QString, expected);
    TFMain w;
    activate(&w);
    const QHash<QString, QString> seen = {
        {QStringLiteral("caption"), w.baseCaption()},
        {QStringLiteral("ADocPrint"), part<QAction>(w, "ADocPrint")->text()},
        {QStringLiteral("ButPrint"), part<QToolButton>(w, "ButPrint")->text()},
        {QStringLiteral("ADocDesign"), part<QAction>(w, "ADocDesign")->text()},
        {QStringLiteral("AExit"), part<QAction>(w, "AExit")->text()},
        {QStringLiteral("MDoc"), part<QMenu>(w, "MDoc")->title()},
        {QStringLiteral("MHelp"), part<QMenu>(w, "MHelp")->title()},
        {QStringLiteral("MHelpManual"), part<QAction>(w, "MHelpManual")->text()},
        {QStringLiteral("MHelpAbout"), part<QAction>(w, "MHelpAbout")->text()},
        {QStringLiteral("LabKolvo"), part<QLabel>(w, "LabKolvo")->text()},
        {QStringLiteral("ButRek"), part<QToolButton>(w, "ButRek")->text()},
        {QStringLiteral("Tree"), part<QTreeWidget>(w, "Tree")->accessibleName()},
        {QStringLiteral("ADocPrint.hint"), part<QAction>(w, "ADocPrint")->statusTip()},
        {QStringLiteral("cbZoom.hint"), part<QComboBox>(w, "cbZoom")->toolTip()},
    };
    QVERIFY(seen.contains(what));
    QCOMPARE(seen.value(what), expected);
}

void TestShippedTexts::noPlaceholderCaptionLeft()
{
    // The built-in action captions are their names; the file replaces them all.
    TFMain w;
    activate(&w);
    for (QAction *action : {part<QAction>(w, "ADocPrint"), part<QAction>(w, "ADocDesign"), part<QAction>(w, "ADocNew"),
                            part<QAction>(w, "ANewFromAnother"), part<QAction>(w, "AExit")}) {
        QVERIFY2(action->text() != action->objectName(), qPrintable(action->objectName()));
        QVERIFY2(action->text() != QLatin1String("DocPrint"), qPrintable(action->objectName()));
        QVERIFY2(!action->statusTip().isEmpty(), qPrintable(action->objectName()));
    }
}

void TestShippedTexts::zoomListSameAfterActivations()
{
    TFMain w;
    part<QComboBox>(w, "cbZoom")->setCurrentIndex(part<QComboBox>(w, "cbZoom")->findText(QStringLiteral("150%")));
    for (int i = 0; i < 3; ++i) {
        activate(&w);
        QCOMPARE(part<QComboBox>(w, "cbZoom")->count(), 8);
        QCOMPARE(part<QComboBox>(w, "cbZoom")->itemText(0), QStringLiteral("25%"));
        QCOMPARE(part<QComboBox>(w, "cbZoom")->itemText(7), QStringLiteral("500%"));
        QCOMPARE(part<QComboBox>(w, "cbZoom")->currentText(), QStringLiteral("150%"));
    }
}

void TestShippedTexts::menuItemNameReachesItsAction()
{
    m_folder->writeLanguageFile(QStringLiteral("ukr.lng"),
                                QStringLiteral("[FMain]\nMDocPrint.Caption=Надрукувати\n"
                                               "mdocexit.caption=Закрити\nMDoc.Caption=Файл\n"));
    TFMain w;
    activate(&w);
    QCOMPARE(part<QAction>(w, "ADocPrint")->text(), QStringLiteral("Надрукувати"));
    QCOMPARE(part<QToolButton>(w, "ButPrint")->text(), QStringLiteral("Надрукувати"));
    QCOMPARE(part<QAction>(w, "AExit")->text(), QStringLiteral("Закрити"));
    QCOMPARE(part<QMenu>(w, "MDoc")->title(), QStringLiteral("Файл"));
}

void TestShippedTexts::aboutBoxTexts_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    QTest::newRow("caption") << "caption"
                             << "Про програму";
    QTest::newRow("LabObnov") << "LabObnov"
                              << "Оновлення на сайті";
    QTest::newRow("LabVer") << "LabVer"
                            << "Версія";
    QTest::newRow("ButClose") << "ButClose"
                              << "Закрити";
    QTest::newRow("Label1 hint") << "Label1.hint"
                                 << "Написати до служби підтримки";
}

void TestShippedTexts::aboutBoxTexts()
{
    QFETCH(QString, what);
    QFETCH(QString, expected);
    TFMain main;
    TFAbout w(&main);
    activate(&w);
    const QHash<QString, QString> seen = {
        {QStringLiteral("caption"), w.windowTitle()},         {QStringLiteral("LabObnov"), w.LabObnov->text()},
        {QStringLiteral("LabVer"), w.LabVer->text()},         {QStringLiteral("ButClose"), w.ButClose->text()},
        {QStringLiteral("Label1.hint"), w.Label1->toolTip()},
    };
    QVERIFY(seen.contains(what));
    QCOMPARE(seen.value(what), expected);
}

void TestShippedTexts::everyTextOfTheWindowsIsInTheFile()
{
    // Every text a window shows comes from the file, except the product
    // settings (name, maker, addresses), numbers and the version.
    const QStringList settings = {QStringLiteral("LabName"), QStringLiteral("LabRaz"), QStringLiteral("LabMesto"),
                                  QStringLiteral("Label1"),  QStringLiteral("Label2"), QStringLiteral("Label7"),
                                  QStringLiteral("MesVer"),  QStringLiteral("EdKolvo")};
    const common::IniFile ini = shipped();
    TFMain main;
    TFAbout about(nullptr);
    auto check = [&](QWidget *window, const QString &section) {
        QStringList missing;
        const auto has = [&](const QString &name) {
            return !ini.readString(section, name + QStringLiteral(".Caption")).isEmpty();
        };
        for (QObject *object : window->findChildren<QObject *>()) {
            const QString name = object->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || settings.contains(name))
                continue;
            QString text;
            if (auto *label = qobject_cast<QLabel *>(object))
                text = label->text();
            else if (auto *tool = qobject_cast<QToolButton *>(object); tool && tool->defaultAction())
                text.clear(); // shows its action's caption
            else if (auto *button = qobject_cast<QAbstractButton *>(object))
                text = button->text();
            else if (auto *action = qobject_cast<QAction *>(object))
                text = action->isSeparator() ? QString() : action->text();
            else if (auto *menu = qobject_cast<QMenu *>(object))
                text = menu->title();
            if (!text.isEmpty() && !has(name) && !has(object->property("menuItemName").toString()))
                missing << name;
        }
        missing.removeDuplicates();
        return missing;
    };
    const QStringList mainMissing = check(&main, QStringLiteral("FMain"));
    QVERIFY2(mainMissing.isEmpty(), qPrintable(mainMissing.join(QLatin1Char(' '))));
    const QStringList aboutMissing = check(&about, QStringLiteral("FAbout"));
    QVERIFY2(aboutMissing.isEmpty(), qPrintable(aboutMissing.join(QLatin1Char(' '))));
    QVERIFY(!ini.readString(QStringLiteral("FAbout"), QStringLiteral("Caption")).isEmpty());
}

QTEST_MAIN(TestShippedTexts)
#include "tst_shippedtexts.moc"
