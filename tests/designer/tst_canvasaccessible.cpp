// SPDX-License-Identifier: GPL-3.0-or-later
// The designer's page as a screen reader meets it: each band and object of
// the page is a child of the page, with its name, kind, text and place, and
// follows the edits and the selection.

#include "DesignerCanvas.h"
#include "DesignerFixture.h"
#include "DesignerWindow.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QScrollBar>
#include <QTest>

using namespace rpt;

class TestCanvasAccessible : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void objectsAreChildren_data();
    void objectsAreChildren();
    void childrenFollowEdits();
    void selectedObjectHasTheFocus();
    void pointFindsTheObjectOnTop();

private:
    QAccessibleInterface *canvasInterface() const;
    // The child whose name starts with the object's name, or null.
    QAccessibleInterface *childNamed(const QString &objectName) const;

    std::unique_ptr<DesignerWindow> m_window;
};

void TestCanvasAccessible::init()
{
    m_window = std::make_unique<DesignerWindow>(fixture::sample(), QString());
    m_window->canvas()->setZoom(1);
    m_window->resize(1200, 900);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->canvas()->verticalScrollBar()->setValue(0);
    m_window->canvas()->horizontalScrollBar()->setValue(0);
}

void TestCanvasAccessible::cleanup()
{
    if (m_window) {
        m_window->document()->setClean();
        m_window->close();
    }
    m_window.reset();
}

QAccessibleInterface *TestCanvasAccessible::canvasInterface() const
{
    return QAccessible::queryAccessibleInterface(m_window->canvas());
}

QAccessibleInterface *TestCanvasAccessible::childNamed(const QString &objectName) const
{
    QAccessibleInterface *canvas = canvasInterface();
    for (int i = 0; i < canvas->childCount(); ++i)
        if (QAccessibleInterface *child = canvas->child(i);
            child && child->text(QAccessible::Name).startsWith(objectName + QLatin1Char(':')))
            return child;
    return nullptr;
}

void TestCanvasAccessible::objectsAreChildren_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("text");  // said after the name, and the value
    QTest::addColumn<QString>("kind");  // in the description
    QTest::addColumn<QRectF>("onPage"); // px at 96 dpi, from the band's corner
    QTest::addColumn<int>("band");
    QTest::newRow("memo with a text") << "Memo1" << int(QAccessible::StaticText) << "Amount"
                                      << "Text" << QRectF(10, 10, 100, 20) << 1;
    QTest::newRow("memo with an expression") << "Memo3" << int(QAccessible::StaticText) << "[Page#]"
                                             << "Text" << QRectF(600, 0, 75, 18) << 3;
    QTest::newRow("line") << "Line1" << int(QAccessible::Graphic) << ""
                          << "Line" << QRectF(0, 50, 300, 0) << 1;
    QTest::newRow("picture") << "Picture1" << int(QAccessible::Graphic) << ""
                             << "Picture" << QRectF(100, 60, 40, 40) << 1;
    QTest::newRow("band") << "MasterData1" << int(QAccessible::Grouping) << ""
                          << "" << QRectF() << 1;
}

