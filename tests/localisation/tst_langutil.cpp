// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"
#include "LangUtil.h"
#include "ProgramFolderFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <sys/stat.h>

// A window with one component of every kind the language file can address.
class LangWindow : public QMainWindow, public TLForm {
public:
    LangWindow() : TLForm(this)
    {
        setObjectName(QStringLiteral("FTest"));
        setWindowTitle(QStringLiteral("Built-in"));
        auto *central = new QWidget(this);
        auto *layout = new QVBoxLayout(central);
        auto add = [&](QWidget *w, const char *name) {
            w->setObjectName(QString::fromLatin1(name));
            layout->addWidget(w);
        };
        LabText = new QLabel(QStringLiteral("Label"), central);
        add(LabText, "LabText");
        ButGo = new QPushButton(QStringLiteral("Go"), central);
        add(ButGo, "ButGo");
        EdName = new QLineEdit(QStringLiteral("edit"), central);
        add(EdName, "EdName");
        GroupBox1 = new QGroupBox(QStringLiteral("Group"), central);
        add(GroupBox1, "GroupBox1");
        cbList = new QComboBox(central);
        cbList->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        cbList->setCurrentIndex(1);
        add(cbList, "cbList");
        Tree = new QTreeWidget(central);
        add(Tree, "Tree");
        setCentralWidget(central);

        AGo = new QAction(QStringLiteral("AGo"), this);
        AGo->setObjectName(QStringLiteral("AGo"));
        MFile = menuBar()->addMenu(QStringLiteral("File"));
        MFile->setObjectName(QStringLiteral("MFile"));
        MFile->menuAction()->setObjectName(QStringLiteral("MFile"));
        MFileOpen = MFile->addAction(QStringLiteral("Open"));
        MFileOpen->setObjectName(QStringLiteral("MFileOpen"));
        MFile->addAction(AGo);
        AGo->setProperty("menuItemName", QStringLiteral("MFileGo"));
    }
    void AfterLanguageLoaded() override { ++afterLoaded; }

    QLabel *LabText;
    QPushButton *ButGo;
    QLineEdit *EdName;
    QGroupBox *GroupBox1;
    QComboBox *cbList;
    QTreeWidget *Tree;
    QAction *AGo;
    QMenu *MFile;
    QAction *MFileOpen;
    int afterLoaded = 0;
};

namespace {

QString items(const QComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list.join(QLatin1Char('|'));
}

// What the user sees of one text of the window, named "component/what".
QString readBack(LangWindow &w, const QString &what)
{
    static const QHash<QString, std::function<QString(LangWindow &)>> readers = {
        {QStringLiteral("window/title"), [](LangWindow &w) { return w.windowTitle(); }},
        {QStringLiteral("LabText/text"), [](LangWindow &w) { return w.LabText->text(); }},
        {QStringLiteral("LabText/toolTip"), [](LangWindow &w) { return w.LabText->toolTip(); }},
        {QStringLiteral("ButGo/text"), [](LangWindow &w) { return w.ButGo->text(); }},
        {QStringLiteral("ButGo/toolTip"), [](LangWindow &w) { return w.ButGo->toolTip(); }},
        {QStringLiteral("EdName/text"), [](LangWindow &w) { return w.EdName->text(); }},
        {QStringLiteral("GroupBox1/title"), [](LangWindow &w) { return w.GroupBox1->title(); }},
        {QStringLiteral("Tree/accessibleName"), [](LangWindow &w) { return w.Tree->accessibleName(); }},
        {QStringLiteral("Tree/toolTip"), [](LangWindow &w) { return w.Tree->toolTip(); }},
        {QStringLiteral("cbList/items"), [](LangWindow &w) { return items(w.cbList); }},
        {QStringLiteral("cbList/current"), [](LangWindow &w) { return w.cbList->currentText(); }},
        {QStringLiteral("cbList/toolTip"), [](LangWindow &w) { return w.cbList->toolTip(); }},
        {QStringLiteral("AGo/text"), [](LangWindow &w) { return w.AGo->text(); }},
        {QStringLiteral("AGo/toolTip"), [](LangWindow &w) { return w.AGo->toolTip(); }},
        {QStringLiteral("AGo/statusTip"), [](LangWindow &w) { return w.AGo->statusTip(); }},
        {QStringLiteral("MFile/title"), [](LangWindow &w) { return w.MFile->title(); }},
        {QStringLiteral("MFileOpen/text"), [](LangWindow &w) { return w.MFileOpen->text(); }},
        {QStringLiteral("MFileOpen/statusTip"), [](LangWindow &w) { return w.MFileOpen->statusTip(); }},
    };
    const auto it = readers.constFind(what);
    return it == readers.constEnd() ? QStringLiteral("<no reader for %1>").arg(what) : (*it)(w);
}

} // namespace

