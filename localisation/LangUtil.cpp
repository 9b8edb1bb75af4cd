// SPDX-License-Identifier: GPL-3.0-or-later
#include "LangUtil.h"

#include "DataFile.h"
#include "IniFile.h"
#include "PlainToolTip.h"
#include "ProgramFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include <algorithm>

namespace {

// As large as the catalogue reader allows.
constexpr qint64 kMaxLanguageBytes = 64 * 1024 * 1024;

std::unique_ptr<common::IniFile> &held()
{
    static std::unique_ptr<common::IniFile> ini = std::make_unique<common::IniFile>();
    return ini;
}

// The objects that belong to the window: its descendants, without those of
// other windows parented to it (dialogs, the designer). Menus are popups,
// yet they belong to the window.
void collect(const QObject *parent, QList<QObject *> &out)
{
    for (QObject *child : parent->children()) {
        if (auto *widget = qobject_cast<QWidget *>(child)) {
            if (widget->isWindow() && !qobject_cast<QMenu *>(widget))
                continue;
        }
        out.append(child);
        collect(child, out);
    }
}

bool isMenuItem(const QObject *object)
{
    if (qobject_cast<const QMenu *>(object))
        return true;
    const auto *action = qobject_cast<const QAction *>(object);
    return action && qobject_cast<const QMenu *>(action->parent());
}

QString controlText(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(control))
        return group->title();
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    return control->accessibleName();
}

void setControlText(QWidget *control, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->setText(text);
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(text);
    } else if (auto *group = qobject_cast<QGroupBox *>(control)) {
        group->setTitle(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // A drop-down list's text is the item of that text, if there is one.
        if (combo->isEditable())
            combo->setEditText(text);
        else if (const int index = combo->findText(text); index >= 0)
            combo->setCurrentIndex(index);
    } else {
        // A control that shows no text of its own keeps it as its name for
        // assistive tools.
        control->setAccessibleName(text);
    }
}

QObject *findIn(const QList<QObject *> &all, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    for (QObject *object : all) {
        if (object->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return object;
    }
    // A menu item that shares its action goes by the item's name too.
    for (QObject *object : all) {
        if (qobject_cast<QAction *>(object) &&
            object->property("menuItemName").toString().compare(name, Qt::CaseInsensitive) == 0)
            return object;
    }
    return nullptr;
}

// One "Component.Property" key of a window's section, in upper case.
struct LanguageKey {
    QString section; // the window's
    QString key;
    QString component;
    QString property;
    qsizetype dot = 0; // where the component's name ends in key

    QString read(const common::IniFile &ini, const QString &fallback = {}) const
    {
        return ini.readString(section, key, fallback);
    }
};

// A menu item takes its caption only (a hint would only show as a tooltip).
void applyMenuItemText(const common::IniFile &ini, const LanguageKey &key, QObject *component)
{
    if (key.property != QLatin1String("CAPTION"))
        return;
    if (auto *menu = qobject_cast<QMenu *>(component))
        menu->setTitle(key.read(ini, menu->title()));
    else if (auto *action = qobject_cast<QAction *>(component))
        action->setText(key.read(ini, action->text()));
}

void applyActionText(const common::IniFile &ini, const LanguageKey &key, QAction *action)
{
    if (key.property == QLatin1String("CAPTION")) {
        action->setText(key.read(ini, action->text()));
    } else if (key.property == QLatin1String("HINT")) {
        const QString hint = key.read(ini, action->toolTip());
        action->setToolTip(common::plainToolTip(hint));
        action->setStatusTip(hint);
    }
}

void applyControlText(const common::IniFile &ini, const LanguageKey &key, QWidget *control)
{
    if (key.property == QLatin1String("CAPTION"))
        setControlText(control, key.read(ini, controlText(control)));
    else if (key.property == QLatin1String("HINT"))
        control->setToolTip(common::plainToolTip(key.read(ini, control->toolTip())));
}

// A component's CAPTION or HINT.
void applyText(const common::IniFile &ini, const LanguageKey &key, QObject *component)
{
    // A menu item found by the name of the action it shares is a menu item.
    const bool sharedMenuItem = component->objectName().compare(key.component, Qt::CaseInsensitive) != 0;
    if (sharedMenuItem || isMenuItem(component))
        applyMenuItemText(ini, key, component);
    else if (auto *action = qobject_cast<QAction *>(component))
        applyActionText(ini, key, action);
    else if (auto *control = qobject_cast<QWidget *>(component))
        applyControlText(ini, key, control);
}

// The lists of the combo boxes a window's section gives: STRINGS0 empties a
// list, each STRINGS<n> adds an item.
class ComboLists {
public:
    void apply(const common::IniFile &ini, const LanguageKey &key, QComboBox *combo)
    {
        const QString n = key.key.mid(key.dot + 8);
        if (key.property == QLatin1String("STRINGS0")) {
            const bool known = std::any_of(m_emptied.cbegin(), m_emptied.cend(),
                                           [&](const auto &entry) { return entry.first == combo; });
            if (!known)
                m_emptied.append({combo, combo->currentText()});
            combo->clear();
        }
        const QString value = ini.readString(key.section, key.component + QStringLiteral(".STRINGS") + n);
        if (!value.isEmpty())
            combo->addItem(value);
    }

    // An emptied list shows again the item it showed, when it still has it.
    void showAgain() const
    {
        for (const auto &[combo, shown] : std::as_const(m_emptied))
            combo->setCurrentIndex(combo->findText(shown));
    }

private:
    QList<QPair<QComboBox *, QString>> m_emptied; // with the item shown before
};

} // namespace

