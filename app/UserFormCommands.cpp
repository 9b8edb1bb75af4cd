// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserFormCommands.h"

#include "UMain.h"
#include "UserFormPrompts.h"
#include "UserForms.h"

#include "FormFiles.h"

#include "BlankForm.h"
#include "FailureBox.h"
#include "NoticeText.h"
#include "TemplateFormat.h"
#include "TemplateProblemText.h"
#include "TfrxDesigner.h"
#include "TfrxReport.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// The file moved to the user's trash; *inTrash says where it went. The trash
// is made only when its parent folder exists: without one (a new account has
// no ~/.local/share) the file would go into a "files" folder of the current
// directory instead, so the parent is made first, and a trash that is not a
// real place is undone and counts as no trash.
bool moveToTrash(const QString &path, QString *inTrash)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty())
        QDir().mkpath(data);
    QString where;
    if (!QFile::moveToTrash(path, &where))
        return false;
    if (QFileInfo(where).isAbsolute()) {
        *inTrash = where;
        return true;
    }
    QFile::rename(where, path);
    QDir trash = QFileInfo(where).dir();
    trash.cdUp();
    QFile::remove(trash.filePath(QStringLiteral("info/") + QFileInfo(where).fileName() + QStringLiteral(".trashinfo")));
    trash.rmdir(QStringLiteral("files"));
    trash.rmdir(QStringLiteral("info"));
    return false;
}

} // namespace

UserFormCommands::UserFormCommands(TFMain &window, QTreeWidget *tree, rpt::TfrxReport *report,
                                   rpt::TfrxDesigner *designer, const QString &dataSetName)
    : QObject(&window), m_window(window), m_tree(tree), m_report(report), m_designer(designer),
      m_dataSetName(dataSetName), m_prompts(std::make_unique<UserFormPrompts>())
{
    setObjectName(QStringLiteral("UserFormCommands"));
    auto makeAction = [this](const char *name, const QString &caption, void (UserFormCommands::*handler)()) {
        auto *action = new QAction(caption, &m_window);
        action->setObjectName(QString::fromLatin1(name));
        action->setProperty("category", QStringLiteral("Document"));
        connect(action, &QAction::triggered, this,
                [this, handler] { rpt::guarded(&m_window, [this, handler] { (this->*handler)(); }); });
        return action;
    };
    m_new = makeAction("AFormNew", QStringLiteral("&Новий бланк…"), &UserFormCommands::newFormExecute);
    m_newFrom =
        makeAction("AFormNewFrom", QStringLiteral("Новий на &основі цього…"), &UserFormCommands::newFromExecute);
    m_rename = makeAction("AFormRename", QStringLiteral("&Перейменувати…"), &UserFormCommands::renameExecute);
    m_remove = makeAction("AFormRemove", QStringLiteral("&Вилучити…"), &UserFormCommands::removeExecute);
    m_restore =
        makeAction("AFormRestore", QStringLiteral("Відновити &типовий бланк"), &UserFormCommands::restoreExecute);
    m_import = makeAction("AFormImport", QStringLiteral("&Імпортувати бланк…"), &UserFormCommands::importExecute);
    // The usual keys of a list of documents, while the tree has the focus.
    m_new->setShortcut(QKeySequence(Qt::Key_Insert));
    m_rename->setShortcut(QKeySequence(Qt::Key_F2));
    m_remove->setShortcut(QKeySequence::Delete);
    for (QAction *action : {m_new, m_rename, m_remove}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_tree->addAction(action);
    }

    m_menu = new QMenu(&m_window);
    m_menu->setObjectName(QStringLiteral("TreeMenu"));
    m_menu->addAction(m_new);
    m_menu->addAction(m_newFrom);
    m_menu->addSeparator();
    m_menu->addAction(m_rename);
    m_menu->addAction(m_remove);
    m_menu->addAction(m_restore);
    m_menu->addSeparator();
    m_menu->addAction(m_import);

    // Right click and the Menu key arrive as context menu events; Shift+F10
    // is the other keyboard way.
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    // The keys act on the selected form: the commands follow it.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { updateEnabled(m_window.selectedNode()); });
    updateEnabled(nullptr);
}

