// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Notice.h"

// The designer's main window: menus and toolbars over a canvas on one
// document. Other designer parts (inspector, formatting, ...) attach through
// addDock(), menu() and toolBar().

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
class QTabBar;
class QToolBar;

namespace rpt {

class DesignerClipboard;
class ObjectInspector;

class DesignerPanels;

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
    // Report tree, toolbars, alignment, page order and preview commands.
    DesignerPanels *panels() const { return m_panels; }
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

    // Hooks for the other designer parts.
    void addDock(QDockWidget *dock, Qt::DockWidgetArea area = Qt::RightDockWidgetArea);
    // Menus by object name: "MenuFile", "MenuEdit", "MenuView", "MenuInsert", "MenuBand", "MenuPage".
    QMenu *menu(const QString &objectName) const;
    // Toolbars by object name: "ToolbarStandard", "ToolbarTools", "ToolbarView"; a new name adds one.
    QToolBar *toolBar(const QString &objectName);
    // Commands by object name, e.g. "ActSave", "ActUndo", "ActShowGrid".
    QAction *command(const QString &objectName) const;

    // Where Save As starts when the document has no file name.
    void setInitialDir(const QString &dir) { m_initialDir = dir; }

    // Adds a band of the kind to the current page (one undo step).
    void insertBand(BandKind kind);

    static Page defaultPageFor(const TfrxDesigner *settings, const QString &name);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    DesignerPanels *m_panels = nullptr;
    QLabel *m_notices = nullptr;
    QAction *addCommand(QMenu *menu, const QString &name, const QString &text, const QKeySequence &shortcut = {});
    void buildActions();
    void addFormatting();
    // Moves the keyboard focus to the next (or previous) of canvas, inspector, report tree and toolbars.
    void focusNextPane(bool forward);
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
    QString saveLocationFor(const QString &path) const;

    DesignerDocument *m_doc;
    DesignerCanvas *m_canvas;
    QTabBar *m_pageTabs;
    QComboBox *m_zoomBox;
    QLabel *m_position;
    DesignerClipboard *m_clipboard = nullptr;
    ObjectInspector *m_inspector = nullptr;
    std::unique_ptr<DesignerPrompts> m_prompts;
    Font m_defaultFont;
    QString m_initialDir;
    std::function<QString(const QString &)> m_saveLocation;
    ReportTemplate m_savedReport;
    bool m_discarded = false;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QToolBar *> m_toolBars;
    QHash<QString, QAction *> m_commands;
};

} // namespace rpt
