// SPDX-License-Identifier: GPL-3.0-or-later
// The designer window driven as a user would: mouse and keys on the canvas,
// its commands, saving and closing.

#include "ApplicationFont.h"
#include "DesignerWindow.h"
#include "ObjectKinds.h"
#include "ObjectProperties.h"
#include "PropertyTable.h"
#include "ReportTreeView.h"
#include "TemplateFormat.h"
#include "TemplateProblemText.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <cmath>

using namespace rpt;

Q_DECLARE_METATYPE(rpt::ObjectRef)

namespace {

// Answers given in advance instead of dialogs.
class FakePrompts : public DesignerPrompts {
public:
    SaveChoice choice = SaveChoice::Cancel;
    QString saveName;
    QString pictureFile;
    bool retryWithSaveAs = false;
    int saveQuestions = 0;
    int saveNameQuestions = 0;
    int pictureQuestions = 0;
    int failures = 0;
    QString startPath;
    QString failureMessage;
    std::optional<Page> pageAnswer;
    std::optional<QString> textAnswer;
    QString textShown; // what the memo editor was opened with

    SaveChoice askSaveChanges(QWidget *, const QString &) override
    {
        ++saveQuestions;
        return choice;
    }
    QString askSaveFileName(QWidget *, const QString &start) override
    {
        ++saveNameQuestions;
        startPath = start;
        return saveName;
    }
    QString askPictureFile(QWidget *, const QString &) override
    {
        ++pictureQuestions;
        return pictureFile;
    }
    bool editPage(QWidget *, Page *page) override
    {
        if (pageAnswer)
            *page = *pageAnswer;
        return bool(pageAnswer);
    }
    bool editMemoText(QWidget *, QString *text) override
    {
        textShown = *text;
        if (textAnswer)
            *text = *textAnswer;
        return bool(textAnswer);
    }
    bool saveFailed(QWidget *, const QString &, const QString &message) override
    {
        ++failures;
        failureMessage = message;
        return retryWithSaveAs;
    }
    void showConversion(QWidget *, const Notices &notices) override { conversions << notices; }
    QList<Notices> conversions;
};

Band band(BandKind kind, const QString &name, double height)
{
    Band b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    b.width = 718.1107;
    return b;
}

// Page header (40 px), master data (100 px) holding Memo1, page footer (30 px).
ReportTemplate fixture()
{
    ReportTemplate report;
    Page page = defaultPage(QStringLiteral("Page1"));
    Band master = band(BandKind::MasterData, QStringLiteral("MasterData1"), 100);
    master.rowCount = 1;
    View memo;
    memo.name = QStringLiteral("Memo1");
    memo.left = 20;
    memo.top = 20;
    memo.width = 100;
    memo.height = 20;
    memo.text = QStringLiteral("Hello");
    master.views.append(memo);
    page.bands = {band(BandKind::PageHeader, QStringLiteral("PageHeader1"), 40), master,
                  band(BandKind::PageFooter, QStringLiteral("PageFooter1"), 30)};
    report.pages = {page};
    return report;
}

constexpr int kHeader = 0, kMaster = 1, kFooter = 2;

} // namespace

class TestDesignerWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toolBarsFitTheWindow_data();
    void toolBarsFitTheWindow();
    void init();
    void cleanup();

    void keptObjectShowsItsBox();
    void backPictureShowsUnderThePage();
    void defaultPage_data();
    void defaultPage();
    void pageAtTrueSize();
    void zoom();
    void insertByDragging_data();
    void insertByDragging();
    void insertByClicking();
    void checkBoxPlacedByClickIsSaved();
    void clickChangesNothing_data();
    void f6MovesBetweenPanes();
    void clickChangesNothing();
    void pageObjectsAreEdited();
    void lineStaysStraightWithShift();
    void insertPicture();
    void convertToBlankForm();
    void insertBand_data();
    void insertBand();
    void clickAndShiftClick();
    void rubberBand();
    void move();
    void moveAcrossBands();
    void resize_data();
    void resize();
    void resizeWithSnap();
    void lineEnds();
    void bandHeight();
    void editTextInPlace();
    void editTextCancelled();
    void keys_data();
    void keys();
    void deleteKey();
    void undoTextsNameTheChange();
    void titleMarksUnsavedChanges();
    void saveThenReload();
    void saveWithoutFileNameAsks();
    void saveOntoReadOnlyFile();
    void failedSaveOffersSaveAs();
    void openAndSaveKeepsFile();
    void saveWithoutEditKeepsTheBytes_data();
    void saveWithoutEditKeepsTheBytes();
    void shippedFormsSurviveOpenAndSave_data();
    void shippedFormsSurviveOpenAndSave();
    void closePrompt_data();
    void closePrompt();
    void checkButtons();
    void commandsHaveKeys();
    void dialogsAndClipboard();
    void keyboardOnly();
    void dragScrollsAtTheEdge();
    void zOrder();
    void pageObjectsAreReachable_data();
    void textEditKeepsItsMemo_data();
    void textEditKeepsItsMemo();
    void memoEditorTakesTypedText_data();
    void memoEditorTakesTypedText();
    void refusedEditIsExplained_data();
    void refusedEditIsExplained();
    void inspectorKeepsTheFocus_data();
    void inspectorKeepsTheFocus();
    void typedFieldIsTakenFirst_data();
    void typedFieldIsTakenFirst();
    void textEditKeptOnPageChange();
    void zoomKeys_data();
    void zoomKeys();
    void treeKeepsItsPlaceAfterDelete();
    void pageObjectsAreReachable();
    void valueBoxGivesTheKeysBack_data();
    void valueBoxGivesTheKeysBack();
    void keyboardInsertStaysInItsBand_data();
    void keyboardInsertStaysInItsBand();

private:
    void open(const ReportTemplate &report, const QString &fileName = QString());
    QPoint at(QPointF pagePoint) const { return m_window->canvas()->toViewport(pagePoint).toPoint(); }
    QRectF body(int bandIndex) const;
    QPointF inBody(int bandIndex, double x, double y) const { return body(bandIndex).topLeft() + QPointF(x, y); }
    void drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {});
    // Undo gives before back, redo gives after back.
    void checkUndoRedo(const ReportTemplate &before, const QString &undoText);
    const View &view(int bandIndex, int index) const
    {
        return m_window->document()->report().pages[0].bands[bandIndex].views[index];
    }

    QWidget *viewport() const { return m_window->canvas()->viewport(); }
    std::unique_ptr<DesignerWindow> m_window;
    FakePrompts *m_prompts = nullptr;
    TfrxDesigner m_settings;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDesignerWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestDesignerWindow::cleanup()
{
    if (m_window) {
        m_window->document()->setClean();
        m_window->close();
    }
    m_window.reset();
    m_dir.reset();
}

void TestDesignerWindow::open(const ReportTemplate &report, const QString &fileName)
{
    if (m_window) {
        m_window->document()->setClean();
        m_window->close();
    }
    m_window = std::make_unique<DesignerWindow>(report, fileName, &m_settings);
    auto prompts = std::make_unique<FakePrompts>();
    m_prompts = prompts.get();
    m_window->setPrompts(std::move(prompts));
    m_window->canvas()->setSnapToGrid(false);
    m_window->canvas()->setZoom(1);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->canvas()->verticalScrollBar()->setValue(0);
    m_window->canvas()->horizontalScrollBar()->setValue(0);
}

QRectF TestDesignerWindow::body(int bandIndex) const
{
    const auto places = m_window->canvas()->bandPlaces();
    const BandPlace *place = placeOfBand(places, bandIndex);
    return place ? place->body : QRectF();
}

void TestDesignerWindow::drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers)
{
    QTest::mousePress(viewport(), Qt::LeftButton, modifiers, at(from));
    QTest::mouseMove(viewport(), at((from + to) / 2));
    QTest::mouseMove(viewport(), at(to));
    QTest::mouseRelease(viewport(), Qt::LeftButton, modifiers, at(to));
}

void TestDesignerWindow::checkUndoRedo(const ReportTemplate &before, const QString &undoText)
{
    DesignerDocument *doc = m_window->document();
    const ReportTemplate after = doc->report();
    QVERIFY(after != before);
    QCOMPARE(doc->undoStack()->undoText(), undoText);
    m_window->command(QStringLiteral("ActUndo"))->trigger();
    QCOMPARE(doc->report(), before);
    m_window->command(QStringLiteral("ActRedo"))->trigger();
    QCOMPARE(doc->report(), after);
}

// A page printed on a letterhead shows it in the designer too, over the
// whole paper (its margins as well) and under the bands.
void TestDesignerWindow::backPictureShowsUnderThePage()
{
    ReportTemplate report = fixture();
    QImage letterhead(40, 20, QImage::Format_RGB32);
    letterhead.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    letterhead.save(&buffer, "PNG");
    report.pages[0].extraAttributes.append(
        {QStringLiteral("BackPicture.PropData"), QString::fromLatin1(png.toHex().toUpper())});
    open(report);
    m_window->canvas()->horizontalScrollBar()->setValue(0);
    m_window->canvas()->verticalScrollBar()->setValue(0);
    const QImage image = viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint corner = at(QPointF(2, 2)); // in the paper's top margin, left of every band
    QVERIFY(image.rect().contains(corner));
    const QColor shown(image.pixel(corner));
    QVERIFY2(shown.red() > 200 && shown.green() < 80 && shown.blue() < 80, qPrintable(shown.name()));
}

// An object kept but not drawn, like a sub-report, shows as its box with its
// name, not as nothing.
void TestDesignerWindow::keptObjectShowsItsBox()
{
    ReportTemplate report = fixture();
    View subreport;
    subreport.kind = ViewKind::Unknown;
    subreport.name = QStringLiteral("Subreport1");
    subreport.unknown.tag = QStringLiteral("TfrxSubreport");
    subreport.left = 150;
    subreport.top = 20;
    subreport.width = 160;
    subreport.height = 50;
    report.pages[0].bands[kMaster].views.append(subreport);
    open(report);
    const QImage image = viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect box(at(inBody(kMaster, 150, 20)), at(inBody(kMaster, 310, 70)));
    QVERIFY(image.rect().contains(box));
    const auto darkIn = [&](const QRect &area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 140)
                    return true;
        return false;
    };
    // Filled inside, its edge drawn, its name written at its top left; the
    // memo beside it is drawn as before.
    QVERIFY(qGray(image.pixel(box.center() + QPoint(0, 12))) < 250);
    QVERIFY(darkIn(QRect(box.left() - 1, box.top() + 20, 3, 20)));
    QVERIFY(darkIn(QRect(box.left() + 2, box.top() + 2, 60, 14)));
    QVERIFY(!darkIn(QRect(box.left() + 90, box.top() + 20, 60, 20)));
}