class TestLangUtil : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keys_data();
    void keys();
    void untouchedWithoutKeys_data();
    void untouchedWithoutKeys();
    void labelsStayPlainText();
    void markupInHintShowsAsWritten();
    void captionFromSectionArgument();
    void changedFileTakesEffectNextTime();
    void removedKeyLeavesLastText();
    void resetListKeepsShownItem();
    void holdsOneParsedFile();
    void unchangedFileNotParsedAgain();
    void otherWindowsChildrenNotReached();
};

void TestLangUtil::keys_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");

    QTest::newRow("window caption") << "Caption=Вікно"
                                    << "window/title"
                                    << "Вікно";
    QTest::newRow("window caption, lower case key") << "caption=Вікно"
                                                    << "window/title"
                                                    << "Вікно";
    QTest::newRow("label caption") << "LabText.Caption=Мітка"
                                   << "LabText/text"
                                   << "Мітка";
    QTest::newRow("label hint") << "LabText.Hint=Підказка"
                                << "LabText/toolTip"
                                << "Підказка";
    QTest::newRow("button caption") << "ButGo.Caption=Далі"
                                    << "ButGo/text"
                                    << "Далі";
    QTest::newRow("button hint") << "ButGo.Hint=Перейти далі"
                                 << "ButGo/toolTip"
                                 << "Перейти далі";
    QTest::newRow("edit caption sets its text") << "EdName.Caption=ім'я"
                                                << "EdName/text"
                                                << "ім'я";
    QTest::newRow("group caption sets its title") << "GroupBox1.Caption=Група"
                                                  << "GroupBox1/title"
                                                  << "Група";
    QTest::newRow("tree caption: accessible name") << "Tree.Caption=Бланки"
                                                   << "Tree/accessibleName"
                                                   << "Бланки";
    QTest::newRow("tree hint") << "Tree.Hint=Оберіть"
                               << "Tree/toolTip"
                               << "Оберіть";
    QTest::newRow("action caption") << "AGo.Caption=Перейти"
                                    << "AGo/text"
                                    << "Перейти";
    QTest::newRow("action hint: tooltip") << "AGo.Hint=Перейти туди"
                                          << "AGo/toolTip"
                                          << "Перейти туди";
    QTest::newRow("action hint: status tip") << "AGo.Hint=Перейти туди"
                                             << "AGo/statusTip"
                                             << "Перейти туди";
    QTest::newRow("menu caption") << "MFile.Caption=&Файл"
                                  << "MFile/title"
                                  << "&Файл";
    QTest::newRow("menu item caption") << "MFileOpen.Caption=Відкрити"
                                       << "MFileOpen/text"
                                       << "Відкрити";
    QTest::newRow("menu item of an action: its action") << "MFileGo.Caption=Іти"
                                                        << "AGo/text"
                                                        << "Іти";
    QTest::newRow("menu item hint is no property of items") << "MFileOpen.Hint=Підказка"
                                                            << "MFileOpen/statusTip"
                                                            << "";
    QTest::newRow("menu item of an action: hint ignored") << "MFileGo.Hint=Підказка"
                                                          << "AGo/statusTip"
                                                          << "";

    QTest::newRow("upper case key") << "LABTEXT.CAPTION=Мітка"
                                    << "LabText/text"
                                    << "Мітка";
    QTest::newRow("lower case key") << "labtext.caption=Мітка"
                                    << "LabText/text"
                                    << "Мітка";
    QTest::newRow("mixed case key") << "lAbTeXt.CaPtIoN=Мітка"
                                    << "LabText/text"
                                    << "Мітка";
    QTest::newRow("mixed case strings key") << "CBLIST.strings0=x"
                                            << "cbList/items"
                                            << "x";

    QTest::newRow("unknown component") << "LabNone.Caption=X"
                                       << "LabText/text"
                                       << "Label";
    QTest::newRow("unknown property") << "LabText.Color=red"
                                      << "LabText/text"
                                      << "Label";
    QTest::newRow("key without a component part") << "LabText=X"
                                                  << "LabText/text"
                                                  << "Label";
    QTest::newRow("property longer than a word") << "LabText.CaptionX=X"
                                                 << "LabText/text"
                                                 << "Label";
    QTest::newRow("window name as component") << "FTest.Caption=X"
                                              << "window/title"
                                              << "Built-in";

    QTest::newRow("Strings0 resets the list") << "cbList.Strings0=10%\ncbList.Strings1=20%"
                                              << "cbList/items"
                                              << "10%|20%";
    QTest::newRow("without Strings0 items are appended") << "cbList.Strings1=30%"
                                                         << "cbList/items"
                                                         << "A|B|C|30%";
    QTest::newRow("Strings0 after other items resets there") << "cbList.Strings1=b\ncbList.Strings0=a"
                                                             << "cbList/items"
                                                             << "a";
    QTest::newRow("empty item value adds nothing") << "cbList.Strings1="
                                                   << "cbList/items"
                                                   << "A|B|C";
    QTest::newRow("two-digit item number") << "cbList.Strings10=k"
                                           << "cbList/items"
                                           << "A|B|C|k";
    QTest::newRow("hint of a combo adds no item") << "cbList.Hint=Масштаб"
                                                  << "cbList/items"
                                                  << "A|B|C";
    QTest::newRow("combo hint") << "cbList.Hint=Масштаб"
                                << "cbList/toolTip"
                                << "Масштаб";
    QTest::newRow("combo caption chooses that item") << "cbList.Caption=C"
                                                     << "cbList/current"
                                                     << "C";
    QTest::newRow("combo caption of no item keeps the choice") << "cbList.Caption=Z"
                                                               << "cbList/current"
                                                               << "B";
    QTest::newRow("strings key of a non-combo ignored") << "LabText.Strings0=x"
                                                        << "LabText/text"
                                                        << "Label";
    QTest::newRow("first of duplicate keys wins") << "LabText.Caption=1\nlabtext.caption=2"
                                                  << "LabText/text"
                                                  << "1";
}

