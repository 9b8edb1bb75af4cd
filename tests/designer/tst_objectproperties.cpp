// SPDX-License-Identifier: GPL-3.0-or-later
// The object inspector: every property edit is one undo step that writes the
// right attribute; refused values change nothing; several objects are edited
// together through their common properties; the editors commit what is typed.
#include "DesignerFixture.h"
#include "ObjectProperties.h"
#include "PropertyTable.h"
#include "TemplateFormat.h"

#include "MemoEditorDialog.h"
#include "PagePainter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

using namespace rpt;

class TestInspector : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void editAndUndo_data();
    void editAndUndo();
    void refused_data();
    void refused();
    void sameValueIsNoEdit();
    void severalObjects();
    void severalKinds();
    void nothingSelectedShowsPage();
    void valuesNeverCutOff_data();
    void valuesNeverCutOff();
    void bandRenameKeepsChildLink();
    void editorsCommit();
    void numbersInTheLocalesForm_data();
    void numbersInTheLocalesForm();
    void followsUndo();
    void frameSidesOfSeveralObjects();
    void colourAndTextDialogs();
    void colourShownAsPainted_data();
    void colourShownAsPainted();
    void longCaptionKeepsTheWidth();
    void widthHoldsAcrossSelections();

private:
    void select(DesignerDocument &doc, const ObjectRef &ref)
    {
        if (ref.isPage()) {
            doc.clearSelection();
            doc.setCurrentPage(ref.page);
        } else {
            doc.setSelection({ref});
        }
    }
};

