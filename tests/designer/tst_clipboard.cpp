// SPDX-License-Identifier: GPL-3.0-or-later
// Clipboard: what is copied travels as template XML, pastes into another
// template (also after the first designer is gone), names stay unique, and
// every change is one undo step.
#include "DesignerClipboard.h"
#include "DesignerFixture.h"
#include "TemplateFormat.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QUndoStack>

#include <memory>

using namespace rpt;

class TestClipboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QGuiApplication::clipboard()->clear(); }
    void copyIsTemplateXml();
    void pasteIntoAnotherTemplate();
    void pasteAfterReopening();
    void pasteTextXml();
    void cutAndUndo();
    void duplicate();
    void repeatedPasteShifts();
    void pasteShiftsByTheStep_data();
    void pasteShiftsByTheStep();
    void bandsKeepChildLinks();
    void pagePastesAfterCurrent();
    void nothingToPaste();
    void pageObjects_data();
    void pageObjects();
};

void TestClipboard::copyIsTemplateXml()
{
    DesignerDocument doc(fixture::sample());
    DesignerClipboard clipboard(&doc);
    QVERIFY(!clipboard.canCopy());
    doc.setSelection({fixture::memo1(), fixture::line1()});
    QVERIFY(clipboard.copy());
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data->hasFormat(kTemplateMimeType));
    QVERIFY(data->text().startsWith(QLatin1String("<?xml")));
    ReportTemplate read;
    QVERIFY(readTemplate(data->data(kTemplateMimeType), QString(), &read, nullptr));
    QCOMPARE(clipKind(read), ClipKind::Views);
    QCOMPARE(read.pages.size(), 1);
    QCOMPARE(read.pages[0].bands.size(), 1);
    QCOMPARE(read.pages[0].bands[0].views.size(), 2);
    // What was read writes back to the same bytes: nothing of the objects is lost.
    QCOMPARE(writeTemplate(read), data->data(kTemplateMimeType));
    const View &memo = read.pages[0].bands[0].views[0];
    QCOMPARE(memo.name, QStringLiteral("Memo1"));
    QCOMPARE(memo.text, QStringLiteral("Amount"));
    QCOMPARE(QRectF(memo.left, memo.top, memo.width, memo.height), QRectF(10, 10, 100, 20));
    QCOMPARE(read.pages[0].bands[0].views[1].kind, ViewKind::Line);
    QCOMPARE(read.pages[0].bands[0].name, QStringLiteral("MasterData1"));
    QVERIFY(clipboard.canPaste());
}

void TestClipboard::pasteIntoAnotherTemplate()
{
    DesignerDocument source(fixture::sample());
    DesignerClipboard sourceClipboard(&source);
    source.setSelection({fixture::memo1(), fixture::memo2()});
    QVERIFY(sourceClipboard.copy());

    // The other template has a Memo1 and a master data band of its own.
    DesignerDocument target(builtInTemplate());
    DesignerClipboard targetClipboard(&target);
    const ReportTemplate before = target.report();
    QVERIFY(targetClipboard.paste());
    QCOMPARE(target.undoStack()->count(), 1);
    const Band &master = target.report().pages[0].bands[1];
    QCOMPARE(master.kind, BandKind::MasterData); // chosen by the band kind they came from
    QCOMPARE(master.views.size(), 2);
    QCOMPARE(master.views[0].text, QStringLiteral("Amount"));
    QCOMPARE(master.views[1].text, QStringLiteral("Sum"));
    QCOMPARE(master.views[0].left, 10.0); // places kept
    QCOMPARE(master.views[1].left, 200.0);
    // Memo1 is taken by the page number in the footer.
    QCOMPARE(master.views[0].name, QStringLiteral("Memo2"));
    QCOMPARE(master.views[1].name, QStringLiteral("Memo3"));
    QCOMPARE(target.selection(), (Selection{ObjectRef::forView(0, 1, 0), ObjectRef::forView(0, 1, 1)}));

    target.undoStack()->undo();
    QVERIFY(target.report() == before);
}

void TestClipboard::pasteAfterReopening()
{
    const QString dir = QDir::tempPath();
    {
        auto doc = std::make_unique<DesignerDocument>(fixture::sample());
        DesignerClipboard clipboard(doc.get());
        doc->setSelection({fixture::shape1()});
        QVERIFY(clipboard.copy());
    } // the designer closes; its document and clipboard object are gone
    DesignerDocument reopened(fixture::sample());
    DesignerClipboard clipboard(&reopened);
    reopened.setSelection({ObjectRef::forBand(0, 3)}); // into the page footer
    QVERIFY(clipboard.paste());
    const Band &footer = reopened.report().pages[0].bands[3];
    QCOMPARE(footer.views.size(), 2);
    QCOMPARE(footer.views[1].kind, ViewKind::Shape);
    QCOMPARE(footer.views[1].name, QStringLiteral("Shape2"));
    QCOMPARE(reopened.selection(), Selection{ObjectRef::forView(0, 3, 1)});
}

