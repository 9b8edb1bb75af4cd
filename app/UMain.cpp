// SPDX-License-Identifier: GPL-3.0-or-later
#include "UMain.h"

#include "AccessibleNames.h"

#include "CatalogueFilter.h"
#include "DocumentDetails.h"
#include "FailureBox.h"
#include "FormApproval.h"
#include "FormFiles.h"
#include "Glyphs.h"

#include "PreviewTools.h"

#include "LinkOpening.h"

#include "IniFile.h"
#include "ManualWindow.h"
#include "OrganisationsDialog.h"
#include "PlainToolTip.h"
#include "ProductVersion.h"
#include "ProgramFolder.h"
#include "TApplication.h"
#include "TfrxDesigner.h"
#include "TfrxPreview.h"
#include "TfrxReport.h"
#include "UAbout.h"
#include "UserFormCommands.h"
#include "UserFormPrompts.h"
#include "UserForms.h"
#include "frxResources.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

#include <thread>

TFMain *FMain = nullptr;

namespace {

// A text of the language file's message section, or its built-in fallback.
QString text(const char *id, const char *builtIn)
{
    return heldLanguageFile().readString(QStringLiteral("Messages"), QLatin1String(id), QString::fromUtf8(builtIn));
}

constexpr int kEntryRole = Qt::UserRole + 1;

// A node owns its catalogue entry; deleting the node releases it. Its
// tooltip adds what approves the form, read from the template when the
// tooltip is first asked for and again once the file has changed.
class ReportNode : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    ~ReportNode() override { TFMain::TreeDeletion(this); }

    QVariant data(int column, int role) const override
    {
        const QVariant value = QTreeWidgetItem::data(column, role);
        if (role != Qt::ToolTipRole || column != 0)
            return value;
        const TReport *entry = TFMain::entryOf(this);
        if (!entry || entry->Index <= 0)
            return value;
        const QString path = formfiles::templatePath(entry->FileName);
        const QFileInfo file(path);
        const QDateTime modified = file.exists() ? file.lastModified() : QDateTime();
        if (path != m_approvalPath || modified != m_approvalModified) {
            m_approvalPath = path;
            m_approvalModified = modified;
            m_approval = approvalText(readApproval(path));
        }
        if (m_approval.isEmpty())
            return value;
        return common::plainToolTip(entry->Name + QLatin1Char('\n') + m_approval);
    }

private:
    mutable QString m_approvalPath;
    mutable QDateTime m_approvalModified;
    mutable QString m_approval;
};

// Whole-text integer conversion: optional blanks before, a sign, digits (or
// hexadecimal after '$'). Anything else fails.
bool toInteger(const QString &text, int *value)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    const QStringView t = QStringView(text).mid(start);
    if (t.isEmpty() || t.back().isSpace())
        return false;
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    if (!ok || v < INT_MIN || v > INT_MAX)
        return false;
    *value = int(v);
    return true;
}

// Qt's raster engine shares a tall gradient fill (the tree's scroll bar)
// among drawing threads of its own, started the first time one is needed:
// about a millisecond of the window's first paint. Painting one such fill
// into an image starts them beside the building of the window.
void startDrawingThreads()
{
    QImage image(16, 512, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, image.width(), 0);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, Qt::gray);
    painter.fillRect(image.rect(), gradient);
}

// The manual's window, made when first asked for from a window and kept for
// the run as that window's child.
void showManual(QWidget *owner)
{
    auto *shown = owner->findChild<ManualWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!shown)
        shown = new ManualWindow(owner);
    if (!shown->showContents())
        showPageMissing(owner, ManualWindow::contentsPath());
}

} // namespace

TThemeManager::TThemeManager(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ThemeManager"));
    // Qt draws the standard controls in the platform's own style already;
    // the theme manager only makes sure no other style was forced.
}