void TestDesignerWindow::defaultPage_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::newRow("portrait") << false << 210.0 << 297.0;
    QTest::newRow("landscape") << true << 297.0 << 210.0;
}

void TestDesignerWindow::defaultPage()
{
    QFETCH(bool, landscape);
    QFETCH(double, width);
    QFETCH(double, height);
    m_settings.DefaultOrientationLandscape = landscape;
    open(ReportTemplate());
    m_settings.DefaultOrientationLandscape = false;
    const ReportTemplate &report = m_window->document()->report();
    QCOMPARE(report.pages.size(), 1);
    const Page &page = report.pages[0];
    QCOMPARE(page.paperWidth, width);
    QCOMPARE(page.paperHeight, height);
    QCOMPARE(page.paperSize, 9);
    QCOMPARE(page.orientation, landscape ? Orientation::Landscape : Orientation::Portrait);
    for (double margin : {page.leftMargin, page.rightMargin, page.topMargin, page.bottomMargin})
        QCOMPARE(margin, 10.0);
    QCOMPARE(report.scriptLanguage, QStringLiteral("PascalScript"));
    QVERIFY(page.bands.isEmpty());
    QVERIFY(!m_window->document()->isModified()); // a page to draw on is no edit
    QVERIFY(!m_window->isWindowModified());

    // A new memo takes the default font.
    m_window->insertBand(BandKind::MasterData);
    m_window->command(QStringLiteral("ActInsertMemo"))->trigger();
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(inBody(0, 10, 10)));
    QCOMPARE(view(0, 0).font.name, QStringLiteral("Arial"));
    QCOMPARE(view(0, 0).font.height, -13);
}

void TestDesignerWindow::pageAtTrueSize()
{
    open(fixture());
    DesignerCanvas *canvas = m_window->canvas();
    const QPointF corner = canvas->toViewport(QPointF(0, 0));
    const QPointF far = canvas->toViewport(QPointF(210 * kPixelsPerMm, 297 * kPixelsPerMm));
    QCOMPARE(far - corner, QPointF(210 * kPixelsPerMm, 297 * kPixelsPerMm) * canvas->logicalDpiX() / 96.0);
    // Bands stack in layout order from the top margin.
    QCOMPARE(body(kHeader).top(), 10 * kPixelsPerMm + kBandCaptionHeight);
    QVERIFY(body(kMaster).top() > body(kHeader).bottom());
    QVERIFY(body(kFooter).top() > body(kMaster).bottom());
    QCOMPARE(body(kMaster).left(), 10 * kPixelsPerMm);
    QCOMPARE(body(kMaster).width(), fixture().pages[0].contentWidthPx());
}

void TestDesignerWindow::zoom()
{
    open(fixture());
    m_window->resize(1400, 1000);
    QTRY_COMPARE(m_window->size(), QSize(1400, 1000));
    DesignerCanvas *canvas = m_window->canvas();
    canvas->setZoom(10);
    QCOMPARE(canvas->zoom(), 5.0);
    canvas->setZoom(0.01);
    QCOMPARE(canvas->zoom(), 0.25);
    m_window->command(QStringLiteral("ActZoom100"))->trigger();
    QCOMPARE(canvas->zoom(), 1.0);
    m_window->command(QStringLiteral("ActZoomIn"))->trigger();
    QCOMPARE(canvas->zoom(), 1.25);
    m_window->command(QStringLiteral("ActZoomPageWidth"))->trigger();
    const double width = canvas->toViewport(QPointF(210 * kPixelsPerMm, 0)).x() - canvas->toViewport(QPointF()).x();
    QVERIFY2(width <= canvas->viewport()->width() && width > canvas->viewport()->width() - 60,
             qPrintable(QString::number(width)));
    m_window->command(QStringLiteral("ActZoomWholePage"))->trigger();
    const double height = canvas->toViewport(QPointF(0, 297 * kPixelsPerMm)).y() - canvas->toViewport(QPointF()).y();
    QVERIFY(height <= canvas->viewport()->height());
    // The zoom box takes a typed percentage and offers the fitting modes.
    auto *box = m_window->findChild<QComboBox *>(QStringLiteral("ZoomBox"));
    QVERIFY(box);
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("150"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(canvas->zoom(), 1.5);
    QCOMPARE(box->currentText(), QStringLiteral("150%"));
    box->setCurrentIndex(box->findData(-1.0));
    Q_EMIT box->activated(box->currentIndex());
    QCOMPARE(canvas->zoomMode(), DesignerCanvas::ZoomMode::WholePage);
    // Mapping stays consistent at any zoom.
    canvas->setZoom(2);
    const QPointF p(123, 45);
    QCOMPARE(canvas->toPage(canvas->toViewport(p)), p);
}

void TestDesignerWindow::insertByDragging_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("memo") << "ActInsertMemo" << int(ViewKind::Memo) << "Memo2"
                          << "Insert Memo";
    QTest::newRow("shape") << "ActInsertShape" << int(ViewKind::Shape) << "Shape1"
                           << "Insert Shape";
    QTest::newRow("line") << "ActInsertLine" << int(ViewKind::Line) << "Line1"
                          << "Insert Line";
    QTest::newRow("check box") << "ActInsertCheckBox" << int(ViewKind::CheckBox) << "CheckBox1"
                               << "Insert Check Box";
}

void TestDesignerWindow::insertByDragging()
{
    QFETCH(QString, command);
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, undoText);
    open(fixture());
    const ReportTemplate before = m_window->document()->report();
    // Pointer positions are whole pixels; the grid makes the place exact.
    m_window->canvas()->setSnapToGrid(true);
    m_window->canvas()->setGridStep(5);
    m_window->command(command)->trigger();
    QCOMPARE(m_window->canvas()->tool() == DesignerCanvas::Tool::select(), false);
    drag(inBody(kMaster, 200, 30), inBody(kMaster, 290, 70));
    QCOMPARE(m_window->canvas()->tool(), DesignerCanvas::Tool::select()); // one object per pick
    const auto &views = m_window->document()->report().pages[0].bands[kMaster].views;
    QCOMPARE(views.size(), 2);
    const View &added = views[1];
    QCOMPARE(int(added.kind), kind);
    QCOMPARE(added.name, name);
    QCOMPARE(added.left, 200.0);
    QCOMPARE(added.top, 30.0);
    QCOMPARE(added.width, 90.0);
    QCOMPARE(added.height, 40.0);
    QCOMPARE(m_window->document()->selection(), Selection{ObjectRef::forView(0, kMaster, 1)});
    checkUndoRedo(before, undoText);
}

void TestDesignerWindow::insertByClicking()
{
    open(fixture());
    m_window->canvas()->setSnapToGrid(true);
    m_window->canvas()->setGridStep(5);
    m_window->command(QStringLiteral("ActInsertMemo"))->trigger();
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(inBody(kFooter, 50, 5)));
    const View &added = view(kFooter, 0);
    QCOMPARE(added.left, 50.0);
    QCOMPARE(added.top, 5.0);
    QVERIFY(added.width > 10 && added.height > 10);
}

void TestDesignerWindow::checkBoxPlacedByClickIsSaved()
{
    open(fixture());
    m_window->canvas()->setSnapToGrid(true);
    m_window->canvas()->setGridStep(5);
    m_window->command(QStringLiteral("ActInsertCheckBox"))->trigger();
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(inBody(kFooter, 50, 5)));
    const View &added = view(kFooter, 0);
    QCOMPARE(added.kind, ViewKind::CheckBox);
    QCOMPARE(QSizeF(added.width, added.height), describeKind(ViewKind::CheckBox)->defaultSize);
    QCOMPARE(added.frame.typ, int(FrameAll));
    const QByteArray saved = writeTemplate(m_window->document()->report());
    QVERIFY2(saved.contains(R"(<TfrxCheckBoxView Name="CheckBox1" Left="50" Top="5")"), saved.constData());
}

void TestDesignerWindow::clickChangesNothing_data()
{
    QTest::addColumn<QPointF>("jitter"); // page px the pointer wanders between press and release
    QTest::addColumn<bool>("twice");
    QTest::newRow("click") << QPointF() << false;
    QTest::newRow("shaky click") << QPointF(2, 1) << false;
    QTest::newRow("double click") << QPointF() << true;
}

void TestDesignerWindow::clickChangesNothing()
{
    QFETCH(QPointF, jitter);
    QFETCH(bool, twice);
    open(fixture());
    // The memo at 20, 20 lies off a 7 px grid: a move would snap it.
    m_window->canvas()->setSnapToGrid(true);
    m_window->canvas()->setGridStep(7);
    const ReportTemplate before = m_window->document()->report();
    const QPointF on = inBody(kMaster, 60, 30);
    QTest::mousePress(viewport(), Qt::LeftButton, {}, at(on));
    QTest::mouseMove(viewport(), at(on + jitter));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(on + jitter));
    if (twice)
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at(on));
    m_window->canvas()->cancelTextEdit();
    QCOMPARE(m_window->document()->selection(), Selection{ObjectRef::forView(0, kMaster, 0)});
    QVERIFY(m_window->document()->report() == before);
    QCOMPARE(m_window->document()->undoStack()->count(), 0);
    QVERIFY(!m_window->document()->isModified());
}

