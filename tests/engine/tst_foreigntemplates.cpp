// SPDX-License-Identifier: GPL-3.0-or-later
// Templates other designers wrote, made blank forms: each fixture shows one
// thing such templates do, and the conversion or the layout either keeps it
// as drawn or says what it did with it.

#include "BlankForm.h"
#include "PagePainter.h"
#include "ReportEngine.h"
#include "TemplateFormat.h"

#include <QtTest>

using namespace rpt;

namespace {

const QString kFixtures = QStringLiteral(LEDGERLEAF_SOURCE_DIR "/tests/engine/data/foreign/");

struct Converted {
    ReportTemplate report;
    Notices notices; // of reading and conversion
    PreparedReport prepared;
    QList<PrepareProblem> problems;
};

Converted converted(const QString &name, bool blank = true)
{
    Converted out;
    LoadProblem problem;
    if (!readTemplateFile(kFixtures + name, &out.report, &problem, &out.notices))
        qFatal("%s: not read", qPrintable(name));
    if (blank)
        out.notices += convertToBlankForm(out.report);
    PrepareOptions options;
    options.dataSets.append({QStringLiteral("DataSet"), 1});
    options.drawingLosses = drawingLosses;
    out.prepared = prepareReport(std::make_shared<const ReportTemplate>(out.report), options, &out.problems);
    out.notices += out.prepared.notices;
    return out;
}

bool hasNotice(const Notices &notices, NoticeKind kind, const QString &objectName)
{
    return std::any_of(notices.cbegin(), notices.cend(),
                       [&](const Notice &n) { return n.kind == kind && n.objectName == objectName; });
}

const View *viewNamed(const ReportTemplate &report, const QString &name)
{
    for (const Page &page : report.pages)
        for (const Band &band : page.bands)
            for (const View &view : band.views)
                if (view.name == name)
                    return &view;
    return nullptr;
}

} // namespace

class TestForeignTemplates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void givesItsNotice_data();
    void givesItsNotice();
    void noNoticeForWhatIsDrawnWhole();
    void subreportOnChildBandIsLaidOut();
    void boundCheckBoxesPrintUnticked();
    void builtInsInEverySpelling();
    void unclosedBracketIsAProblemWithoutConversion();
    void lenientReading();
};

void TestForeignTemplates::givesItsNotice_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<NoticeKind>("kind");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("check box bound to a field") << "checkbox-bound.fr3" << NoticeKind::CheckBoxUnchecked << "PaidBox";
    QTest::newRow("check box ticked by an expression")
        << "checkbox-bound.fr3" << NoticeKind::CheckBoxUnchecked << "SentBox";
    QTest::newRow("data band of no rows") << "rowcount-zero.fr3" << NoticeKind::BandLaidOutOnce << "MasterData1";
    QTest::newRow("unclosed bracket") << "unclosed-bracket.fr3" << NoticeKind::ExpressionEmptied << "Total";
    QTest::newRow("bare ampersand") << "lenient.fr3" << NoticeKind::AmpersandAsText << "";
    QTest::newRow("a kind not drawn") << "kind-not-drawn.fr3" << NoticeKind::KindNotDrawn << "Chart1";
    QTest::newRow("wrapped text taller than its box") << "clipped-text.fr3" << NoticeKind::TextClipped << "Clipped";
    QTest::newRow("unwrapped text wider than its box") << "clipped-text.fr3" << NoticeKind::TextClipped << "TooWide";
    QTest::newRow("page numbers in too small a box") << "clipped-text.fr3" << NoticeKind::TextClipped << "PageOf";
    QTest::newRow("characters no font has") << "missing-glyphs.fr3" << NoticeKind::GlyphsMissing << "Ticks";
    QTest::newRow("a picture whose bytes hold no image")
        << "picture-unreadable.fr3" << NoticeKind::PictureNotDecoded << "Logo";
    QTest::newRow("rich text taller than its box") << "rich-text.fr3" << NoticeKind::TextClipped << "RichClipped";
    QTest::newRow("a picture inside rich text") << "rich-text.fr3" << NoticeKind::RichTextPicturesLeftOut << "RichLogo";
    QTest::newRow("a field inside rich text") << "rich-text.fr3" << NoticeKind::ExpressionEmptied << "Rich1";
    QTest::newRow("indents and tab stops in rich text")
        << "rich-text.fr3" << NoticeKind::RichTextLayoutLeftOut << "RichIndented";
}

void TestForeignTemplates::givesItsNotice()
{
    QFETCH(QString, fixture);
    QFETCH(NoticeKind, kind);
    QFETCH(QString, objectName);
    const Converted c = converted(fixture);
    QVERIFY2(hasNotice(c.notices, kind, objectName), qPrintable(QStringLiteral("%1 notices").arg(c.notices.size())));
    QVERIFY(c.problems.isEmpty());
}

