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
    const QStringList keyNames = ini.keys(own);
    // Combo boxes whose list was emptied, with the item shown before.
    QList<QPair<QComboBox *, QString>> resetCombos;
    QList<QObject *> components;
    collect(m_window, components);

    for (const QString &k : keyNames) {
        const QString K = k.toUpper();
        if (K == QLatin1String("CAPTION"))
            continue;
        const qsizetype dot = K.indexOf(QLatin1Char('.'));
        if (dot < 0)
            continue; // no component part: names nothing
        const QString C = K.left(dot);
        const QString P = K.mid(dot + 1, 255);
        QObject *component = findIn(components, C);
        if (!component)
            continue;
        const bool sharedMenuItem = component->objectName().compare(C, Qt::CaseInsensitive) != 0;
        if (sharedMenuItem || isMenuItem(component)) {
            if (P == QLatin1String("CAPTION")) {
                if (auto *menu = qobject_cast<QMenu *>(component))
                    menu->setTitle(ini.readString(own, K, menu->title()));
                else if (auto *action = qobject_cast<QAction *>(component))
                    action->setText(ini.readString(own, K, action->text()));
            }
        } else if (auto *action = qobject_cast<QAction *>(component)) {
            if (P == QLatin1String("CAPTION")) {
                action->setText(ini.readString(own, K, action->text()));
            } else if (P == QLatin1String("HINT")) {
                const QString hint = ini.readString(own, K, action->toolTip());
                action->setToolTip(common::plainToolTip(hint));
                action->setStatusTip(hint);
            }
        } else if (auto *control = qobject_cast<QWidget *>(component)) {
            if (P == QLatin1String("CAPTION"))
                setControlText(control, ini.readString(own, K, controlText(control)));
            else if (P == QLatin1String("HINT"))
                control->setToolTip(common::plainToolTip(ini.readString(own, K, control->toolTip())));
        }

        if (auto *combo = qobject_cast<QComboBox *>(component)) {
            const QString N = K.mid(dot + 8);
            if (P == QLatin1String("STRINGS0")) {
                bool known = false;
                for (const auto &entry : std::as_const(resetCombos))
                    known = known || entry.first == combo;
                if (!known)
                    resetCombos.append({combo, combo->currentText()});
                combo->clear();
            }
            const QString V = ini.readString(own, C + QStringLiteral(".STRINGS") + N);
            if (!V.isEmpty())
                combo->addItem(V);
        }
    }

    // An emptied list shows again the item it showed, when it still has it.
    for (const auto &[combo, shown] : std::as_const(resetCombos))
        combo->setCurrentIndex(combo->findText(shown));

    AfterLanguageLoaded();
}
