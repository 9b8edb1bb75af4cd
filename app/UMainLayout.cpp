// SPDX-License-Identifier: GPL-3.0-or-later
// How the main window is put together: its panels, actions, menu and report.
#include "UMain.h"

#include "DocumentDetails.h"
#include "FailureBox.h"
#include "FormFiles.h"
#include "Glyphs.h"

#include "PreviewTools.h"

#include "LinkOpening.h"

#include "CatalogueFilter.h"
#include "IniFile.h"
#include "KeyboardOrder.h"
#include "OrganisationsDialog.h"
#include "PlainToolTip.h"
#include "ProductVersion.h"
#include "ProgramFolder.h"
#include "TApplication.h"
#include "TextFit.h"
#include "TfrxDesigner.h"
#include "TfrxFindBar.h"
#include "TfrxPreview.h"
#include "TfrxReport.h"
#include "TfrxThumbnails.h"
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
#include <QDBusConnection>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QShortcut>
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

void TFMain::buildWindow()
{
    setObjectName(QStringLiteral("FMain"));
    m_builtInCaption = QStringLiteral("Ledgerleaf");
    m_baseCaption = m_builtInCaption;
    setWindowTitle(m_builtInCaption);
    setMinimumSize(500, 400);

    buildActions();
    // The menu bar asks the session bus whether the desktop shows the
    // window's menus itself: connecting to it (or finding there is none,
    // which forks a helper) takes 2-3 ms. It is connected beside the building
    // of the panels, and the menu bar is made after them.
    std::jthread sessionBus([] { QDBusConnection::sessionBus(); });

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
    buildTreePanel();
    buildMainPanel();
    Splitter->addWidget(TreePanel);
    Splitter->addWidget(pnlMain);
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({193, 719 - 193 - 3});

    buildBottomPanel(central);
    outer->addWidget(Splitter, 1);
    outer->addWidget(PanelBottom);
    setCentralWidget(central);

    buildMenu();
    // First among the window's parts, as the user and assistive technology read them.
    MainMenu->lower();
    Tools->addMenu(MainMenu, MHelp->menuAction());

    buildReport();
    // Numbers are taken once the print dialog is accepted and settled by how the print ended.
    Report->BeforePrint = [this](const QString &output) {
        return Details->takeNumbers(DataSet->RangeEndCount, output);
    };
    connect(Report, &rpt::TfrxReport::printFinished, Details, &DocumentDetails::printFinished);
    connect(Details, &DocumentDetails::changed, this, [this] {
        if (selectedNode())
            ShowSelected();
    });
    ThemeManager = new TThemeManager(this);
    FormCommands = new UserFormCommands(*this, Tree, Report, Designer, DataSet->UserName);
    // The user's own forms are made from the menu too, not only from the tree's.
    MDoc->insertActions(MDocDesign,
                        {FormCommands->newForm(), FormCommands->newFromAnother(), FormCommands->importForm()});
    MDoc->insertSeparator(MDocDesign);
    // A template file dropped on the tree or the preview is imported.
    setAcceptDrops(true);
    buildKeyboardOrder();

    // Client area 719 x 437, centred on the screen.
    resize(719, 437 + MainMenu->sizeHint().height());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void TFMain::buildKeyboardOrder()
{
    // Tab as the window reads: the filter box and the tree, the bar above the
    // preview, the organisation's bar, the find bar, the thumbnails, the pages,
    // then the button at the bottom.
    rpt::setTabOrder({TreePanel, PanelTop, Details->bar(), Tools->FindBar, Tools->Thumbnails, Preview, PanelBottom});
    // F6 / Shift+F6: the tree, the pages (the thumbnails beside them when
    // shown) and the bar above them in turn, as in the designer.
    const QList<QWidget *> panes{Tree, Tools->Thumbnails, Preview, PanelTop};
    for (const bool forward : {true, false}) {
        auto *cycle = new QAction(this);
        cycle->setObjectName(forward ? QStringLiteral("ANextPane") : QStringLiteral("APreviousPane"));
        cycle->setShortcut(forward ? QKeySequence(Qt::Key_F6) : QKeySequence(Qt::SHIFT | Qt::Key_F6));
        cycle->setShortcutContext(Qt::WindowShortcut);
        connect(cycle, &QAction::triggered, this, [panes, forward] { rpt::focusNextPart(panes, forward); });
        addAction(cycle);
    }
}

void TFMain::buildActions()
{
    ActionList = new QObject(this);
    ActionList->setObjectName(QStringLiteral("ActionList"));
    auto makeAction = [this](const char *name, const QString &caption, const QString &category) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setProperty("category", category);
        return action;
    };
    const QString document = QStringLiteral("Document");
    // Built-in captions in the program's language: a language file that
    // cannot be read leaves words, not component names.
    ADocPrint = makeAction("ADocPrint", QStringLiteral("Друк"), document);
    ADocPrint->setShortcut(QKeySequence::Print);
    ADocDesign = makeAction("ADocDesign", QStringLiteral("Дизайнер…"), document);
    ADocDesign->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    ADocNew = makeAction("ADocNew", QStringLiteral("Новий"), document);
    ADocNew->setVisible(false);
    ANewFromAnother = makeAction("ANewFromAnother", QStringLiteral("Новий на основі іншого"), document);
    ANewFromAnother->setVisible(false);
    AExit = makeAction("AExit", QStringLiteral("Вихід"), QString());
    AExit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(ADocPrint, &QAction::triggered, this, guard(&TFMain::ADocPrintExecute));
    connect(ADocDesign, &QAction::triggered, this, guard(&TFMain::ADocDesignExecute));
    connect(ADocNew, &QAction::triggered, this, &TFMain::ADocNewExecute);
    connect(ANewFromAnother, &QAction::triggered, this, &TFMain::ANewFromAnotherExecute);
    connect(AExit, &QAction::triggered, this, &TFMain::AExitExecute);
}

