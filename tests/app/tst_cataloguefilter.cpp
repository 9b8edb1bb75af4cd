// SPDX-License-Identifier: GPL-3.0-or-later
// The filter box over the catalogue tree, against the shipped catalogue:
// what a query leaves shown, and how the keyboard reaches and leaves the box.
#include "CatalogueFilter.h"
#include "ProgramFolderFixture.h"
#include "TfrxReport.h"
#include "UMain.h"
#include "WindowParts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

const QString kData = QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/");

void layShippedForms(const ProgramFolderFixture &folders)
{
    ProgramFolderFixture::writeFile(folders.program() + QStringLiteral("Reports.ini"),
                                    ProgramFolderFixture::readFile(kData + QStringLiteral("Reports.ini")));
    QDir().mkpath(folders.program() + QStringLiteral("rep"));
    const QDir rep(kData + QStringLiteral("rep"));
    for (const QString &name : rep.entryList(QDir::Files))
        QFile::copy(rep.filePath(name), folders.program() + QStringLiteral("rep/") + name);
}

// The forms the tree shows under its heading, in its order.
QStringList shownNames(QTreeWidget *tree)
{
    QStringList names;
    if (QTreeWidgetItem *top = tree->topLevelItem(0))
        for (int i = 0; i < top->childCount(); ++i)
            if (!top->child(i)->isHidden())
                names << top->child(i)->text(0);
    return names;
}

// Types text at a widget a character at a time, as a keyboard with a
// Ukrainian layout sends it.
void type(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// In a row of the table: every form the tree was built with.
QStringList childNamesMarker()
{
    return {QStringLiteral("*")};
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

struct Window {
    ProgramFolderFixture folders;
    std::unique_ptr<TFMain> window;
    Window()
    {
        layShippedForms(folders);
        window = std::make_unique<TFMain>();
        part<rpt::TfrxReport>(*window, "Report")->SilentMode = true;
        window->show();
    }
    QTreeWidget *tree() { return part<QTreeWidget>(*window, "Tree"); }
    QLineEdit *box() { return part<QLineEdit>(*window, "EdFilter"); }
};

} // namespace

class TestCatalogueFilter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void queries_data();
    void queries();
    void emptyLeavesTheTreeAsBuilt();
    void keyboard();
    void clearButtonClearsTypedText_data();
    void clearButtonClearsTypedText();
};

void TestCatalogueFilter::queries_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shown");
    const QString ko4 = QStringLiteral("Касова книга (КО-4)");
    const QString card = QStringLiteral("Інвентарна картка обліку об'єкта основних засобів");
    QTest::newRow("code, case folded") << QStringLiteral("ко-4") << QStringList{ko4};
    QTest::newRow("capitals") << QStringLiteral("КАСОВА КНИГА") << QStringList{ko4};
    QTest::newRow("blanks around") << QStringLiteral("  ко-4 ") << QStringList{ko4};
    QTest::newRow("inside a word") << QStringLiteral("звірки")
                                   << QStringList{QStringLiteral("Акт звірки взаєморозрахунків")};
    QTest::newRow("typographic apostrophe") << QString::fromUtf8("об\u2019єкта") << QStringList{card};
    QTest::newRow("letter apostrophe") << QString::fromUtf8("об\u02BCєкта") << QStringList{card};
    QTest::newRow("backquote") << QStringLiteral("об`єкта") << QStringList{card};
    QTest::newRow("ґ as г") << QStringLiteral("ґрафік") << QStringList{QStringLiteral("Графік відпусток")};
    QTest::newRow("ї as і") << QStringLiteral("їнвентар")
                            << QStringList{QStringLiteral("Акт про результати інвентаризації наявних коштів"), card,
                                           QStringLiteral("Інвентаризаційний опис ТМЦ")};
    QTest::newRow("й as и") << QStringLiteral("ПРИИНЯТТЯ")
                            << QStringList{QStringLiteral("Наказ про прийняття на роботу (П-1)")};
    // і and и are letters of their own.
    QTest::newRow("и is not і") << QStringLiteral("ивентар") << QStringList{};
    QTest::newRow("every word, anywhere")
        << QStringLiteral("оз передачі") << QStringList{QStringLiteral("Акт приймання-передачі ОЗ (ОЗ-1)")};
    QTest::newRow("a word missing") << QStringLiteral("касова книга ко-5") << QStringList{};
    QTest::newRow("only blanks: everything") << QStringLiteral("   ") << childNamesMarker();
    QTest::newRow("nothing") << QStringLiteral("немає такого бланка") << QStringList{};
}

