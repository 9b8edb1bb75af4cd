// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutSettings.h"
#include "ProductVersion.h"
#include "ProgramFolderFixture.h"
#include "TextCodec.h"
#include "UAbout.h"
#include "UMain.h"
#include "WindowParts.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

class TestAbout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void components_data();
    void components();
    void fonts_data();
    void fonts();
    void builtInTexts_data();
    void builtInTexts();
    void activationAppliesLanguageAndVersion();
    void languageReadOnEveryActivation();
    void linkTargets_data();
    void linkTargets();
    void linkColours_data();
    void linkColours();
    void closeButtonCloses();
    void helpMenuShowsModalBoxAndDestroysIt();
    void icon();
    void productPage();
    void linksByKeyboard_data();
    void linksByKeyboard();
    void linkNotOpenedSaysSo();
    void languageAppliedWhenBuilt();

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
    static QColor textColour(const QLabel *label) { return label->palette().color(QPalette::WindowText); }
    std::unique_ptr<ProgramFolderFixture> m_dir;
    QStringList m_opened;
    TFAbout::Opener m_previous;
    bool m_openSucceeds = true;
};

void TestAbout::init()
{
    m_dir = std::make_unique<ProgramFolderFixture>();
    m_opened.clear();
    m_previous = TFAbout::setOpener([this](const QString &target) {
        m_opened << target;
        return m_openSucceeds;
    });
    m_openSucceeds = true;
}

void TestAbout::cleanup()
{
    TFAbout::setOpener(m_previous);
    m_dir.reset();
}

void TestAbout::components_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QSize>("size"); // invalid: not fixed
    QTest::newRow("GroupBox2") << "GroupBox2"
                               << "QGroupBox"
                               << "FAbout" << QSize(418, 130);
    QTest::newRow("Image2") << "Image2"
                            << "QLabel"
                            << "GroupBox2" << QSize(32, 32);
    QTest::newRow("LabRaz") << "LabRaz"
                            << "QLabel"
                            << "GroupBox2" << QSize();
    QTest::newRow("Label2") << "Label2"
                            << "QLabel"
                            << "GroupBox2" << QSize();
    QTest::newRow("LabName") << "LabName"
                             << "QLabel"
                             << "GroupBox2" << QSize();
    QTest::newRow("LabMesto") << "LabMesto"
                              << "QLabel"
                              << "GroupBox2" << QSize();
    QTest::newRow("Label1") << "Label1"
                            << "QLabel"
                            << "GroupBox2" << QSize();
    QTest::newRow("LabObnov") << "LabObnov"
                              << "QLabel"
                              << "GroupBox2" << QSize();
    QTest::newRow("Label7") << "Label7"
                            << "QLabel"
                            << "GroupBox2" << QSize();
    QTest::newRow("LabVer") << "LabVer"
                            << "QLabel"
                            << "FAbout" << QSize();
    QTest::newRow("MesVer") << "MesVer"
                            << "QLabel"
                            << "FAbout" << QSize();
    QTest::newRow("ButClose") << "ButClose"
                              << "QPushButton"
                              << "FAbout" << QSize();
}

void TestAbout::components()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QSize, size);
    TFAbout w(nullptr);
    QCOMPARE(w.objectName(), QStringLiteral("FAbout"));
    QCOMPARE(w.size(), QSize(419, 161));
    QCOMPARE(w.minimumSize(), w.maximumSize()); // a dialog border: not resizable
    auto *component = w.findChild<QWidget *>(name);
    QVERIFY(component);
    QCOMPARE(QString::fromLatin1(component->metaObject()->className()), kind);
    QCOMPARE(component->parentWidget()->objectName(), parent);
    if (size.isValid())
        QCOMPARE(component->size(), size);
    // Inside the dialog.
    QVERIFY(QRect(QPoint(0, 0), w.size())
                .contains(component->geometry().translated(component->parentWidget()->mapTo(&w, QPoint(0, 0)))));
    if (auto *label = qobject_cast<QLabel *>(component); label && name != QLatin1String("Image2"))
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestAbout::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::newRow("LabName") << "LabName"
                             << "Tahoma" << 24 << true;
    QTest::newRow("LabRaz") << "LabRaz"
                            << "Tahoma" << 10 << true;
    for (const char *name : {"Label1", "Label2", "Label7", "LabMesto", "LabObnov"})
        QTest::newRow(name) << name << "Tahoma" << 8 << true;
    QTest::newRow("LabVer") << "LabVer"
                            << "MS Sans Serif" << 8 << false;
}

void TestAbout::fonts()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(bool, bold);
    TFAbout w(nullptr);
    auto *label = w.findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->font().families().value(0), family);
    QCOMPARE(label->font().pointSize(), points);
    QCOMPARE(label->font().bold(), bold);
}

