// SPDX-License-Identifier: GPL-3.0-or-later
// Memo texts laid out once: a text that is the same on every copy is kept
// and drawn again from the kept layout; texts that change from copy to copy
// are never kept, so many copies do not fill the cache.

#include "PagePainter.h"
#include "RenderFixture.h"
#include "TextLayoutCache_p.h"

#include <QGuiApplication>
#include <QTest>

using namespace rpt;
using fixture::memo;

namespace {

// copies pages of one band holding the views.
PreparedReport copiesOf(const QList<View> &views, int copies)
{
    PreparedReport prepared = fixture::singleBand(views, 200);
    const PreparedPage first = prepared.pages.constFirst();
    prepared.pages.clear();
    for (int i = 0; i < copies; ++i) {
        PreparedPage page = first;
        page.bands.first().line = i + 1;
        prepared.pages << page;
    }
    return prepared;
}

std::shared_ptr<const LaidOutText> layOut(const QString &text)
{
    return laidOutText(text, QFont(), QSizeF(150, 30), HAlign::Left, VAlign::Top, true, 0, true);
}

QList<std::shared_ptr<const LaidOutText>> layOutAll(const QString &pattern, int count)
{
    QList<std::shared_ptr<const LaidOutText>> made;
    for (int i = 0; i < count; ++i)
        made << layOut(pattern.arg(i));
    return made;
}

// Whether every text is found laid out as made before (the very objects,
// kept alive by the list, so no new one can stand at the same address).
bool foundAgain(const QString &pattern, const QList<std::shared_ptr<const LaidOutText>> &made)
{
    for (int i = 0; i < made.size(); ++i)
        if (layOut(pattern.arg(i)) != made.at(i))
            return false;
    return true;
}

void paintAll(const PreparedReport &prepared)
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (int i = 0; i < prepared.pages.size(); ++i)
        paintPage(painter, prepared, i);
}

} // namespace

class TestTextLayoutCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { clearTextLayouts(); }
    void perCopyTextsAreNotKept();
    void keptLayoutsToldApartByBoxAndFont();
    void keptLayoutDrawsAsAFreshOne();
    void layoutsInUseOutlastOnesMadeOnce_data();
    void layoutsInUseOutlastOnesMadeOnce();
    void pageDrawnAgainIsLaidOutOnce_data();
    void pageDrawnAgainIsLaidOutOnce();
};

void TestTextLayoutCache::perCopyTextsAreNotKept()
{
    View fixed = memo(10, 10, 150, 30, QStringLiteral("Прибутковий касовий ордер"));
    View line = memo(10, 50, 150, 30, QStringLiteral("Ордер № [Line#]"));
    View page = memo(10, 90, 150, 30, QStringLiteral("Сторінка [Page#] з [TotalPages#]"));
    View literal = memo(10, 130, 150, 30, QStringLiteral("[Line#] як написано"));
    literal.allowExpressions = false;
    paintAll(copiesOf({fixed, line, page, literal}, 500));
    // The fixed text and the one whose brackets are only text.
    QCOMPARE(keptTextLayouts(), 2);
}

void TestTextLayoutCache::keptLayoutsToldApartByBoxAndFont()
{
    const QString text = QStringLiteral("Головний бухгалтер (бухгалтер або уповноважена особа)");
    View wide = memo(0, 0, 380, 40, text);
    View narrow = memo(0, 50, 90, 120, text);
    View bold = memo(0, 180, 380, 40, text);
    bold.font.style = int(FontStyle::Bold);
    const QImage image = fixture::render(fixture::singleBand({wide, narrow, bold}, 400, -1, 100, 100));
    QCOMPARE(keptTextLayouts(), 3);
    // The narrow box wraps the same text onto several lines; the wide one does not.
    const QRect wideInk = fixture::inkBounds(image, QRect(0, 0, 380, 40));
    const QRect narrowInk = fixture::inkBounds(image, QRect(0, 50, 90, 120));
    QVERIFY2(narrowInk.height() > 2 * wideInk.height(),
             qPrintable(QStringLiteral("%1 against %2").arg(narrowInk.height()).arg(wideInk.height())));
    QVERIFY(fixture::inkCount(image, QRect(0, 180, 380, 40)) > fixture::inkCount(image, QRect(0, 0, 380, 40)));
}