void TestDesignerWindow::f6MovesBetweenPanes()
{
    open(fixture());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->canvas()->setFocus();
    QTRY_VERIFY(m_window->canvas()->hasFocus());
    const auto focusIn = [] {
        QWidget *focus = QApplication::focusWidget();
        for (QWidget *w = focus; w; w = w->parentWidget())
            if (w->inherits("rpt::ObjectInspector"))
                return QStringLiteral("inspector");
            else if (w->inherits("rpt::ReportTreeView"))
                return QStringLiteral("tree");
            else if (qobject_cast<QToolBar *>(w))
                return QStringLiteral("toolbar");
            else if (qobject_cast<DesignerCanvas *>(w))
                return QStringLiteral("canvas");
        return QString();
    };
    QTest::keyClick(m_window.get(), Qt::Key_F6);
    QTRY_COMPARE(focusIn(), QStringLiteral("inspector"));
    QVERIFY(!QApplication::focusWidget()->accessibleName().isEmpty()); // named for assistive technology
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QTRY_COMPARE(focusIn(), QStringLiteral("tree"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QTRY_COMPARE(focusIn(), QStringLiteral("toolbar"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    QTRY_COMPARE(focusIn(), QStringLiteral("tree"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    QTRY_COMPARE(focusIn(), QStringLiteral("canvas"));
}

void TestDesignerWindow::lineStaysStraightWithShift()
{
    open(fixture());
    m_window->command(QStringLiteral("ActInsertLine"))->trigger();
    drag(inBody(kMaster, 150, 50), inBody(kMaster, 250, 58), Qt::ShiftModifier);
    QCOMPARE(view(kMaster, 1).height, 0.0);
    QCOMPARE(view(kMaster, 1).width, 100.0);
    QVERIFY(!view(kMaster, 1).diagonal);

    m_window->command(QStringLiteral("ActInsertLine"))->trigger();
    drag(inBody(kMaster, 300, 10), inBody(kMaster, 306, 90), Qt::ShiftModifier);
    QCOMPARE(view(kMaster, 2).width, 0.0);
    QCOMPARE(view(kMaster, 2).height, 80.0);

    m_window->command(QStringLiteral("ActInsertLine"))->trigger();
    drag(inBody(kMaster, 400, 10), inBody(kMaster, 450, 60));
    QVERIFY(view(kMaster, 3).diagonal);
    QCOMPARE(view(kMaster, 3).height, 50.0);
}

void TestDesignerWindow::insertPicture()
{
    open(fixture());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = m_dir->filePath(QStringLiteral("red.png"));
    QVERIFY(image.save(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    m_prompts->pictureFile = path;
    const ReportTemplate before = m_window->document()->report();
    m_window->command(QStringLiteral("ActInsertPicture"))->trigger();
    QTRY_COMPARE(m_window->canvas()->tool(), DesignerCanvas::Tool::insert(ViewKind::Picture));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(inBody(kMaster, 300, 10)));
    const View &picture = view(kMaster, 1);
    QCOMPARE(picture.kind, ViewKind::Picture);
    QCOMPARE(picture.picture, bytes); // embedded, not linked
    QCOMPARE(picture.width, 40.0);
    QCOMPARE(picture.height, 30.0);
    checkUndoRedo(before, QStringLiteral("Insert Picture"));

    // Cancelling the file chooser inserts nothing.
    m_prompts->pictureFile.clear();
    const int asked = m_prompts->pictureQuestions;
    m_window->command(QStringLiteral("ActInsertPicture"))->trigger();
    QTRY_COMPARE(m_prompts->pictureQuestions, asked + 1);
    QCOMPARE(m_window->canvas()->tool(), DesignerCanvas::Tool::select());
    QCOMPARE(m_window->document()->report().pages[0].bands[kMaster].views.size(), 2);
}

// «Convert to Blank Form»: one undo step, and the user is told what changed.
void TestDesignerWindow::convertToBlankForm()
{
    ReportTemplate forData = fixture();
    Band &master = forData.pages[0].bands[kMaster];
    master.dataSetName = QStringLiteral("Orders");
    master.rowCount = 0;
    master.views[0].text = QStringLiteral("Sum: [Orders.\"Total\"] UAH");
    forData.scriptText = QStringLiteral("begin ShowMessage('x'); end.");
    open(forData);
    const ReportTemplate before = m_window->document()->report();
    m_window->command(QStringLiteral("ActConvertToBlankForm"))->trigger();
    QCOMPARE(m_prompts->conversions.size(), 1);
    QCOMPARE(m_prompts->conversions.at(0).size(), 3); // script, data set, expression
    const ReportTemplate &after = m_window->document()->report();
    QCOMPARE(after.pages[0].bands[kMaster].views[0].text, QStringLiteral("Sum:  UAH"));
    QCOMPARE(after.pages[0].bands[kMaster].dataSetName, QString());
    QCOMPARE(after.pages[0].bands[kMaster].rowCount, 1);
    QCOMPARE(after.scriptText, ReportTemplate().scriptText);
    checkUndoRedo(before, QStringLiteral("Convert to Blank Form"));

    // A blank form stays as it is, and says so.
    m_window->command(QStringLiteral("ActConvertToBlankForm"))->trigger();
    QCOMPARE(m_prompts->conversions.size(), 2);
    QVERIFY(m_prompts->conversions.at(1).isEmpty());
}

void TestDesignerWindow::insertBand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("report title") << "ActBandReportTitle" << int(BandKind::ReportTitle) << "ReportTitle1";
    QTest::newRow("page header") << "ActBandPageHeader" << int(BandKind::PageHeader) << "PageHeader2";
    QTest::newRow("header") << "ActBandHeader" << int(BandKind::Header) << "Header1";
    QTest::newRow("master data") << "ActBandMasterData" << int(BandKind::MasterData) << "MasterData2";
    QTest::newRow("footer") << "ActBandFooter" << int(BandKind::Footer) << "Footer1";
    QTest::newRow("report summary") << "ActBandReportSummary" << int(BandKind::ReportSummary) << "ReportSummary1";
    QTest::newRow("page footer") << "ActBandPageFooter" << int(BandKind::PageFooter) << "PageFooter2";
    QTest::newRow("child") << "ActBandChild" << int(BandKind::Child) << "Child1";
}

void TestDesignerWindow::insertBand()
{
    QFETCH(QString, command);
    QFETCH(int, kind);
    QFETCH(QString, name);
    open(fixture());
    const ReportTemplate before = m_window->document()->report();
    if (BandKind(kind) == BandKind::Child) // a child follows the selected band
        m_window->document()->setSelection({ObjectRef::forBand(0, kMaster)});
    m_window->command(command)->trigger();
    const auto &bands = m_window->document()->report().pages[0].bands;
    QCOMPARE(bands.size(), 4);
    QCOMPARE(int(bands[3].kind), kind);
    QCOMPARE(bands[3].name, name);
    QVERIFY(bands[3].height > 0);
    QCOMPARE(bands[3].width, before.pages[0].contentWidthPx());
    if (BandKind(kind) == BandKind::Child) {
        QCOMPARE(bands[kMaster].child, name);
        // and is drawn right after it
        QCOMPARE(bandLayoutOrder(m_window->document()->report().pages[0]), (QList<int>{kHeader, kMaster, 3, kFooter}));
    }
    QCOMPARE(m_window->document()->selection(), Selection{ObjectRef::forBand(0, 3)});
    checkUndoRedo(before, QStringLiteral("Insert Band"));
}

void TestDesignerWindow::clickAndShiftClick()
{
    ReportTemplate report = fixture();
    View second = report.pages[0].bands[kMaster].views[0];
    second.name = QStringLiteral("Memo2");
    second.left = 200;
    report.pages[0].bands[kMaster].views.append(second);
    open(report);
    DesignerDocument *doc = m_window->document();
    const ObjectRef first = ObjectRef::forView(0, kMaster, 0), other = ObjectRef::forView(0, kMaster, 1);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(inBody(kMaster, 60, 30)));
    QCOMPARE(doc->selection(), Selection{first});
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ShiftModifier, at(inBody(kMaster, 250, 30)));
    QCOMPARE(doc->selection(), (Selection{first, other}));
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ShiftModifier, at(inBody(kMaster, 60, 30)));
    QCOMPARE(doc->selection(), Selection{other});
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(body(kFooter).topLeft() - QPointF(-30, 8)));
    QCOMPARE(doc->selection(), Selection{ObjectRef::forBand(0, kFooter)}); // the caption picks the band
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(inBody(kMaster, 500, 80)));
    QVERIFY(doc->selection().isEmpty());
    QCOMPARE(doc->undoStack()->count(), 0); // selecting is no edit
}

void TestDesignerWindow::rubberBand()
{
    ReportTemplate report = fixture();
    View second = report.pages[0].bands[kMaster].views[0];
    second.name = QStringLiteral("Memo2");
    second.left = 200;
    report.pages[0].bands[kMaster].views.append(second);
    View third = second;
    third.name = QStringLiteral("Memo3");
    third.left = 500;
    report.pages[0].bands[kMaster].views.append(third);
    open(report);
    drag(inBody(kMaster, 5, 5), inBody(kMaster, 250, 60));
    QCOMPARE(m_window->document()->selection(),
             (Selection{ObjectRef::forView(0, kMaster, 0), ObjectRef::forView(0, kMaster, 1)}));
}

void TestDesignerWindow::move()
{
    open(fixture());
    const ReportTemplate before = m_window->document()->report();
    drag(inBody(kMaster, 50, 30), inBody(kMaster, 80, 45));
    QCOMPARE(view(kMaster, 0).left, 50.0);
    QCOMPARE(view(kMaster, 0).top, 35.0);
    QCOMPARE(view(kMaster, 0).width, 100.0);
    QCOMPARE(m_window->document()->undoStack()->count(), 1); // one step for the whole drag
    checkUndoRedo(before, QStringLiteral("Move"));

    // With snap the corner lands on the grid.
    m_window->canvas()->setSnapToGrid(true);
    m_window->canvas()->setGridStep(10);
    drag(inBody(kMaster, 60, 40), inBody(kMaster, 73, 44));
    QCOMPARE(view(kMaster, 0).left, 60.0);
    QCOMPARE(view(kMaster, 0).top, 40.0);
}

void TestDesignerWindow::moveAcrossBands()
{
    open(fixture());
    const ReportTemplate before = m_window->document()->report();
    // Memo1's corner is at (20, 20) in the master band; drag it into the page footer.
    const QPointF grab = inBody(kMaster, 30, 25);
    const QPointF drop = grab + (inBody(kFooter, 40, 4) - inBody(kMaster, 20, 20));
    drag(grab, drop);
    const auto &bands = m_window->document()->report().pages[0].bands;
    QVERIFY(bands[kMaster].views.isEmpty());
    QCOMPARE(bands[kFooter].views.size(), 1);
    QCOMPARE(bands[kFooter].views[0].name, QStringLiteral("Memo1"));
    QCOMPARE(bands[kFooter].views[0].left, 40.0);
    QCOMPARE(bands[kFooter].views[0].top, 4.0);
    QCOMPARE(m_window->document()->selection(), Selection{ObjectRef::forView(0, kFooter, 0)});
    checkUndoRedo(before, QStringLiteral("Move"));

    // With snap, the view lands on the grid of the band it joins.
    m_window->canvas()->setSnapToGrid(true);
    m_window->canvas()->setGridStep(5);
    const QPointF back = inBody(kFooter, 45, 6);
    drag(back, back + (inBody(kMaster, 61, 52) - inBody(kFooter, 41, 4)));
    const View &snapped = m_window->document()->report().pages[0].bands[kMaster].views[0];
    QCOMPARE(std::fmod(snapped.top, 5.0), 0.0);
    QCOMPARE(std::fmod(snapped.left, 5.0), 0.0);
    QVERIFY(std::abs(snapped.top - 52) <= 2.5);
    m_window->command(QStringLiteral("ActUndo"))->trigger();
    m_window->canvas()->setSnapToGrid(false);
    m_window->command(QStringLiteral("ActUndo"))->trigger();
    QCOMPARE(m_window->document()->selection(), Selection{ObjectRef::forView(0, kMaster, 0)});
}

void TestDesignerWindow::resize_data()
{
    QTest::addColumn<QPointF>("handle"); // in the band
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<QRectF>("result");
    QTest::newRow("bottom-right") << QPointF(120, 40) << QPointF(30, 10) << QRectF(20, 20, 130, 30);
    QTest::newRow("top-left") << QPointF(20, 20) << QPointF(-10, -5) << QRectF(10, 15, 110, 25);
    QTest::newRow("right middle") << QPointF(120, 30) << QPointF(-40, 25) << QRectF(20, 20, 60, 20);
    QTest::newRow("bottom middle") << QPointF(70, 40) << QPointF(15, 20) << QRectF(20, 20, 100, 40);
    QTest::newRow("left middle") << QPointF(20, 30) << QPointF(10, 3) << QRectF(30, 20, 90, 20);
    QTest::newRow("top middle") << QPointF(70, 20) << QPointF(0, 8) << QRectF(20, 28, 100, 12);
    QTest::newRow("top-right") << QPointF(120, 20) << QPointF(10, -10) << QRectF(20, 10, 110, 30);
    QTest::newRow("bottom-left") << QPointF(20, 40) << QPointF(-20, 10) << QRectF(0, 20, 120, 30);
}

void TestDesignerWindow::resize()
{
    QFETCH(QPointF, handle);
    QFETCH(QPointF, delta);
    QFETCH(QRectF, result);
    open(fixture());
    const ReportTemplate before = m_window->document()->report();
    m_window->document()->setSelection({ObjectRef::forView(0, kMaster, 0)});
    const QPointF from = inBody(kMaster, handle.x(), handle.y());
    drag(from, from + delta);
    const View &v = view(kMaster, 0);
    QCOMPARE(QRectF(v.left, v.top, v.width, v.height), result);
    checkUndoRedo(before, QStringLiteral("Resize"));
}

void TestDesignerWindow::resizeWithSnap()
{
    ReportTemplate report = fixture();
    View &memo = report.pages[0].bands[kMaster].views[0];
    memo.left = 22.5; // off the grid
    open(report);
    m_window->canvas()->setSnapToGrid(true);
    m_window->canvas()->setGridStep(10);
    m_window->document()->setSelection({ObjectRef::forView(0, kMaster, 0)});
    const QPointF right = inBody(kMaster, 122.5, 30);
    drag(right, right + QPointF(24, 3));
    const View &v = view(kMaster, 0);
    QCOMPARE(v.left, 22.5);   // the edge not dragged stays
    QCOMPARE(v.width, 127.5); // the dragged one lands on the grid (150)
    QCOMPARE(v.height, 20.0);
}

void TestDesignerWindow::lineEnds()
{
    ReportTemplate report = fixture();
    View line;
    line.kind = ViewKind::Line;
    line.name = QStringLiteral("Line1");
    line.left = 200;
    line.top = 50;
    line.width = 100;
    line.frame.typ = FrameTop;
    report.pages[0].bands[kMaster].views.append(line);
    open(report);
    DesignerDocument *doc = m_window->document();
    doc->setSelection({ObjectRef::forView(0, kMaster, 1)});
    const ReportTemplate before = doc->report();
    // The end handle lengthens it; a straight line stays straight.
    drag(inBody(kMaster, 300, 50), inBody(kMaster, 340, 62));
    QCOMPARE(view(kMaster, 1).left, 200.0);
    QCOMPARE(view(kMaster, 1).width, 140.0);
    QCOMPARE(view(kMaster, 1).height, 0.0);
    checkUndoRedo(before, QStringLiteral("Resize"));
    // The start handle moves the start and keeps the end.
    drag(inBody(kMaster, 200, 50), inBody(kMaster, 180, 50));
    QCOMPARE(view(kMaster, 1).left, 180.0);
    QCOMPARE(view(kMaster, 1).width, 160.0);
    // A diagonal line follows both ways.
    doc->modify(QStringLiteral("Diagonal"), [](ReportTemplate &t) { t.pages[0].bands[1].views[1].diagonal = true; });
    drag(inBody(kMaster, 340, 50), inBody(kMaster, 340, 80));
    QCOMPARE(view(kMaster, 1).height, 30.0);
}

void TestDesignerWindow::bandHeight()
{
    open(fixture());
    const ReportTemplate before = m_window->document()->report();
    m_window->canvas()->setSnapToGrid(true);
    m_window->canvas()->setGridStep(5);
    const double footerTop = body(kFooter).top();
    const QPointF edge(body(kMaster).left() + 400, body(kMaster).bottom());
    drag(edge, edge + QPointF(0, 25));
    QCOMPARE(m_window->document()->report().pages[0].bands[kMaster].height, 125.0);
    QCOMPARE(body(kFooter).top(), footerTop + 25); // the bands below follow
    checkUndoRedo(before, QStringLiteral("Band Height"));
    // Dragging above the band's top gives height 0, never less.
    drag(QPointF(edge.x(), body(kMaster).bottom()), QPointF(edge.x(), body(kMaster).top() - 30));
    QCOMPARE(m_window->document()->report().pages[0].bands[kMaster].height, 0.0);
}

void TestDesignerWindow::editTextInPlace()
{
    open(fixture());
    const ReportTemplate before = m_window->document()->report();
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at(inBody(kMaster, 50, 30)));
    QPlainTextEdit *editor = m_window->canvas()->textEditor();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->toPlainText(), QStringLiteral("Hello"));
    QTest::keyClicks(editor, QStringLiteral("Total"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("[Page#]"));
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!m_window->canvas()->textEditor());
    QCOMPARE(view(kMaster, 0).text, QStringLiteral("Total\r\n[Page#]"));
    checkUndoRedo(before, QStringLiteral("Edit Text"));
}

