// SPDX-License-Identifier: GPL-3.0-or-later
// The report tree, the formatting toolbars and the memo text editor: each
// acts on the document as one undo step and follows the selection.
#include "DesignerFixture.h"
#include "DesignerPrompts.h"
#include "DesignerWindow.h"
#include "FormatToolbar.h"
#include "MemoEditorDialog.h"
#include "PropertyTable.h"
#include "ReportTreeView.h"
#include "frxResources.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

using namespace rpt;

Q_DECLARE_METATYPE(rpt::AlignCommand)

class TestDesignerTools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void treeShowsPagesBandsObjects();
    void captionsInTheUsersWords_data();
    void captionsInTheUsersWords();
    void treeAndSelectionInStep();
    void treeFollowsEdits();
    void treeInTheDesignerWindow();
    void checkStyleButtons();
    void fontStyleButtons();
    void alignmentButtons();
    void frameButtons();
    void fontAndColourControls();
    void alignSelectionAcrossBands_data();
    void alignSelectionAcrossBands();
    void alignmentButtonsNeedEnoughObjects();
    void memoEditorInserts_data();
    void memoEditorInserts();
    void memoEditorLines();
};

namespace {

// The shipped Ukrainian texts while it lives, the built-in ones after.
struct UkrainianTexts {
    UkrainianTexts()
    {
        QVERIFY(
            frxResources::instance().LoadFromFile(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/lang/ukrainian.frc")));
    }
    ~UkrainianTexts() { frxResources::instance().clear(); }
};

// An item's caption, then the element the file names its object by (its role and tooltip).
QString shown(const QTreeWidgetItem *item)
{
    const QString element = item->data(0, ReportTreeView::ElementRole).toString();
    return item->text(0) + QStringLiteral(" | ") + element + (item->toolTip(0) == element ? QString() : "!");
}

} // namespace

void TestDesignerTools::treeShowsPagesBandsObjects()
{
    const UkrainianTexts texts;
    DesignerDocument doc(fixture::sample());
    ReportTreeView tree(&doc);
    QCOMPARE(tree.topLevelItemCount(), 1);
    QTreeWidgetItem *page = tree.topLevelItem(0);
    QCOMPARE(shown(page), QStringLiteral("Сторінка 1 | TfrxReportPage"));
    QCOMPARE(page->childCount(), 6);
    QCOMPARE(shown(page->child(1)), QStringLiteral("Основні дані 1 | TfrxMasterData"));
    QCOMPARE(page->child(1)->childCount(), 5);
    QCOMPARE(shown(page->child(1)->child(2)), QStringLiteral("Лінія 1 | TfrxLineView"));
    QCOMPARE(ReportTreeView::refOf(page->child(1)->child(2)), fixture::line1());
    QCOMPARE(tree.itemFor(fixture::footer()), page->child(3));
    // A kind the texts do not name shows its element.
    ReportTemplate report = fixture::sample();
    View gauge;
    gauge.kind = ViewKind::Unknown;
    gauge.name = QStringLiteral("Gauge1");
    gauge.unknown.tag = QStringLiteral("TfrxGaugeView");
    report.pages[0].bands[1].views.append(gauge);
    doc.resetReport(report);
    QCOMPARE(shown(tree.topLevelItem(0)->child(1)->child(5)), QStringLiteral("Gauge1: TfrxGaugeView | TfrxGaugeView"));
}

void TestDesignerTools::captionsInTheUsersWords_data()
{
    QTest::addColumn<int>("kind"); // 0 page, 1 band, 2 memo
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    // clang-format off
    QTest::newRow("page, made-up name: its place") << 0 << "Page7" << "" << "Сторінка 2";
    QTest::newRow("page, no name") << 0 << "" << "" << "Сторінка 2";
    QTest::newRow("page, chosen name") << 0 << "Зворот" << "" << "Зворот";
    QTest::newRow("page, name only like a made-up one") << 0 << "Pages" << "" << "Pages";
    QTest::newRow("band, made-up name") << 1 << "MasterData12" << "" << "Основні дані 12";
    QTest::newRow("band, made-up name in other case") << 1 << "masterdata3" << "" << "Основні дані 3";
    QTest::newRow("band, chosen name") << 1 << "Rows" << "" << "Rows: Основні дані";
    QTest::newRow("band, base of another kind") << 1 << "Footer1" << "" << "Footer1: Основні дані";
    QTest::newRow("band, number zero") << 1 << "MasterData0" << "" << "MasterData0: Основні дані";
    QTest::newRow("memo with text") << 2 << "Memo4" << "КАСОВИЙ ОРДЕР" << "Напис 4 «КАСОВИЙ ОРДЕР»";
    QTest::newRow("memo, first line that has text") << 2 << "Memo4" << "\r\n  Рядок  перший \r\nдругий" << "Напис 4 «Рядок перший»";
    QTest::newRow("memo, long text cut") << 2 << "Memo4" << QString(50, QChar(u'ж')) << "Напис 4 «" + QString(39, QChar(u'ж')) + "…»";
    QTest::newRow("memo without text") << 2 << "Memo4" << "" << "Напис 4";
    QTest::newRow("memo, only blanks") << 2 << "Memo4" << " \r\n \t" << "Напис 4";
    QTest::newRow("memo, chosen name") << 2 << "Total" << "[Page#]" << "Total: Напис «[Page#]»";
    // clang-format on
}

// Lists speak the user's words: what the designer named itself shows as its
// kind and number, a memo by its text.
void TestDesignerTools::captionsInTheUsersWords()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    const UkrainianTexts texts;
    ReportTemplate report = fixture::sample();
    report.pages.append(defaultPage(QStringLiteral("Page2")));
    ObjectRef ref = ObjectRef::forPage(1);
    if (kind == 0) {
        report.pages[1].name = name;
    } else if (kind == 1) {
        report.pages[0].bands[1].name = name;
        ref = ObjectRef::forBand(0, 1);
    } else {
        report.pages[0].bands[1].views[0].name = name;
        report.pages[0].bands[1].views[0].text = text;
        ref = fixture::memo1();
    }
    QCOMPARE(objectCaption(report, ref), caption);
    DesignerDocument doc(report);
    ReportTreeView tree(&doc);
    tree.expandAll();
    QCOMPARE(tree.itemFor(ref)->text(0), caption);
}

void TestDesignerTools::treeAndSelectionInStep()
{
    DesignerDocument doc(fixture::sample());
    ReportTreeView tree(&doc);
    // Document to tree.
    doc.setSelection({fixture::memo2(), fixture::footer()});
    QCOMPARE(tree.selectedItems().size(), 2);
    QVERIFY(tree.itemFor(fixture::memo2())->isSelected());
    QVERIFY(tree.itemFor(fixture::footer())->isSelected());
    // Tree to document; the objects selected first stay first.
    tree.itemFor(fixture::line1())->setSelected(true);
    QCOMPARE(doc.selection(), (Selection{fixture::memo2(), fixture::footer(), fixture::line1()}));
    tree.clearSelection();
    QVERIFY(doc.selection().isEmpty());
    tree.setCurrentItem(tree.itemFor(fixture::page()));
    QCOMPARE(doc.selection(), Selection{fixture::page()});
}

void TestDesignerTools::treeFollowsEdits()
{
    const UkrainianTexts texts;
    ReportTemplate report = fixture::sample();
    report.pages.append(defaultPage(QStringLiteral("Page2")));
    DesignerDocument doc(report);
    ReportTreeView tree(&doc);
    QCOMPARE(tree.topLevelItemCount(), 2);
    doc.setSelection({fixture::memo1()});
    doc.modify(QStringLiteral("Rename"), [](ReportTemplate &t) { t.pages[0].bands[1].views[0].name = "Total"; });
    QCOMPARE(shown(tree.itemFor(fixture::memo1())), QStringLiteral("Total: Напис «Amount» | TfrxMemoView"));
    QVERIFY(tree.itemFor(fixture::memo1())->isSelected()); // kept across the rebuild
    doc.undoStack()->undo();
    QCOMPARE(shown(tree.itemFor(fixture::memo1())), QStringLiteral("Напис 1 «Amount» | TfrxMemoView"));
    // Moving an object changes nothing the tree shows: its items stay (a drag does not rebuild it).
    QTreeWidgetItem *item = tree.itemFor(fixture::memo1());
    doc.modify(QStringLiteral("Move"), [](ReportTemplate &t) { t.pages[0].bands[1].views[0].left += 8; });
    QCOMPARE(tree.itemFor(fixture::memo1()), item);
    // Selecting an object of another page makes it the current page.
    doc.modify(QStringLiteral("Band"), [](ReportTemplate &t) { t.pages[1].bands.append(t.pages[0].bands[3]); });
    tree.setCurrentItem(tree.itemFor(ObjectRef::forBand(1, 0)));
    QCOMPARE(doc.currentPage(), 1);
}

namespace {
// Answers the memo text editor without showing it.
class MemoAnswer : public DesignerPrompts {
public:
    explicit MemoAnswer(int *asked) : m_asked(asked) {}
    bool editMemoText(QWidget *, QString *text) override
    {
        ++*m_asked;
        *text = QStringLiteral("From the tree");
        return true;
    }

private:
    int *m_asked;
};
} // namespace

void TestDesignerTools::treeInTheDesignerWindow()
{
    DesignerWindow window(fixture::sample(), QString());
    int asked = 0;
    window.setPrompts(std::make_unique<MemoAnswer>(&asked));
    auto *tree = window.findChild<ReportTreeView *>();
    QVERIFY(tree);
    QCOMPARE(tree->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList names;
    for (QAction *action : tree->actions())
        names.append(action->objectName());
    QCOMPARE(names, (QStringList{"ActCut", "ActCopy", "ActPaste", "ActDuplicate", "ActDelete"}));

    // A double click on a memo edits its text; on a band it does nothing.
    QTreeWidgetItem *memo = tree->itemFor(fixture::memo1());
    tree->setCurrentItem(memo);
    Q_EMIT tree->itemDoubleClicked(memo, 0);
    QCOMPARE(asked, 1);
    QCOMPARE(findView(window.document()->report(), fixture::memo1())->text, QStringLiteral("From the tree"));
    QTreeWidgetItem *band = tree->itemFor(fixture::master());
    tree->setCurrentItem(band);
    Q_EMIT tree->itemDoubleClicked(band, 0);
    QCOMPARE(asked, 1);
}

void TestDesignerTools::checkStyleButtons()
{
    // The on/off commands are checkable actions shown by checkable tool buttons;
    // one-shot commands are not.
    DesignerDocument doc(fixture::sample());
    QMainWindow window;
    auto *text = new FormatToolbar(&doc, &window);
    auto *frame = new FrameToolbar(&doc, &window);
    window.addToolBar(text);
    window.addToolBar(frame);
    QStringList checkable;
    for (QToolButton *button : window.findChildren<QToolButton *>())
        if (button->isCheckable() && !button->objectName().startsWith(QLatin1String("qt_"))) // Qt's own "more" button
            checkable.append(button->objectName());
    checkable.sort();
    QStringList expected{"BoldB",       "ItalicB",       "UnderlineB", "AlignLeftB",   "AlignCenterB",
                         "AlignRightB", "AlignJustifyB", "AlignTopB",  "AlignMiddleB", "AlignBottomB",
                         "FrameTopB",   "FrameBottomB",  "FrameLeftB", "FrameRightB"};
    expected.sort();
    QCOMPARE(checkable, expected);
    QVERIFY(!frame->allAction()->isCheckable());
    QVERIFY(!frame->noneAction()->isCheckable());
}

void TestDesignerTools::fontStyleButtons()
{
    DesignerDocument doc(fixture::sample());
    FormatToolbar bar(&doc);
    QVERIFY(!bar.boldAction()->isEnabled()); // nothing selected
    doc.setSelection({fixture::memo2()});
    QVERIFY(bar.boldAction()->isEnabled());
    QVERIFY(bar.boldAction()->isChecked()); // Memo2 is bold
    doc.setSelection({fixture::memo1(), fixture::memo2()});
    QVERIFY(!bar.boldAction()->isChecked()); // not all are

    bar.boldAction()->trigger(); // on for both
    QCOMPARE(findView(doc.report(), fixture::memo1())->font.style, int(FontStyle::Bold));
    QCOMPARE(findView(doc.report(), fixture::memo2())->font.style, int(FontStyle::Bold));
    QVERIFY(bar.boldAction()->isChecked());
    bar.italicAction()->trigger();
    bar.underlineAction()->trigger();
    QCOMPARE(findView(doc.report(), fixture::memo1())->font.style,
             int(FontStyle::Bold) | int(FontStyle::Italic) | int(FontStyle::Underline));
    bar.boldAction()->trigger(); // off, the other bits stay
    QCOMPARE(findView(doc.report(), fixture::memo2())->font.style, int(FontStyle::Italic) | int(FontStyle::Underline));
    QCOMPARE(doc.undoStack()->count(), 4);
    doc.undoStack()->undo();
    QVERIFY(bar.boldAction()->isChecked());
    // Other kinds are left alone.
    doc.setSelection({fixture::memo1(), fixture::line1()});
    bar.boldAction()->trigger();
    QCOMPARE(findView(doc.report(), fixture::line1())->font.style, 0);
}

void TestDesignerTools::alignmentButtons()
{
    DesignerDocument doc(fixture::sample());
    FormatToolbar bar(&doc);
    doc.setSelection({fixture::memo1()});
    QVERIFY(bar.hAlignAction(HAlign::Left)->isChecked());
    bar.hAlignAction(HAlign::Center)->trigger();
    QCOMPARE(findView(doc.report(), fixture::memo1())->hAlign, HAlign::Center);
    QVERIFY(bar.hAlignAction(HAlign::Center)->isChecked());
    QVERIFY(!bar.hAlignAction(HAlign::Left)->isChecked());
    bar.hAlignAction(HAlign::Block)->trigger();
    QCOMPARE(findView(doc.report(), fixture::memo1())->hAlign, HAlign::Block);
    bar.hAlignAction(HAlign::Right)->trigger();
    QCOMPARE(findView(doc.report(), fixture::memo1())->hAlign, HAlign::Right);
    // Pressing the alignment already set keeps it (and its button) set.
    bar.hAlignAction(HAlign::Right)->trigger();
    QVERIFY(bar.hAlignAction(HAlign::Right)->isChecked());
    QCOMPARE(findView(doc.report(), fixture::memo1())->hAlign, HAlign::Right);

    bar.vAlignAction(VAlign::Center)->trigger();
    QCOMPARE(findView(doc.report(), fixture::memo1())->vAlign, VAlign::Center);
    bar.vAlignAction(VAlign::Bottom)->trigger();
    QCOMPARE(findView(doc.report(), fixture::memo1())->vAlign, VAlign::Bottom);
    bar.vAlignAction(VAlign::Top)->trigger();
    QCOMPARE(findView(doc.report(), fixture::memo1())->vAlign, VAlign::Top);
    QCOMPARE(doc.undoStack()->count(), 6);

    // Objects that differ check no button.
    doc.modify(QStringLiteral("x"), [](ReportTemplate &t) { t.pages[0].bands[1].views[1].hAlign = HAlign::Left; });
    doc.setSelection({fixture::memo1(), fixture::memo2()});
    for (HAlign a : {HAlign::Left, HAlign::Center, HAlign::Right, HAlign::Block})
        QVERIFY(!bar.hAlignAction(a)->isChecked());
}

void TestDesignerTools::frameButtons()
{
    DesignerDocument doc(fixture::sample());
    FrameToolbar bar(&doc);
    doc.setSelection({fixture::memo1(), fixture::picture1()});
    bar.sideAction(FrameTop)->trigger();
    bar.sideAction(FrameBottom)->trigger();
    QCOMPARE(findView(doc.report(), fixture::memo1())->frame.typ, FrameTop | FrameBottom);
    QCOMPARE(findView(doc.report(), fixture::picture1())->frame.typ, FrameTop | FrameBottom);
    QVERIFY(bar.sideAction(FrameTop)->isChecked());
    QVERIFY(!bar.sideAction(FrameLeft)->isChecked());
    bar.sideAction(FrameLeft)->trigger();
    bar.sideAction(FrameRight)->trigger();
    QCOMPARE(findView(doc.report(), fixture::memo1())->frame.typ, int(FrameAll));
    bar.sideAction(FrameTop)->trigger(); // off again
    QCOMPARE(findView(doc.report(), fixture::memo1())->frame.typ, FrameLeft | FrameRight | FrameBottom);
    bar.noneAction()->trigger();
    QCOMPARE(findView(doc.report(), fixture::memo1())->frame.typ, 0);
    bar.allAction()->trigger();
    QCOMPARE(findView(doc.report(), fixture::picture1())->frame.typ, int(FrameAll));
    for (FrameSide side : {FrameLeft, FrameRight, FrameTop, FrameBottom})
        QVERIFY(bar.sideAction(side)->isChecked());
    QCOMPARE(doc.undoStack()->count(), 7);

    // Width and style reach lines too.
    doc.setSelection({fixture::memo1(), fixture::line1()});
    bar.widthBox()->setCurrentText(QStringLiteral("2,5"));
    Q_EMIT bar.widthBox()->lineEdit()->editingFinished();
    QCOMPARE(findView(doc.report(), fixture::line1())->frame.width, 2.5);
    QCOMPARE(findView(doc.report(), fixture::memo1())->frame.width, 2.5);
    bar.styleBox()->setCurrentIndex(int(FrameStyle::Dot));
    Q_EMIT bar.styleBox()->activated(int(FrameStyle::Dot));
    QCOMPARE(findView(doc.report(), fixture::line1())->frame.style, FrameStyle::Dot);
    bar.applyFrameColor(0x0000FF);
    QCOMPARE(findView(doc.report(), fixture::memo1())->frame.color, 0x0000FFu);
    // A width of nothing is refused.
    bar.widthBox()->setCurrentText(QStringLiteral("0"));
    Q_EMIT bar.widthBox()->lineEdit()->editingFinished();
    QCOMPARE(findView(doc.report(), fixture::line1())->frame.width, 2.5);
    QCOMPARE(bar.widthBox()->currentText(), QStringLiteral("2.5"));
}

void TestDesignerTools::fontAndColourControls()
{
    DesignerDocument doc(fixture::sample());
    FormatToolbar bar(&doc);
    doc.setSelection({fixture::memo1(), fixture::memo2()});
    QCOMPARE(bar.fontSizeBox()->currentText(), QStringLiteral("10"));
    bar.fontSizeBox()->setCurrentText(QStringLiteral("14"));
    Q_EMIT bar.fontSizeBox()->lineEdit()->editingFinished();
    QCOMPARE(findView(doc.report(), fixture::memo1())->font.height, -19);
    QCOMPARE(findView(doc.report(), fixture::memo2())->font.height, -19);
    bar.fontNameBox()->setEditText(QStringLiteral("Liberation Serif"));
    Q_EMIT bar.fontNameBox()->lineEdit()->editingFinished();
    QCOMPARE(findView(doc.report(), fixture::memo1())->font.name, QStringLiteral("Liberation Serif"));
    bar.applyTextColor(0x0000FF);
    QCOMPARE(findView(doc.report(), fixture::memo2())->font.color, 0x0000FFu);
    doc.setSelection({fixture::memo1(), fixture::shape1()});
    bar.applyFillColor(0x00FFFF);
    QCOMPARE(findView(doc.report(), fixture::memo1())->color, 0x00FFFFu);
    QCOMPARE(findView(doc.report(), fixture::shape1())->color, 0x00FFFFu);
    QCOMPARE(doc.undoStack()->count(), 4);
}

void TestDesignerTools::alignSelectionAcrossBands_data()
{
    QTest::addColumn<AlignCommand>("command");
    QTest::addColumn<QPointF>("memo2Place"); // left, top in its band afterwards
    QTest::addColumn<QPointF>("titlePlace");
    // Memo1 (10, 10 in MasterData1) is the reference; Title is on the band above.
    QTest::newRow("lefts") << AlignCommand::Lefts << QPointF(10, 10) << QPointF(10, 0);
    QTest::newRow("rights") << AlignCommand::Rights << QPointF(60, 10) << QPointF(-190, 0);
    QTest::newRow("centre in band across")
        << AlignCommand::CenterInBandH << QPointF((718.1102362 - 50) / 2, 10) << QPointF((718.1102362 - 300) / 2, 0);
}

void TestDesignerTools::alignSelectionAcrossBands()
{
    QFETCH(AlignCommand, command);
    QFETCH(QPointF, memo2Place);
    QFETCH(QPointF, titlePlace);
    DesignerDocument doc(fixture::sample());
    const ObjectRef title = ObjectRef::forView(0, 0, 0);
    doc.setSelection({fixture::memo1(), fixture::memo2(), title});
    QVERIFY(alignSelection(doc, command));
    QCOMPARE(doc.undoStack()->count(), 1);
    const View *memo2 = findView(doc.report(), fixture::memo2());
    const View *titleView = findView(doc.report(), title);
    QVERIFY(qAbs(memo2->left - memo2Place.x()) < 1e-4);
    QCOMPARE(memo2->top, memo2Place.y());
    QVERIFY(qAbs(titleView->left - titlePlace.x()) < 1e-4);
    QCOMPARE(titleView->top, titlePlace.y());
    doc.undoStack()->undo();
    QCOMPARE(findView(doc.report(), fixture::memo2())->left, 200.0);
}

void TestDesignerTools::alignmentButtonsNeedEnoughObjects()
{
    DesignerDocument doc(fixture::sample());
    AlignmentToolbar bar(&doc);
    QVERIFY(!bar.action(AlignCommand::CenterInBandH)->isEnabled());
    doc.setSelection({fixture::memo1()});
    QVERIFY(bar.action(AlignCommand::CenterInBandH)->isEnabled());
    QVERIFY(!bar.action(AlignCommand::Lefts)->isEnabled());
    doc.setSelection({fixture::memo1(), fixture::memo2()});
    QVERIFY(bar.action(AlignCommand::Lefts)->isEnabled());
    QVERIFY(!bar.action(AlignCommand::DistributeH)->isEnabled());
    doc.setSelection({fixture::memo1(), fixture::memo2(), fixture::shape1()});
    QVERIFY(bar.action(AlignCommand::DistributeH)->isEnabled());
    bar.action(AlignCommand::Tops)->trigger();
    QCOMPARE(findView(doc.report(), fixture::shape1())->top, 10.0);
    QCOMPARE(doc.undoStack()->count(), 1);
}

void TestDesignerTools::memoEditorInserts_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("page") << "InsPageB"
                          << "[Page#]";
    QTest::newRow("total pages") << "InsTotalPagesB"
                                 << "[TotalPages#]";
    QTest::newRow("line") << "InsLineB"
                          << "[Line#]";
    QTest::newRow("date") << "InsDateB"
                          << "[Date]";
    QTest::newRow("time") << "InsTimeB"
                          << "[Time]";
}

void TestDesignerTools::memoEditorInserts()
{
    QFETCH(QString, button);
    QFETCH(QString, inserted);
    MemoEditorDialog dialog(QStringLiteral("No.  of"));
    QTextCursor cursor = dialog.editor()->textCursor();
    cursor.setPosition(4); // after "No. "
    dialog.editor()->setTextCursor(cursor);
    auto *push = dialog.findChild<QPushButton *>(button);
    QVERIFY(push);
    push->click();
    QCOMPARE(dialog.text(), QStringLiteral("No. ") + inserted + QStringLiteral(" of"));
    // Over a selection, the expression replaces it.
    cursor = dialog.editor()->textCursor();
    cursor.select(QTextCursor::Document);
    dialog.editor()->setTextCursor(cursor);
    push->click();
    QCOMPARE(dialog.text(), inserted);
}

void TestDesignerTools::memoEditorLines()
{
    MemoEditorDialog dialog(QStringLiteral("one\r\ntwo"));
    QCOMPARE(dialog.editor()->toPlainText(), QStringLiteral("one\ntwo"));
    dialog.editor()->moveCursor(QTextCursor::End);
    dialog.editor()->insertPlainText(QStringLiteral("\nthree"));
    QCOMPARE(dialog.text(), QStringLiteral("one\r\ntwo\r\nthree"));
}

QTEST_MAIN(TestDesignerTools)
#include "tst_designertools.moc"