TFMain::TFMain(QWidget *owner) : QMainWindow(owner), TLForm(this)
{
    const std::jthread drawingThreads(startDrawingThreads);
    // The files are read before the window is built: reading them needs no
    // fonts, and the fonts, read beside the window, are what its first text
    // waits for.
    // 4, 5.
    Reports = std::make_unique<TReports>();
    m_initialCurrent = std::make_unique<TReport>();
    Current = m_initialCurrent.get();
    // 6. The stamp is taken before the reading, so that a change another
    // window makes while the files are read is seen at the next activation.
    m_catalogueStamp = catalogueStamp();
    Reports->Load();
    // 7. The component's texts, and the window's own (applied below).
    rpt::frxResources::instance().LoadFromFile(common::dataPath(QStringLiteral("lang/ukrainian.frc")));
    OpenLanguageFile(QStringLiteral("ukr.lng"));
    // 1. The window and its components.
    buildWindow();
    // 2.
    Ready = false;
    // 3. Every preparation of Report shows its pages in Preview.
    Report->setPreview(Preview);
    Tools->retranslate();

    // The creation event, after construction is complete.
    FormCreate();
    // The window's texts from the start, not only from its first activation
    // (some window systems never activate it, and no built-in placeholder
    // should ever be seen).
    applyTexts();
    // An empty tree says why, in the language just applied; a full one says
    // where to start, as no form is prepared until one is chosen.
    Preview->setMessage(Tree->topLevelItemCount() == 0
                            ? catalogueMessage()
                            : text("ChooseForm", "Оберіть бланк у списку ліворуч, щоб побачити його сторінки."));
    // What the user left last time: the form, its zoom, the thumbnails, the tree's width.
    rpt::guarded(this, [this] { restoreSettings(); });
}

TFMain::~TFMain()
{
    // Nodes release their entries; drop them while the window still exists.
    Current = nullptr;
    Tree->clear();
    if (FMain == this)
        FMain = nullptr;
}

void TFMain::setUserFormPrompts(std::unique_ptr<UserFormPrompts> prompts)
{
    FormCommands->setPrompts(std::move(prompts));
}

void TFMain::reloadCatalogue(int userSection)
{
    m_catalogueStamp = catalogueStamp(); // before the reading, as at start
    Reports->Load();
    const bool wasReady = Ready;
    Ready = false; // emptying the tree is no selection to show
    FillTree();
    Ready = wasReady;
    if (Tree->topLevelItemCount() == 0)
        Preview->setMessage(catalogueMessage());
    if (userSection <= 0)
        return;
    for (QTreeWidgetItemIterator it(Tree); *it; ++it) {
        const TReport *entry = entryOf(*it);
        if (entry && entry->isUsers() && entry->Index == userSection) {
            Tree->setCurrentItem(*it);
            Tree->scrollToItem(*it);
            return;
        }
    }
}

void TFMain::FormCreate()
{
    FillTree();
    Ready = true;
    updatePrintCommand();
    if (Reports->Truncated)
        QTimer::singleShot(0, this, [this] {
            auto *box = new QMessageBox(QMessageBox::Warning, windowTitle(),
                                        languageText(QStringLiteral("MsgCatalogueTooLarge"),
                                                     QStringLiteral("Каталог бланків містить понад %1 розділів; "
                                                                    "показано лише перші %1."))
                                            .arg(TReports::kMaxSections),
                                        QMessageBox::Ok, this);
            box->setObjectName(QStringLiteral("CatalogueTooLarge"));
            box->setTextFormat(Qt::PlainText);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        });
}

QString TFMain::languageText(const QString &key, const QString &fallback)
{
    if (!heldLanguageFile().hasSection(QStringLiteral("Messages")))
        OpenLanguageFile(QStringLiteral("ukr.lng"));
    return heldLanguageFile().readString(QStringLiteral("Messages"), key, fallback);
}

bool TFMain::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !m_activating) {
        m_activating = true;
        rpt::guarded(this, [this] { FormActivate(); });
        m_activating = false;
    }
    return QMainWindow::event(event);
}

void TFMain::closeEvent(QCloseEvent *event)
{
    // The window is disabled while the designer is open, but the window
    // system still offers its close box: the designer must close first.
    if (QWidget *designer = Report->DesignerWindow(); designer && designer->isVisible()) {
        event->ignore();
        designer->raise();
        designer->activateWindow();
        return;
    }
    saveSettings();
    QMainWindow::closeEvent(event);
}