void TestAbout::builtInTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("LabName") << "LabName"
                             << "Ledgerleaf";
    QTest::newRow("LabRaz: maker's credit") << "LabRaz" << about::makerCredit();
    QTest::newRow("LabMesto: location") << "LabMesto" << about::makerLocation();
    QTest::newRow("Label1: support address") << "Label1" << about::supportEmail();
    QTest::newRow("Label2: developer address") << "Label2" << about::developerEmail();
    QTest::newRow("Label7: web page") << "Label7" << about::webPage();
    QTest::newRow("LabObnov") << "LabObnov"
                              << "Обновления на сайте";
    QTest::newRow("LabVer") << "LabVer"
                            << "Версия";
    QTest::newRow("MesVer shows the version from the start") << "MesVer" << GetProductVersion();
}

void TestAbout::builtInTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    TFAbout w(nullptr);
    QCOMPARE(w.windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(w.ButClose->text(), QStringLiteral("Выход"));
    auto *label = w.findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
}

void TestAbout::activationAppliesLanguageAndVersion()
{
    writeLanguage(QStringLiteral("[FAbout]\nCaption=Про програму\nLabVer.Caption=Версія\nButClose.Caption=Закрити\n"
                                 "Label7.Hint=Сайт\n[FMain]\nCaption=Не це\n"));
    TFAbout w(nullptr);
    activate(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Про програму"));
    QCOMPARE(w.LabVer->text(), QStringLiteral("Версія"));
    QCOMPARE(w.ButClose->text(), QStringLiteral("Закрити"));
    QCOMPARE(w.Label7->toolTip(), QStringLiteral("Сайт"));
    QCOMPARE(w.MesVer->text(), GetProductVersion());
}

void TestAbout::languageReadOnEveryActivation()
{
    writeLanguage(QStringLiteral("[FAbout]\nLabObnov.Caption=Раз\n"));
    TFAbout w(nullptr);
    activate(&w);
    QCOMPARE(w.LabObnov->text(), QStringLiteral("Раз"));
    writeLanguage(QStringLiteral("[FAbout]\nLabObnov.Caption=Два\n"));
    activate(&w);
    QCOMPARE(w.LabObnov->text(), QStringLiteral("Два"));
    QFile::remove(m_dir->path() + QStringLiteral("/lang/ukr.lng"));
    activate(&w);
    QCOMPARE(w.LabObnov->text(), QStringLiteral("Два")); // kept without a file
}

void TestAbout::linkTargets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");
    QTest::newRow("Label1: mail to support")
        << "Label1"
        << QStringLiteral("mailto:") + about::supportEmail() + QStringLiteral("?subject=") + about::mailSubject();
    QTest::newRow("Label2: mail to the developer")
        << "Label2"
        << QStringLiteral("mailto:") + about::developerEmail() + QStringLiteral("?subject=") + about::mailSubject();
    QTest::newRow("Label7: web page without a scheme") << "Label7" << about::webPage();
}

void TestAbout::linkTargets()
{
    QFETCH(QString, name);
    QFETCH(QString, target);
    QVERIFY(!about::mailSubject().isEmpty());
    QVERIFY(about::mailSubject().contains(QLatin1String("Ledgerleaf")));
    QVERIFY(!about::webPage().contains(QLatin1String("://")));
    TFAbout w(nullptr);
    w.show();
    auto *label = w.findChild<QLabel *>(name);
    QVERIFY(label);
    QTest::mouseClick(label, Qt::RightButton);
    QCOMPARE(m_opened, QStringList());
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(m_opened, QStringList{target});
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    // The other labels open nothing.
    m_opened.clear();
    QTest::mouseClick(w.LabName, Qt::LeftButton);
    QTest::mouseClick(w.LabObnov, Qt::LeftButton);
    QCOMPARE(m_opened, QStringList());
}

void TestAbout::linkColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Label1") << "Label1";
    QTest::newRow("Label2") << "Label2";
    QTest::newRow("Label7") << "Label7";
}

void TestAbout::linkColours()
{
    QFETCH(QString, name);
    TFAbout w(nullptr);
    auto *label = w.findChild<QLabel *>(name);
    QVERIFY(label);
    const QColor start = w.palette().color(QPalette::Active, QPalette::Highlight);
    QCOMPARE(textColour(label), start);
    const QPointF inside(2, 2);
    QEnterEvent enter(inside, label->mapTo(&w, inside), label->mapToGlobal(inside));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &enter);
    QCOMPARE(textColour(label), QColor(Qt::blue));
    QApplication::sendEvent(label, &leave);
    QCOMPARE(textColour(label), QColor(0, 0, 128)); // navy, not the starting colour
    QApplication::sendEvent(label, &enter);
    QCOMPARE(textColour(label), QColor(Qt::blue));
    QApplication::sendEvent(label, &leave);
    QCOMPARE(textColour(label), QColor(0, 0, 128));
    // The others keep their colour.
    for (QLabel *other : {w.Label1, w.Label2, w.Label7}) {
        if (other != label)
            QCOMPARE(textColour(other), start);
    }
    QCOMPARE(textColour(w.LabName), QColor(0x67, 0x67, 0x67));
}