// What the box shows whole and what the fonts draw gives no notice.
void TestForeignTemplates::noNoticeForWhatIsDrawnWhole()
{
    const Converted c = converted(QStringLiteral("clipped-text.fr3"));
    QVERIFY(!hasNotice(c.notices, NoticeKind::TextClipped, QStringLiteral("Fits")));
    QVERIFY(!hasNotice(c.notices, NoticeKind::TextClipped, QStringLiteral("PageOfFits")));
    // As wide as its text, whatever width it states.
    QVERIFY(!hasNotice(c.notices, NoticeKind::TextClipped, QStringLiteral("AutoSized")));
    QVERIFY(!hasNotice(converted(QStringLiteral("picture-unreadable.fr3")).notices, NoticeKind::TextClipped,
                       QStringLiteral("Firm")));
    const Converted rich = converted(QStringLiteral("rich-text.fr3"));
    QVERIFY(!hasNotice(rich.notices, NoticeKind::TextClipped, QStringLiteral("Rich1")));
    QVERIFY(!hasNotice(rich.notices, NoticeKind::GlyphsMissing, QStringLiteral("Rich1")));
    QVERIFY(!hasNotice(rich.notices, NoticeKind::RichTextPicturesLeftOut, QStringLiteral("Rich1")));
    QVERIFY(!hasNotice(rich.notices, NoticeKind::RichTextLayoutLeftOut, QStringLiteral("Rich1")));
}

void TestForeignTemplates::subreportOnChildBandIsLaidOut()
{
    const Converted c = converted(QStringLiteral("subreport-on-child.fr3"));
    QVERIFY(c.problems.isEmpty());
    QCOMPARE(c.prepared.pages.size(), 1);
    const QList<PlacedBand> &bands = c.prepared.pages.at(0).bands;
    // Title, its child, and the sub-report's data band below the child's top.
    const auto sub = std::find_if(bands.cbegin(), bands.cend(), [](const PlacedBand &b) { return b.sourcePage == 1; });
    QVERIFY(sub != bands.cend());
    QCOMPARE(sub->top, 30.0);
}

void TestForeignTemplates::boundCheckBoxesPrintUnticked()
{
    const Converted c = converted(QStringLiteral("checkbox-bound.fr3"));
    for (const QString &name : {QStringLiteral("PaidBox"), QStringLiteral("SentBox")}) {
        const View *box = viewNamed(c.report, name);
        QVERIFY(box);
        const auto checked = std::find_if(box->values.cbegin(), box->values.cend(),
                                          [](const KindValue &v) { return v.name == QLatin1String("Checked"); });
        QVERIFY(checked != box->values.cend());
        QCOMPARE(checked->value.toBool(), false);
    }
}

void TestForeignTemplates::builtInsInEverySpelling()
{
    const Converted c = converted(QStringLiteral("builtins.fr3"));
    QVERIFY(!std::any_of(c.notices.cbegin(), c.notices.cend(),
                         [](const Notice &n) { return n.kind == NoticeKind::ExpressionEmptied; }));
    QVERIFY(c.problems.isEmpty());
    ExpressionContext context;
    context.page = 2;
    context.totalPages = 3;
    context.now = QDateTime(QDate(2026, 3, 4), QTime(5, 6));
    QCOMPARE(expandText(*viewNamed(c.report, QStringLiteral("PageOf")), context), QStringLiteral("Сторінка 2 з 3"));
    const QString printed = expandText(*viewNamed(c.report, QStringLiteral("Printed")), context);
    QVERIFY2(!printed.contains(u'[') && printed.count(QStringLiteral("05:06")) == 2, qPrintable(printed));
}

void TestForeignTemplates::unclosedBracketIsAProblemWithoutConversion()
{
    const Converted c = converted(QStringLiteral("unclosed-bracket.fr3"), false);
    QCOMPARE(c.problems.size(), 1);
    QCOMPARE(c.problems.at(0).error, PrepareError::UnknownExpression);
    QCOMPARE(c.problems.at(0).objectName, QStringLiteral("Total"));
    const Converted blank = converted(QStringLiteral("unclosed-bracket.fr3"));
    QCOMPARE(viewNamed(blank.report, QStringLiteral("Total"))->text, QStringLiteral("Разом: "));
}

void TestForeignTemplates::lenientReading()
{
    const Converted c = converted(QStringLiteral("lenient.fr3"));
    const View *firm = viewNamed(c.report, QStringLiteral("Firm"));
    QVERIFY(firm);
    QCOMPARE(firm->text, QStringLiteral("Петренко & Син"));
    QCOMPARE(firm->wordWrap, false); // "0"
    // Both spellings of a bar code's type are read, not taken as the default.
    QVERIFY(!std::any_of(c.notices.cbegin(), c.notices.cend(),
                         [](const Notice &n) { return n.kind == NoticeKind::ValueNotRead; }));
}

QTEST_MAIN(TestForeignTemplates)
#include "tst_foreigntemplates.moc"