void TestClipboard::pasteTextXml()
{
    // A template's XML put on the clipboard as plain text pastes its first page's bands.
    ReportTemplate other = fixture::sample();
    other.pages[0].bands = {other.pages[0].bands[0]};
    QGuiApplication::clipboard()->setText(QString::fromUtf8(writeTemplate(other)));
    DesignerDocument doc(builtInTemplate());
    DesignerClipboard clipboard(&doc);
    QVERIFY(clipboard.canPaste());
    QVERIFY(clipboard.paste());
    const Page &page = doc.report().pages[0];
    QCOMPARE(page.bands.size(), 4);
    QCOMPARE(page.bands[3].kind, BandKind::ReportTitle);
    QCOMPARE(page.bands[3].name, QStringLiteral("ReportTitle2"));
    QCOMPARE(page.bands[3].views[0].name, QStringLiteral("Title"));

    QGuiApplication::clipboard()->setText(QStringLiteral("just words"));
    QVERIFY(!clipboard.paste());
}

void TestClipboard::cutAndUndo()
{
    DesignerDocument doc(fixture::sample());
    DesignerClipboard clipboard(&doc);
    const ReportTemplate before = doc.report();
    doc.setSelection({fixture::memo2(), fixture::picture1()});
    QVERIFY(clipboard.cut());
    QCOMPARE(doc.undoStack()->count(), 1);
    const Band &master = doc.report().pages[0].bands[1];
    QCOMPARE(master.views.size(), 3);
    QCOMPARE(master.views[0].name, QStringLiteral("Memo1"));
    QCOMPARE(master.views[1].name, QStringLiteral("Line1"));
    QCOMPARE(master.views[2].name, QStringLiteral("Shape1"));
    QVERIFY(doc.selection().isEmpty());
    // The cut objects paste back under their own names (free again).
    QVERIFY(clipboard.paste());
    QCOMPARE(doc.report().pages[0].bands[1].views[3].name, QStringLiteral("Memo2"));
    doc.undoStack()->undo();
    doc.undoStack()->undo();
    QVERIFY(doc.report() == before);
}

void TestClipboard::duplicate()
{
    DesignerDocument doc(fixture::sample());
    DesignerClipboard clipboard(&doc);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    doc.setSelection({fixture::memo1()});
    QVERIFY(clipboard.duplicate());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept")); // the clipboard is not used
    const Band &master = doc.report().pages[0].bands[1];
    QCOMPARE(master.views.size(), 6);
    const View &copy = master.views[5];
    QCOMPARE(copy.name, QStringLiteral("Memo4"));
    QCOMPARE(copy.text, QStringLiteral("Amount"));
    QCOMPARE(copy.left, 18.0);
    QCOMPARE(copy.top, 18.0);
    QCOMPARE(doc.selection(), Selection{ObjectRef::forView(0, 1, 5)});
    // Duplicating the duplicate moves on again.
    QVERIFY(clipboard.duplicate());
    QCOMPARE(doc.report().pages[0].bands[1].views[6].left, 26.0);
    QCOMPARE(doc.undoStack()->count(), 2);
}

void TestClipboard::repeatedPasteShifts()
{
    DesignerDocument doc(fixture::sample());
    DesignerClipboard clipboard(&doc);
    doc.setSelection({fixture::memo1()});
    QVERIFY(clipboard.copy());
    QVERIFY(clipboard.paste()); // would lie on Memo1
    QVERIFY(clipboard.paste());
    const Band &master = doc.report().pages[0].bands[1];
    QCOMPARE(master.views[5].left, 18.0);
    QCOMPARE(master.views[6].left, 26.0);
}

void TestClipboard::pasteShiftsByTheStep_data()
{
    QTest::addColumn<QPointF>("place"); // of the copied memo in its band
    QTest::addColumn<double>("step");
    QTest::newRow("at the band's corner") << QPointF(0, 0) << 7.5;
    QTest::newRow("at the band's left edge") << QPointF(0, 12) << 10.0;
    QTest::newRow("inside") << QPointF(30, 4) << 3.77953;
}

void TestClipboard::pasteShiftsByTheStep()
{
    QFETCH(QPointF, place);
    QFETCH(double, step);
    ReportTemplate report = fixture::sample();
    View &memo = report.pages[0].bands[1].views[0];
    memo.left = place.x();
    memo.top = place.y();
    DesignerDocument doc(report);
    DesignerClipboard clipboard(&doc);
    clipboard.offsetStep = step;
    doc.setSelection({fixture::memo1()});
    QVERIFY(clipboard.copy());
    QVERIFY(clipboard.paste());
    QVERIFY(clipboard.paste());
    const QList<View> &views = doc.report().pages[0].bands[1].views;
    QCOMPARE(QPointF(views[5].left, views[5].top), place + QPointF(step, step));
    QCOMPARE(QPointF(views[6].left, views[6].top), place + QPointF(2 * step, 2 * step));
}