void TestCatalogueFilter::queries()
{
    QFETCH(QString, query);
    QFETCH(QStringList, shown);
    Window w;
    if (shown == childNamesMarker())
        shown = childNames(w.tree());
    w.box()->setText(query);
    QCOMPARE(sorted(shownNames(w.tree())), sorted(shown));
    // When nothing is left the window says so, in words a screen reader reads.
    QCOMPARE(part<QLabel>(*w.window, "LabNothingFound")->isVisible(), shown.isEmpty());
    // The heading stays whatever is shown under it.
    QVERIFY(!w.tree()->topLevelItem(0)->isHidden());
}

// Typed and cleared again, the tree shows every form in the order it was built.
void TestCatalogueFilter::emptyLeavesTheTreeAsBuilt()
{
    Window w;
    const QStringList built = childNames(w.tree());
    QVERIFY(built.size() > 20);
    QCOMPARE(shownNames(w.tree()), built);
    w.box()->setText(QStringLiteral("акт"));
    QVERIFY(shownNames(w.tree()).size() < built.size());
    w.box()->clear();
    QCOMPARE(shownNames(w.tree()), built);
    QCOMPARE(childNames(w.tree()), built);
}

void TestCatalogueFilter::keyboard()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    const QStringList built = childNames(w.tree());

    // Ctrl+L reaches the box from anywhere in the window.
    w.tree()->setFocus();
    QTest::keyClick(w.tree(), Qt::Key_L, Qt::ControlModifier);
    QTRY_VERIFY(w.box()->hasFocus());

    // Letters typed at the tree go into the box.
    w.tree()->setFocus();
    QTRY_VERIFY(w.tree()->hasFocus());
    type(w.tree(), QStringLiteral("ко-4"));
    QCOMPARE(w.box()->text(), QStringLiteral("ко-4"));
    QVERIFY(w.box()->hasFocus());
    QCOMPARE(shownNames(w.tree()), QStringList{QStringLiteral("Касова книга (КО-4)")});

    // Down goes to the tree on the first form shown, and shows it.
    QTest::keyClick(w.box(), Qt::Key_Down);
    QTRY_VERIFY(w.tree()->hasFocus());
    QCOMPARE(w.tree()->currentItem()->text(0), QStringLiteral("Касова книга (КО-4)"));
    QVERIFY(w.window->current());
    QCOMPARE(w.window->current()->Name, QStringLiteral("Касова книга (КО-4)"));

    // Esc at the tree clears the filter; the selection stays.
    QTest::keyClick(w.tree(), Qt::Key_Escape);
    QCOMPARE(w.box()->text(), QString());
    QCOMPARE(shownNames(w.tree()), built);
    QCOMPARE(w.tree()->currentItem()->text(0), QStringLiteral("Касова книга (КО-4)"));

    // Esc in the box clears it; a second Esc goes back to the tree.
    QTest::keyClick(w.tree(), Qt::Key_L, Qt::ControlModifier);
    QTRY_VERIFY(w.box()->hasFocus());
    type(w.box(), QStringLiteral("накладна"));
    QVERIFY(shownNames(w.tree()).size() < built.size());
    QTest::keyClick(w.box(), Qt::Key_Escape);
    QCOMPARE(w.box()->text(), QString());
    QCOMPARE(shownNames(w.tree()), built);
    QVERIFY(w.box()->hasFocus());
    QTest::keyClick(w.box(), Qt::Key_Escape);
    QTRY_VERIFY(w.tree()->hasFocus());

    // Keys with Ctrl stay the tree's and the window's commands.
    QTest::keyClick(w.tree(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(w.box()->text(), QString());
}

void TestCatalogueFilter::clearButtonClearsTypedText_data()
{
    QTest::addColumn<bool>("typedAtTree");
    QTest::newRow("typed at the tree") << true;
    QTest::newRow("typed into the box after Ctrl+L") << false;
}

// The box's clear button is there over the first text typed, however the
// text came, and takes the text away again.
void TestCatalogueFilter::clearButtonClearsTypedText()
{
    QFETCH(bool, typedAtTree);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    const QStringList built = childNames(w.tree());
    w.tree()->setFocus();
    QTRY_VERIFY(w.tree()->hasFocus());
    if (typedAtTree) {
        type(w.tree(), QStringLiteral("ко-4"));
    } else {
        QTest::keyClick(w.tree(), Qt::Key_L, Qt::ControlModifier);
        QTRY_VERIFY(w.box()->hasFocus());
        type(w.box(), QStringLiteral("ко-4"));
    }
    QCOMPARE(shownNames(w.tree()), QStringList{QStringLiteral("Касова книга (КО-4)")});
    QVERIFY(w.box()->isClearButtonEnabled());
    auto *clear = w.box()->findChild<QToolButton *>();
    QVERIFY(clear);
    QTRY_VERIFY(clear->isVisible());
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(w.box()->text(), QString());
    QCOMPARE(shownNames(w.tree()), built);
}

QTEST_MAIN(TestCatalogueFilter)
#include "tst_cataloguefilter.moc"