void TestInspector::editAndUndo_data()
{
    QTest::addColumn<ObjectRef>("target");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("written"); // attributes the saved file then holds

    using namespace fixture;
    const auto font = [] {
        Font f;
        f.name = QStringLiteral("Times New Roman");
        f.height = fontHeightForPoints(12);
        f.style = int(FontStyle::Bold) | int(FontStyle::Italic);
        return QVariant::fromValue(f);
    };
    // memo
    QTest::newRow("memo name") << memo1() << "Name" << QVariant("Total") << QStringList{"Name=\"Total\""};
    QTest::newRow("memo left 20 mm") << memo1() << "Left" << QVariant(20.0) << QStringList{"Left=\"75.59055\""};
    QTest::newRow("memo top 5 mm") << memo1() << "Top" << QVariant(5.0) << QStringList{"Top=\"18.89764\""};
    QTest::newRow("memo width 50 mm") << memo1() << "Width" << QVariant(50.0) << QStringList{"Width=\"188.97638\""};
    QTest::newRow("memo height 10 mm") << memo1() << "Height" << QVariant(10.0) << QStringList{"Height=\"37.79528\""};
    QTest::newRow("memo text, two lines")
        << memo1() << "Text" << QVariant("Sum:\r\n[Page#]") << QStringList{"Text=\"Sum:&#13;&#10;[Page#]\""};
    QTest::newRow("memo font") << memo1() << "Font" << font()
                               << QStringList{"Font.Name=\"Times New Roman\"", "Font.Height=\"-16\"",
                                              "Font.Style=\"3\""};
    QTest::newRow("memo text colour") << memo1() << "Font.Color" << QVariant(255u) << QStringList{"Font.Color=\"255\""};
    QTest::newRow("memo fill") << memo1() << "Color" << QVariant(65535u) << QStringList{"Color=\"65535\""};
    QTest::newRow("memo frame sides") << memo1() << "Frame.Typ" << QVariant(int(FrameTop | FrameBottom))
                                      << QStringList{"Frame.Typ=\"12\""};
    QTest::newRow("memo frame width") << memo1() << "Frame.Width" << QVariant(2.5)
                                      << QStringList{"Frame.Width=\"2.5\""};
    QTest::newRow("memo frame colour") << memo1() << "Frame.Color" << QVariant(16711680u)
                                       << QStringList{"Frame.Color=\"16711680\""};
    QTest::newRow("memo frame style") << memo1() << "Frame.Style" << QVariant(int(FrameStyle::Dash))
                                      << QStringList{"Frame.Style=\"fsDash\""};
    QTest::newRow("memo h align") << memo1() << "HAlign" << QVariant(int(HAlign::Center))
                                  << QStringList{"HAlign=\"haCenter\""};
    QTest::newRow("memo justify") << memo1() << "HAlign" << QVariant(int(HAlign::Block))
                                  << QStringList{"HAlign=\"haBlock\""};
    QTest::newRow("memo v align") << memo1() << "VAlign" << QVariant(int(VAlign::Bottom))
                                  << QStringList{"VAlign=\"vaBottom\""};
    QTest::newRow("memo word wrap off") << memo1() << "WordWrap" << QVariant(false)
                                        << QStringList{"WordWrap=\"False\""};
    QTest::newRow("memo rotation") << memo1() << "Rotation" << QVariant(90) << QStringList{"Rotation=\"90\""};
    QTest::newRow("memo expressions off")
        << memo1() << "AllowExpressions" << QVariant(false) << QStringList{"AllowExpressions=\"False\""};
    QTest::newRow("memo gap x") << memo1() << "GapX" << QVariant(4.0) << QStringList{"GapX=\"4\""};
    // line, shape, picture
    QTest::newRow("line diagonal") << line1() << "Diagonal" << QVariant(true) << QStringList{"Diagonal=\"True\""};
    QTest::newRow("line frame width") << line1() << "Frame.Width" << QVariant(3.0) << QStringList{"Frame.Width=\"3\""};
    QTest::newRow("shape kind") << shape1() << "Shape" << QVariant(int(ShapeKind::Ellipse))
                                << QStringList{"Shape=\"skEllipse\""};
    QTest::newRow("shape fill") << shape1() << "Color" << QVariant(0u) << QStringList{"Color=\"0\""};
    QTest::newRow("picture not stretched")
        << picture1() << "Stretched" << QVariant(false) << QStringList{"Stretched=\"False\""};
    QTest::newRow("picture aspect free") << picture1() << "KeepAspectRatio" << QVariant(false)
                                         << QStringList{"KeepAspectRatio=\"False\""};
    QTest::newRow("picture frame") << picture1() << "Frame.Typ" << QVariant(int(FrameAll))
                                   << QStringList{"Frame.Typ=\"15\""};
    QTest::newRow("shape frame colour") << shape1() << "Frame.Color" << QVariant(255u)
                                        << QStringList{"Frame.Color=\"255\""};
    QTest::newRow("line left") << line1() << "Left" << QVariant(10.0) << QStringList{"Left=\"37.79528\""};
    QTest::newRow("line runs up") << line1() << "Height" << QVariant(-5.0) << QStringList{"Height=\"-18.89764\""};
    QTest::newRow("memo gap y") << memo1() << "GapY" << QVariant(3.0) << QStringList{"GapY=\"3\""};
    QTest::newRow("picture centred") << picture1() << "Center" << QVariant(true) << QStringList{"Center=\"True\""};
    // check box (on the child band, see editAndUndo)
    const ObjectRef box = ObjectRef::forView(0, 2, 0);
    QTest::newRow("check box unchecked") << box << "Checked" << QVariant(false) << QStringList{"Checked=\"False\""};
    QTest::newRow("check box cross") << box << "CheckStyle" << QVariant(0) << QStringList{"CheckStyle=\"csCross\""};
    QTest::newRow("check box minus when unchecked")
        << box << "UncheckStyle" << QVariant(3) << QStringList{"UncheckStyle=\"usMinus\""};
    QTest::newRow("check box mark colour")
        << box << "CheckColor" << QVariant(255u) << QStringList{"CheckColor=\"255\""};
    QTest::newRow("check box fill") << box << "Color" << QVariant(65535u) << QStringList{"Color=\"65535\""};
    QTest::newRow("check box frame") << box << "Frame.Typ" << QVariant(int(FrameLeft))
                                     << QStringList{"Frame.Typ=\"1\""};
    QTest::newRow("check box width") << box << "Width" << QVariant(10.0) << QStringList{"Width=\"37.79528\""};
    // bands
    QTest::newRow("band data set") << master() << "DataSetName" << QVariant("DataSet")
                                   << QStringList{"DataSetName=\"DataSet\""};
    QTest::newRow("band row count") << master() << "RowCount" << QVariant(3) << QStringList{"RowCount=\"3\""};
    QTest::newRow("band start new page") << master() << "StartNewPage" << QVariant(true)
                                         << QStringList{"StartNewPage=\"True\""};
    QTest::newRow("band child cleared") << master() << "Child" << QVariant("") << QStringList{};
    QTest::newRow("band height 20 mm") << footer() << "Height" << QVariant(20.0) << QStringList{"Height=\"75.59055\""};
    QTest::newRow("band name") << master() << "Name" << QVariant("Rows") << QStringList{"Name=\"Rows\""};
    QTest::newRow("page header not on first page")
        << pageHeader() << "PrintOnFirstPage" << QVariant(false) << QStringList{"PrintOnFirstPage=\"False\""};
    QTest::newRow("header reprinted") << header() << "ReprintOnNewPage" << QVariant(true)
                                      << QStringList{"ReprintOnNewPage=\"True\""};
    QTest::newRow("footer not on last page")
        << footer() << "PrintOnLastPage" << QVariant(false) << QStringList{"PrintOnLastPage=\"False\""};
    // page
    QTest::newRow("page A5") << page() << "PaperSize" << QVariant(11)
                             << QStringList{"PaperWidth=\"148\"", "PaperHeight=\"210\"", "PaperSize=\"11\""};
    QTest::newRow("page Letter") << page() << "PaperSize" << QVariant(1)
                                 << QStringList{"PaperWidth=\"215.9\"", "PaperHeight=\"279.4\"", "PaperSize=\"1\""};
    QTest::newRow("page landscape") << page() << "Orientation" << QVariant(int(Orientation::Landscape))
                                    << QStringList{"PaperWidth=\"297\"", "PaperHeight=\"210\"",
                                                   "Orientation=\"poLandscape\""};
    QTest::newRow("page custom width") << page() << "PaperWidth" << QVariant(200.0)
                                       << QStringList{"PaperWidth=\"200\"", "PaperSize=\"256\""};
    QTest::newRow("page left margin") << page() << "LeftMargin" << QVariant(20.0) << QStringList{"LeftMargin=\"20\""};
    QTest::newRow("page right margin") << page() << "RightMargin" << QVariant(5.0) << QStringList{"RightMargin=\"5\""};
    QTest::newRow("page top margin") << page() << "TopMargin" << QVariant(15.0) << QStringList{"TopMargin=\"15\""};
    QTest::newRow("page bottom margin") << page() << "BottomMargin" << QVariant(12.5)
                                        << QStringList{"BottomMargin=\"12.5\""};
    QTest::newRow("page name") << page() << "Name" << QVariant("Order") << QStringList{"Name=\"Order\""};
}

