// SPDX-License-Identifier: GPL-3.0-or-later
// Under a dark palette every text of the program's windows stays readable:
// 4.5 : 1 against its ground or better.

#include "Contrast.h"
#include "DarkPalette.h"
#include "DesignerWindow.h"
#include "PrintDialog.h"
#include "ProgramFolderFixture.h"
#include "UAbout.h"
#include "UMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTest>

class TestDarkPalette : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void contrastRatio_data();
    void contrastRatio();
    void readableOnKeepsLightLook();
    void windowsReadable_data();
    void windowsReadable();
    void designerIconsReadable();

private:
    ProgramFolderFixture m_folder; // built-in texts, no catalogue
};

namespace {
QPalette darkPalette()
{
    QPalette p = darkSystemPalette();
    p.setColor(QPalette::Highlight, QColor(0x1d, 0x54, 0x8a));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// Every visible label and button text of a window with its own ground.
QStringList unreadable(QWidget *window)
{
    QStringList found;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        QString text;
        QColor fg, bg;
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty()) {
            text = label->text();
            fg = label->palette().color(QPalette::WindowText);
            bg = label->palette().color(QPalette::Window);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->text().isEmpty()) {
            text = button->text();
            fg = button->palette().color(QPalette::ButtonText);
            bg = button->palette().color(QPalette::Button);
        } else {
            continue;
        }
        const double ratio = common::contrastRatio(fg, bg);
        if (ratio < 4.5)
            found << QStringLiteral("%1 \"%2\": %3").arg(w->objectName(), text.left(30)).arg(ratio, 0, 'f', 2);
    }
    return found;
}
} // namespace

void TestDarkPalette::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkPalette());
}

void TestDarkPalette::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colour") << QColor(0x80, 0x40, 0x20) << QColor(0x80, 0x40, 0x20) << 1.0;
    QTest::newRow("grey 777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
}

void TestDarkPalette::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY(qAbs(common::contrastRatio(a, b) - ratio) < 0.01);
    QVERIFY(qAbs(common::contrastRatio(b, a) - ratio) < 0.01);
}

void TestDarkPalette::readableOnKeepsLightLook()
{
    // On a light ground the designed colour stays as it is.
    QCOMPARE(common::readableOn(QColor(0xb0, 0, 0), QColor(0xef, 0xef, 0xef)), QColor(0xb0, 0, 0));
    // On a dark one it is lightened until readable, keeping its hue.
    const QColor lighter = common::readableOn(QColor(0xb0, 0, 0), QColor(0x2b, 0x2b, 0x2b));
    QVERIFY(common::contrastRatio(lighter, QColor(0x2b, 0x2b, 0x2b)) >= 4.5);
    QVERIFY(lighter.red() > lighter.green() && lighter.red() > lighter.blue());
}

void TestDarkPalette::windowsReadable_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "FMain";
    QTest::newRow("About box") << "FAbout";
    QTest::newRow("print dialog with its error") << "PrintDialog";
}

void TestDarkPalette::windowsReadable()
{
    QFETCH(QString, window);
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("FMain")) {
        shown = std::make_unique<TFMain>();
    } else if (window == QLatin1String("FAbout")) {
        shown = std::make_unique<TFAbout>(nullptr);
    } else {
        auto dialog = std::make_unique<rpt::PrintDialog>(3, 0);
        dialog->selectPrinter(QString());
        dialog->setPdfFileName(QString());
        dialog->setChoices([&] {
            rpt::PrintChoices c = dialog->choices();
            c.toPdf = true;
            c.pdfFileName.clear();
            return c;
        }());
        dialog->accept(); // refused: no file named; the error shows
        QVERIFY(!dialog->errorText().isEmpty());
        shown = std::move(dialog);
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    const QStringList bad = unreadable(shown.get());
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QStringLiteral("; "))));
}

// The designer's own drawn icons (grid, line, alignment, frame, letters):
// their ink stands out from a dark ground.
void TestDarkPalette::designerIconsReadable()
{
    rpt::DesignerWindow designer(rpt::ReportTemplate{}, QString());
    const QColor ground = QApplication::palette().color(QPalette::Window);
    QStringList faint;
    int checked = 0;
    for (QAction *action : designer.findChildren<QAction *>()) {
        if (action->icon().isNull() || action->objectName().isEmpty())
            continue;
        const QImage image = action->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        double best = 1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 100)
                    best = std::max(best, common::contrastRatio(c, ground));
            }
        ++checked;
        if (best < 4.5)
            faint << QStringLiteral("%1 (%2)").arg(action->objectName()).arg(best, 0, 'f', 2);
    }
    QVERIFY(checked > 10);
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestDarkPalette)
#include "tst_darkpalette.moc"
