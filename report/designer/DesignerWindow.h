// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Notice.h"

// The designer's main window: menus, toolbars, the inspector and the report
// tree round a canvas on one document. The window builds each of them and
// keeps it by type.

#include "DesignerCanvas.h"
#include "DesignerDocument.h"
#include "DesignerPrompts.h"
#include "TfrxDesigner.h"

#include <QHash>
#include <QMainWindow>

#include <memory>

class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;

namespace rpt {

class AlignmentToolbar;
class DesignerClipboard;
class DesignerPreviewLauncher;
class FormatToolbar;
class FrameToolbar;
class ObjectInspector;
class PageTabs;
class ReportTreeView;

class DesignerWindow : public QMainWindow {
    Q_OBJECT
public:
    // settings may be null (built-in defaults). A template without pages
    // gets one default page from the settings first (not an edit).
    explicit DesignerWindow(ReportTemplate report, const QString &fileName, const TfrxDesigner *settings = nullptr,
                            QWidget *parent = nullptr);
    ~DesignerWindow() override;

    DesignerDocument *document() const { return m_doc; }
    DesignerCanvas *canvas() const { return m_canvas; }
    ObjectInspector *inspector() const { return m_inspector; }
    ReportTreeView *reportTree() const { return m_tree; }
    // Opens the preview; keeps the data sets it prepares with.
    DesignerPreviewLauncher *previewLauncher() const { return m_previewLauncher; }
    // What reading the template left to know, in the status bar (all of them
    // in its tooltip); none hides it.
    void setNotices(const Notices &notices);
    QLabel *noticeLabel() const { return m_notices; }

    void setPrompts(std::unique_ptr<DesignerPrompts> prompts);
    DesignerPrompts *prompts() const { return m_prompts.get(); }

    // The template the report keeps after the window closed: the edited one,
    // or the last saved (or opened) one when the user discarded the changes.
    ReportTemplate resultTemplate() const;
    bool discarded() const { return m_discarded; }

    // Save to the document's file name (Save As when it has none). Returns
    // whether the template was written.
    bool save();
    bool saveAs();

    // The window's menus and commands by object name ("MenuFile", "ActSave",
    // ...), for tests and scripting; the window itself keeps them by type.
    QMenu *menu(const QString &objectName) const;
    QAction *command(const QString &objectName) const;

    // Where Save As starts when the document has no file name.
    void setInitialDir(const QString &dir) { m_initialDir = dir; }

    // Adds a band of the kind to the current page (one undo step).
    void insertBand(BandKind kind);

    static Page defaultPageFor(const TfrxDesigner *settings, const QString &name);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QAction *addCommand(QMenu *menu, const QString &name, const QString &text, const QKeySequence &shortcut = {});
    QMenu *addMenu(QMenu *parent, const QString &name, const QString &title);
    void buildActions();
    void buildInsertCommands();
    void buildPageCommands();
    void buildZoomBox();
    // Icons, tooltips with the key and button names for the commands on the toolbars.
    void decorateToolBars();
    void buildDocks();
    void buildFormatting();
    // Starts a new row of toolbars where the next bar would run past the
    // window's edge, and joins rows again where they fit.
    void fitToolBars();
    void addPageOrderCommands();
    void registerCommands();
    void addDock(QDockWidget *dock);
    QList<QToolBar *> toolBars() const;
    void applyTabOrder();
    // Moves the current page by steps (earlier when negative), one undo step.
    void moveCurrentPage(int by);
    // Moves the keyboard focus to the next (or previous) of canvas, inspector, report tree and toolbars.
    void focusNextPane(bool forward);
    void selectAllViews();
    void updateTitle();
    void updatePageTabs();
    void updateZoomBox(double zoom);
    void setTool(DesignerCanvas::Tool tool);
    void insertPicture();
    void editMemoText();
    void editPageSetup();
    void convertToBlankForm();
    QString startFolder() const;
    bool writeTo(const QString &path, bool offerSaveAs);
    // Takes what is typed but not yet confirmed: a memo's text edited in
    // place, the text of the field that has the focus.
    void commitPendingEdits();
    QString saveLocationFor(const QString &path) const;

    DesignerDocument *m_doc;
    DesignerCanvas *m_canvas;
    QLabel *m_notices = nullptr;
    struct Menus {
        QMenu *file = nullptr, *edit = nullptr, *align = nullptr, *view = nullptr, *insert = nullptr, *band = nullptr,
              *page = nullptr, *format = nullptr;
    } m_menu;
    QToolBar *m_standardBar = nullptr;
    QToolBar *m_toolsBar = nullptr;
    QToolBar *m_viewBar = nullptr;
    FormatToolbar *m_formatBar = nullptr;
    FrameToolbar *m_frameBar = nullptr;
    AlignmentToolbar *m_alignmentBar = nullptr;
    QDockWidget *m_inspectorDock = nullptr;
    QDockWidget *m_treeDock = nullptr;
    ReportTreeView *m_tree = nullptr;
    DesignerPreviewLauncher *m_previewLauncher = nullptr;
    QList<QAction *> m_objectCommands; // cut, copy, paste, duplicate, delete
    PageTabs *m_pageTabs;
    QComboBox *m_zoomBox;
    QLabel *m_position;
    DesignerClipboard *m_clipboard = nullptr;
    ObjectInspector *m_inspector = nullptr;
    std::unique_ptr<DesignerPrompts> m_prompts;
    Font m_defaultFont;
    Page m_newPage; // what Add Page inserts: the settings' paper and margins
    QString m_initialDir;
    std::function<QString(const QString &)> m_saveLocation;
    ReportTemplate m_savedReport;
    bool m_discarded = false;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QAction *> m_commands;
};

} // namespace rpt