void TestInspector::editAndUndo()
{
    QFETCH(ObjectRef, target);
    QFETCH(QString, id);
    QFETCH(QVariant, value);
    QFETCH(QStringList, written);

    ReportTemplate report = fixture::sample();
    View box = makeView(ViewKind::CheckBox);
    box.name = QStringLiteral("CheckBox1");
    box.frame.typ = 0; // the other rows look for Frame.Typ="15" written by their edit
    report.pages[0].bands[2].views.append(box);
    DesignerDocument doc(report);
    ObjectInspector inspector(&doc);
    select(doc, target);
    QVERIFY2(inspector.shownProperties().contains(id), qPrintable(inspector.shownProperties().join(u',')));
    const ReportTemplate before = doc.report();
    const QString beforeXml = QString::fromUtf8(writeTemplate(before));

    QVERIFY(inspector.edit(id, value));
    QCOMPARE(doc.undoStack()->count(), 1);
    QVERIFY(doc.report() != before);
    const ReportTemplate after = doc.report();

    // The inspector shows what was set.
    const QVariant shown = inspector.shownValue(id);
    if (value.typeId() == QMetaType::Double)
        QVERIFY2(qAbs(shown.toDouble() - value.toDouble()) < 1e-9, qPrintable(shown.toString()));
    else if (value.canConvert<Font>() && value.typeId() == qMetaTypeId<Font>())
        QCOMPARE(shown.value<Font>().name, value.value<Font>().name);
    else
        QCOMPARE(shown, value);

    const QString xml = QString::fromUtf8(writeTemplate(after));
    for (const QString &attribute : written) {
        QVERIFY2(xml.contains(QLatin1Char(' ') + attribute), qPrintable(attribute + QStringLiteral(" in\n") + xml));
        QVERIFY2(!beforeXml.contains(QLatin1Char(' ') + attribute), qPrintable(attribute));
    }

    doc.undoStack()->undo();
    QVERIFY(doc.report() == before);
    QCOMPARE(inspector.shownValue(id),
             commonValue(propertiesOf(before, inspector.targets().front()).at(inspector.shownProperties().indexOf(id)),
                         before, inspector.targets()));
    doc.undoStack()->redo();
    QVERIFY(doc.report() == after);
}