void TestCanvasAccessible::objectsAreChildren()
{
    QFETCH(QString, object);
    QFETCH(int, role);
    QFETCH(QString, text);
    QFETCH(QString, kind);
    QFETCH(QRectF, onPage);
    QFETCH(int, band);

    QAccessibleInterface *canvas = canvasInterface();
    QVERIFY(canvas);
    QCOMPARE(canvas->role(), QAccessible::Canvas);
    QVERIFY(!canvas->text(QAccessible::Name).isEmpty());
    // Six bands and seven objects on the page, each once.
    QCOMPARE(canvas->childCount(), 13);

    QAccessibleInterface *child = childNamed(object);
    QVERIFY2(child, qPrintable(object));
    QVERIFY(child->isValid());
    QCOMPARE(int(child->role()), role);
    QCOMPARE(child->parent(), canvas);
    QCOMPARE(canvas->child(canvas->indexOfChild(child)), child);
    const QString name = child->text(QAccessible::Name);
    if (!text.isEmpty()) {
        QVERIFY2(name.contains(text), qPrintable(name));
        QCOMPARE(child->text(QAccessible::Value), text);
    }
    const QString description = child->text(QAccessible::Description);
    QVERIFY2(description.contains(QStringLiteral("mm")), qPrintable(description));
    if (!kind.isEmpty())
        QVERIFY2(description.startsWith(kind), qPrintable(description));

    // Where it is on the screen: over the page where the canvas draws it.
    const QRect rect = child->rect();
    const QRect viewport(m_window->canvas()->viewport()->mapToGlobal(QPoint(0, 0)),
                         m_window->canvas()->viewport()->size());
    QVERIFY2(viewport.intersects(rect.adjusted(0, 0, 1, 1)), qPrintable(name));
    if (!onPage.isNull()) {
        const auto places = m_window->canvas()->bandPlaces();
        QRectF body;
        for (const BandPlace &place : places)
            if (place.band == band)
                body = place.body;
        const double scale = m_window->canvas()->scale();
        const QPointF corner = m_window->canvas()->toViewport(body.topLeft() + onPage.topLeft());
        const QPoint expected = m_window->canvas()->viewport()->mapToGlobal(corner.toPoint());
        QVERIFY2((rect.topLeft() - expected).manhattanLength() <= 2, qPrintable(name));
        QVERIFY(qAbs(rect.width() - onPage.width() * scale) <= 2);
        QVERIFY(qAbs(rect.height() - onPage.height() * scale) <= 2);
    }
}

void TestCanvasAccessible::childrenFollowEdits()
{
    QAccessible::setActive(true);
    QAccessibleInterface *canvas = canvasInterface();
    const int before = canvas->childCount();
    QVERIFY(childNamed(QStringLiteral("Memo2")));
    m_window->document()->setSelection({fixture::memo2()});
    m_window->canvas()->deleteSelection();
    QCOMPARE(canvas->childCount(), before - 1);
    QVERIFY(!childNamed(QStringLiteral("Memo2")));
    // Every child left stands for an object there is.
    for (int i = 0; i < canvas->childCount(); ++i) {
        QVERIFY(canvas->child(i)->isValid());
        QVERIFY(!canvas->child(i)->text(QAccessible::Name).isEmpty());
    }
    m_window->document()->undoStack()->undo();
    QCOMPARE(canvas->childCount(), before);
    QVERIFY(childNamed(QStringLiteral("Memo2")));
}

void TestCanvasAccessible::selectedObjectHasTheFocus()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->canvas()->setFocus();
    QAccessibleInterface *canvas = canvasInterface();
    m_window->document()->setSelection({});
    QVERIFY(!canvas->focusChild());
    m_window->document()->setSelection({fixture::memo1()});
    QAccessibleInterface *focused = canvas->focusChild();
    QVERIFY(focused);
    QVERIFY(focused->text(QAccessible::Name).startsWith(QStringLiteral("Memo1:")));
    QVERIFY(focused->state().selected);
    QVERIFY(focused->state().focused);
    QVERIFY(!childNamed(QStringLiteral("Memo2"))->state().selected);
    // Tab on the page goes to the next object, and so does the focused child.
    QTest::keyClick(m_window->canvas(), Qt::Key_Tab);
    QVERIFY(canvas->focusChild()->text(QAccessible::Name).startsWith(QStringLiteral("Memo2:")));
}

void TestCanvasAccessible::pointFindsTheObjectOnTop()
{
    QAccessibleInterface *canvas = canvasInterface();
    QAccessibleInterface *memo = childNamed(QStringLiteral("Memo1"));
    const QPoint inside = memo->rect().center();
    QCOMPARE(canvas->childAt(inside.x(), inside.y()), memo);
    // Beside every object, inside the band: the band.
    const QPoint bandOnly = memo->rect().bottomRight() + QPoint(200, 60);
    QAccessibleInterface *band = canvas->childAt(bandOnly.x(), bandOnly.y());
    QVERIFY(band);
    QCOMPARE(band->role(), QAccessible::Grouping);
    QVERIFY(band->text(QAccessible::Name).startsWith(QStringLiteral("MasterData1:")));
}

QTEST_MAIN(TestCanvasAccessible)
#include "tst_canvasaccessible.moc"
