// SPDX-License-Identifier: GPL-3.0-or-later
#include "UMain.h"

#include "Glyphs.h"

#include "PreviewTools.h"

#include "LinkOpening.h"

#include "BlankForm.h"
#include "DataFile.h"
#include "IniFile.h"
#include "NoticeText.h"
#include "PlainToolTip.h"
#include "ProductVersion.h"
#include "ProgramFolder.h"
#include "TApplication.h"
#include "TemplateFormat.h"
#include "TfrxDesigner.h"
#include "TfrxPreview.h"
#include "TfrxReport.h"
#include "UAbout.h"
#include "UserFormPrompts.h"
#include "UserForms.h"
#include "frxResources.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

TFMain *FMain = nullptr;

namespace {

// A text of the language file's message section, or its built-in fallback.
QString text(const char *id, const char *builtIn);

constexpr int kMaxCopies = 10000;
constexpr int kEntryRole = Qt::UserRole + 1;

TReport *entryOf(const QTreeWidgetItem *node)
{
    return node ? reinterpret_cast<TReport *>(node->data(0, kEntryRole).value<quintptr>()) : nullptr;
}

// A node owns its catalogue entry; deleting the node releases it.
class ReportNode : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    ~ReportNode() override { TFMain::TreeDeletion(this); }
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

} // namespace

TThemeManager::TThemeManager(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ThemeManager"));
    // Qt draws the standard controls in the platform's own style already;
    // the theme manager only makes sure no other style was forced.
}

TFMain::TFMain(QWidget *owner) : QMainWindow(owner), TLForm(this)
{
    // 1. The window and its components.
    buildWindow();
    // 2.
    Ready = false;
    // 3. Every preparation of Report shows its pages in Preview.
    Report->setPreview(Preview);
    // 4, 5.
    Reports = std::make_unique<TReports>();
    m_initialCurrent = std::make_unique<TReport>();
    Current = m_initialCurrent.get();
    // 6.
    Reports->Load();
    // 7. The component's texts.
    rpt::frxResources::instance().LoadFromFile(common::dataPath(QStringLiteral("lang/ukrainian.frc")));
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
                            : text("ChooseForm", "Выберите бланк в списке слева, чтобы увидеть его страницы."));
}

TFMain::~TFMain()
{
    // Nodes release their entries; drop them while the window still exists.
    Current = nullptr;
    Tree->clear();
    if (FMain == this)
        FMain = nullptr;
}