void TestDesignerWindow::editTextCancelled()
{
    open(fixture());
    m_window->document()->setSelection({ObjectRef::forView(0, kMaster, 0)});
    m_window->canvas()->setFocus();
    QTest::keyClick(m_window->canvas(), Qt::Key_Return); // Enter opens the editor too
    QPlainTextEdit *editor = m_window->canvas()->textEditor();
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("gone"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!m_window->canvas()->textEditor());
    QCOMPARE(view(kMaster, 0).text, QStringLiteral("Hello"));
    QCOMPARE(m_window->document()->undoStack()->count(), 0);
}

void TestDesignerWindow::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QRectF>("result");
    QTest::addColumn<QString>("undoText");
    // Grid step 5 px in these rows.
    QTest::newRow("right by the grid") << int(Qt::Key_Right) << 0 << QRectF(25, 20, 100, 20) << "Move";
    QTest::newRow("up by the grid") << int(Qt::Key_Up) << 0 << QRectF(20, 15, 100, 20) << "Move";
    QTest::newRow("left by one pixel") << int(Qt::Key_Left) << int(Qt::ControlModifier) << QRectF(19, 20, 100, 20)
                                       << "Move";
    QTest::newRow("down by one pixel") << int(Qt::Key_Down) << int(Qt::ControlModifier) << QRectF(20, 21, 100, 20)
                                       << "Move";
    QTest::newRow("wider") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << QRectF(20, 20, 105, 20) << "Resize";
    QTest::newRow("lower") << int(Qt::Key_Up) << int(Qt::ShiftModifier) << QRectF(20, 20, 100, 15) << "Resize";
    QTest::newRow("one pixel taller") << int(Qt::Key_Down) << int(Qt::ShiftModifier | Qt::ControlModifier)
                                      << QRectF(20, 20, 100, 21) << "Resize";
}

void TestDesignerWindow::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QRectF, result);
    QFETCH(QString, undoText);
    open(fixture());
    m_window->canvas()->setGridStep(5);
    const ReportTemplate before = m_window->document()->report();
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(inBody(kMaster, 50, 30)));
    QTest::keyClick(m_window->canvas(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const View &v = view(kMaster, 0);
    QCOMPARE(QRectF(v.left, v.top, v.width, v.height), result);
    checkUndoRedo(before, undoText);
}

void TestDesignerWindow::deleteKey()
{
    open(fixture());
    const ReportTemplate before = m_window->document()->report();
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(inBody(kMaster, 50, 30)));
    QTest::keyClick(m_window->canvas(), Qt::Key_Delete);
    QVERIFY(m_window->document()->report().pages[0].bands[kMaster].views.isEmpty());
    QVERIFY(m_window->document()->selection().isEmpty());
    checkUndoRedo(before, QStringLiteral("Delete"));

    // A selected band goes with its views.
    m_window->command(QStringLiteral("ActUndo"))->trigger();
    m_window->document()->setSelection({ObjectRef::forBand(0, kMaster)});
    QTest::keyClick(m_window->canvas(), Qt::Key_Delete);
    QCOMPARE(m_window->document()->report().pages[0].bands.size(), 2);
    m_window->command(QStringLiteral("ActUndo"))->trigger();
    QCOMPARE(m_window->document()->report(), before);
}

void TestDesignerWindow::undoTextsNameTheChange()
{
    open(fixture());
    QAction *undo = m_window->command(QStringLiteral("ActUndo"));
    QAction *redo = m_window->command(QStringLiteral("ActRedo"));
    QVERIFY(!undo->isEnabled());
    drag(inBody(kMaster, 50, 30), inBody(kMaster, 60, 30));
    QCOMPARE(undo->text(), QStringLiteral("&Undo Move"));
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QCOMPARE(redo->text(), QStringLiteral("&Redo Move"));
    QVERIFY(!undo->isEnabled());
    // Unlimited: a long run of steps all come back.
    redo->trigger();
    for (int i = 0; i < 150; ++i)
        m_window->canvas()->moveSelection(1, 0);
    QCOMPARE(view(kMaster, 0).left, 180.0);
    while (undo->isEnabled())
        undo->trigger();
    QCOMPARE(m_window->document()->report(), fixture());
}

void TestDesignerWindow::titleMarksUnsavedChanges()
{
    const QString path = m_dir->filePath(QStringLiteral("form.fr3"));
    open(fixture(), path);
    QVERIFY(m_window->windowTitle().contains(QStringLiteral("form.fr3")));
    QVERIFY(m_window->windowTitle().contains(QStringLiteral("[*]")));
    QVERIFY(!m_window->isWindowModified());
    m_window->canvas()->moveSelection(1, 0); // nothing selected: no change
    QVERIFY(!m_window->isWindowModified());
    m_window->document()->setSelection({ObjectRef::forView(0, kMaster, 0)});
    m_window->canvas()->moveSelection(1, 0);
    QVERIFY(m_window->isWindowModified());
    m_window->command(QStringLiteral("ActUndo"))->trigger();
    QVERIFY(!m_window->isWindowModified());
    m_window->command(QStringLiteral("ActRedo"))->trigger();
    QVERIFY(m_window->save());
    QVERIFY(!m_window->isWindowModified());
}

