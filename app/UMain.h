// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FailureBox.h"
#include "LangUtil.h"
#include "Urep.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QDragEnterEvent;
class QDropEvent;
class QMimeData;
class QMenu;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QActionGroup;
class UserFormCommands;
class DocumentDetails;
class UserFormPrompts;

namespace rpt {
class TfrxReport;
class TfrxPreview;
class TfrxUserDataSet;
class TfrxDesigner;
} // namespace rpt

// Picks the platform's own style for the standard controls.
class TThemeManager : public QObject {
    Q_OBJECT
public:
    explicit TThemeManager(QObject *parent);
};

// The main window: catalogue tree on the left, the selected form's preview on
// the right, copies count and print command above it.
class TFMain : public QMainWindow, public TLForm {
    Q_OBJECT
public:
    explicit TFMain(QWidget *owner = nullptr);
    ~TFMain() override;

    // Prepares the selected entry's form and shows it (nothing when none is
    // selected). Called again while a preparation runs, it prepares once more
    // after it, so that the pages always match the tree and the count field.
    void ShowSelected();
    // A node of the tree is deleted: its entry goes with it.
    static void TreeDeletion(QTreeWidgetItem *node);
    // Reads both catalogues again and fills the tree; then selects the user's
    // entry of that section (0: none).
    void reloadCatalogue(int userSection = 0);
    void setUserFormPrompts(std::unique_ptr<UserFormPrompts> prompts);
    // Selects the tree's entry of that name and file name; false when there is none.
    bool selectEntry(const QString &name, const QString &fileName);
    // Makes the designer's check buttons act on the press (installed when the designer shows).
    void DesignerShow(QWidget *designerWindow);

    // A text the main window shows that no component carries (messages,
    // questions), from the language file's "Messages" section, or the fallback.
    static QString languageText(const QString &key, const QString &fallback);

    // The catalogue entry a node of the tree shows, or null.
    static TReport *entryOf(const QTreeWidgetItem *node);
    // False while a form is being prepared: a selection meanwhile is not shown.
    bool isReady() const { return Ready; }
    // The entry on view (null: none).
    const TReport *current() const { return Current; }
    // The tree's selected node, or null (a current but unselected row is none).
    QTreeWidgetItem *selectedNode() const;
    // The window caption before the version is appended.
    QString baseCaption() const { return m_baseCaption; }
    // Path of a catalogue entry's template under rep/ (the user's rep/ when
    // the file is there, else the program folder's), or empty when the name
    // leads outside rep/.
    static QString templatePath(const QString &fileName);
    // Why the tree is empty: no catalogue, one that is not a file, or one without forms.
    static QString catalogueMessage();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    static constexpr int kMaxCopies = 10000;
    // Fields, in the window's order. The components keep the names the
    // language file knows them by as object names; only the window reaches
    // them through these members.
    bool Ready = false;
    int SavedDown = 0;
    std::unique_ptr<TReports> Reports;
    TReport *Current = nullptr;