void TestInspector::refused_data()
{
    QTest::addColumn<ObjectRef>("target");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QVariant>("value");
    using namespace fixture;
    QTest::newRow("name of another view") << memo1() << "Name" << QVariant("Memo2");
    QTest::newRow("name of a band") << memo1() << "Name" << QVariant("masterdata1");
    QTest::newRow("name not an identifier") << memo1() << "Name" << QVariant("two words");
    QTest::newRow("empty name") << memo1() << "Name" << QVariant("");
    QTest::newRow("child that is not a child band") << master() << "Child" << QVariant("PageFooter1");
    QTest::newRow("child of itself") << child() << "Child" << QVariant("Child1");
    QTest::newRow("rotation 45") << memo1() << "Rotation" << QVariant(45);
    QTest::newRow("frame width 0") << memo1() << "Frame.Width" << QVariant(0.0);
    QTest::newRow("unknown paper code") << page() << "PaperSize" << QVariant(77);
    QTest::newRow("negative margin") << page() << "LeftMargin" << QVariant(-1.0);
}

void TestInspector::refused()
{
    QFETCH(ObjectRef, target);
    QFETCH(QString, id);
    QFETCH(QVariant, value);
    DesignerDocument doc(fixture::sample());
    ObjectInspector inspector(&doc);
    select(doc, target);
    QSignalSpy refusedSpy(&inspector, &ObjectInspector::editRefused);
    const ReportTemplate before = doc.report();
    QVERIFY(!inspector.edit(id, value));
    QVERIFY(doc.report() == before);
    QCOMPARE(doc.undoStack()->count(), 0);
    QCOMPARE(refusedSpy.count(), 1);
    // The reason names the value refused.
    const QString reason = refusedSpy.first().at(1).toString();
    QVERIFY2(reason.contains(QLatin1Char('"') + value.toString().trimmed() + QLatin1Char('"')), qPrintable(reason));
}

void TestInspector::sameValueIsNoEdit()
{
    DesignerDocument doc(fixture::sample());
    ObjectInspector inspector(&doc);
    doc.setSelection({fixture::memo1()});
    // Memo1 is 10 px from the left: 2.65 mm as shown; committing that keeps the exact px.
    QVERIFY(!inspector.edit(QStringLiteral("Left"), 10 / kPixelsPerMm));
    QVERIFY(!inspector.edit(QStringLiteral("Text"), QStringLiteral("Amount")));
    QCOMPARE(doc.undoStack()->count(), 0);
    QCOMPARE(findView(doc.report(), fixture::memo1())->left, 10.0);
}

void TestInspector::severalObjects()
{
    DesignerDocument doc(fixture::sample());
    ObjectInspector inspector(&doc);
    doc.setSelection({fixture::memo1(), fixture::memo2()});
    const QStringList ids = inspector.shownProperties();
    QVERIFY(!ids.contains(QStringLiteral("Name"))); // names stay one per object
    QVERIFY(ids.contains(QStringLiteral("Font")));
    QVERIFY(ids.contains(QStringLiteral("Text")));
    // Same top and alignment, different left and font style.
    QCOMPARE(inspector.shownValue(QStringLiteral("Top")).toDouble(), 10 / kPixelsPerMm);
    QCOMPARE(inspector.shownValue(QStringLiteral("HAlign")), QVariant(int(HAlign::Left)));
    QVERIFY(!inspector.shownValue(QStringLiteral("Left")).isValid());
    QVERIFY(!inspector.shownValue(QStringLiteral("Font")).isValid());

    const ReportTemplate before = doc.report();
    QVERIFY(inspector.edit(QStringLiteral("HAlign"), int(HAlign::Right)));
    QVERIFY(inspector.edit(QStringLiteral("Left"), 30.0));
    QCOMPARE(doc.undoStack()->count(), 2);
    for (const ObjectRef &ref : {fixture::memo1(), fixture::memo2()}) {
        QCOMPARE(findView(doc.report(), ref)->hAlign, HAlign::Right);
        QCOMPARE(findView(doc.report(), ref)->left, 30 * kPixelsPerMm);
    }
    QCOMPARE(inspector.shownValue(QStringLiteral("Left")).toDouble(), 30.0);
    QCOMPARE(findView(doc.report(), fixture::memo2())->font.style, int(FontStyle::Bold)); // untouched
    doc.undoStack()->undo(); // one step undoes both objects
    QCOMPARE(findView(doc.report(), fixture::memo1())->left, 10.0);
    QCOMPARE(findView(doc.report(), fixture::memo2())->left, 200.0);
    doc.undoStack()->undo();
    QVERIFY(doc.report() == before);
}