void TestDesignerWindow::saveThenReload()
{
    const QString path = m_dir->filePath(QStringLiteral("form.fr3"));
    open(fixture(), path);
    m_window->command(QStringLiteral("ActInsertShape"))->trigger();
    drag(inBody(kMaster, 200, 30), inBody(kMaster, 290, 70));
    m_window->command(QStringLiteral("ActSave"))->trigger();
    QCOMPARE(m_prompts->saveNameQuestions, 0);
    QCOMPARE(m_prompts->failures, 0);
    ReportTemplate reloaded;
    LoadProblem problem;
    QVERIFY2(readTemplateFile(path, &reloaded, &problem), qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(writeTemplate(reloaded), writeTemplate(m_window->document()->report()));
    QCOMPARE(reloaded.pages[0].bands[kMaster].views.size(), 2);
    QCOMPARE(reloaded.pages[0].bands[kMaster].views[1].kind, ViewKind::Shape);
    QCOMPARE(m_window->resultTemplate(), m_window->document()->report());
}

void TestDesignerWindow::saveWithoutFileNameAsks()
{
    m_settings.InitialDir = m_dir->path();
    open(fixture());
    m_settings.InitialDir.clear();
    m_prompts->saveName = m_dir->filePath(QStringLiteral("new"));
    m_window->command(QStringLiteral("ActSave"))->trigger();
    QCOMPARE(m_prompts->saveNameQuestions, 1);
    QCOMPARE(m_prompts->startPath, m_dir->path());                      // the configured folder
    const QString written = m_dir->filePath(QStringLiteral("new.fr3")); // the extension added
    QVERIFY(QFile::exists(written));
    QCOMPARE(m_window->document()->fileName(), written);
    QVERIFY(m_window->windowTitle().contains(QStringLiteral("new.fr3")));
    // Cancelling the file name writes nothing.
    m_prompts->saveName.clear();
    QVERIFY(!m_window->saveAs());
}

void TestDesignerWindow::saveOntoReadOnlyFile()
{
    const QString path = m_dir->filePath(QStringLiteral("locked.fr3"));
    QVERIFY(saveTemplateFile(fixture(), path, nullptr));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    open(fixture(), path);
    m_window->document()->setSelection({ObjectRef::forView(0, kMaster, 0)});
    m_window->canvas()->moveSelection(7, 0);
    const ReportTemplate edited = m_window->document()->report();
    m_prompts->retryWithSaveAs = false;
    QVERIFY(!m_window->save());
    QCOMPARE(m_prompts->failures, 1); // it says so
    QVERIFY(m_prompts->failureMessage.contains(QStringLiteral("read-only")));
    QCOMPARE(m_window->document()->report(), edited); // the content stays
    QVERIFY(m_window->document()->isModified());
    QVERIFY(m_window->isWindowModified());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old); // the file stays
    file.close();
    // Closing still asks; cancelling that keeps the window.
    m_prompts->choice = DesignerPrompts::SaveChoice::Save;
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void TestDesignerWindow::failedSaveOffersSaveAs()
{
    const QString path = m_dir->filePath(QStringLiteral("missing-folder/form.fr3"));
    open(fixture(), path);
    m_window->document()->setSelection({ObjectRef::forView(0, kMaster, 0)});
    m_window->canvas()->moveSelection(7, 0);
    m_prompts->retryWithSaveAs = true;
    m_prompts->saveName = m_dir->filePath(QStringLiteral("elsewhere.fr3"));
    QVERIFY(m_window->save());
    QCOMPARE(m_prompts->failures, 1);
    QCOMPARE(m_prompts->saveNameQuestions, 1);
    QVERIFY(QFile::exists(m_prompts->saveName));
    QCOMPARE(m_window->document()->fileName(), m_prompts->saveName);
    QVERIFY(!m_window->document()->isModified());
}

void TestDesignerWindow::openAndSaveKeepsFile()
{
    // A file holding things the designer does not know.
    const QString source = QStringLiteral(LEDGERLEAF_TEST_DATA "/unknown-content.fr3");
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplateFile(source, &report, &problem), qPrintable(rpt::loadProblemText(problem)));
    const QString path = m_dir->filePath(QStringLiteral("copy.fr3"));
    QVERIFY(QFile::copy(source, path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    open(report, path);
    QVERIFY(m_window->save());
    ReportTemplate reloaded;
    QVERIFY(readTemplateFile(path, &reloaded, &problem));
    QCOMPARE(reloaded, report);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QVERIFY(bytes.contains("<Variables"));
    QVERIFY(bytes.contains("TfrxBarCodeView"));
    QVERIFY(bytes.contains("Restrictions=\"8\""));
    QFile original(source);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(bytes, original.readAll()); // nothing edited: nothing written
}

void TestDesignerWindow::saveWithoutEditKeepsTheBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QFile file(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/rep/akt_robit.fr3"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray form = file.readAll();
    QByteArray lonely = form;
    lonely.replace("\r\n", "\r").replace('\n', '\r');
    QTest::newRow("line ends a lone cr") << lonely;
    QString text = QString::fromUtf8(form);
    QByteArray utf16("\xFF\xFE");
    utf16 += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QTest::newRow("utf-16 with a byte order mark") << utf16;
    QByteArray datasets = form;
    const qsizetype end = datasets.lastIndexOf("</TfrxReport>");
    datasets.insert(end,
                    "  <Datasets>\n      <item   DataSet=\"DataSet\"   DataSetName=\"DataSet\"/>\n  </Datasets>\n");
    QTest::newRow("datasets laid out by hand") << datasets;
}

void TestDesignerWindow::saveWithoutEditKeepsTheBytes()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_dir->filePath(QStringLiteral("kept.fr3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplateFile(path, &report, &problem), qPrintable(loadProblemText(problem)));
    open(report, path);
    QVERIFY(!m_window->document()->isModified());
    QVERIFY(m_window->save());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void TestDesignerWindow::shippedFormsSurviveOpenAndSave_data()
{
    QTest::addColumn<QString>("path");
    const QDir rep(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/rep"));
    for (const QString &name : rep.entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << rep.filePath(name);
}

void TestDesignerWindow::shippedFormsSurviveOpenAndSave()
{
    QFETCH(QString, path);
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplateFile(path, &report, &problem), qPrintable(rpt::loadProblemText(problem)));
    const QString copy = m_dir->filePath(QStringLiteral("form.fr3"));
    QVERIFY(QFile::copy(path, copy));
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    open(report, copy);
    QVERIFY(!m_window->document()->isModified());
    QVERIFY(m_window->save());
    QFile saved(copy);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray after = saved.readAll();
    ReportTemplate reloaded;
    QVERIFY(readTemplate(after, copy, &reloaded, &problem));
    QCOMPARE(reloaded, report);
    QCOMPARE(after, before); // the file as it was, byte for byte
}

void TestDesignerWindow::closePrompt_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    QTest::newRow("save") << int(DesignerPrompts::SaveChoice::Save) << true << true;
    QTest::newRow("discard") << int(DesignerPrompts::SaveChoice::Discard) << true << false;
    QTest::newRow("cancel") << int(DesignerPrompts::SaveChoice::Cancel) << false << false;
}

void TestDesignerWindow::closePrompt()
{
    QFETCH(int, choice);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    const QString path = m_dir->filePath(QStringLiteral("form.fr3"));
    open(fixture(), path);
    // No changes: closing asks nothing.
    m_prompts->choice = DesignerPrompts::SaveChoice::Cancel;
    QVERIFY(m_window->close());
    QCOMPARE(m_prompts->saveQuestions, 0);
    m_window->show();

    m_window->document()->setSelection({ObjectRef::forView(0, kMaster, 0)});
    m_window->canvas()->moveSelection(7, 0);
    const ReportTemplate edited = m_window->document()->report();
    m_prompts->choice = DesignerPrompts::SaveChoice(choice);
    QCOMPARE(m_window->close(), closes);
    QCOMPARE(m_prompts->saveQuestions, 1);
    QCOMPARE(QFile::exists(path), written);
    QCOMPARE(m_window->isVisible(), !closes);
    // What the report keeps: the edit unless it was thrown away.
    QCOMPARE(m_window->resultTemplate(), choice == int(DesignerPrompts::SaveChoice::Discard) ? fixture() : edited);
}

void TestDesignerWindow::checkButtons()
{
    open(fixture());
    for (const QString &name : {QStringLiteral("ActShowGrid"), QStringLiteral("ActSnapToGrid")}) {
        QAction *action = m_window->command(name);
        QVERIFY(action->isCheckable());
        const auto buttons = m_window->findChildren<QToolButton *>();
        const auto found =
            std::find_if(buttons.begin(), buttons.end(), [&](QToolButton *b) { return b->defaultAction() == action; });
        QVERIFY2(found != buttons.end(), qPrintable(name));
        QVERIFY((*found)->isCheckable());
    }
    QAction *grid = m_window->command(QStringLiteral("ActShowGrid"));
    QVERIFY(grid->isChecked());
    grid->trigger();
    QVERIFY(!m_window->canvas()->showGrid());
    QAction *snap = m_window->command(QStringLiteral("ActSnapToGrid"));
    snap->setChecked(false);
    QVERIFY(!m_window->canvas()->snapToGrid());
    snap->setChecked(true);
    QVERIFY(m_window->canvas()->snapToGrid());
}

void TestDesignerWindow::commandsHaveKeys()
{
    open(fixture());
    // Every command can be reached from the keyboard: a shortcut or a menu mnemonic.
    const QStringList withShortcut = {
        QStringLiteral("ActSave"),          QStringLiteral("ActSaveAs"),        QStringLiteral("ActUndo"),
        QStringLiteral("ActRedo"),          QStringLiteral("ActDelete"),        QStringLiteral("ActSelectAll"),
        QStringLiteral("ActZoomIn"),        QStringLiteral("ActZoomOut"),       QStringLiteral("ActZoom100"),
        QStringLiteral("ActZoomWholePage"), QStringLiteral("ActZoomPageWidth"), QStringLiteral("ActShowGrid"),
        QStringLiteral("ActSnapToGrid"),    QStringLiteral("ActInsertMemo"),    QStringLiteral("ActInsertLine"),
        QStringLiteral("ActInsertShape"),   QStringLiteral("ActInsertPicture"), QStringLiteral("ActClose")};
    for (const QString &name : withShortcut) {
        QAction *action = m_window->command(name);
        QVERIFY2(action, qPrintable(name));
        QVERIFY2(!action->shortcut().isEmpty(), qPrintable(name));
    }
    QList<QMenu *> menus;
    for (QAction *top : m_window->menuBar()->actions())
        if (top->menu())
            menus.append(top->menu());
    for (int i = 0; i < menus.size(); ++i)
        for (QAction *action : menus[i]->actions()) {
            if (action->isSeparator())
                continue;
            if (action->menu())
                menus.append(action->menu());
            QVERIFY2(action->text().contains(QLatin1Char('&')) || !action->shortcut().isEmpty(),
                     qPrintable(action->text()));
        }
    QVERIFY(menus.size() >= 7);
    // The key does what the menu does.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(inBody(kMaster, 50, 30)));
    QTest::keyClick(m_window->canvas(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(m_window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_window->document()->report(), fixture());
}

void TestDesignerWindow::dialogsAndClipboard()
{
    open(fixture());
    DesignerDocument *doc = m_window->document();
    const ReportTemplate before = doc->report();
    QVERIFY(m_window->findChild<QDockWidget *>(QStringLiteral("InspectorDock")));

    // Memo text in its dialog; cancelling changes nothing.
    doc->setSelection({ObjectRef::forView(0, kMaster, 0)});
    m_window->command(QStringLiteral("ActEditMemo"))->trigger();
    QCOMPARE(doc->undoStack()->count(), 0);
    m_prompts->textAnswer = QStringLiteral("Line one\r\nLine two");
    m_window->command(QStringLiteral("ActEditMemo"))->trigger();
    QCOMPARE(view(kMaster, 0).text, QStringLiteral("Line one\r\nLine two"));
    checkUndoRedo(before, QStringLiteral("Edit Text"));

    // Page setup replaces the page in one step.
    Page landscape = doc->report().pages[0];
    std::swap(landscape.paperWidth, landscape.paperHeight);
    landscape.orientation = Orientation::Landscape;
    m_prompts->pageAnswer = landscape;
    const ReportTemplate beforeSetup = doc->report();
    m_window->command(QStringLiteral("ActPageSetup"))->trigger();
    QCOMPARE(doc->report().pages[0].paperWidth, 297.0);
    checkUndoRedo(beforeSetup, QStringLiteral("Page Setup"));

    // Duplicate from the Edit menu is one undoable step.
    doc->setSelection({ObjectRef::forView(0, kMaster, 0)});
    const ReportTemplate beforeDuplicate = doc->report();
    m_window->command(QStringLiteral("ActDuplicate"))->trigger();
    QCOMPARE(doc->report().pages[0].bands[kMaster].views.size(), 2);
    m_window->command(QStringLiteral("ActUndo"))->trigger();
    QCOMPARE(doc->report(), beforeDuplicate);
}

void TestDesignerWindow::keyboardOnly()
{
    ReportTemplate report = fixture();
    View second = report.pages[0].bands[kMaster].views[0];
    second.name = QStringLiteral("Memo2");
    second.left = 200;
    report.pages[0].bands[kFooter].views.append(second);
    open(report);
    DesignerDocument *doc = m_window->document();
    DesignerCanvas *canvas = m_window->canvas();
    canvas->setFocus();
    // Tab walks the objects in drawing order and comes round again.
    QTest::keyClick(canvas, Qt::Key_Tab);
    QCOMPARE(doc->selection(), Selection{ObjectRef::forView(0, kMaster, 0)});
    QTest::keyClick(canvas, Qt::Key_Tab);
    QCOMPARE(doc->selection(), Selection{ObjectRef::forView(0, kFooter, 0)});
    QTest::keyClick(canvas, Qt::Key_Tab);
    QCOMPARE(doc->selection(), Selection{ObjectRef::forView(0, kMaster, 0)});
    QTest::keyClick(canvas, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(doc->selection(), Selection{ObjectRef::forView(0, kFooter, 0)});
    QVERIFY(canvas->hasFocus());

    // A tool picked by its key, Return places the object on the selected object's band.
    QTest::keyClick(m_window.get(), Qt::Key_1, Qt::AltModifier);
    QCOMPARE(canvas->tool(), DesignerCanvas::Tool::insert(ViewKind::Memo));
    QTest::keyClick(canvas, Qt::Key_Return);
    QCOMPARE(doc->report().pages[0].bands[kFooter].views.size(), 2);
    QCOMPARE(doc->selection(), Selection{ObjectRef::forView(0, kFooter, 1)});
    QCOMPARE(canvas->tool(), DesignerCanvas::Tool::select());

    // A selected band's height by Shift+Up/Down, one grid step at a time.
    canvas->setGridStep(5);
    doc->setSelection({ObjectRef::forBand(0, kFooter)});
    const ReportTemplate before = doc->report();
    QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(doc->report().pages[0].bands[kFooter].height, 35.0);
    checkUndoRedo(before, QStringLiteral("Band Height"));
}

void TestDesignerWindow::toolBarsFitTheWindow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("points"); // the system font; 0: as it is
    QTest::newRow("1280 wide") << 1280 << 0.0;
    QTest::newRow("1024 wide") << 1024 << 0.0;
    QTest::newRow("800 wide") << 800 << 0.0;
    QTest::newRow("1280 wide, 16 pt font") << 1280 << 16.0;
    QTest::newRow("1024 wide, 16 pt font") << 1024 << 16.0;
}

// Every command on a toolbar stays in sight: a bar that does not fit starts
// a row of its own instead of hiding its end behind the overflow button;
// the frame style box shows its whole name.
void TestDesignerWindow::toolBarsFitTheWindow()
{
    QFETCH(int, width);
    QFETCH(double, points);
    LargeApplicationFont font(points);
    DesignerWindow window(fixture(), QString(), &m_settings);
    window.resize(width, 800);
    window.show();
    const bool exposed = QTest::qWaitForWindowExposed(&window);
    font.restore();
    QVERIFY(exposed);
    QTRY_COMPARE(window.width(), width);
    const QList<QToolBar *> bars = window.findChildren<QToolBar *>();
    QVERIFY(!bars.isEmpty());
    for (QToolBar *bar : bars) {
        if (!bar->isVisible())
            continue;
        QTRY_VERIFY2(bar->geometry().right() < width, qPrintable(bar->objectName()));
        for (const QToolButton *button : bar->findChildren<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
            QVERIFY2(!button->isVisible(), qPrintable(bar->objectName()));
    }
    auto *style = window.findChild<QComboBox *>(QStringLiteral("FrameStyleCB"));
    QVERIFY(style);
    QStyleOptionComboBox option;
    option.initFrom(style);
    option.currentText = style->currentText();
    option.currentIcon = style->itemIcon(style->currentIndex());
    option.iconSize = style->iconSize();
    const QRect field =
        style->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, style);
    int longest = 0;
    for (int i = 0; i < style->count(); ++i)
        longest = qMax(longest, style->fontMetrics().horizontalAdvance(style->itemText(i)));
    QVERIFY2(field.width() >= longest + style->iconSize().width(),
             qPrintable(QStringLiteral("%1 < %2").arg(field.width()).arg(longest + style->iconSize().width())));
}

void TestDesignerWindow::dragScrollsAtTheEdge()
{
    open(fixture());
    DesignerCanvas *canvas = m_window->canvas();
    canvas->setZoom(3);
    canvas->verticalScrollBar()->setValue(0);
    canvas->horizontalScrollBar()->setValue(0);
    const QPoint grab = at(inBody(kMaster, 30, 25));
    QVERIFY(viewport()->rect().contains(grab));
    const QPoint edge(grab.x(), viewport()->height() + 20);
    QTest::mousePress(viewport(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(viewport(), edge);
    // Held until the pointer is over the footer's body, however tall the viewport.
    QTRY_VERIFY(canvas->verticalScrollBar()->value() > 100 &&
                canvas->toPage(QPointF(edge)).y() > body(kFooter).top() + 2);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, edge);
    const int scrolled = canvas->verticalScrollBar()->value();
    QTRY_VERIFY(!canvas->isAutoScrolling());
    QCOMPARE(canvas->verticalScrollBar()->value(), scrolled); // stops with the drag
    // The drop point is where the pointer is over the scrolled page: past the master band.
    const auto &footer = m_window->document()->report().pages[0].bands[kFooter].views;
    QCOMPARE(footer.size(), 1);
    QVERIFY(m_window->document()->report().pages[0].bands[kMaster].views.isEmpty());
}

// An object placed on the page itself, outside the bands, is selected,
// moved, resized, inspected and deleted like a band's object, and stays on the page.
void TestDesignerWindow::pageObjectsAreEdited()
{
    ReportTemplate report = fixture();
    View stamp = makeView(ViewKind::Memo);
    stamp.name = QStringLiteral("Stamp");
    stamp.left = 300;
    stamp.top = 300;
    stamp.width = 80;
    stamp.height = 30;
    stamp.text = QStringLiteral("M. P.");
    report.pages[0].views.append(stamp);
    open(report);
    m_window->canvas()->setSnapToGrid(false);
    DesignerDocument *doc = m_window->document();
    const ObjectRef ref = ObjectRef::forPageView(0, 0);
    const QPointF corner = printableRectPx(report.pages[0]).topLeft();
    const auto stored = [doc] { return doc->report().pages[0].views.value(0); };

    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(corner + QPointF(340, 315)));
    QCOMPARE(doc->selection(), Selection{ref});
    QCOMPARE(stored(), stamp); // a click changes nothing
    QTreeWidgetItem *item = m_window->reportTree()->itemFor(ref);
    QVERIFY(item);
    QCOMPARE(item->text(0).section(QLatin1Char(':'), 0, 0), QStringLiteral("Stamp"));
    QCOMPARE(item->parent(), m_window->reportTree()->topLevelItem(0)); // under its page, after the bands
    QVERIFY(item->isSelected());

    ReportTemplate before = doc->report();
    drag(corner + QPointF(340, 315), corner + QPointF(370, 335));
    QCOMPARE(stored().left, 330.0);
    QCOMPARE(stored().top, 320.0);
    QCOMPARE(doc->report().pages[0].views.size(), 1); // it joins no band
    QCOMPARE(doc->report().pages[0].bands[kMaster].views.size(), 1);
    QCOMPARE(doc->selection(), Selection{ref});
    checkUndoRedo(before, QStringLiteral("Move"));

    before = doc->report();
    const QPointF bottomRight = corner + QPointF(330 + 80, 320 + 30);
    drag(bottomRight, bottomRight + QPointF(20, 10));
    QCOMPARE(stored().width, 100.0);
    QCOMPARE(stored().height, 40.0);
    checkUndoRedo(before, QStringLiteral("Resize"));

    QVERIFY(setPropertyValue(*doc, Selection{ref}, QStringLiteral("Text"), QStringLiteral("Seal")));
    QCOMPARE(stored().text, QStringLiteral("Seal"));

    doc->setSelection({ref});
    m_window->canvas()->deleteSelection();
    QVERIFY(doc->report().pages[0].views.isEmpty());
    QCOMPARE(doc->report().pages[0].bands[kMaster].views.size(), 1);
}

void TestDesignerWindow::zOrder()
{
    ReportTemplate report = fixture();
    View second = report.pages[0].bands[kMaster].views[0];
    second.name = QStringLiteral("Memo2");
    report.pages[0].bands[kMaster].views.append(second);
    open(report);
    DesignerDocument *doc = m_window->document();
    // Memo2 lies over Memo1: a click picks the top one.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(inBody(kMaster, 50, 30)));
    QCOMPARE(doc->selection(), Selection{ObjectRef::forView(0, kMaster, 1)});
    const ReportTemplate before = doc->report();
    m_window->command(QStringLiteral("ActSendToBack"))->trigger();
    QCOMPARE(view(kMaster, 0).name, QStringLiteral("Memo2"));
    QCOMPARE(doc->selection(), Selection{ObjectRef::forView(0, kMaster, 0)});
    checkUndoRedo(before, QStringLiteral("Send to Back"));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(inBody(kMaster, 50, 30)));
    QCOMPARE(doc->selection(), Selection{ObjectRef::forView(0, kMaster, 1)}); // now Memo1 is on top
    QCOMPARE(view(kMaster, 1).name, QStringLiteral("Memo1"));
    doc->setSelection({ObjectRef::forView(0, kMaster, 0)});
    m_window->command(QStringLiteral("ActBringToFront"))->trigger();
    QCOMPARE(view(kMaster, 1).name, QStringLiteral("Memo2"));
    QVERIFY(m_window->canvas()->actions().contains(m_window->command(QStringLiteral("ActBringToFront"))));
}

void TestDesignerWindow::pageObjectsAreReachable_data()
{
    QTest::addColumn<bool>("bandObject"); // Memo1 in the master band besides the stamp
    QTest::addColumn<QString>("way");
    QTest::addColumn<Selection>("selected");
    const ObjectRef stamp = ObjectRef::forPageView(0, 0), memo = ObjectRef::forView(0, kMaster, 0);
    // A file whose objects all lie on the page itself: Tab must not leave the page.
    QTest::newRow("Tab, only page objects") << false << "tab" << Selection{stamp};
    QTest::newRow("Shift+Tab, only page objects") << false << "backtab" << Selection{stamp};
    QTest::newRow("Tab: page objects first, as drawn") << true << "tab" << Selection{stamp};
    QTest::newRow("Tab twice: then the band's") << true << "tab tab" << Selection{memo};
    QTest::newRow("Shift+Tab from the band's") << true << "tab tab backtab" << Selection{stamp};
    QTest::newRow("select all") << true << "all" << Selection{stamp, memo};
    QTest::newRow("rubber band over the stamp") << true << "rubber" << Selection{stamp};
}

// Objects placed on the page itself, outside any band, are reached like the
// bands' objects: by Tab, by Select All and by a rubber band.
void TestDesignerWindow::pageObjectsAreReachable()
{
    QFETCH(bool, bandObject);
    QFETCH(QString, way);
    QFETCH(Selection, selected);
    ReportTemplate report = fixture();
    if (!bandObject)
        report.pages[0].bands[kMaster].views.clear();
    View stamp = makeView(ViewKind::Memo);
    stamp.name = QStringLiteral("Stamp");
    stamp.left = 300;
    stamp.top = 300;
    stamp.width = 80;
    stamp.height = 30;
    report.pages[0].views.append(stamp);
    open(report);
    DesignerDocument *doc = m_window->document();
    DesignerCanvas *canvas = m_window->canvas();
    canvas->setFocus();
    const QPointF corner = printableRectPx(report.pages[0]).topLeft();
    for (const QString &step : way.split(QLatin1Char(' '))) {
        if (step == QLatin1String("tab"))
            QTest::keyClick(canvas, Qt::Key_Tab);
        else if (step == QLatin1String("backtab"))
            QTest::keyClick(canvas, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (step == QLatin1String("all"))
            m_window->command(QStringLiteral("ActSelectAll"))->trigger();
        else
            drag(corner + QPointF(290, 290), corner + QPointF(350, 320));
    }
    QCOMPARE(doc->selection(), selected);
    QVERIFY(canvas->hasFocus());
    QCOMPARE(doc->report(), report); // selecting changes nothing
}

void TestDesignerWindow::textEditKeepsItsMemo_data()
{
    QTest::addColumn<QStringList>("before"); // commands run before the editor opens
    QTest::addColumn<int>("edited");         // index of the memo edited in the master band
    QTest::addColumn<QString>("during");     // command run while the editor is open
    QTest::newRow("brought to front") << QStringList() << 0 << "ActBringToFront";
    QTest::newRow("sent to back") << QStringList() << 1 << "ActSendToBack";
    QTest::newRow("its move back undone") << QStringList{"ActSendToBack"} << 1 << "ActUndo";
}

// Commands that reorder the band's objects while a memo's text is edited in
// place (from the toolbar, which leaves the editor open) do not send the
// typed text to the object that took the memo's place in the list.
void TestDesignerWindow::textEditKeepsItsMemo()
{
    QFETCH(QStringList, before);
    QFETCH(int, edited);
    QFETCH(QString, during);
    ReportTemplate report = fixture();
    View second = report.pages[0].bands[kMaster].views[0];
    second.name = QStringLiteral("Memo2");
    second.left = 200;
    second.text = QStringLiteral("Second");
    report.pages[0].bands[kMaster].views.append(second);
    open(report);
    DesignerDocument *doc = m_window->document();
    DesignerCanvas *canvas = m_window->canvas();
    doc->setSelection({ObjectRef::forView(0, kMaster, 1)});
    for (const QString &command : before)
        m_window->command(command)->trigger();
    const ObjectRef ref = ObjectRef::forView(0, kMaster, edited);
    const QString name = view(kMaster, edited).name;
    const QString otherText = view(kMaster, 1 - edited).text;
    canvas->editText(ref);
    QPlainTextEdit *editor = canvas->textEditor();
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("Typed"));
    m_window->command(during)->trigger();
    QVERIFY(canvas->textEditor());
    QTest::keyClick(canvas->textEditor(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!canvas->textEditor());
    const QList<View> views = doc->report().pages[0].bands[kMaster].views;
    QCOMPARE(views.size(), 2);
    for (const View &v : views)
        QCOMPARE(v.text, v.name == name ? QStringLiteral("Typed") : otherText);
}

void TestDesignerWindow::memoEditorTakesTypedText_data()
{
    QTest::addColumn<std::optional<QString>>("answer"); // the memo editor's result; none: cancelled
    QTest::addColumn<QString>("text");
    QTest::newRow("editor cancelled") << std::optional<QString>() << "Typed";
    QTest::newRow("editor confirmed") << std::optional<QString>(QStringLiteral("From the editor")) << "From the editor";
}

// The memo editor opened (Ctrl+E) while the text is edited in place starts
// from what was typed there, and cancelling it keeps that text.
void TestDesignerWindow::memoEditorTakesTypedText()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, text);
    open(fixture());
    m_prompts->textAnswer = answer;
    DesignerCanvas *canvas = m_window->canvas();
    canvas->editText(ObjectRef::forView(0, kMaster, 0));
    QVERIFY(canvas->textEditor());
    canvas->textEditor()->selectAll();
    QTest::keyClicks(canvas->textEditor(), QStringLiteral("Typed"));
    QTest::keyClick(canvas->textEditor(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(m_prompts->textShown, QStringLiteral("Typed"));
    QVERIFY(!canvas->textEditor());
    QCOMPARE(view(kMaster, 0).text, text);
}

void TestDesignerWindow::refusedEditIsExplained_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("name taken") << "Name" << QVariant("memo2") << "The name \"memo2\" is taken by another object";
    QTest::newRow("name not an identifier")
        << "Name" << QVariant("two words")
        << "\"two words\" cannot be a name: Latin letters, digits and _ only, not starting with a digit";
    QTest::newRow("frame width 0") << "Frame.Width" << QVariant(0.0)
                                   << "Frame width: the value \"0\" does not fit; the one before is kept";
}

// A value the inspector does not take is put back, and the status bar says why.
void TestDesignerWindow::refusedEditIsExplained()
{
    QFETCH(QString, id);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    ReportTemplate report = fixture();
    View second = report.pages[0].bands[kMaster].views[0];
    second.name = QStringLiteral("Memo2");
    report.pages[0].bands[kMaster].views.append(second);
    open(report);
    m_window->document()->setSelection({ObjectRef::forView(0, kMaster, 0)});
    QVERIFY(!m_window->inspector()->edit(id, value));
    QCOMPARE(m_window->document()->report(), report);
    QCOMPARE(m_window->statusBar()->currentMessage(), message);
}

void TestDesignerWindow::inspectorKeepsTheFocus_data()
{
    QTest::addColumn<QString>("from");   // the memo's field that has the focus
    QTest::addColumn<QString>("change"); // of the selection
    QTest::addColumn<QString>("to");     // the field that has the focus after it
    QTest::newRow("a band selected") << "Name"
                                     << "band"
                                     << "Name";
    QTest::newRow("a band inserted") << "Name"
                                     << "insert band"
                                     << "Name";
    QTest::newRow("the page selected") << "Name"
                                       << "page"
                                       << "Name";
    QTest::newRow("a field the band has not") << "Text"
                                              << "band"
                                              << "Name";
}

// When the selection changes while a field of the inspector has the focus
// (a menu command run from the keyboard), the focus stays in the inspector,
// on the same field where the new object has it, else on the first: it does
// not jump to the report tree, bringing the tree in front of the inspector.
void TestDesignerWindow::inspectorKeepsTheFocus()
{
    QFETCH(QString, from);
    QFETCH(QString, change);
    QFETCH(QString, to);
    open(fixture());
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    DesignerDocument *doc = m_window->document();
    doc->setSelection({ObjectRef::forView(0, kMaster, 0)});
    ObjectInspector *inspector = m_window->inspector();
    QLineEdit *field = inspector->editor(from)->findChild<QLineEdit *>();
    QVERIFY(field);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QVERIFY(m_window->reportTree()->visibleRegion().isEmpty()); // tabbed behind the inspector
    if (change == QLatin1String("band"))
        doc->setSelection({ObjectRef::forBand(0, kFooter)});
    else if (change == QLatin1String("page"))
        doc->setSelection({ObjectRef::forPage(0)});
    else
        m_window->insertBand(BandKind::ReportTitle);
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QVERIFY2(inspector->editor(to)->isAncestorOf(focus), qPrintable(focus->objectName()));
    QVERIFY(!inspector->visibleRegion().isEmpty());
    QVERIFY(m_window->reportTree()->visibleRegion().isEmpty());
}

void TestDesignerWindow::typedFieldIsTakenFirst_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("save") << "ActSave";
    QTest::newRow("save as") << "ActSaveAs";
    QTest::newRow("close") << "ActClose";
}

// A value typed into an inspector field and not yet confirmed with Enter is
// taken before the template is saved or the window closes: before, the file
// was written without it (and the window closed without asking), while the
// field still showed it.
void TestDesignerWindow::typedFieldIsTakenFirst()
{
    QFETCH(QString, command);
    const QString path = m_dir->filePath(QStringLiteral("form.fr3"));
    open(fixture(), path);
    QVERIFY(m_window->save());
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->document()->setSelection({ObjectRef::forView(0, kMaster, 0)});
    QLineEdit *left = m_window->inspector()->editor(QStringLiteral("Left"))->findChild<QLineEdit *>();
    QVERIFY(left);
    left->setFocus();
    QTRY_VERIFY(left->hasFocus());
    left->selectAll();
    QTest::keyClicks(left, QStringLiteral("33"));
    m_prompts->choice = DesignerPrompts::SaveChoice::Save;
    m_prompts->saveName = path;
    m_window->command(command)->trigger();
    QCOMPARE(m_prompts->saveQuestions, command == QLatin1String("ActClose") ? 1 : 0);
    ReportTemplate reloaded;
    LoadProblem problem;
    QVERIFY2(readTemplateFile(path, &reloaded, &problem), qPrintable(rpt::loadProblemText(problem)));
    QVERIFY(std::abs(reloaded.pages[0].bands[kMaster].views[0].left - 33 * kPixelsPerMm) < 1e-4); // 5 places kept
}

// Another page shown while a memo's text is edited in place (a click on its
// tab leaves the focus in the editor) keeps the typed text in that memo.
void TestDesignerWindow::textEditKeptOnPageChange()
{
    ReportTemplate report = fixture();
    Page second = report.pages[0];
    second.name = QStringLiteral("Page2");
    for (Band &band : second.bands)
        band.name += QStringLiteral("_2");
    second.bands[kMaster].views[0].name = QStringLiteral("Memo2");
    report.pages.append(second);
    open(report);
    DesignerCanvas *canvas = m_window->canvas();
    canvas->editText(ObjectRef::forView(0, kMaster, 0));
    QVERIFY(canvas->textEditor());
    canvas->textEditor()->selectAll();
    QTest::keyClicks(canvas->textEditor(), QStringLiteral("Typed"));
    m_window->document()->setCurrentPage(1);
    QVERIFY(!canvas->textEditor());
    QCOMPARE(m_window->document()->report().pages[0].bands[kMaster].views[0].text, QStringLiteral("Typed"));
    QCOMPARE(m_window->document()->report().pages[1].bands[kMaster].views[0].text, QStringLiteral("Hello"));
    QCOMPARE(m_window->document()->currentPage(), 1);
}

void TestDesignerWindow::zoomKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("zoom");
    QTest::newRow("Ctrl++") << int(Qt::Key_Plus) << int(Qt::ControlModifier) << 1.25;
    QTest::newRow("Ctrl+= (the same key without Shift)") << int(Qt::Key_Equal) << int(Qt::ControlModifier) << 1.25;
    QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << int(Qt::ControlModifier) << 0.8;
}

// Zoom in answers the plus key with or without Shift, as users press it.
void TestDesignerWindow::zoomKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(double, zoom);
    open(fixture());
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->canvas()->setFocus();
    QTest::keyClick(m_window->canvas(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_window->canvas()->zoom(), zoom);
}

// After a delete the report tree's current item is the object that took the
// deleted one's place (else its band), so Down and Delete go on from there
// instead of from the top of a long list.
void TestDesignerWindow::treeKeepsItsPlaceAfterDelete()
{
    ReportTemplate report = fixture();
    View second = report.pages[0].bands[kMaster].views[0];
    second.name = QStringLiteral("Memo2");
    report.pages[0].bands[kMaster].views.append(second);
    open(report);
    DesignerDocument *doc = m_window->document();
    ReportTreeView *tree = m_window->reportTree();
    tree->setCurrentItem(tree->itemFor(ObjectRef::forView(0, kMaster, 0)));
    QCOMPARE(doc->selection(), Selection{ObjectRef::forView(0, kMaster, 0)});
    m_window->command(QStringLiteral("ActDelete"))->trigger();
    QVERIFY(doc->selection().isEmpty());
    QCOMPARE(tree->currentItem(), tree->itemFor(ObjectRef::forView(0, kMaster, 0)));
    QCOMPARE(findView(doc->report(), ReportTreeView::refOf(tree->currentItem()))->name, QStringLiteral("Memo2"));
    tree->setCurrentItem(tree->currentItem()); // selects it, as a key press on it would
    m_window->command(QStringLiteral("ActDelete"))->trigger();
    QCOMPARE(tree->currentItem(), tree->itemFor(ObjectRef::forBand(0, kMaster)));
}

// Enter or Escape in a toolbar's value box hands the keys back to the page, so
// the next Ctrl+C, Ctrl+V or Delete acts on the objects, not on the box's text.
// Enter takes the value (one undo step), Escape shows the old one again.
void TestDesignerWindow::valueBoxGivesTheKeysBack_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed"); // empty: the next item of the list
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("taken");
    const int enter = Qt::Key_Return, escape = Qt::Key_Escape, none = Qt::NoModifier;
    QTest::newRow("font size, Enter") << "FontSizeCB"
                                      << "14" << enter << none << true;
    QTest::newRow("font size, keypad Enter") << "FontSizeCB"
                                             << "14" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("font size, Escape") << "FontSizeCB"
                                       << "14" << escape << none << false;
    QTest::newRow("font size refused, Enter") << "FontSizeCB"
                                              << "abc" << enter << none << false;
    QTest::newRow("font name, Enter") << "FontNameCB"
                                      << "" << enter << none << true;
    QTest::newRow("font name, Escape") << "FontNameCB"
                                       << "" << escape << none << false;
    QTest::newRow("frame width, Enter") << "FrameWidthCB"
                                        << "2,5" << enter << none << true;
    QTest::newRow("frame width, Escape") << "FrameWidthCB"
                                         << "2,5" << escape << none << false;
    QTest::newRow("frame style, Enter") << "FrameStyleCB"
                                        << "" << enter << none << true;
    QTest::newRow("zoom, Enter") << "ZoomBox"
                                 << "120" << enter << none << true;
    QTest::newRow("zoom, Escape") << "ZoomBox"
                                  << "120" << escape << none << false;
}

void TestDesignerWindow::valueBoxGivesTheKeysBack()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, taken);
    open(fixture());
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    DesignerDocument *doc = m_window->document();
    DesignerCanvas *canvas = m_window->canvas();
    doc->setSelection({ObjectRef::forView(0, kMaster, 0)});
    auto *combo = m_window->findChild<QComboBox *>(box);
    QVERIFY(combo);
    QVERIFY(combo->isEnabled());
    const ReportTemplate before = doc->report();
    const int steps = doc->undoStack()->count();
    const QString shown = combo->currentText();
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());
    if (!combo->isEditable()) {
        QTest::keyClick(combo, Qt::Key_Down); // a list box takes the value as it moves
    } else {
        if (typed.isEmpty())
            typed = combo->itemText(combo->currentIndex() == 0 ? 1 : 0);
        QVERIFY(typed != shown);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), typed);
    }
    QWidget *typedInto = combo->isEditable() ? static_cast<QWidget *>(combo->lineEdit()) : combo;
    QTest::keyClick(typedInto, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(canvas->hasFocus());
    const bool zoom = box == QLatin1String("ZoomBox");
    if (zoom) {
        QCOMPARE(canvas->zoom(), taken ? 1.2 : 1.0);
        QCOMPARE(combo->currentText(), taken ? QStringLiteral("120%") : shown);
        QCOMPARE(doc->report(), before);
        return;
    }
    QCOMPARE(doc->report() != before, taken);
    QCOMPARE(doc->undoStack()->count(), steps + (taken ? 1 : 0));
    if (!taken)
        QCOMPARE(combo->currentText(), shown);
    // The keys now act on the selection: Delete removes the memo.
    QTest::keyClick(canvas, Qt::Key_Delete);
    QVERIFY(doc->report().pages[0].bands[kMaster].views.isEmpty());
}