void TFMain::buildWindow()
{
    setObjectName(QStringLiteral("FMain"));
    m_builtInCaption = QStringLiteral("Ledgerleaf");
    m_baseCaption = m_builtInCaption;
    setWindowTitle(m_builtInCaption);
    QFont font = this->font();
    font.setPointSize(qMax(8, font.pointSize() > 0 ? font.pointSize() : 8));
    setMinimumSize(500, 400);

    ActionList = new QObject(this);
    ActionList->setObjectName(QStringLiteral("ActionList"));
    auto makeAction = [this](const char *name, const QString &caption, const QString &category) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setProperty("category", category);
        return action;
    };
    const QString document = QStringLiteral("Document");
    ADocPrint = makeAction("ADocPrint", QStringLiteral("DocPrint"), document);
    ADocPrint->setShortcut(QKeySequence::Print);
    ADocDesign = makeAction("ADocDesign", QStringLiteral("ADocDesign"), document);
    ADocDesign->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    ADocNew = makeAction("ADocNew", QStringLiteral("ADocNew"), document);
    ADocNew->setVisible(false);
    ANewFromAnother = makeAction("ANewFromAnother", QStringLiteral("ANewFromAnother"), document);
    ANewFromAnother->setVisible(false);
    AExit = makeAction("AExit", QStringLiteral("AExit"), QString());
    AExit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(ADocPrint, &QAction::triggered, this, &TFMain::ADocPrintExecute);
    connect(ADocDesign, &QAction::triggered, this, &TFMain::ADocDesignExecute);
    connect(ADocNew, &QAction::triggered, this, &TFMain::ADocNewExecute);
    connect(ANewFromAnother, &QAction::triggered, this, &TFMain::ANewFromAnotherExecute);
    connect(AExit, &QAction::triggered, this, &TFMain::AExitExecute);

    buildMenu();

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("FMainClient"));
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Splitter = new QSplitter(Qt::Horizontal, central);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setHandleWidth(3);
    Splitter->setOpaqueResize(true);
    Splitter->setChildrenCollapsible(false);

    Tree = new QTreeWidget(Splitter);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    Tree->setIndentation(19);
    Tree->setMouseTracking(true); // hot tracking
    Tree->setAttribute(Qt::WA_Hover);
    Tree->setMinimumWidth(60);
    Tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection, not the current item: the tree makes its first row
    // current when it takes the focus, which selects nothing.
    connect(Tree, &QTreeWidget::itemSelectionChanged, this, [this] { TreeChange(); });

    pnlMain = new QFrame(Splitter);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setFrameShape(QFrame::NoFrame);
    auto *mainLayout = new QVBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);

    PanelTop = new QFrame(pnlMain);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    PanelTop->setFrameShape(QFrame::Panel);
    PanelTop->setFrameShadow(QFrame::Raised);
    PanelTop->setFixedHeight(33);
    auto *top = new QHBoxLayout(PanelTop);
    top->setContentsMargins(4, 2, 4, 2);
    top->setSpacing(4);

    const auto zoomButton = [this](const char *name, const QIcon &icon, const QString &tip, void (TFMain::*click)()) {
        auto *button = new QToolButton(PanelTop);
        button->setObjectName(QLatin1String(name));
        button->setAutoRaise(true);
        button->setFixedSize(23, 23);
        button->setIcon(icon);
        button->setToolTip(tip);
        connect(button, &QToolButton::clicked, this, click);
        return button;
    };
    btnWholePage =
        zoomButton("btnWholePage", wholePageGlyph(), QStringLiteral("Сторінка цілком"), &TFMain::btnWholePageClick);
    btnPageWidth =
        zoomButton("btnPageWidth", pageWidthGlyph(), QStringLiteral("За шириною сторінки"), &TFMain::btnPageWidthClick);

    cbZoom = new QComboBox(PanelTop);
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    cbZoom->setEditable(false);
    cbZoom->addItems({QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                      QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("300%"), QStringLiteral("500%")});
    cbZoom->setCurrentIndex(3);
    // 57 px in the classic style; never narrower than this style needs for "500%".
    cbZoom->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbZoom->setMinimumWidth(std::max(57, cbZoom->sizeHint().width()));
    connect(cbZoom, &QComboBox::activated, this, [this] { cbZoomChange(); });

    LabKolvo = new QLabel(QStringLiteral("Кол-во"), PanelTop);
    LabKolvo->setObjectName(QStringLiteral("LabKolvo"));
    LabKolvo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabKolvo->setTextFormat(Qt::PlainText);

    EdKolvo = new QLineEdit(QStringLiteral("1"), PanelTop);
    EdKolvo->setObjectName(QStringLiteral("EdKolvo"));
    EdKolvo->setFixedWidth(56);
    EdKolvo->setToolTip(QStringLiteral("Количество экземпляров бланка (от 1 до 10000)"));
    LabKolvo->setBuddy(EdKolvo);
    connect(EdKolvo, &QLineEdit::textChanged, this, [this] { EdKolvoChange(); });

    KolvoUpDown = new QSpinBox(PanelTop);
    KolvoUpDown->setObjectName(QStringLiteral("KolvoUpDown"));
    KolvoUpDown->setRange(1, kMaxCopies);
    KolvoUpDown->setValue(1);
    KolvoUpDown->setWrapping(false);
    KolvoUpDown->setVisible(false);

    ButPrint = new QToolButton(PanelTop);
    ButPrint->setObjectName(QStringLiteral("ButPrint"));
    ButPrint->setDefaultAction(ADocPrint);
    ButPrint->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ButPrint->setMinimumWidth(75);

    top->addWidget(btnWholePage);
    top->addWidget(btnPageWidth);
    top->addWidget(cbZoom);
    top->addStretch(1);
    top->addWidget(LabKolvo);
    top->addWidget(EdKolvo);
    top->addWidget(KolvoUpDown);
    top->addWidget(ButPrint);

    Preview = new rpt::TfrxPreview(pnlMain);
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->OutlineVisible = false;
    Preview->OutlineWidth = 120;

    mainLayout->addWidget(PanelTop);
    Tools = new PreviewTools(this, Preview, cbZoom, top, mainLayout);
    Tools->addMenu(MainMenu, MHelp->menuAction());

    Splitter->addWidget(Tree);
    Splitter->addWidget(pnlMain);
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({193, 719 - 193 - 3});

    PanelBottom = new QFrame(central);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    PanelBottom->setFrameShape(QFrame::NoFrame);
    PanelBottom->setFixedHeight(34);
    auto *bottom = new QHBoxLayout(PanelBottom);
    bottom->setContentsMargins(1, 1, 1, 1);
    ButRek = new QToolButton(PanelBottom);
    ButRek->setObjectName(QStringLiteral("ButRek"));
    ButRek->setAutoRaise(true);
    ButRek->setFixedHeight(32);
    ButRek->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ButRek->setText(QStringLiteral("Детальней ознакомится с более совершенной программой \"Stampora\""));
    connect(ButRek, &QToolButton::clicked, this, &TFMain::ButRekClick);
    bottom->addWidget(ButRek);

    outer->addWidget(Splitter, 1);
    outer->addWidget(PanelBottom);
    setCentralWidget(central);

    Report = new rpt::TfrxReport(this);
    Report->setObjectName(QStringLiteral("Report"));
    DataSet = new rpt::TfrxUserDataSet(this);
    DataSet->setObjectName(QStringLiteral("DataSet"));
    DataSet->UserName = QStringLiteral("DataSet");
    DataSet->RangeEnd = rpt::TfrxRangeEnd::reCount;
    DataSet->RangeEndCount = 2;
    Report->addDataSet(DataSet);
    Designer = new rpt::TfrxDesigner(this);
    Designer->setObjectName(QStringLiteral("Designer"));
    // Save As of a template without a file starts where the user may write.
    Designer->InitialDir = common::isWritableFolder(common::dataPath(QStringLiteral("rep")))
                               ? common::dataPath(QStringLiteral("rep"))
                               : userforms::repFolder();
    Designer->SaveLocation = userforms::saveLocation;
    Report->setDesigner(Designer);
    connect(Designer, &rpt::TfrxDesigner::OnShow, this, &TFMain::DesignerShow);
    ThemeManager = new TThemeManager(this);
    buildTreeMenu();

    // Client area 719 x 437, centred on the screen.
    resize(719, 437 + MainMenu->sizeHint().height());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void TFMain::buildMenu()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    setMenuBar(MainMenu);
    // F10 opens the first menu, as in most desktop programs, for keyboard-only use.
    auto *menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("AMenuKey"));
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    menuKey->setShortcutContext(Qt::WindowShortcut);
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, MainMenu, [this] {
        if (!MainMenu->actions().isEmpty())
            MainMenu->setActiveAction(MainMenu->actions().first());
    });

    MDoc = MainMenu->addMenu(QStringLiteral("&Документ"));
    MDoc->setObjectName(QStringLiteral("MDoc"));
    MDoc->menuAction()->setObjectName(QStringLiteral("MDoc"));
    auto item = [this](const char *name, QAction *action) {
        MDoc->addAction(action);
        // Menu items share their action: the item's name refers to it too.
        action->setProperty("menuItemName", QString::fromLatin1(name));
        return action;
    };
    MDocNew = item("MDocNew", ADocNew);
    MDocNewFromAnother = item("MDocNewFromAnother", ANewFromAnother);
    MDocDesign = item("MDocDesign", ADocDesign);
    N1 = MDoc->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    MDocPrint = item("MDocPrint", ADocPrint);
    N2 = MDoc->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    MDocExit = item("MDocExit", AExit);

    MHelp = MainMenu->addMenu(QStringLiteral("&Помощь"));
    MHelp->setObjectName(QStringLiteral("MHelp"));
    MHelp->menuAction()->setObjectName(QStringLiteral("MHelp"));
    MHelpAbout = MHelp->addAction(QStringLiteral("О программе"));
    MHelpAbout->setObjectName(QStringLiteral("MHelpAbout"));
    MHelpAbout->setShortcut(QKeySequence::HelpContents);
    connect(MHelpAbout, &QAction::triggered, this, &TFMain::MHelpAboutClick);
}