void TFMain::buildTreePanel()
{
    TreePanel = new QWidget(Splitter);
    TreePanel->setObjectName(QStringLiteral("TreePanel"));
    auto *column = new QVBoxLayout(TreePanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    Tree = new QTreeWidget(TreePanel);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    Tree->setIndentation(19);
    Tree->setMouseTracking(true); // hot tracking
    Tree->setAttribute(Qt::WA_Hover);
    Tree->setMinimumWidth(60);
    Tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection, not the current item: the tree makes its first row
    // current when it takes the focus, which selects nothing.
    connect(Tree, &QTreeWidget::itemSelectionChanged, this, guard(&TFMain::TreeChange));
    Filter = new CatalogueFilter(Tree, TreePanel);
    column->addWidget(Filter->box());
    column->addWidget(Filter->nothingFound());
    column->addWidget(Tree, 1);
    auto *findForm = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
    findForm->setObjectName(QStringLiteral("FindFormShortcut"));
    connect(findForm, &QShortcut::activated, this, [this] {
        Filter->box()->setFocus(Qt::ShortcutFocusReason);
        Filter->box()->selectAll();
    });
}

void TFMain::buildMainPanel()
{
    pnlMain = new QFrame(Splitter);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setFrameShape(QFrame::NoFrame);
    auto *mainLayout = new QVBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);

    QHBoxLayout *top = buildTopPanel();

    Preview = new rpt::TfrxPreview(pnlMain);
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->OutlineVisible = false;
    Preview->OutlineWidth = 120;

    Details = new DocumentDetails(this, pnlMain);
    mainLayout->addWidget(PanelTop);
    mainLayout->addWidget(Details->bar());
    Tools = new PreviewTools(this, Preview, cbZoom, top, mainLayout);
    LabApproval = new QLabel(pnlMain);
    LabApproval->setObjectName(QStringLiteral("LabApproval"));
    LabApproval->setTextFormat(Qt::PlainText); // a hand-edited template's text shows as written
    LabApproval->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabApproval->setContentsMargins(6, 2, 6, 2);
    // A long act's name wraps rather than widening the window.
    LabApproval->setWordWrap(true);
    LabApproval->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    LabApproval->hide();
    mainLayout->addWidget(LabApproval);
}

QHBoxLayout *TFMain::buildTopPanel()
{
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
        connect(button, &QToolButton::clicked, this, guard(click));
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
    connect(cbZoom, &QComboBox::activated, this, guard(&TFMain::cbZoomChange));

    LabKolvo = new QLabel(QStringLiteral("Кол-во"), PanelTop);
    LabKolvo->setObjectName(QStringLiteral("LabKolvo"));
    LabKolvo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabKolvo->setTextFormat(Qt::PlainText);

    EdKolvo = new QLineEdit(QStringLiteral("1"), PanelTop);
    EdKolvo->setObjectName(QStringLiteral("EdKolvo"));
    // Wide enough for the largest count in the window's font.
    EdKolvo->setFixedWidth(std::max(56, lineEditWidthFor(EdKolvo, QString::number(kMaxCopies))));
    EdKolvo->setToolTip(QStringLiteral("Кількість примірників бланка (від 1 до 10000)"));
    LabKolvo->setBuddy(EdKolvo);
    connect(EdKolvo, &QLineEdit::textChanged, this, guard(&TFMain::EdKolvoChange));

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
    return top;
}

void TFMain::buildBottomPanel(QWidget *central)
{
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
    connect(ButRek, &QToolButton::clicked, this, guard(&TFMain::ButRekClick));
    bottom->addWidget(ButRek);
}

void TFMain::buildReport()
{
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
    Designer->InitialDir = userforms::repFolder();
    Designer->SaveLocation = userforms::saveLocation;
    Report->setDesigner(Designer);
    connect(Designer, &rpt::TfrxDesigner::OnShow, this, &TFMain::DesignerShow);
    connect(Report, &rpt::TfrxReport::prepared, this, &TFMain::updatePrintCommand);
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
    MDocOrganisations = MDoc->addAction(QStringLiteral("&Реквізити організацій…"));
    MDocOrganisations->setObjectName(QStringLiteral("MDocOrganisations"));
    connect(MDocOrganisations, &QAction::triggered, this, &TFMain::MDocOrganisationsClick);
    MDocIssuedNumbers = MDoc->addAction(QStringLiteral("&Журнал виданих номерів…"));
    MDocIssuedNumbers->setObjectName(QStringLiteral("MDocIssuedNumbers"));
    connect(MDocIssuedNumbers, &QAction::triggered, this, [this] { Details->showLog(); });
    N1 = MDoc->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    MDocPrint = item("MDocPrint", ADocPrint);
    N2 = MDoc->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    MDocExit = item("MDocExit", AExit);

    MHelp = MainMenu->addMenu(QStringLiteral("&Помощь"));
    MHelp->setObjectName(QStringLiteral("MHelp"));
    MHelp->menuAction()->setObjectName(QStringLiteral("MHelp"));
    MHelpManual = MHelp->addAction(QStringLiteral("&Посібник"));
    MHelpManual->setObjectName(QStringLiteral("MHelpManual"));
    MHelpManual->setShortcut(QKeySequence::HelpContents);
    connect(MHelpManual, &QAction::triggered, this, guard(&TFMain::MHelpManualClick));
    MHelp->addSeparator();
    MHelpAbout = MHelp->addAction(QStringLiteral("О программе"));
    MHelpAbout->setObjectName(QStringLiteral("MHelpAbout"));
    connect(MHelpAbout, &QAction::triggered, this, guard(&TFMain::MHelpAboutClick));
}
