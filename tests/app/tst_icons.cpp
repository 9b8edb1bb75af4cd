// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icons are drawn at the size and pixel ratio they are shown at
// (sharp on a 1.5x or 2x screen, not a small picture stretched), stand out
// from a light ground and from a dark one, and undo / redo look like undo and
// redo, not like back and forward.

#include "Contrast.h"
#include "DarkPalette.h"
#include "DesignerIcons.h"
#include "Glyphs.h"
#include "ScalableIcon.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>

#include <functional>

class TestIcons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void sharpAtEveryScale_data();
    void sharpAtEveryScale();
    void standsOutFromTheGround_data();
    void standsOutFromTheGround();
    void standsOutWithTheDesktopsTheme_data();
    void standsOutWithTheDesktopsTheme();
    void disabledIsGreyed_data();
    void disabledIsGreyed();
    void undoAndRedoAreNotBackAndForward();
    void inkContrastMeasure_data();
    void inkContrastMeasure();

private:
    QPalette m_light;
};

namespace {

using IconSource = std::function<QIcon()>;

QPalette lightPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Button, QColor(0xef, 0xef, 0xef));
    p.setColor(QPalette::ButtonText, Qt::black);
    return p;
}

// The icons the windows show, each by the name of what it is for.
void addIcons()
{
    QTest::addColumn<IconSource>("icon");
    QTest::newRow("whole page") << IconSource(wholePageGlyph);
    QTest::newRow("page width") << IconSource(pageWidthGlyph);
    QTest::newRow("thumbnails") << IconSource(thumbnailsGlyph);
    QTest::newRow("user's form") << IconSource(usersFormGlyph);
    QTest::newRow("changed form") << IconSource(changedFormGlyph);
    QTest::newRow("close a bar") << IconSource(rpt::closeIcon);
    for (const char *command :
         {"ActSave", "ActUndo", "ActRedo", "ActDelete", "ActPreview", "ActToolSelect", "ActInsertMemo", "ActInsertLine",
          "ActInsertShape", "ActInsertPicture", "ActShowGrid", "ActSnapToGrid"})
        QTest::newRow(command) << IconSource([command] { return rpt::commandIcon(QString::fromLatin1(command)); });
}

// Pixels partly covered (a stroke's soft edge) against fully drawn ones: the
// share is small for a drawing made at its size and grows when one is stretched.
double softShare(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int soft = 0, solid = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const int alpha = qAlpha(argb.pixel(x, y));
            if (alpha >= 230)
                ++solid;
            else if (alpha > 25)
                ++soft;
        }
    return solid ? double(soft) / solid : 1e9;
}

} // namespace

void TestIcons::initTestCase()
{
    m_light = lightPalette();
    // Our own drawings, whatever icon theme the machine has.
    QIcon::setThemeName(QString());
}

void TestIcons::cleanup()
{
    QApplication::setPalette(m_light);
}

void TestIcons::sharpAtEveryScale_data()
{
    addIcons();
}

