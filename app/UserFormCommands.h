// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The commands on the user's own forms (new, new from another, rename,
// remove, import) and the tree's menu that offers them. They change the
// user's catalogue and templates; the window shows the result.

#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QMenu;
class QPoint;
class QTreeWidget;
class QTreeWidgetItem;
class TFMain;
class TReport;
class UserFormPrompts;

namespace rpt {
class TfrxReport;
class TfrxDesigner;
} // namespace rpt

class UserFormCommands : public QObject {
    Q_OBJECT
public:
    // The actions and the menu are the window's children, so the language
    // file finds them by name.
    UserFormCommands(TFMain &window, QTreeWidget *tree, rpt::TfrxReport *report, rpt::TfrxDesigner *designer,
                     const QString &dataSetName);
    ~UserFormCommands() override;

    QAction *newForm() const { return m_new; }
    QAction *newFromAnother() const { return m_newFrom; }
    QAction *importForm() const { return m_import; }

    // Opens the tree's menu for a node (null: the empty part of the tree) at
    // a position on the screen; the commands act on that node. Opened from
    // the keyboard, its first command is highlighted.
    void popup(QTreeWidgetItem *node, const QPoint &globalPos, bool fromKeyboard = false);
    // Imports a template file as the import command does (a file dropped on
    // the window); false when it was not imported.
    bool importFile(const QString &source);
    void setPrompts(std::unique_ptr<UserFormPrompts> prompts);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void newFormExecute();
    void newFromExecute();
    void renameExecute();
    void removeExecute();
    void restoreExecute();
    void importExecute();

    // Which commands the node allows.
    void updateEnabled(const QTreeWidgetItem *node);
    // A form's name, asked again while another form has it (renamed: the
    // entry being renamed, which may keep its own); empty: cancelled.
    QString askUniqueName(const QString &title, const QString &initial, const TReport *renamed);
    // The name of the user's form whose template has the bytes of source, or empty.
    QString importedAs(const QString &source) const;
    // Moves a file of the trash back to path (not over another file).
    static bool backFromTrash(const QString &inTrash, const QString &path);

    // The node a command acts on: the one the menu was opened on, else the selected one.
    QTreeWidgetItem *commandNode() const;
    // New form (from a copy of basis when given) through the designer.
    void createForm(const TReport *basis);
    // Adds a template of the user's rep/ to the user's catalogue and shows it.
    bool addUserEntry(const QString &name, const QString &relative);
    // The template file names every entry of the tree names.
    QStringList takenFileNames() const;
    void failed(const QString &title, const QString &text);
    void catalogueNotWritten(const QString &title, const QString &error);

    TFMain &m_window;
    QTreeWidget *m_tree;
    rpt::TfrxReport *m_report;
    rpt::TfrxDesigner *m_designer;
    QString m_dataSetName;
    std::unique_ptr<UserFormPrompts> m_prompts;
    QTreeWidgetItem *m_menuNode = nullptr;

    QMenu *m_menu = nullptr;
    QAction *m_new = nullptr;
    QAction *m_newFrom = nullptr;
    QAction *m_rename = nullptr;
    QAction *m_remove = nullptr;
    QAction *m_restore = nullptr;
    QAction *m_import = nullptr;
};