// A memo placed from the keyboard (its tool's key, then Enter) lies within the
// band it goes to, as one drawn there would: in a band lower than a memo it
// takes the band's height instead of reaching into the next band's caption.
void TestDesignerWindow::keyboardInsertStaysInItsBand_data()
{
    QTest::addColumn<double>("bandHeight");
    QTest::addColumn<double>("memoHeight");
    QTest::addColumn<double>("grownTo"); // the band's height after; 0: as it was
    const double memo = describeKind(ViewKind::Memo)->defaultSize.height();
    QTest::newRow("tall band") << 100.0 << memo << 0.0;
    QTest::newRow("a little taller than a memo") << memo + 3 << memo << 0.0;
    QTest::newRow("as tall as a memo") << memo << memo << 0.0;
    QTest::newRow("lower than a memo") << 10.0 << 10.0 << 0.0;
    QTest::newRow("no height: grows to hold it") << 0.0 << memo << memo;
}

void TestDesignerWindow::keyboardInsertStaysInItsBand()
{
    QFETCH(double, bandHeight);
    QFETCH(double, memoHeight);
    QFETCH(double, grownTo);
    ReportTemplate report = fixture();
    report.pages[0].bands[kHeader].height = bandHeight;
    open(report);
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    DesignerDocument *doc = m_window->document();
    DesignerCanvas *canvas = m_window->canvas();
    const ReportTemplate before = doc->report();
    doc->setSelection({ObjectRef::forBand(0, kHeader)});
    canvas->setFocus();
    QTest::keyClick(m_window.get(), Qt::Key_1, Qt::AltModifier);
    QTest::keyClick(canvas, Qt::Key_Return);
    const Band &band = doc->report().pages[0].bands[kHeader];
    QCOMPARE(band.views.size(), 1);
    const View &memo = band.views.first();
    QCOMPARE(memo.height, memoHeight);
    QCOMPARE(band.height, grownTo > 0 ? grownTo : bandHeight);
    QVERIFY2(memo.top >= 0 && memo.top + memo.height <= band.height + 1e-9,
             qPrintable(
                 QStringLiteral("top %1, height %2 in a band of %3").arg(memo.top).arg(memo.height).arg(band.height)));
    QVERIFY(memo.left >= 0 && memo.left + memo.width <= band.width + 1e-9);
    checkUndoRedo(before, QStringLiteral("Insert Memo"));
}

QTEST_MAIN(TestDesignerWindow)
#include "tst_designerwindow.moc"