void TFMain::buildTreeMenu()
{
    m_formPrompts = std::make_unique<UserFormPrompts>();
    auto makeAction = [this](const char *name, const QString &caption, void (TFMain::*handler)()) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setProperty("category", QStringLiteral("Document"));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    AFormNew = makeAction("AFormNew", QStringLiteral("Новий бланк…"), &TFMain::AFormNewExecute);
    AFormNewFrom = makeAction("AFormNewFrom", QStringLiteral("Новий на основі цього…"), &TFMain::AFormNewFromExecute);
    AFormRename = makeAction("AFormRename", QStringLiteral("Перейменувати…"), &TFMain::AFormRenameExecute);
    AFormRemove = makeAction("AFormRemove", QStringLiteral("Вилучити…"), &TFMain::AFormRemoveExecute);
    AFormImport = makeAction("AFormImport", QStringLiteral("Імпортувати бланк…"), &TFMain::AFormImportExecute);

    TreeMenu = new QMenu(this);
    TreeMenu->setObjectName(QStringLiteral("TreeMenu"));
    TreeMenu->addAction(AFormNew);
    TreeMenu->addAction(AFormNewFrom);
    TreeMenu->addSeparator();
    TreeMenu->addAction(AFormRename);
    TreeMenu->addAction(AFormRemove);
    TreeMenu->addSeparator();
    TreeMenu->addAction(AFormImport);

    // Right click and the Menu key arrive as context menu events; Shift+F10
    // is the other keyboard way.
    Tree->installEventFilter(this);
    Tree->viewport()->installEventFilter(this);
}