void TestInspector::severalKinds()
{
    DesignerDocument doc(fixture::sample());
    ObjectInspector inspector(&doc);
    doc.setSelection({fixture::memo1(), fixture::line1()});
    QCOMPARE(inspector.shownProperties(),
             (QStringList{"Left", "Top", "Width", "Height", "Frame.Width", "Frame.Color", "Frame.Style"}));
    QVERIFY(inspector.edit(QStringLiteral("Frame.Width"), 2.0));
    QCOMPARE(findView(doc.report(), fixture::memo1())->frame.width, 2.0);
    QCOMPARE(findView(doc.report(), fixture::line1())->frame.width, 2.0);

    // A view and a band share only their height.
    doc.setSelection({fixture::memo1(), fixture::footer()});
    QCOMPARE(inspector.shownProperties(), QStringList{"Height"});
    QVERIFY(inspector.edit(QStringLiteral("Height"), 8.0));
    QCOMPARE(findView(doc.report(), fixture::memo1())->height, 8 * kPixelsPerMm);
    QCOMPARE(findBand(doc.report(), fixture::footer())->height, 8 * kPixelsPerMm);
    QCOMPARE(doc.undoStack()->count(), 2);
}

void TestInspector::nothingSelectedShowsPage()
{
    DesignerDocument doc(fixture::sample());
    ObjectInspector inspector(&doc);
    doc.clearSelection();
    QCOMPARE(inspector.targets(), Selection{fixture::page()});
    QVERIFY(inspector.shownProperties().contains(QStringLiteral("PaperSize")));
    QCOMPARE(inspector.shownValue(QStringLiteral("PaperSize")), QVariant(9));
    // Band widths follow the printable width.
    QVERIFY(inspector.edit(QStringLiteral("LeftMargin"), 30.0));
    QCOMPARE(doc.report().pages[0].bands[1].width, (210 - 30 - 10) * kPixelsPerMm);
}

void TestInspector::valuesNeverCutOff_data()
{
    QTest::addColumn<Selection>("selection");
    QTest::newRow("memo") << Selection{fixture::memo1()};
    QTest::newRow("line") << Selection{fixture::line1()};
    QTest::newRow("band") << Selection{fixture::master()};
    QTest::newRow("page") << Selection{};
}

// However narrow the inspector is made, each editor lies whole inside it: no
// value is cut off or needs scrolling sideways.
void TestInspector::valuesNeverCutOff()
{
    QFETCH(Selection, selection);
    DesignerDocument doc(fixture::sample());
    ObjectInspector inspector(&doc);
    doc.setSelection(selection);
    inspector.resize(40, 600);
    inspector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&inspector));
    QVERIFY(!inspector.shownProperties().isEmpty());
    for (const QString &id : inspector.shownProperties()) {
        PropertyEditor *editor = inspector.editor(id);
        QVERIFY(editor);
        const QRect inside(editor->mapTo(&inspector, QPoint(0, 0)), editor->size());
        QVERIFY2(inspector.rect().contains(QRect(inside.left(), 0, inside.width(), 1)),
                 qPrintable(id + QStringLiteral(" reaches x ") + QString::number(inside.right())));
        QVERIFY2(editor->width() >= editor->minimumSizeHint().width(),
                 qPrintable(id + QStringLiteral(" %1 < %2; inspector %3")
                                     .arg(editor->width())
                                     .arg(editor->minimumSizeHint().width())
                                     .arg(inspector.width())));
    }
}

void TestInspector::bandRenameKeepsChildLink()
{
    DesignerDocument doc(fixture::sample());
    ObjectInspector inspector(&doc);
    doc.setSelection({fixture::child()});
    QVERIFY(inspector.edit(QStringLiteral("Name"), QStringLiteral("Stub")));
    QCOMPARE(findBand(doc.report(), fixture::master())->child, QStringLiteral("Stub"));
    doc.setSelection({fixture::master()});
    QVERIFY(inspector.edit(QStringLiteral("Child"), QString()));
    QVERIFY(inspector.edit(QStringLiteral("Child"), QStringLiteral("Stub")));
    QCOMPARE(doc.undoStack()->count(), 3);
}