void TestTextLayoutCache::keptLayoutDrawsAsAFreshOne()
{
    // Kept from a screen-sized paint, used again at printer scale.
    View centred = memo(10, 10, 200, 60, QStringLiteral("Залишок на кінець дня, у тому числі на зарплату"));
    centred.hAlign = HAlign::Center;
    centred.vAlign = VAlign::Center;
    const PreparedReport prepared = fixture::singleBand({centred}, 100, -1, 60, 30);
    const QImage fresh = fixture::render(prepared, 600 / 96.0);
    clearTextLayouts();
    fixture::render(prepared, 1);
    QCOMPARE(keptTextLayouts(), 1);
    const QImage kept = fixture::render(prepared, 600 / 96.0);
    QCOMPARE(kept, fresh);
}

void TestTextLayoutCache::layoutsInUseOutlastOnesMadeOnce_data()
{
    // In turn: texts laid out and drawn again (a form in use), texts laid
    // out once each (a template of many pages judged, one page of it drawn),
    // then a form's texts laid out and at once asked for again (judged, then
    // drawn).
    QTest::addColumn<int>("inUse");
    QTest::addColumn<int>("onceOnly");
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("inUseStays");
    QTest::newRow("a form in use, then many pages judged once") << 50 << 3000 << 0 << true;
    QTest::newRow("a form of many texts judged, then drawn") << 0 << 0 << 250 << true;
    QTest::newRow("many pages judged once, then a form") << 0 << 3000 << 250 << true;
    QTest::newRow("forms in use fill their part, then a form") << 1500 << 0 << 250 << false;
    QTest::newRow("all of it") << 50 << 3000 << 250 << true;
}

void TestTextLayoutCache::layoutsInUseOutlastOnesMadeOnce()
{
    QFETCH(int, inUse);
    QFETCH(int, onceOnly);
    QFETCH(int, form);
    QFETCH(bool, inUseStays);
    const QString inUsePattern = QStringLiteral("Поле форми в роботі %1");
    const QString formPattern = QStringLiteral("Графа форми %1");
    QList<std::shared_ptr<const LaidOutText>> used;
    for (int i = 0; i < inUse; ++i) {
        used << layOut(inUsePattern.arg(i));
        QCOMPARE(layOut(inUsePattern.arg(i)), used.last());
    }
    layOutAll(QStringLiteral("Аркуш відомості %1, рядок"), onceOnly);
    const auto judged = layOutAll(formPattern, form);
    QVERIFY(foundAgain(formPattern, judged));
    if (inUseStays)
        QVERIFY(foundAgain(inUsePattern, used));
    // Within the budget of 16 MB at no less than 12 KB a layout.
    QVERIFY2(keptTextLayouts() <= 16 * 1024 / 12, qPrintable(QString::number(keptTextLayouts())));
}

void TestTextLayoutCache::pageDrawnAgainIsLaidOutOnce_data()
{
    QTest::addColumn<int>("texts");
    QTest::newRow("a form's page") << 200;
    QTest::newRow("more texts than new layouts wait among") << 500;
    QTest::newRow("a crowded page of a stranger's template") << 800;
}

// A page drawn again and again (the designer's canvas, the preview
// repainted) keeps its layouts however many texts it has, up to the budget:
// from the third drawing on, nothing is laid out anew.
void TestTextLayoutCache::pageDrawnAgainIsLaidOutOnce()
{
    QFETCH(int, texts);
    const QString pattern = QStringLiteral("Рядок сторінки %1");
    layOutAll(pattern, texts);
    layOutAll(pattern, texts);
    const auto third = layOutAll(pattern, texts);
    QVERIFY(foundAgain(pattern, third));
    QVERIFY2(keptTextLayouts() <= 16 * 1024 / 12, qPrintable(QString::number(keptTextLayouts())));
}

QTEST_MAIN(TestTextLayoutCache)
#include "tst_textlayoutcache.moc"