void TestClipboard::bandsKeepChildLinks()
{
    DesignerDocument doc(fixture::sample());
    DesignerClipboard clipboard(&doc);
    doc.setSelection({fixture::master(), fixture::child()});
    QVERIFY(clipboard.copy());
    QVERIFY(clipboard.paste());
    const Page &page = doc.report().pages[0];
    QCOMPARE(page.bands.size(), 8);
    QCOMPARE(page.bands[6].name, QStringLiteral("MasterData2"));
    QCOMPARE(page.bands[7].name, QStringLiteral("Child2"));
    QCOMPARE(page.bands[6].child, QStringLiteral("Child2")); // the copy's child is the copied child
    QCOMPARE(page.bands[1].child, QStringLiteral("Child1"));
    QCOMPARE(page.bands[6].views.size(), 5);
    QCOMPARE(page.bands[6].views[0].name, QStringLiteral("Memo4"));
    QCOMPARE(doc.selection(), (Selection{ObjectRef::forBand(0, 6), ObjectRef::forBand(0, 7)}));

    // Without its child band, a copied band names no child.
    doc.setSelection({fixture::master()});
    QVERIFY(clipboard.copy());
    QVERIFY(clipboard.paste());
    QCOMPARE(doc.report().pages[0].bands[8].name, QStringLiteral("MasterData3"));
    QVERIFY(doc.report().pages[0].bands[8].child.isEmpty());
    QCOMPARE(doc.report().pages[0].bands[1].child, QStringLiteral("Child1"));
}

void TestClipboard::pagePastesAfterCurrent()
{
    ReportTemplate report = fixture::sample();
    report.pages.append(defaultPage(QStringLiteral("Page2")));
    DesignerDocument doc(report);
    DesignerClipboard clipboard(&doc);
    doc.setSelection({fixture::page()});
    QVERIFY(clipboard.copy());
    QVERIFY(clipboard.paste());
    QCOMPARE(doc.report().pages.size(), 3);
    QCOMPARE(doc.report().pages[1].name, QStringLiteral("Page3"));
    QCOMPARE(doc.report().pages[1].bands.size(), 6);
    QCOMPARE(doc.report().pages[1].bands[1].name, QStringLiteral("MasterData2"));
    QCOMPARE(doc.report().pages[1].bands[1].child, QStringLiteral("Child2"));
    QCOMPARE(doc.report().pages[2].name, QStringLiteral("Page2"));
    QCOMPARE(doc.currentPage(), 1);
}

void TestClipboard::nothingToPaste()
{
    DesignerDocument doc(fixture::sample());
    DesignerClipboard clipboard(&doc);
    QVERIFY(!clipboard.copy());
    QVERIFY(!clipboard.canPaste());
    QVERIFY(!clipboard.paste());
    QCOMPARE(doc.undoStack()->count(), 0);
}

void TestClipboard::pageObjects_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("bandless"); // pasted into a template whose page has no bands
    QTest::addColumn<QString>("name");  // of the pasted object
    QTest::newRow("copy, paste") << "copy" << false << "Memo5";
    QTest::newRow("cut, paste back") << "cut" << false << "Memo4";
    QTest::newRow("duplicate") << "duplicate" << false << "Memo5";
    QTest::newRow("copy, paste onto a page without bands") << "copy" << true << "Memo4";
}

// An object placed on the page itself, outside any band, is copied, cut and
// duplicated like a band's object and pastes onto the page again, under a
// name no other object of the template has.
void TestClipboard::pageObjects()
{
    QFETCH(QString, way);
    QFETCH(bool, bandless);
    QFETCH(QString, name);
    ReportTemplate report = fixture::sample();
    // Memo1..Memo3 are taken in the bands: the stamp takes the next name.
    report.pages[0].views.append(fixture::memo(QStringLiteral("Memo4"), 300, 300, 80, 30, QStringLiteral("M. P.")));
    DesignerDocument doc(report);
    DesignerClipboard clipboard(&doc);
    const ObjectRef stamp = ObjectRef::forPageView(0, 0);
    doc.setSelection({stamp});
    if (way == QLatin1String("duplicate")) {
        QVERIFY(clipboard.duplicate());
    } else {
        QVERIFY(way == QLatin1String("cut") ? clipboard.cut() : clipboard.copy());
        if (way == QLatin1String("cut"))
            QVERIFY(doc.report().pages[0].views.isEmpty());
        if (bandless) {
            ReportTemplate other;
            other.pages.append(defaultPage(QStringLiteral("Page1")));
            doc.resetReport(other);
        }
        QVERIFY(clipboard.paste());
    }
    const QList<View> &views = doc.report().pages[0].views;
    QVERIFY(!views.isEmpty());
    const View &pasted = views.last();
    QCOMPARE(pasted.name, name);
    QCOMPARE(pasted.text, QStringLiteral("M. P."));
    QCOMPARE(doc.selection(), Selection{ObjectRef::forPageView(0, int(views.size()) - 1)});
    if (way != QLatin1String("cut") && !bandless)
        QVERIFY(pasted.left != 300 || pasted.top != 300); // not on its original
    // Nothing went into a band.
    for (qsizetype b = 0; b < doc.report().pages[0].bands.size(); ++b)
        QCOMPARE(doc.report().pages[0].bands[b].views.size(),
                 bandless ? 0 : fixture::sample().pages[0].bands[b].views.size());
}

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