UserFormCommands::~UserFormCommands() = default;

void UserFormCommands::setPrompts(std::unique_ptr<UserFormPrompts> prompts)
{
    m_prompts = std::move(prompts);
}

bool UserFormCommands::eventFilter(QObject *watched, QEvent *event)
{
    // The event's type first: the tree's viewport is not asked for while the
    // tree is being destroyed (its children's events still pass through here).
    if (event->type() == QEvent::ContextMenu && (watched == m_tree || watched == m_tree->viewport())) {
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        QTreeWidgetItem *node = nullptr;
        QPoint at = menuEvent->globalPos();
        if (menuEvent->reason() == QContextMenuEvent::Mouse) {
            node = m_tree->itemAt(m_tree->viewport()->mapFromGlobal(at));
        } else if ((node = m_tree->currentItem())) {
            at = m_tree->viewport()->mapToGlobal(m_tree->visualItemRect(node).center());
        }
        popup(node, at, menuEvent->reason() != QContextMenuEvent::Mouse);
        return true;
    }
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            QTreeWidgetItem *node = m_tree->currentItem();
            popup(node, m_tree->viewport()->mapToGlobal(node ? m_tree->visualItemRect(node).center() : QPoint(4, 4)),
                  true);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QStringList UserFormCommands::takenFileNames() const
{
    QStringList taken;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (const TReport *entry = TFMain::entryOf(*it))
            taken << QFileInfo(entry->FileName).fileName();
    return taken;
}

void UserFormCommands::catalogueNotWritten(const QString &title, const QString &error)
{
    failed(title, TFMain::languageText(QStringLiteral("MsgCannotWriteCatalogue"),
                                       QStringLiteral("Не вдалося записати каталог ваших бланків %1: %2"))
                      .arg(QDir::toNativeSeparators(userforms::catalogueFile()), error));
}

void UserFormCommands::updateEnabled(const QTreeWidgetItem *node)
{
    const TReport *entry = TFMain::entryOf(node);
    m_newFrom->setEnabled(entry && QFileInfo(TFMain::templatePath(entry->FileName)).isFile());
    m_rename->setEnabled(entry && entry->isUsers());
    m_remove->setEnabled(entry && entry->isUsers());
    m_restore->setEnabled(entry && !entry->isUsers() && !formfiles::usersCopy(entry->FileName).isEmpty());
}

void UserFormCommands::popup(QTreeWidgetItem *node, const QPoint &globalPos, bool fromKeyboard)
{
    updateEnabled(node);
    m_menuNode = node;
    // Opened from the keyboard, the menu starts on its first command, so the
    // arrows and Enter work at once.
    if (fromKeyboard)
        QTimer::singleShot(0, m_menu, [this] {
            for (QAction *action : m_menu->actions())
                if (!action->isSeparator() && action->isEnabled() && action->isVisible()) {
                    m_menu->setActiveAction(action);
                    break;
                }
        });
    m_menu->exec(globalPos);
    m_menuNode = nullptr;
    updateEnabled(m_window.selectedNode());
}

QString UserFormCommands::askUniqueName(const QString &title, const QString &initial, const TReport *renamed)
{
    QString offered = initial;
    for (;;) {
        const QString name = m_prompts->askFormName(
            &m_window, title,
            TFMain::languageText(QStringLiteral("MsgFormName"), QStringLiteral("Назва бланка в дереві:")), offered);
        if (name.isEmpty())
            return {};
        const TReport *holder = nullptr;
        for (QTreeWidgetItemIterator it(m_tree); *it && !holder; ++it)
            if (const TReport *entry = TFMain::entryOf(*it);
                entry && entry != renamed && entry->Index > 0 &&
                entry->Name.simplified().compare(name, Qt::CaseInsensitive) == 0)
                holder = entry;
        if (!holder)
            return name;
        // Two rows of one name could not be told apart in the tree.
        failed(title, TFMain::languageText(QStringLiteral("MsgNameTaken"),
                                           QStringLiteral("Бланк «%1» уже є в каталозі. Оберіть іншу назву."))
                          .arg(holder->Name));
        offered = name;
    }
}

QTreeWidgetItem *UserFormCommands::commandNode() const
{
    return m_menuNode ? m_menuNode : m_window.selectedNode();
}

void UserFormCommands::failed(const QString &title, const QString &text)
{
    m_prompts->inform(&m_window, title, text, true);
}

bool UserFormCommands::addUserEntry(const QString &name, const QString &relative)
{
    int section = 0;
    QString error;
    if (!userforms::addEntry(name, relative, &section, &error)) {
        failed(name, error);
        return false;
    }
    m_window.reloadCatalogue(section);
    return true;
}

void UserFormCommands::newFormExecute()
{
    createForm(nullptr);
}

void UserFormCommands::newFromExecute()
{
    const TReport *entry = TFMain::entryOf(commandNode());
    if (entry)
        createForm(entry);
}

void UserFormCommands::createForm(const TReport *basis)
{
    const QString title =
        basis ? TFMain::languageText(QStringLiteral("MsgNewFromTitle"), QStringLiteral("Новий на основі «%1»"))
                    .arg(basis->Name)
              : TFMain::languageText(QStringLiteral("MsgNewTitle"), QStringLiteral("Новий бланк"));
    const QString initial =
        basis ? TFMain::languageText(QStringLiteral("MsgCopyOf"), QStringLiteral("%1 (копія)")).arg(basis->Name)
              : QString();
    rpt::ReportTemplate report;
    if (basis) {
        rpt::LoadProblem problem;
        if (!rpt::readTemplateFile(TFMain::templatePath(basis->FileName), &report, &problem)) {
            failed(title, TFMain::languageText(QStringLiteral("MsgCannotRead"),
                                               QStringLiteral("Не вдалося прочитати шаблон: %1"))
                              .arg(rpt::loadProblemText(problem)));
            return;
        }
    } else {
        report = userforms::blankTemplate(*m_designer);
    }
    const QString name = askUniqueName(title, initial, nullptr);
    if (name.isEmpty())
        return;

    const QStringList taken = takenFileNames();
    const QString path = userforms::repFolder() + userforms::freeFileName(name, QStringLiteral("fr3"), taken);
    m_report->setTemplate(std::move(report));
    m_report->setFileName(path);
    const bool wasSaved = m_report->DesignReport();

    // Only a saved template joins the catalogue; one saved elsewhere is copied in.
    const QString saved = wasSaved ? m_report->FileName() : QString();
    QString relative;
    if (QFileInfo(saved).isFile() && !userforms::inUserRep(saved, &relative)) {
        relative = userforms::freeFileName(QFileInfo(saved).completeBaseName(), QStringLiteral("fr3"), taken);
        QDir().mkpath(userforms::repFolder());
        if (!QFile::copy(saved, userforms::repFolder() + relative)) {
            failed(title, TFMain::languageText(QStringLiteral("MsgCannotCopy"),
                                               QStringLiteral("Не вдалося скопіювати шаблон до %1"))
                              .arg(QDir::toNativeSeparators(userforms::repFolder() + relative)));
            relative.clear();
        }
    }
    if (!QFileInfo(saved).isFile() || relative.isEmpty() || !addUserEntry(name, relative)) {
        // The report goes back to the form on view, so Print and Design act on it.
        if (m_window.selectedNode())
            m_window.ShowSelected();
        else
            m_report->LoadFromFile(QString(), false);
    }
}

void UserFormCommands::renameExecute()
{
    const TReport *entry = TFMain::entryOf(commandNode());
    if (!entry || !entry->isUsers())
        return;
    const int section = entry->Index;
    // Taken now: the tree may be filled anew while the question is open.
    const usercatalogue::EntryKey key{entry->Index, entry->Name, entry->FileName};
    const QString title = TFMain::languageText(QStringLiteral("MsgRenameTitle"), QStringLiteral("Перейменувати бланк"));
    const QString name = askUniqueName(title, entry->Name, entry);
    if (name.isEmpty() || name == key.name)
        return;
    QString error;
    bool gone = false;
    if (!userforms::renameEntry(key, name, &error, &gone)) {
        if (gone)
            m_window.reloadCatalogue(); // the tree shows the file as it is now
        failed(title, error);
        return;
    }
    m_window.reloadCatalogue(section);
}

void UserFormCommands::removeExecute()
{
    const TReport *entry = TFMain::entryOf(commandNode());
    if (!entry || !entry->isUsers())
        return;
    const QString name = entry->Name;
    // Taken now: the tree may be filled anew while the question is open.
    const usercatalogue::EntryKey key{entry->Index, entry->Name, entry->FileName};
    const bool onView = entry == m_window.current();
    const QString title = TFMain::languageText(QStringLiteral("MsgRemoveTitle"), QStringLiteral("Вилучити бланк"));
    if (!m_prompts->confirmRemove(
            &m_window, title,
            TFMain::languageText(QStringLiteral("MsgRemoveQuestion"),
                                 QStringLiteral("Вилучити бланк «%1» з каталогу? Його шаблон буде переміщено до "
                                                "смітника, звідки його можна повернути."))
                .arg(name)))
        return;
    QString fileName, error;
    bool gone = false;
    if (!userforms::removeEntry(key, &fileName, &error, &gone)) {
        if (gone)
            m_window.reloadCatalogue(); // the tree shows the file as it is now
        failed(title, error);
        return;
    }
    if (onView) {
        m_report->LoadFromFile(QString(), false);
        m_report->PrepareReport(true);
    }
    m_window.reloadCatalogue();
    // The template goes to the trash (never for good), unless another entry
    // still names it.
    const QString path = TFMain::templatePath(fileName);
    bool named = false;
    for (QTreeWidgetItemIterator it(m_tree); *it && !named; ++it)
        if (const TReport *other = TFMain::entryOf(*it))
            named = !other->FileName.isEmpty() && TFMain::templatePath(other->FileName) == path;
    QString inTrash, said;
    const QString shown = QDir::toNativeSeparators(path);
    if (path.isEmpty() || named || !userforms::inUserRep(path) || !QFileInfo(path).isFile())
        said = TFMain::languageText(QStringLiteral("MsgRemovedEntry"),
                                    QStringLiteral("Бланк «%1» вилучено з каталогу; його шаблон лишився на місці."))
                   .arg(name);
    else if (moveToTrash(path, &inTrash))
        said = TFMain::languageText(
                   QStringLiteral("MsgRemovedToTrash"),
                   QStringLiteral("Бланк «%1» вилучено з каталогу; його шаблон %2 переміщено до смітника."))
                   .arg(name, shown);
    else
        said = TFMain::languageText(QStringLiteral("MsgRemovedNoTrash"),
                                    QStringLiteral("Бланк «%1» вилучено з каталогу. Шаблон %2 не вдалося перемістити "
                                                   "до смітника, тож він лишився на місці."))
                   .arg(name, shown);
    if (!m_prompts->offerUndo(&m_window, title, said))
        return;
    // Taken back: the template out of the trash, the entry into the catalogue.
    if (!inTrash.isEmpty() && !backFromTrash(inTrash, path)) {
        failed(title, TFMain::languageText(QStringLiteral("MsgNotBackFromTrash"),
                                           QStringLiteral("Не вдалося повернути шаблон зі смітника до %1; він лишився "
                                                          "у смітнику: %2"))
                          .arg(shown, QDir::toNativeSeparators(inTrash)));
        return;
    }
    addUserEntry(name, fileName);
}

void UserFormCommands::restoreExecute()
{
    const TReport *entry = TFMain::entryOf(commandNode());
    if (!entry || entry->isUsers())
        return;
    const QString copy = formfiles::usersCopy(entry->FileName);
    if (copy.isEmpty())
        return;
    const QString name = entry->Name, fileName = entry->FileName;
    const QString title =
        TFMain::languageText(QStringLiteral("MsgRestoreTitle"), QStringLiteral("Відновити типовий бланк"));
    if (!m_prompts->askYesNo(&m_window, QStringLiteral("RestoreFormQuestion"), title,
                             TFMain::languageText(QStringLiteral("MsgRestoreQuestion"),
                                                  QStringLiteral("Повернути типовий бланк «%1»? Вашу змінену версію "
                                                                 "буде переміщено до смітника."))
                                 .arg(name)))
        return;
    QString inTrash;
    if (!moveToTrash(copy, &inTrash)) {
        failed(title, TFMain::languageText(QStringLiteral("MsgCannotTrash"),
                                           QStringLiteral("Не вдалося перемістити %1 до смітника; нічого не змінено."))
                          .arg(QDir::toNativeSeparators(copy)));
        return;
    }
    m_window.reloadCatalogue();
    m_window.selectEntry(name, fileName);
    if (!m_prompts->offerUndo(&m_window, title,
                              TFMain::languageText(QStringLiteral("MsgRestored"),
                                                   QStringLiteral("Типовий бланк «%1» відновлено; вашу версію "
                                                                  "переміщено до смітника."))
                                  .arg(name)))
        return;
    if (!backFromTrash(inTrash, copy)) {
        failed(title, TFMain::languageText(QStringLiteral("MsgNotBackFromTrash"),
                                           QStringLiteral("Не вдалося повернути шаблон зі смітника до %1; він лишився "
                                                          "у смітнику: %2"))
                          .arg(QDir::toNativeSeparators(copy), QDir::toNativeSeparators(inTrash)));
        return;
    }
    m_window.reloadCatalogue();
    m_window.selectEntry(name, fileName);
}

bool UserFormCommands::backFromTrash(const QString &inTrash, const QString &path)
{
    if (QFileInfo::exists(path)) // something took its place meanwhile: kept
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!QFile::rename(inTrash, path))
        return false;
    // The trash's record of where the file came from goes with it.
    const QFileInfo trashed(inTrash);
    QFile::remove(trashed.absoluteDir().absoluteFilePath(QStringLiteral("../info/")) + trashed.fileName() +
                  QStringLiteral(".trashinfo"));
    return true;
}