bool TFMain::selectEntry(const QString &name, const QString &fileName)
{
    for (QTreeWidgetItemIterator it(Tree); *it; ++it) {
        const TReport *entry = entryOf(*it);
        if (entry && entry->Index > 0 && entry->Name == name && entry->FileName == fileName) {
            Tree->setCurrentItem(*it);
            Tree->scrollToItem(*it);
            return true;
        }
    }
    return false;
}

void TFMain::applyTexts()
{
    // The version goes after the base caption (the language file's, else the
    // built-in one), so repeated activations give the same caption.
    setWindowTitle(m_builtInCaption);
    if (!m_printHint.isNull())
        ADocPrint->setToolTip(m_printHint); // without the reason added last time
    LoadLanguage(QStringLiteral("ukr.lng"), QStringLiteral("FMain"));
    m_baseCaption = windowTitle();
    const QString caption = m_baseCaption + QLatin1Char(' ') + GetProductVersion();
    setWindowTitle(caption);
    TApplication::setTitle(caption);
    // Buttons that show only a glyph are named by their hint for assistive technology.
    for (QToolButton *button : {btnWholePage, btnPageWidth})
        button->setAccessibleName(button->toolTip());
    rpt::nameForAssistiveTechnology(cbZoom,
                                    cbZoom->toolTip().isEmpty() ? QStringLiteral("Масштаб") : cbZoom->toolTip());
    m_printHint = ADocPrint->toolTip();
    updatePrintCommand();
}

void TFMain::updatePrintCommand()
{
    const bool pages = !Report->Prepared().isEmpty();
    ADocPrint->setEnabled(pages);
    if (m_printHint.isNull())
        m_printHint = ADocPrint->toolTip();
    const QString reason =
        pages ? QString()
        : selectedNode()
            ? languageText(QStringLiteral("PrintNoPages"), QStringLiteral("У цього бланка немає сторінок для друку."))
            : languageText(QStringLiteral("NoFormSelected"),
                           QStringLiteral("Оберіть бланк у списку ліворуч, щоб надрукувати його."));
    const QString tip = reason.isEmpty()        ? m_printHint
                        : m_printHint.isEmpty() ? reason
                                                : m_printHint + QLatin1Char('\n') + reason;
    ADocPrint->setToolTip(tip);
}

void TFMain::FillTree()
{
    Tree->clear();
    QTreeWidgetItem *parent = nullptr;
    for (int i = 0; i < Reports->Count; ++i) {
        TReport *entry = Reports->Items[size_t(i)];
        if (entry->Index == -1)
            break;
        Reports->handOver(i);
        if (entry->Index == 0)
            parent = AddNode(entry, nullptr);
        else
            AddNode(entry, parent);
    }
    if (parent)
        parent->setExpanded(true);
    Filter->apply();
}

QTreeWidgetItem *TFMain::AddNode(TReport *entry, QTreeWidgetItem *parent)
{
    QTreeWidgetItem *node = parent ? new ReportNode(parent) : new ReportNode(Tree);
    // A control character in a hand-written name (a tab, a NUL) would show as
    // a wide gap or a box: in the tree it is a space.
    QString shown = entry->Name;
    for (QChar &c : shown)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    node->setText(0, shown);
    node->setToolTip(0, common::plainToolTip(entry->Name)); // a name shows as written, markup and all
    node->setData(0, kEntryRole, QVariant::fromValue(reinterpret_cast<quintptr>(entry)));
    // The user's own forms, and shipped ones the user changed, look different
    // from the shipped ones and say so to assistive technology.
    if (entry->Index > 0 && entry->isUsers()) {
        node->setIcon(0, usersFormGlyph());
        node->setData(0, Qt::AccessibleDescriptionRole, text("UsersForm", "Ваш бланк"));
    } else if (entry->Index > 0 && !formfiles::usersCopy(entry->FileName).isEmpty()) {
        node->setIcon(0, changedFormGlyph());
        node->setData(0, Qt::AccessibleDescriptionRole,
                      text("ChangedForm", "Типовий бланк, змінений вами (його можна відновити)"));
    }
    return node;
}