void TestIcons::sharpAtEveryScale()
{
    QFETCH(IconSource, icon);
    const QIcon shown = icon();
    const QImage once = shown.pixmap(QSize(16, 16), 1.0).toImage();
    QCOMPARE(once.size(), QSize(16, 16));
    for (const double ratio : {1.5, 2.0}) {
        const QPixmap pixmap = shown.pixmap(QSize(16, 16), ratio);
        // As many device pixels as the screen has under the icon.
        QCOMPARE(pixmap.size(), QSize(qRound(16 * ratio), qRound(16 * ratio)));
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        // Sharper than the 1x picture stretched to that size.
        const QImage stretched = once.scaled(pixmap.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double drawn = softShare(pixmap.toImage()), blurred = softShare(stretched);
        QVERIFY2(drawn < blurred, qPrintable(QStringLiteral("at %1x: %2 soft against %3 stretched")
                                                 .arg(ratio)
                                                 .arg(drawn, 0, 'f', 2)
                                                 .arg(blurred, 0, 'f', 2)));
    }
}

void TestIcons::standsOutFromTheGround_data()
{
    addIcons();
}

void TestIcons::standsOutFromTheGround()
{
    QFETCH(IconSource, icon);
    for (const QPalette &palette : {lightPalette(), darkSystemPalette()}) {
        QApplication::setPalette(palette);
        const QIcon shown = icon(); // made as the window makes it, under this palette
        const QColor ground = palette.color(QPalette::Window);
        for (const double ratio : {1.0, 2.0}) {
            const double contrast = rpt::inkContrast(shown.pixmap(QSize(24, 24), ratio).toImage(), ground);
            QVERIFY2(contrast >= 3.0,
                     qPrintable(
                         QStringLiteral("%1 : 1 on %2 at %3x").arg(contrast, 0, 'f', 2).arg(ground.name()).arg(ratio)));
        }
    }
}

void TestIcons::standsOutWithTheDesktopsTheme_data()
{
    addIcons();
}

// With the desktop's icon theme (one of light-ground icons, on a dark palette
// too), what is shown still stands out and is still sharp at 1.5x and 2x:
// the theme's icon where it does, ours where it does not.
void TestIcons::standsOutWithTheDesktopsTheme()
{
    QFETCH(IconSource, icon);
    QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    const auto restore = qScopeGuard([] { QIcon::setThemeName(QString()); });
    for (const QPalette &palette : {lightPalette(), darkSystemPalette()}) {
        QApplication::setPalette(palette);
        const QIcon shown = icon();
        const QColor ground = palette.color(QPalette::Window);
        for (const double ratio : {1.0, 1.5, 2.0}) {
            const QPixmap pixmap = shown.pixmap(QSize(24, 24), ratio);
            QCOMPARE(pixmap.size(), QSize(qRound(24 * ratio), qRound(24 * ratio)));
            const double contrast = rpt::inkContrast(pixmap.toImage(), ground);
            QVERIFY2(contrast >= 3.0,
                     qPrintable(
                         QStringLiteral("%1 : 1 on %2 at %3x").arg(contrast, 0, 'f', 2).arg(ground.name()).arg(ratio)));
        }
    }
}

void TestIcons::disabledIsGreyed_data()
{
    addIcons();
}

// A command that cannot be used now shows it: its icon fades towards the ground.
void TestIcons::disabledIsGreyed()
{
    QFETCH(IconSource, icon);
    const QIcon shown = icon();
    const QColor ground = QApplication::palette().color(QPalette::Window);
    const double normal = rpt::inkContrast(shown.pixmap(QSize(24, 24), 2.0, QIcon::Normal).toImage(), ground);
    const QPixmap disabled = shown.pixmap(QSize(24, 24), 2.0, QIcon::Disabled);
    QCOMPARE(disabled.size(), QSize(48, 48)); // as sharp as the others
    QVERIFY2(rpt::inkContrast(disabled.toImage(), ground) < normal * 0.8,
             qPrintable(QString::number(rpt::inkContrast(disabled.toImage(), ground))));
}

void TestIcons::undoAndRedoAreNotBackAndForward()
{
    const QSize size(24, 24);
    const QImage undo = rpt::commandIcon(QStringLiteral("ActUndo")).pixmap(size).toImage();
    const QImage redo = rpt::commandIcon(QStringLiteral("ActRedo")).pixmap(size).toImage();
    const auto differing = [](const QImage &a, const QImage &b) {
        const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
        int count = 0;
        for (int row = 0; row < x.height(); ++row)
            for (int col = 0; col < x.width(); ++col)
                count += qAbs(qAlpha(x.pixel(col, row)) - qAlpha(y.pixel(col, row))) > 64;
        return count;
    };
    // The same hooked arrow, turned the other way.
    QVERIFY(differing(undo.mirrored(true, false), redo) <= 6);
    QVERIFY(differing(undo, redo) > 40);
    // Not the style's arrows for going back and forward.
    const QImage back = QApplication::style()->standardIcon(QStyle::SP_ArrowBack).pixmap(size).toImage();
    const QImage forward = QApplication::style()->standardIcon(QStyle::SP_ArrowForward).pixmap(size).toImage();
    QVERIFY(differing(undo, back) > 40);
    QVERIFY(differing(redo, forward) > 40);
}

void TestIcons::inkContrastMeasure_data()
{
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("most");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 20.9 << 21.0;
    QTest::newRow("dark grey on a dark ground") << QColor(40, 40, 40) << QColor(0x2b, 0x2b, 0x2b) << 1.0 << 1.1;
    QTest::newRow("light grey on a dark ground")
        << QColor(0xe6, 0xe6, 0xe6) << QColor(0x2b, 0x2b, 0x2b) << 11.2 << 11.5;
}

// The measure the icons are judged by: most of what is drawn counts, not one
// dot, and an empty icon stands out from nothing.
void TestIcons::inkContrastMeasure()
{
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    QFETCH(double, least);
    QFETCH(double, most);
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 18; ++x)
            image.setPixelColor(x, y, ink);
    const double measured = rpt::inkContrast(image, ground);
    QVERIFY2(measured >= least && measured <= most, qPrintable(QString::number(measured)));
    QCOMPARE(common::contrastRatio(ink, ground) >= least, true);
    // One bright dot in a faint drawing does not make it stand out.
    image.setPixelColor(10, 10, Qt::white);
    QVERIFY(qAbs(rpt::inkContrast(image, ground) - measured) < 0.01);
    QImage empty(20, 20, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    QCOMPARE(rpt::inkContrast(empty, ground), 1.0);
}

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