void TestInspector::editorsCommit()
{
    DesignerDocument doc(fixture::sample());
    ObjectInspector inspector(&doc);
    doc.setSelection({fixture::memo1()});

    // Numbers: typed with a comma, committed when editing ends.
    auto *left = inspector.findChild<QLineEdit *>(QStringLiteral("Inspector_Left"));
    QVERIFY(left);
    QCOMPARE(left->text(), QStringLiteral("2.65"));
    left->setText(QStringLiteral("12,5"));
    Q_EMIT left->editingFinished();
    QCOMPARE(findView(doc.report(), fixture::memo1())->left, 12.5 * kPixelsPerMm);
    QCOMPARE(left->text(), QStringLiteral("12.50"));
    // Nonsense is put back, not committed.
    left->setText(QStringLiteral("abc"));
    Q_EMIT left->editingFinished();
    QCOMPARE(left->text(), QStringLiteral("12.50"));
    QCOMPARE(doc.undoStack()->count(), 1);

    auto *wrap = inspector.findChild<QCheckBox *>(QStringLiteral("Inspector_WordWrap"));
    QVERIFY(wrap);
    QVERIFY(wrap->isChecked());
    wrap->click();
    QVERIFY(!findView(doc.report(), fixture::memo1())->wordWrap);

    auto *align = inspector.findChild<QComboBox *>(QStringLiteral("Inspector_HAlign"));
    QVERIFY(align);
    align->setCurrentIndex(align->findData(int(HAlign::Right)));
    Q_EMIT align->activated(align->currentIndex());
    QCOMPARE(findView(doc.report(), fixture::memo1())->hAlign, HAlign::Right);

    auto *top = inspector.findChild<QCheckBox *>(QStringLiteral("Inspector_Frame.Typ_%1").arg(int(FrameTop)));
    QVERIFY(top);
    top->click();
    QCOMPARE(findView(doc.report(), fixture::memo1())->frame.typ, int(FrameTop));

    auto *name = inspector.findChild<QLineEdit *>(QStringLiteral("Inspector_Name"));
    QVERIFY(name);
    name->setText(QStringLiteral("Memo2")); // taken: refused and shown back
    Q_EMIT name->editingFinished();
    QCOMPARE(name->text(), QStringLiteral("Memo1"));
    QCOMPARE(doc.undoStack()->count(), 4);

    // Several objects that differ show no value.
    doc.setSelection({fixture::memo1(), fixture::memo2()});
    left = inspector.findChild<QLineEdit *>(QStringLiteral("Inspector_Left"));
    QVERIFY(left);
    QVERIFY(left->text().isEmpty());
    QVERIFY(!left->placeholderText().isEmpty());
    auto *wrap2 = inspector.findChild<QCheckBox *>(QStringLiteral("Inspector_WordWrap"));
    QCOMPARE(wrap2->checkState(), Qt::PartiallyChecked);
}

void TestInspector::numbersInTheLocalesForm_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shown"); // Left of Memo1 (10 px)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("millimetres"); // Left after typing; negative: refused
    QTest::addColumn<QString>("shownAfter");
    const QLocale uk(QLocale::Ukrainian, QLocale::Ukraine);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // clang-format off
    QTest::newRow("Ukrainian: comma shown, comma typed") << uk << "2,65" << "12,5" << 12.5 << "12,50";
    QTest::newRow("Ukrainian: a point is taken too") << uk << "2,65" << "12.5" << 12.5 << "12,50";
    QTest::newRow("Ukrainian: thousands shown without a separator") << uk << "2,65" << "1500" << 1500.0 << "1500,00";
    QTest::newRow("Ukrainian: a group separator is refused") << uk << "2,65" << "1 500,5" << -1.0 << "2,65";
    QTest::newRow("English: point shown") << en << "2.65" << "12.5" << 12.5 << "12.50";
    QTest::newRow("English: a comma is a decimal mark, not thousands") << en << "2.65" << "12,5" << 12.5 << "12.50";
    QTest::newRow("English: 1,234.5 is refused") << en << "2.65" << "1,234.5" << -1.0 << "2.65";
    QTest::newRow("English: nonsense is refused") << en << "2.65" << "abc" << -1.0 << "2.65";
    // clang-format on
}