void TFMain::setUserFormPrompts(std::unique_ptr<UserFormPrompts> prompts)
{
    m_formPrompts = std::move(prompts);
}

void TFMain::TreeMenuPopup(QTreeWidgetItem *node, const QPoint &globalPos)
{
    const TReport *entry = entryOf(node);
    AFormNewFrom->setEnabled(entry && QFileInfo(templatePath(entry->FileName)).isFile());
    AFormRename->setEnabled(entry && entry->isUsers());
    AFormRemove->setEnabled(entry && entry->isUsers());
    m_menuNode = node;
    TreeMenu->exec(globalPos);
    m_menuNode = nullptr;
}

QTreeWidgetItem *TFMain::commandNode() const
{
    return m_menuNode ? m_menuNode : selectedNode();
}

void TFMain::failed(const QString &title, const QString &text)
{
    m_formPrompts->inform(this, title, text, true);
}

void TFMain::reloadCatalogue(int userSection)
{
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

bool TFMain::addUserEntry(const QString &name, const QString &relative)
{
    int section = 0;
    QString error;
    if (!userforms::addEntry(name, relative, &section, &error)) {
        failed(name, languageText(QStringLiteral("MsgCannotWriteCatalogue"),
                                  QStringLiteral("Не вдалося записати каталог ваших бланків %1: %2"))
                         .arg(QDir::toNativeSeparators(userforms::catalogueFile()), error));
        return false;
    }
    reloadCatalogue(section);
    return true;
}

void TFMain::AFormNewExecute()
{
    createForm(nullptr);
}

void TFMain::AFormNewFromExecute()
{
    const TReport *entry = entryOf(commandNode());
    if (entry)
        createForm(entry);
}

void TFMain::createForm(const TReport *basis)
{
    const QString title =
        basis ? languageText(QStringLiteral("MsgNewFromTitle"), QStringLiteral("Новий на основі «%1»")).arg(basis->Name)
              : languageText(QStringLiteral("MsgNewTitle"), QStringLiteral("Новий бланк"));
    const QString initial =
        basis ? languageText(QStringLiteral("MsgCopyOf"), QStringLiteral("%1 (копія)")).arg(basis->Name) : QString();
    rpt::ReportTemplate report;
    if (basis) {
        rpt::LoadProblem problem;
        if (!rpt::readTemplateFile(templatePath(basis->FileName), &report, &problem)) {
            failed(title,
                   languageText(QStringLiteral("MsgCannotRead"), QStringLiteral("Не вдалося прочитати шаблон: %1"))
                       .arg(problem.toString()));
            return;
        }
    } else {
        report = userforms::blankTemplate(*Designer);
    }
    const QString name = m_formPrompts->askFormName(
        this, title, languageText(QStringLiteral("MsgFormName"), QStringLiteral("Назва бланка в дереві:")), initial);
    if (name.isEmpty())
        return;

    QStringList taken;
    for (QTreeWidgetItemIterator it(Tree); *it; ++it)
        if (const TReport *entry = entryOf(*it))
            taken << QFileInfo(entry->FileName).fileName();
    const QString path = userforms::repFolder() + userforms::freeFileName(name, QStringLiteral("fr3"), taken);
    Report->setTemplate(std::move(report));
    Report->setFileName(path);
    const bool wasSaved = Report->DesignReport();

    // Only a saved template joins the catalogue; one saved elsewhere is copied in.
    const QString saved = wasSaved ? Report->FileName() : QString();
    QString relative;
    if (QFileInfo(saved).isFile() && !userforms::inUserRep(saved, &relative)) {
        relative = userforms::freeFileName(QFileInfo(saved).completeBaseName(), QStringLiteral("fr3"), taken);
        QDir().mkpath(userforms::repFolder());
        if (!QFile::copy(saved, userforms::repFolder() + relative)) {
            failed(title,
                   languageText(QStringLiteral("MsgCannotCopy"), QStringLiteral("Не вдалося скопіювати шаблон до %1"))
                       .arg(QDir::toNativeSeparators(userforms::repFolder() + relative)));
            relative.clear();
        }
    }
    if (!QFileInfo(saved).isFile() || relative.isEmpty() || !addUserEntry(name, relative)) {
        // The report goes back to the form on view, so Print and Design act on it.
        if (selectedNode())
            ShowSelected();
        else
            Report->LoadFromFile(QString(), false);
    }
}

void TFMain::AFormRenameExecute()
{
    const TReport *entry = entryOf(commandNode());
    if (!entry || !entry->isUsers())
        return;
    const int section = entry->Index;
    const QString title = languageText(QStringLiteral("MsgRenameTitle"), QStringLiteral("Перейменувати бланк"));
    const QString name = m_formPrompts->askFormName(
        this, title, languageText(QStringLiteral("MsgFormName"), QStringLiteral("Назва бланка в дереві:")),
        entry->Name);
    if (name.isEmpty() || name == entry->Name)
        return;
    QString error;
    if (!userforms::renameEntry(section, name, &error)) {
        failed(title, languageText(QStringLiteral("MsgCannotWriteCatalogue"),
                                   QStringLiteral("Не вдалося записати каталог ваших бланків %1: %2"))
                          .arg(QDir::toNativeSeparators(userforms::catalogueFile()), error));
        return;
    }
    reloadCatalogue(section);
}

void TFMain::AFormRemoveExecute()
{
    const TReport *entry = entryOf(commandNode());
    if (!entry || !entry->isUsers())
        return;
    const int section = entry->Index;
    const bool onView = entry == Current;
    const QString title = languageText(QStringLiteral("MsgRemoveTitle"), QStringLiteral("Вилучити бланк"));
    if (!m_formPrompts->confirmRemove(
            this, title,
            languageText(QStringLiteral("MsgRemoveQuestion"), QStringLiteral("Вилучити бланк «%1» з каталогу?"))
                .arg(entry->Name)))
        return;
    QString fileName, error;
    if (!userforms::removeEntry(section, &fileName, &error)) {
        failed(title, languageText(QStringLiteral("MsgCannotWriteCatalogue"),
                                   QStringLiteral("Не вдалося записати каталог ваших бланків %1: %2"))
                          .arg(QDir::toNativeSeparators(userforms::catalogueFile()), error));
        return;
    }
    if (onView) {
        Report->LoadFromFile(QString(), false);
        Report->PrepareReport(true);
    }
    reloadCatalogue();
    // The template goes too, unless another entry still names it.
    const QString path = templatePath(fileName);
    bool named = false;
    for (QTreeWidgetItemIterator it(Tree); *it && !named; ++it)
        if (const TReport *other = entryOf(*it))
            named = !other->FileName.isEmpty() && templatePath(other->FileName) == path;
    if (!path.isEmpty() && !named && userforms::inUserRep(path))
        QFile::remove(path);
}

void TFMain::AFormImportExecute()
{
    const QString title = languageText(QStringLiteral("MsgImportTitle"), QStringLiteral("Імпортувати бланк"));
    const QString source = m_formPrompts->askImportFile(
        this, title, QDir::homePath(),
        languageText(QStringLiteral("MsgImportFilter"),
                     QStringLiteral("Шаблони бланків (*.fr3 *.frx *.xml);;Усі файли (*)")));
    if (source.isEmpty())
        return;
    rpt::ReportTemplate report;
    rpt::LoadProblem problem;
    rpt::Notices notices;
    if (!rpt::readTemplateFile(source, &report, &problem, &notices)) {
        failed(title, languageText(QStringLiteral("MsgCannotRead"), QStringLiteral("Не вдалося прочитати шаблон: %1"))
                          .arg(problem.toString()));
        return;
    }
    // A template written for data becomes a form that prints empty.
    const rpt::Notices converted = rpt::convertToBlankForm(report, {DataSet->UserName});
    notices += converted;
    const QString name = m_formPrompts->askFormName(
        this, title, languageText(QStringLiteral("MsgFormName"), QStringLiteral("Назва бланка в дереві:")),
        QFileInfo(source).completeBaseName());
    if (name.isEmpty())
        return;
    QStringList taken;
    for (QTreeWidgetItemIterator it(Tree); *it; ++it)
        if (const TReport *entry = entryOf(*it))
            taken << QFileInfo(entry->FileName).fileName();
    // A template the conversion left alone is copied as it is, keeping its
    // own spellings; a converted one is written anew.
    QString suffix = QFileInfo(source).suffix();
    if (!converted.isEmpty() || suffix.isEmpty())
        suffix = QStringLiteral("fr3");
    const QString relative = userforms::freeFileName(name, suffix, taken);
    const QString target = userforms::repFolder() + relative;
    QString error;
    bool written = QDir().mkpath(userforms::repFolder());
    if (written && converted.isEmpty()) {
        written = QFile::copy(source, target);
        if (written)
            QFile(target).setPermissions(QFile(target).permissions() | QFile::WriteOwner | QFile::ReadOwner);
    } else if (written) {
        written = rpt::saveTemplateFile(report, target, &error);
    }
    if (!written) {
        QString text =
            languageText(QStringLiteral("MsgCannotCopy"), QStringLiteral("Не вдалося скопіювати шаблон до %1"))
                .arg(QDir::toNativeSeparators(target));
        if (!error.isEmpty())
            text += QStringLiteral(": ") + error;
        failed(title, text);
        return;
    }
    if (!addUserEntry(name, relative)) {
        QFile::remove(target);
        return;
    }
    if (!notices.isEmpty()) {
        QStringList text{
            languageText(QStringLiteral("MsgImportNotices"), QStringLiteral("Бланк «%1» імпортовано. Що змінено:"))
                .arg(name)};
        QSet<QString> told; // a memo bound to a field names its expression twice
        for (rpt::Notice notice : std::as_const(notices)) {
            notice.fileName.clear(); // all of them are about the imported file
            const QString line = QStringLiteral("• ") + rpt::noticeLine(notice);
            if (!told.contains(line)) {
                told.insert(line);
                text << line;
            }
        }
        m_formPrompts->inform(this, title, text.join(QLatin1Char('\n')), false);
    }
}

void TFMain::FormCreate()
{
    FillTree();
    Ready = true;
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
        FormActivate();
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
    QMainWindow::closeEvent(event);
}

void TFMain::FormActivate()
{
    applyTexts();
    if (!(windowState() & Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TFMain::applyTexts()
{
    // The version goes after the base caption (the language file's, else the
    // built-in one), so repeated activations give the same caption.
    setWindowTitle(m_builtInCaption);
    LoadLanguage(QStringLiteral("ukr.lng"), QStringLiteral("FMain"));
    m_baseCaption = windowTitle();
    const QString caption = m_baseCaption + QLatin1Char(' ') + GetProductVersion();
    setWindowTitle(caption);
    TApplication::setTitle(caption);
    // Buttons that show only a glyph are named by their hint for assistive technology.
    for (QToolButton *button : {btnWholePage, btnPageWidth})
        button->setAccessibleName(button->toolTip());
    cbZoom->setAccessibleName(cbZoom->toolTip().isEmpty() ? QStringLiteral("Масштаб") : cbZoom->toolTip());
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

QTreeWidgetItem *TFMain::selectedNode() const
{
    QTreeWidgetItem *node = Tree->currentItem();
    return node && node->isSelected() ? node : nullptr;
}

QString TFMain::templatePath(const QString &fileName)
{
    QString name = fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('/')) ||
        (name.size() > 1 && name.at(1) == QLatin1Char(':')))
        return {};
    // Wherever the name leads, it must end inside rep/.
    const QString cleaned = QDir::cleanPath(QStringLiteral("rep/") + name);
    if (!cleaned.startsWith(QLatin1String("rep/")) || cleaned.size() <= 4)
        return {};
    // The user's copy of a form takes the place of the shipped one.
    const QString users = common::userDataPath(cleaned);
    if (QFileInfo(users).isFile())
        return users;
    return common::dataPath(cleaned);
}

namespace {

QString text(const char *id, const char *builtIn)
{
    return heldLanguageFile().readString(QStringLiteral("Messages"), QLatin1String(id), QString::fromUtf8(builtIn));
}

// Why an entry's form cannot be shown, or nothing when its file is a form file.
QString templateMessage(const QString &fileName, const QString &path)
{
    if (fileName.trimmed().isEmpty())
        return text("NoFormFile", "В этой записи каталога не указан файл бланка.");
    if (path.isEmpty())
        return text("FormOutsideRep", "Файл бланка \"%1\" находится вне папки бланков (rep); он не открыт.")
            .arg(fileName);
    const QString shown = QDir::toNativeSeparators(path);
    switch (common::fileKind(path)) {
    case common::FileKind::Missing:
        return text("FormMissing", "Файла бланка %1 нет.").arg(shown);
    case common::FileKind::Folder:
        return text("FormIsFolder", "Файл бланка %1 — папка, а не бланк.").arg(shown);
    case common::FileKind::Other:
        return text("FormNotRegular", "Файл бланка %1 — не обычный файл (канал или устройство); он не открыт.")
            .arg(shown);
    case common::FileKind::Regular:
        break;
    }
    return {};
}

} // namespace

QString TFMain::catalogueMessage()
{
    const QString path = common::dataPath(QStringLiteral("Reports.ini"));
    const QString shown = QDir::toNativeSeparators(path);
    switch (common::fileKind(path)) {
    case common::FileKind::Missing:
        return text("NoCatalogue", "Каталога бланков %1 нет: показывать нечего.").arg(shown);
    case common::FileKind::Folder:
    case common::FileKind::Other:
        return text("CatalogueNotRegular", "Каталог бланков %1 — не обычный файл; он не прочитан, показывать нечего.")
            .arg(shown);
    case common::FileKind::Regular:
        break;
    }
    return text("CatalogueEmpty", "В каталоге бланков %1 нет ни одного бланка.").arg(shown);
}

void TFMain::ShowSelected()
{
    if (!Ready)
        return;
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
    const QString path = Current ? templatePath(Current->FileName) : QString();
    Preview->setMessage(Current ? templateMessage(Current->FileName, path) : QString());
    Report->LoadFromFile(path.isEmpty() ? QString() : path, false);
    Report->PrepareReport(true);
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
                               QStringLiteral("Количество экземпляров — целое число от 1 до %1."))
                      .arg(kMaxCopies)
                : languageText(QStringLiteral("CopiesRefused"),
                               QStringLiteral("Количество экземпляров — целое число от 1 до %1; «%2» не принято."))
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
        QMessageBox box(QMessageBox::Information, windowTitle(),
                        heldLanguageFile().readString(QStringLiteral("Messages"), QStringLiteral("NoFormSelected"),
                                                      QStringLiteral("Выберите бланк в списке слева.")),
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
    if ((watched == Tree || watched == Tree->viewport()) && event->type() == QEvent::ContextMenu) {
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        QTreeWidgetItem *node = nullptr;
        QPoint at = menuEvent->globalPos();
        if (menuEvent->reason() == QContextMenuEvent::Mouse) {
            node = Tree->itemAt(Tree->viewport()->mapFromGlobal(at));
        } else if ((node = Tree->currentItem())) {
            at = Tree->viewport()->mapToGlobal(Tree->visualItemRect(node).center());
        }
        TreeMenuPopup(node, at);
        return true;
    }
    if (watched == Tree && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            QTreeWidgetItem *node = Tree->currentItem();
            TreeMenuPopup(node,
                          Tree->viewport()->mapToGlobal(node ? Tree->visualItemRect(node).center() : QPoint(4, 4)));
            return true;
        }
    }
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