void UserFormCommands::importExecute()
{
    const QString title = TFMain::languageText(QStringLiteral("MsgImportTitle"), QStringLiteral("Імпортувати бланк"));
    const QString source = m_prompts->askImportFile(
        &m_window, title, QDir::homePath(),
        TFMain::languageText(QStringLiteral("MsgImportFilter"),
                             QStringLiteral("Шаблони бланків (*.fr3 *.frx *.xml);;Усі файли (*)")));
    if (!source.isEmpty())
        importFile(source);
}

QString UserFormCommands::importedAs(const QString &source) const
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024 * 1024)
        return {};
    const QByteArray bytes = file.readAll();
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        const TReport *entry = TFMain::entryOf(*it);
        if (!entry || !entry->isUsers())
            continue;
        QFile own(TFMain::templatePath(entry->FileName));
        if (own.size() == bytes.size() && own.open(QIODevice::ReadOnly) && own.readAll() == bytes)
            return entry->Name;
    }
    return {};
}

bool UserFormCommands::importFile(const QString &source)
{
    const QString title = TFMain::languageText(QStringLiteral("MsgImportTitle"), QStringLiteral("Імпортувати бланк"));
    if (const QString already = importedAs(source);
        !already.isEmpty() &&
        !m_prompts->askYesNo(&m_window, QStringLiteral("ImportAgainQuestion"), title,
                             TFMain::languageText(QStringLiteral("MsgImportAgain"),
                                                  QStringLiteral("Цей файл уже є в каталозі як бланк «%1». "
                                                                 "Імпортувати його ще раз?"))
                                 .arg(already)))
        return false;
    rpt::ReportTemplate report;
    rpt::LoadProblem problem;
    rpt::Notices notices;
    if (!rpt::readTemplateFile(source, &report, &problem, &notices)) {
        failed(title,
               TFMain::languageText(QStringLiteral("MsgCannotRead"), QStringLiteral("Не вдалося прочитати шаблон: %1"))
                   .arg(rpt::loadProblemText(problem)));
        return false;
    }
    // A template written for data becomes a form that prints empty.
    const rpt::Notices converted = rpt::convertToBlankForm(report, {m_dataSetName});
    notices += converted;
    // An inherited template would find no parent in the user's folder: it is
    // written as one template, its parents' bands and objects in it.
    const bool inherited = !report.parent.isEmpty();
    if (inherited) {
        report.parent = {};
        report.extraAttributes.removeIf([](const rpt::RawAttribute &a) {
            return a.name.compare(QLatin1String("ParentReport"), Qt::CaseInsensitive) == 0;
        });
    }
    const QString name = askUniqueName(title, QFileInfo(source).completeBaseName(), nullptr);
    if (name.isEmpty())
        return false;
    const QStringList taken = takenFileNames();
    // A template the conversion left alone is copied as it is, keeping its
    // own spellings; a converted one is written anew.
    QString suffix = QFileInfo(source).suffix();
    if (!converted.isEmpty() || inherited || suffix.isEmpty())
        suffix = QStringLiteral("fr3");
    const QString relative = userforms::freeFileName(name, suffix, taken);
    const QString target = userforms::repFolder() + relative;
    QString error;
    bool written = QDir().mkpath(userforms::repFolder());
    if (written && converted.isEmpty() && !inherited) {
        written = QFile::copy(source, target);
        if (written)
            QFile(target).setPermissions(QFile(target).permissions() | QFile::WriteOwner | QFile::ReadOwner);
    } else if (written) {
        rpt::SaveProblem saveProblem;
        written = rpt::saveTemplateFile(report, target, &saveProblem);
        if (!written)
            error = rpt::saveProblemText(saveProblem);
    }
    if (!written) {
        QString text =
            TFMain::languageText(QStringLiteral("MsgCannotCopy"), QStringLiteral("Не вдалося скопіювати шаблон до %1"))
                .arg(QDir::toNativeSeparators(target));
        if (!error.isEmpty())
            text += QStringLiteral(": ") + error;
        failed(title, text);
        return false;
    }
    if (!addUserEntry(name, relative)) {
        QFile::remove(target);
        return false;
    }
    if (!notices.isEmpty() || inherited) {
        QStringList text{TFMain::languageText(QStringLiteral("MsgImportNotices"),
                                              QStringLiteral("Бланк «%1» імпортовано. Що змінено:"))
                             .arg(name)};
        if (inherited)
            text << QStringLiteral("• ") + TFMain::languageText(QStringLiteral("MsgImportParents"),
                                                                QStringLiteral("батьківські шаблони вбудовано в бланк; "
                                                                               "він друкується без них"));
        QSet<QString> told; // a memo bound to a field names its expression twice
        for (rpt::Notice notice : std::as_const(notices)) {
            notice.fileName.clear(); // all of them are about the imported file
            const QString line = QStringLiteral("• ") + rpt::noticeLine(notice);
            if (!told.contains(line)) {
                told.insert(line);
                text << line;
            }
        }
        m_prompts->inform(&m_window, title, text.join(QLatin1Char('\n')), false);
    }
    return true;
}