void TFMain::TreeDeletion(QTreeWidgetItem *node)
{
    TReport *entry = entryOf(node);
    if (FMain && FMain->Current == entry)
        FMain->Current = nullptr;
    delete entry;
}

void TFMain::TreeChange()
{
    ShowSelected();
}

TReport *TFMain::entryOf(const QTreeWidgetItem *node)
{
    return node ? reinterpret_cast<TReport *>(node->data(0, kEntryRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem *TFMain::selectedNode() const
{
    QTreeWidgetItem *node = Tree->currentItem();
    return node && node->isSelected() ? node : nullptr;
}

QString TFMain::templatePath(const QString &fileName)
{
    return formfiles::templatePath(fileName);
}

QString TFMain::catalogueMessage()
{
    return formfiles::catalogueMessage();
}

void TFMain::ShowSelected()
{
    // The report component lets events run while it prepares: a key typed
    // into the count meanwhile is not dropped, it is prepared next.
    if (!Ready) {
        m_showAgain = true;
        return;
    }
    do {
        m_showAgain = false;
        prepareSelected();
    } while (m_showAgain);
}

void TFMain::prepareSelected()
{
    QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    Ready = false;
    struct ReadyAgain {
        bool &ready;
        ~ReadyAgain() { ready = true; }
    } readyAgain{Ready};

    Current = entryOf(node);
    int count = 0;
    if (!toInteger(EdKolvo->text(), &count))
        throw std::runtime_error(heldLanguageFile()
                                     .readString(QStringLiteral("Messages"), QStringLiteral("InvalidInteger"),
                                                 QStringLiteral("\"%1\" is not a valid integer value"))
                                     .arg(EdKolvo->text())
                                     .toStdString());
    DataSet->RangeEndCount = count;
    Report->Title = Current ? Current->Name : QString(); // the PDF and the printer's job are named after the form
    const QString path = Current ? templatePath(Current->FileName) : QString();
    Preview->setMessage(Current ? formfiles::templateMessage(Current->FileName, path) : QString());
    Report->LoadFromFile(path.isEmpty() ? QString() : path, false);
    showApproval(Current ? approvalText(approvalOf(Report->Template())) : QString());
    Details->setForm(Current ? Current->FileName : QString(), Current ? Current->Name : QString(),
                     rpt::asksForNumber(Report->Template()));
    Report->setDocumentValues(Details->values());
    Report->PrepareReport(true);
}

void TFMain::showApproval(const QString &line)
{
    LabApproval->setText(line);
    LabApproval->setToolTip(line.isEmpty() ? QString() : common::plainToolTip(line));
    LabApproval->setAccessibleName(line);
    LabApproval->setVisible(!line.isEmpty());
}

void TFMain::MDocOrganisationsClick()
{
    OrganisationsDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Details->reloadOrganisations();
    if (selectedNode())
        ShowSelected();
}

void TFMain::EdKolvoChange()
{
    int count = 0;
    const QString text = EdKolvo->text();
    if (!toInteger(text, &count) || count > kMaxCopies) {
        // Back to the last accepted text; that change runs this handler again.
        // Said at once beside the field: a silent revert looks like a lost key.
        const QString shown = text.size() > 12 ? text.left(11) + QChar(0x2026) : text;
        const QString hint =
            text.trimmed().isEmpty()
                ? languageText(QStringLiteral("CopiesRange"),
                               QStringLiteral("Кількість примірників — ціле число від 1 до %1."))
                      .arg(kMaxCopies)
                : languageText(QStringLiteral("CopiesRefused"),
                               QStringLiteral("Кількість примірників — ціле число від 1 до %1; «%2» не прийнято."))
                      .arg(QString::number(kMaxCopies), shown);
        EdKolvo->setText(m_lastCount);
        QToolTip::showText(EdKolvo->mapToGlobal(QPoint(0, EdKolvo->height())), hint, EdKolvo);
        return;
    }
    m_lastCount = text;
    if (selectedNode())
        ShowSelected();
}

void TFMain::cbZoomChange()
{
    QString t = cbZoom->currentText();
    const qsizetype percent = t.indexOf(QLatin1Char('%'));
    if (percent >= 0)
        t.remove(percent, 1);
    bool ok = false;
    double value = QLocale().toDouble(t, &ok);
    if (!ok)
        value = t.toDouble(&ok);
    if (!ok)
        throw std::runtime_error(heldLanguageFile()
                                     .readString(QStringLiteral("Messages"), QStringLiteral("InvalidFloat"),
                                                 QStringLiteral("\"%1\" is not a valid floating point value"))
                                     .arg(t)
                                     .toStdString());
    Preview->setZoom(value * 0.01);
}

void TFMain::btnWholePageClick()
{
    Preview->setZoomMode(rpt::TfrxZoomMode::zmWholePage);
}

void TFMain::btnPageWidthClick()
{
    Preview->setZoomMode(rpt::TfrxZoomMode::zmPageWidth);
}

void TFMain::ADocPrintExecute()
{
    if (!selectedNode()) {
        // A print dialog that can print nothing would leave the user guessing.
        QMessageBox box(
            QMessageBox::Information, windowTitle(),
            heldLanguageFile().readString(QStringLiteral("Messages"), QStringLiteral("NoFormSelected"),
                                          QStringLiteral("Оберіть бланк у списку ліворуч, щоб надрукувати його.")),
            QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("MsgNoForm"));
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    Report->Print();
}

void TFMain::ADocDesignExecute()
{
    // A form on view that no longer matches its saved file would print the
    // old form: after a save the selected form is prepared again from its file.
    if (Report->DesignReport())
        ShowSelected();
}

void TFMain::AExitExecute()
{
    close();
}

void TFMain::MHelpManualClick()
{
    showManual(this);
}

void TFMain::MHelpAboutClick()
{
    TFAbout about(this);
    about.exec();
}

void TFMain::ButRekClick()
{
    openLinkOrExplain(this, common::dataPath(QStringLiteral("blanks/index.htm")));
}

void TFMain::DesignerShow(QWidget *designerWindow)
{
    if (!designerWindow)
        return;
    // F1 opens the manual from the designer too. Its window belongs to the
    // designer's, which the main window's would not while the designer is open.
    if (!designerWindow->findChild<QAction *>(QStringLiteral("ADesignerManual"), Qt::FindDirectChildrenOnly)) {
        auto *manual = new QAction(designerWindow);
        manual->setObjectName(QStringLiteral("ADesignerManual"));
        manual->setShortcut(QKeySequence::HelpContents);
        manual->setShortcutContext(Qt::WindowShortcut);
        designerWindow->addAction(manual);
        connect(manual, &QAction::triggered, designerWindow, [designerWindow] { showManual(designerWindow); });
    }
    const auto buttons = designerWindow->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        if (button->isCheckable() || (button->defaultAction() && button->defaultAction()->isCheckable())) {
            button->removeEventFilter(this);
            button->installEventFilter(this);
        }
    }
}

bool TFMain::DesignerButtonMouseDown(QToolButton *button)
{
    if (!button)
        return false;
    // Toggle and act on the press; the release must not click again.
    if (QAction *action = button->defaultAction())
        action->trigger();
    else
        button->click();
    // Keep the pointer on the button while it is held.
    button->grabMouse();
    SavedDown = button->isChecked() ? 1 : 0;
    return true;
}

bool TFMain::DesignerButtonMouseUp(QToolButton *button)
{
    if (!button)
        return false;
    button->releaseMouse();
    const bool down = SavedDown != 0;
    if (QAction *action = button->defaultAction())
        action->setChecked(down);
    else
        button->setChecked(down);
    button->setDown(false);
    return true;
}

bool TFMain::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QToolButton *>(watched);
    if (!button)
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            return DesignerButtonMouseDown(button);
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            return DesignerButtonMouseUp(button);
        break;
    case QEvent::MouseMove:
        if (QWidget::mouseGrabber() == button) {
            const QRect area(button->mapToGlobal(QPoint(0, 0)), button->size());
            const QPoint pos = QCursor::pos();
            const QPoint clamped(qBound(area.left(), pos.x(), area.right()),
                                 qBound(area.top(), pos.y(), area.bottom()));
            if (clamped != pos)
                QCursor::setPos(clamped);
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