void TestLangUtil::keys()
{
    QFETCH(QString, section);
    QFETCH(QString, what);
    QFETCH(QString, expected);
    ProgramFolderFixture folder;
    folder.writeLanguageFile(QStringLiteral("test.lng"), QStringLiteral("[FTest]\n") + section + QStringLiteral("\n"));
    LangWindow w;
    w.LoadLanguage(QStringLiteral("test.lng"), QStringLiteral("FTest"));
    QCOMPARE(readBack(w, what), expected);
    QCOMPARE(w.afterLoaded, 1);
}

void TestLangUtil::untouchedWithoutKeys_data()
{
    QTest::addColumn<QString>("file"); // empty: no file at all
    QTest::newRow("no language file") << QString();
    QTest::newRow("no section of the window") << QStringLiteral("[FOther]\nCaption=Інше\nLabText.Caption=Інше\n");
    QTest::newRow("empty section") << QStringLiteral("[FTest]\n");
    QTest::newRow("comments only") << QStringLiteral("[FTest]\n; LabText.Caption=Інше\n");
}

void TestLangUtil::untouchedWithoutKeys()
{
    QFETCH(QString, file);
    ProgramFolderFixture folder;
    if (!file.isEmpty())
        folder.writeLanguageFile(QStringLiteral("test.lng"), file);
    LangWindow w;
    w.LoadLanguage(QStringLiteral("test.lng"), QStringLiteral("FTest"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Built-in"));
    QCOMPARE(w.LabText->text(), QStringLiteral("Label"));
    QCOMPARE(w.ButGo->text(), QStringLiteral("Go"));
    QCOMPARE(w.AGo->text(), QStringLiteral("AGo"));
    QCOMPARE(items(w.cbList), QStringLiteral("A|B|C"));
    QCOMPARE(w.cbList->currentText(), QStringLiteral("B"));
    QCOMPARE(w.afterLoaded, 1);
}

void TestLangUtil::labelsStayPlainText()
{
    ProgramFolderFixture folder;
    folder.writeLanguageFile(QStringLiteral("test.lng"), QStringLiteral("[FTest]\nLabText.Caption=<b>жирний</b>\n"));
    LangWindow w;
    w.LabText->setTextFormat(Qt::AutoText);
    w.LoadLanguage(QStringLiteral("test.lng"), QStringLiteral("FTest"));
    QCOMPARE(w.LabText->text(), QStringLiteral("<b>жирний</b>"));
    QCOMPARE(w.LabText->textFormat(), Qt::PlainText);
}

void TestLangUtil::markupInHintShowsAsWritten()
{
    ProgramFolderFixture folder;
    folder.writeLanguageFile(
        QStringLiteral("test.lng"),
        QStringLiteral("[FTest]\nButGo.Hint=<i>a</i> & b\nAGo.Hint=<u>c</u>\nLabText.Hint=просто\n"));
    LangWindow w;
    w.LoadLanguage(QStringLiteral("test.lng"), QStringLiteral("FTest"));
    auto shown = [](const QString &toolTip) {
        if (!Qt::mightBeRichText(toolTip))
            return toolTip;
        QTextDocument doc;
        doc.setHtml(toolTip);
        return doc.toPlainText();
    };
    QCOMPARE(shown(w.ButGo->toolTip()), QStringLiteral("<i>a</i> & b"));
    QCOMPARE(shown(w.AGo->toolTip()), QStringLiteral("<u>c</u>"));
    QCOMPARE(w.AGo->statusTip(), QStringLiteral("<u>c</u>"));
    QCOMPARE(w.LabText->toolTip(), QStringLiteral("просто"));
}

void TestLangUtil::captionFromSectionArgument()
{
    // The caption comes from the section asked for; the components' texts
    // always from the window's own section.
    ProgramFolderFixture folder;
    folder.writeLanguageFile(QStringLiteral("test.lng"),
                             QStringLiteral("[FTest]\nCaption=Своє\nLabText.Caption=Своя\n"
                                            "[Other]\nCaption=Інше\nLabText.Caption=Інша\n"));
    LangWindow w;
    w.LoadLanguage(QStringLiteral("test.lng"), QStringLiteral("Other"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Інше"));
    QCOMPARE(w.LabText->text(), QStringLiteral("Своя"));
}

void TestLangUtil::changedFileTakesEffectNextTime()
{
    ProgramFolderFixture folder;
    folder.writeLanguageFile(QStringLiteral("test.lng"), QStringLiteral("[FTest]\nCaption=Перше\nButGo.Caption=Раз\n"));
    LangWindow w;
    w.LoadLanguage(QStringLiteral("test.lng"), QStringLiteral("FTest"));
    QCOMPARE(w.ButGo->text(), QStringLiteral("Раз"));
    folder.writeLanguageFile(QStringLiteral("test.lng"), QStringLiteral("[FTest]\nCaption=Друге\nButGo.Caption=Два\n"));
    QCOMPARE(w.ButGo->text(), QStringLiteral("Раз")); // nothing happens before the next load
    w.LoadLanguage(QStringLiteral("test.lng"), QStringLiteral("FTest"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Друге"));
    QCOMPARE(w.ButGo->text(), QStringLiteral("Два"));
    QCOMPARE(w.afterLoaded, 2);
}

void TestLangUtil::removedKeyLeavesLastText()
{
    ProgramFolderFixture folder;
    folder.writeLanguageFile(QStringLiteral("test.lng"),
                             QStringLiteral("[FTest]\nLabText.Caption=Задано\ncbList.Strings1=x\n"));
    LangWindow w;
    w.LoadLanguage(QStringLiteral("test.lng"), QStringLiteral("FTest"));
    w.LoadLanguage(QStringLiteral("test.lng"), QStringLiteral("FTest"));
    // An item without a reset is appended on every load.
    QCOMPARE(items(w.cbList), QStringLiteral("A|B|C|x|x"));
    folder.removeLanguageFile(QStringLiteral("test.lng"));
    w.LoadLanguage(QStringLiteral("test.lng"), QStringLiteral("FTest"));
    QCOMPARE(w.LabText->text(), QStringLiteral("Задано"));
    QCOMPARE(items(w.cbList), QStringLiteral("A|B|C|x|x"));
}

void TestLangUtil::resetListKeepsShownItem()
{
    ProgramFolderFixture folder;
    folder.writeLanguageFile(QStringLiteral("test.lng"),
                             QStringLiteral("[FTest]\ncbList.Strings0=A\ncbList.Strings1=B\n"));
    LangWindow w;
    for (int i = 0; i < 3; ++i) {
        w.LoadLanguage(QStringLiteral("test.lng"), QStringLiteral("FTest"));
        QCOMPARE(items(w.cbList), QStringLiteral("A|B"));
        QCOMPARE(w.cbList->currentText(), QStringLiteral("B"));
    }
    folder.writeLanguageFile(QStringLiteral("test.lng"), QStringLiteral("[FTest]\ncbList.Strings0=X\n"));
    w.LoadLanguage(QStringLiteral("test.lng"), QStringLiteral("FTest"));
    QCOMPARE(items(w.cbList), QStringLiteral("X"));
    QCOMPARE(w.cbList->currentIndex(), -1); // the item shown before is gone
}

void TestLangUtil::holdsOneParsedFile()
{
    ProgramFolderFixture folder;
    folder.writeLanguageFile(QStringLiteral("a.lng"), QStringLiteral("[A]\nk=1\n"));
    folder.writeLanguageFile(QStringLiteral("b.lng"), QStringLiteral("[B]\nk=2\n"));
    OpenLanguageFile(QStringLiteral("a.lng"));
    QVERIFY(heldLanguageFile().hasSection(QStringLiteral("A")));
    OpenLanguageFile(QStringLiteral("B.LNG")); // a name differing in case is found
    QVERIFY(!heldLanguageFile().hasSection(QStringLiteral("A")));
    QCOMPARE(heldLanguageFile().readString(QStringLiteral("B"), QStringLiteral("k")), QStringLiteral("2"));
    OpenLanguageFile(QStringLiteral("missing.lng"));
    QVERIFY(!heldLanguageFile().hasSection(QStringLiteral("B")));
}

// Windows apply their texts on every activation: the same file is parsed
// once, a changed one again, a pipe in its place never blocks.
void TestLangUtil::unchangedFileNotParsedAgain()
{
    ProgramFolderFixture folder;
    folder.writeLanguageFile(QStringLiteral("a.lng"), QStringLiteral("[A]\nk=1\n"));
    OpenLanguageFile(QStringLiteral("a.lng"));
    const common::IniFile *parsed = &heldLanguageFile();
    OpenLanguageFile(QStringLiteral("a.lng"));
    QCOMPARE(&heldLanguageFile(), parsed);
    folder.writeLanguageFile(QStringLiteral("a.lng"), QStringLiteral("[A]\nk=2\n")); // same size, maybe the same time
    OpenLanguageFile(QStringLiteral("a.lng"));
    QCOMPARE(heldLanguageFile().readString(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("2"));

    folder.removeLanguageFile(QStringLiteral("a.lng"));
    const QByteArray fifo = QFile::encodeName(folder.path() + QStringLiteral("/lang/a.lng"));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    OpenLanguageFile(QStringLiteral("a.lng"));
    QVERIFY(!heldLanguageFile().hasSection(QStringLiteral("A")));
}

void TestLangUtil::otherWindowsChildrenNotReached()
{
    // A dialog parented to the window has components of its own.
    ProgramFolderFixture folder;
    folder.writeLanguageFile(QStringLiteral("test.lng"), QStringLiteral("[FTest]\nLabDialog.Caption=Чуже\n"));
    LangWindow w;
    QDialog dialog(&w);
    auto *label = new QLabel(QStringLiteral("own"), &dialog);
    label->setObjectName(QStringLiteral("LabDialog"));
    w.LoadLanguage(QStringLiteral("test.lng"), QStringLiteral("FTest"));
    QCOMPARE(label->text(), QStringLiteral("own"));
    QVERIFY(!w.findLanguageComponent(QStringLiteral("LabDialog")));
    QCOMPARE(w.findLanguageComponent(QStringLiteral("mfilego")), w.AGo);
    QCOMPARE(w.findLanguageComponent(QStringLiteral("MFILE")), w.MFile);
}

QTEST_MAIN(TestLangUtil)
#include "tst_langutil.moc"