void TestAbout::closeButtonCloses()
{
    TFAbout w(nullptr);
    w.show();
    QVERIFY(w.isVisible());
    QTest::mouseClick(w.ButClose, Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

void TestAbout::helpMenuShowsModalBoxAndDestroysIt()
{
    writeLanguage(QStringLiteral("[FAbout]\nCaption=Про програму\n"));
    TFMain main;
    main.show();
    QString seenTitle;
    QString seenVersion;
    bool modal = false;
    QTimer::singleShot(0, &main, [&] {
        auto *box = qobject_cast<TFAbout *>(QApplication::activeModalWidget());
        if (!box)
            return;
        modal = box->isModal() && box->parentWidget() == &main;
        activate(box);
        seenTitle = box->windowTitle();
        seenVersion = box->MesVer->text();
        QTest::mouseClick(box->ButClose, Qt::LeftButton);
    });
    part<QAction>(main, "MHelpAbout")->trigger();
    QVERIFY(modal);
    QCOMPARE(seenTitle, QStringLiteral("Про програму"));
    QCOMPARE(seenVersion, GetProductVersion());
    QVERIFY(main.findChildren<TFAbout *>().isEmpty());
}

void TestAbout::icon()
{
    const QIcon icon = TFAbout::applicationIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));
    TFAbout w(nullptr);
    QCOMPARE(w.Image2->pixmap().size(), QSize(32, 32));
    QVERIFY(!w.windowIcon().isNull());
    // Not a blank square: the picture has transparent and opaque pixels.
    const QImage image = icon.pixmap(32, 32).toImage();
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(16, 16)), 255);
}

void TestAbout::productPage()
{
    QFile file(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/blanks/index.htm"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString page = QString::fromUtf8(bytes);
    QVERIFY(!page.contains(QChar::ReplacementCharacter));
    QVERIFY(page.contains(QLatin1String("<meta charset=\"utf-8\">")));
    QVERIFY(page.contains(QLatin1String("lang=\"uk\"")));
    QVERIFY(page.contains(QLatin1String("Stampora")));
    // Nothing from outside: no addresses, scripts, external style sheets or pictures.
    static const QRegularExpression outside(
        QStringLiteral("(https?:|//[a-z]|<script|<link|<img|<iframe|@import|url\\()"),
        QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!outside.match(page).hasMatch(), qPrintable(outside.match(page).captured(0)));
}

void TestAbout::linksByKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// Tab goes from the close button through the three links as the box reads
// them, Shift+Tab back; Enter opens the focused one.
void TestAbout::linksByKeyboard()
{
    QFETCH(int, key);
    TFAbout w(nullptr);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.ButClose->setFocus();
    QStringList reached;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, (QStringList{"Label1", "Label2", "Label7"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w.Label2);
    QVERIFY(w.Label2->font().underline()); // the focused link shows it
    QVERIFY(!w.Label1->font().underline());
    QTest::keyClick(w.Label2, Qt::Key(key));
    QCOMPARE(m_opened, QStringList{TFAbout::developerMailTarget()});
    QVERIFY(!w.Label2->accessibleName().isEmpty());
}

// With no program to open a link, a box names the address and can copy it.
void TestAbout::linkNotOpenedSaysSo()
{
    writeLanguage(QStringLiteral("[Messages]\nLinkNotOpened=Не вдалося відкрити адресу.\nLinkCopy=Копіювати\n"));
    m_openSucceeds = false;
    TFAbout w(nullptr);
    w.show();
    QString text;
    bool copied = false;
    QTimer::singleShot(0, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(top);
            if (!box || box->objectName() != QLatin1String("LinkErrorBox"))
                continue;
            text = box->text();
            auto *copy = box->findChild<QPushButton *>(QStringLiteral("LinkCopyButton"));
            if (copy) {
                QCOMPARE(copy->text(), QStringLiteral("Копіювати"));
                copy->click();
                copied = QApplication::clipboard()->text() == TFAbout::webPageTarget();
            }
            box->reject();
        }
    });
    w.Label7Click();
    QVERIFY2(text.startsWith(QStringLiteral("Не вдалося відкрити адресу.")), qPrintable(text));
    QVERIFY2(text.contains(TFAbout::webPageTarget()), qPrintable(text));
    QVERIFY(copied);
}

// Without any activation (a window system that never activates it), the
// language file's texts are already there.
void TestAbout::languageAppliedWhenBuilt()
{
    writeLanguage(QStringLiteral("[FAbout]\nCaption=Про програму\nButClose.Caption=Закрити\n"));
    TFAbout w(nullptr);
    QCOMPARE(w.windowTitle(), QStringLiteral("Про програму"));
    QCOMPARE(w.ButClose->text(), QStringLiteral("Закрити"));
    QCOMPARE(w.MesVer->text(), GetProductVersion());
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