// The inspector writes numbers as the page setup does, in the locale's
// form, and reads back what it shows.
void TestInspector::numbersInTheLocalesForm()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(double, millimetres);
    QFETCH(QString, shownAfter);
    const QLocale saved;
    QLocale::setDefault(locale);
    DesignerDocument doc(fixture::sample());
    ObjectInspector inspector(&doc);
    doc.setSelection({fixture::memo1()});
    auto *left = inspector.findChild<QLineEdit *>(QStringLiteral("Inspector_Left"));
    QLocale::setDefault(saved);
    QVERIFY(left);
    QCOMPARE(left->text(), shown);
    left->setText(typed);
    Q_EMIT left->editingFinished();
    if (millimetres < 0) {
        QCOMPARE(doc.undoStack()->count(), 0);
        QCOMPARE(findView(doc.report(), fixture::memo1())->left, 10.0);
    } else {
        QCOMPARE(findView(doc.report(), fixture::memo1())->left, millimetres * kPixelsPerMm);
    }
    QCOMPARE(left->text(), shownAfter);
}

void TestInspector::followsUndo()
{
    DesignerDocument doc(fixture::sample());
    ObjectInspector inspector(&doc);
    doc.setSelection({fixture::memo1()});
    QVERIFY(inspector.edit(QStringLiteral("Text"), QStringLiteral("New")));
    auto *text = inspector.findChild<QLineEdit *>(QStringLiteral("Inspector_Text"));
    QVERIFY(text);
    QCOMPARE(text->text(), QStringLiteral("New"));
    doc.undoStack()->undo();
    QCOMPARE(text->text(), QStringLiteral("Amount"));
}

void TestInspector::frameSidesOfSeveralObjects()
{
    ReportTemplate report = fixture::sample();
    report.pages[0].bands[1].views[0].frame.typ = FrameTop;
    report.pages[0].bands[1].views[1].frame.typ = FrameTop | FrameLeft;
    DesignerDocument doc(report);
    ObjectInspector inspector(&doc);
    doc.setSelection({fixture::memo1(), fixture::memo2()});
    const auto box = [&](int side) {
        return inspector.findChild<QCheckBox *>(QStringLiteral("Inspector_Frame.Typ_%1").arg(side));
    };
    QCOMPARE(box(FrameTop)->checkState(), Qt::Checked);
    QCOMPARE(box(FrameLeft)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(box(FrameRight)->checkState(), Qt::Unchecked);
    // One side clicked changes that side alone, on each object.
    box(FrameBottom)->click();
    QCOMPARE(findView(doc.report(), fixture::memo1())->frame.typ, FrameTop | FrameBottom);
    QCOMPARE(findView(doc.report(), fixture::memo2())->frame.typ, FrameTop | FrameLeft | FrameBottom);
    box(FrameLeft)->click(); // from "some" to all
    QCOMPARE(findView(doc.report(), fixture::memo1())->frame.typ, FrameTop | FrameBottom | FrameLeft);
    QCOMPARE(box(FrameLeft)->checkState(), Qt::Checked);
    box(FrameTop)->click(); // off for both
    QCOMPARE(findView(doc.report(), fixture::memo2())->frame.typ, FrameLeft | FrameBottom);
    QCOMPARE(doc.undoStack()->count(), 3);
}

void TestInspector::colourShownAsPainted_data()
{
    QTest::addColumn<uint>("stated");
    QTest::addColumn<QString>("shown");
    QTest::newRow("clBtnFace") << 0x8000000Fu << "#f0f0f0";
    QTest::newRow("clWindowText") << 0x80000008u << "#000000";
    QTest::newRow("red, stated blue-green-red") << 0x0000FFu << "#ff0000";
    QTest::newRow("a mixed colour") << 0x336699u << "#996633";
    QTest::newRow("a system colour not known here") << 0x800000FFu << "$800000FF";
}

// The inspector names the colour the painter draws, system colours too.
void TestInspector::colourShownAsPainted()
{
    QFETCH(uint, stated);
    QFETCH(QString, shown);
    ReportTemplate report = fixture::sample();
    findView(report, fixture::memo1())->color = stated;
    DesignerDocument doc(report);
    ObjectInspector inspector(&doc);
    doc.setSelection({fixture::memo1()});
    auto *fill = inspector.findChild<QToolButton *>(QStringLiteral("Inspector_Color"));
    QVERIFY(fill);
    QCOMPARE(fill->text(), shown);
    if (shown.startsWith(QLatin1Char('#'))) {
        QImage page(40, 20, QImage::Format_ARGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        View memo = *findView(doc.report(), fixture::memo1());
        memo.left = memo.top = 0;
        memo.width = 40;
        memo.height = 20;
        memo.frame.typ = 0;
        memo.text.clear();
        paintView(painter, memo, QPointF(0, 0), ExpressionContext());
        painter.end();
        QCOMPARE(QColor(page.pixel(20, 10)).name(), shown);
    }
}

void TestInspector::colourAndTextDialogs()
{
    DesignerDocument doc(fixture::sample());
    ObjectInspector inspector(&doc);
    doc.setSelection({fixture::memo1()});
    QVERIFY(inspector.edit(QStringLiteral("Color"), 255u));
    // The fill's menu offers "no colour" first.
    auto *fill = inspector.findChild<QToolButton *>(QStringLiteral("Inspector_Color"));
    QVERIFY(fill && fill->menu());
    fill->menu()->actions().front()->trigger();
    QCOMPARE(findView(doc.report(), fixture::memo1())->color, kColorNone);
    // The text colour has no such entry.
    auto *textColour = inspector.findChild<QToolButton *>(QStringLiteral("Inspector_Font.Color"));
    QCOMPARE(textColour->menu()->actions().size(), 1);

    // "..." opens the memo editor on the text; what it gives back is one edit.
    auto *more = inspector.findChild<QToolButton *>(QStringLiteral("Inspector_Text_Dialog"));
    QVERIFY(more);
    QString shownInDialog;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<MemoEditorDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shownInDialog = dialog->text();
        dialog->insertExpression(QStringLiteral("\n[Page#]"));
        dialog->accept();
    });
    more->click();
    QCOMPARE(shownInDialog, QStringLiteral("Amount"));
    QCOMPARE(findView(doc.report(), fixture::memo1())->text, QStringLiteral("Amount\r\n[Page#]"));
    // Several lines are shown on one line and edited in the dialog only.
    auto *text = inspector.findChild<QLineEdit *>(QStringLiteral("Inspector_Text"));
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->text(), QStringLiteral("Amount ¶ [Page#]"));
    QCOMPARE(doc.undoStack()->count(), 3);
}