    // Components.
    QWidget *TreePanel = nullptr; // the filter box over the tree
    QTreeWidget *Tree = nullptr;
    class CatalogueFilter *Filter = nullptr;
    QSplitter *Splitter = nullptr;
    QFrame *PanelBottom = nullptr;
    QToolButton *ButRek = nullptr;
    QFrame *pnlMain = nullptr;
    QFrame *PanelTop = nullptr;
    QToolButton *btnWholePage = nullptr;
    QToolButton *btnPageWidth = nullptr;
    QComboBox *cbZoom = nullptr;
    QLabel *LabKolvo = nullptr;
    QLineEdit *EdKolvo = nullptr;
    QSpinBox *KolvoUpDown = nullptr;
    QToolButton *ButPrint = nullptr;
    rpt::TfrxPreview *Preview = nullptr;
    // Under the preview: what approves the shown form, its edition and date.
    QLabel *LabApproval = nullptr;
    // Page counter, thumbnails, find bar, zoom and find commands.
    class PreviewTools *Tools = nullptr;
    QMenuBar *MainMenu = nullptr;
    QMenu *MDoc = nullptr;
    QAction *MDocNew = nullptr;
    QAction *MDocNewFromAnother = nullptr;
    QAction *MDocDesign = nullptr;
    QAction *MDocOrganisations = nullptr;
    QAction *MDocIssuedNumbers = nullptr;
    QAction *N1 = nullptr;
    QAction *MDocPrint = nullptr;
    QAction *N2 = nullptr;
    QAction *MDocExit = nullptr;
    QMenu *MHelp = nullptr;
    QAction *MHelpManual = nullptr;
    QAction *MHelpAbout = nullptr;
    QObject *ActionList = nullptr;
    QAction *ADocPrint = nullptr;
    QAction *ADocDesign = nullptr;
    QAction *ADocNew = nullptr;
    QAction *ANewFromAnother = nullptr;
    QAction *AExit = nullptr;
    rpt::TfrxReport *Report = nullptr;
    rpt::TfrxUserDataSet *DataSet = nullptr;
    rpt::TfrxDesigner *Designer = nullptr;
    TThemeManager *ThemeManager = nullptr;
    // The commands on the user's own forms and the tree's menu.
    UserFormCommands *FormCommands = nullptr;
    // The organisation's details and the copies' numbers the form prints.
    DocumentDetails *Details = nullptr;

    // Handlers.
    void FormCreate();
    void FormActivate();
    // Language file texts and the caption with the version.
    void applyTexts();
    // Print is offered only while there are pages to print; else its tooltip says why.
    void updatePrintCommand();
    void FillTree();
    QTreeWidgetItem *AddNode(TReport *entry, QTreeWidgetItem *parent);
    void TreeChange();
    void EdKolvoChange();
    void cbZoomChange();
    void btnWholePageClick();
    void btnPageWidthClick();
    void ADocPrintExecute();
    void ADocDesignExecute();
    void ADocNewExecute() {}
    void ANewFromAnotherExecute() {}
    void AExitExecute();
    void MHelpManualClick();
    void MHelpAboutClick();
    void ButRekClick();
    void MDocOrganisationsClick();
    bool DesignerButtonMouseDown(QToolButton *button);
    bool DesignerButtonMouseUp(QToolButton *button);

    // Remembered between runs (a broken or missing settings file is ignored).
    void saveSettings() const;
    void restoreSettings();
    void fitTreeToNames();
    // The user's catalogue and rep/ as last read; changed by another window
    // when it differs on activation, and then read again.
    static QString catalogueStamp();
    void refreshIfChanged();
    // The template files of a drag or drop.
    static QStringList droppedTemplates(const QMimeData *data);

    // A handler as a slot: what it throws is shown in the failure box and goes
    // no further than its signal.
    auto guard(void (TFMain::*handler)())
    {
        return [this, handler] { rpt::guarded(this, [this, handler] { (this->*handler)(); }); };
    }

    // The window is built panel by panel, in the order the user reads it.
    void buildWindow();
    void buildActions();
    void buildMenu();
    void buildKeyboardOrder();
    void buildTreePanel();
    void prepareSelected();
    void showApproval(const QString &line);
    void buildMainPanel();
    QHBoxLayout *buildTopPanel();
    void buildBottomPanel(QWidget *central);
    void buildReport();

    std::unique_ptr<TReport> m_initialCurrent;
    QString m_builtInCaption;
    QString m_baseCaption;
    QString m_printHint; // the print command's own tooltip, from the language file
    QString m_lastCount = QStringLiteral("1");
    // A selection or count change came while a preparation ran: prepared after it.
    bool m_showAgain = false;
    bool m_activating = false;
    QString m_catalogueStamp;
};

extern TFMain *FMain;