void OpenLanguageFile(const QString &fileName)
{
    // Windows apply their texts on every activation, and a large language
    // file takes seconds to parse: it is parsed again only when it changed.
    // A file unchanged (same stamp) since well before it was last looked at
    // is not even read; otherwise its bytes decide.
    struct Held {
        QString path;
        std::optional<common::FileStamp> stamp;
        bool settled = false;
        size_t hash = 0;
    };
    static Held last;
    const QString path = common::dataPath(QStringLiteral("lang/") + fileName);
    const std::optional<common::FileStamp> stamp = common::fileStamp(path);
    const bool same = held() && path == last.path;
    if (same && last.settled && stamp && stamp == last.stamp)
        return;
    common::DataFileRead read;
    const QByteArray bytes = common::readDataFile(path, kMaxLanguageBytes, &read);
    if (read.kind == common::FileKind::Folder || read.kind == common::FileKind::Other || !read.error.isEmpty())
        common::reportSkippedDataFile(path, read);
    const size_t hash = qHash(bytes) ^ size_t(read.kind);
    if (!same || hash != last.hash)
        held() = std::make_unique<common::IniFile>(common::IniFile::fromBytes(bytes));
    // Modification times are coarse: a file is settled once its time lies
    // clearly before the moment it was read.
    constexpr qint64 kSettleNs = 2'000'000'000;
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
    last = {path, stamp, stamp && now - std::max(stamp->modifiedNs, stamp->changedNs) > kSettleNs, hash};
}

const common::IniFile &heldLanguageFile()
{
    return *held();
}

QObject *TLForm::findLanguageComponent(const QString &name) const
{
    QList<QObject *> all;
    collect(m_window, all);
    return findIn(all, name);
}

void TLForm::LoadLanguage(const QString &fileName, const QString &section)
{
    OpenLanguageFile(fileName);
    const common::IniFile &ini = heldLanguageFile();

    m_window->setWindowTitle(ini.readString(section, QStringLiteral("Caption"), m_window->windowTitle()));

    const QString own = m_window->objectName();
    QList<QObject *> components;
    collect(m_window, components);
    ComboLists combos;
    for (const QString &name : ini.keys(own)) {
        const QString upper = name.toUpper();
        if (upper == QLatin1String("CAPTION"))
            continue;
        const qsizetype dot = upper.indexOf(QLatin1Char('.'));
        if (dot < 0)
            continue; // no component part: names nothing
        const LanguageKey key{own, upper, upper.left(dot), upper.mid(dot + 1, 255), dot};
        QObject *component = findIn(components, key.component);
        if (!component)
            continue;
        applyText(ini, key, component);
        if (auto *combo = qobject_cast<QComboBox *>(component))
            combos.apply(ini, key, combo);
    }
    combos.showAgain();

    AfterLanguageLoaded();
}