// A long object name and text (as strangers' templates have: names made of
// field names) wrap in the caption line instead of widening the inspector,
// whose dock then took half of the page's room.
void TestInspector::longCaptionKeepsTheWidth()
{
    ReportTemplate report = fixture::sample();
    View &memo = report.pages[0].bands[1].views[0];
    DesignerDocument shortDoc(report);
    ObjectInspector shortInspector(&shortDoc);
    shortDoc.setSelection({fixture::memo1()});
    memo.name = QStringLiteral("tblRelAtendimentoPecasDESCRICAO1");
    memo.text = QStringLiteral("[tblRelAtendimentoPecas.\"DESCRICAO1\"] [tblRelAtendimentoPecas.\"QUANTIDADE\"]");
    DesignerDocument longDoc(report);
    ObjectInspector longInspector(&longDoc);
    longDoc.setSelection({fixture::memo1()});
    auto *caption = longInspector.findChild<QLabel *>(QStringLiteral("InspectorCaption"));
    QVERIFY(caption);
    QVERIFY(caption->text().contains(memo.name));
    QCOMPARE(longInspector.minimumSizeHint().width(), shortInspector.minimumSizeHint().width());
    // At the inspector's usual width the caption takes more lines rather than losing its end.
    QVERIFY(caption->heightForWidth(300) > caption->heightForWidth(3000));
}

// Going from one selection to another never makes the inspector narrower,
// so the page beside it does not shift sideways at every click.
void TestInspector::widthHoldsAcrossSelections()
{
    DesignerDocument doc(fixture::sample());
    ObjectInspector inspector(&doc);
    const QList<Selection> selections{{fixture::memo1()},      {fixture::master()},   {fixture::line1()},
                                      {fixture::pageHeader()}, {fixture::picture1()}, {fixture::memo1()},
                                      {fixture::footer()}};
    int widest = 0;
    for (const Selection &selection : selections) {
        doc.setSelection(selection);
        const int width = inspector.minimumSizeHint().width();
        QVERIFY2(width >= widest, qPrintable(QStringLiteral("%1 after %2").arg(width).arg(widest)));
        widest = width;
    }
}

QTEST_MAIN(TestInspector)
#include "tst_objectproperties.moc"
