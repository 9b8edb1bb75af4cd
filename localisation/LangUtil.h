// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Language files: a window applies the texts of its section of a language
// file (captions, hints, combo box lists) to itself and its components.

#include <QString>

#include <memory>

class QObject;
class QWidget;

namespace common {
class IniFile;
}

// Reads lang/<fileName> under the program folder and makes it the one held
// language file, releasing the previous one. A missing file gives an empty one.
void OpenLanguageFile(const QString &fileName);
// The language file opened last (empty before the first open).
const common::IniFile &heldLanguageFile();

// Base of the program's windows: mixed into a QWidget-derived window class.
class TLForm {
public:
    explicit TLForm(QWidget *window) : m_window(window) {}
    virtual ~TLForm() = default;
    TLForm(const TLForm &) = delete;
    TLForm &operator=(const TLForm &) = delete;

    // Applies section `section` of language file `fileName` to the window:
    // its caption, then every "Component.Property" key of the window's own
    // section (CAPTION, HINT, STRINGS<n>), in file order.
    void LoadLanguage(const QString &fileName, const QString &section);
    virtual void AfterLanguageLoaded() {}

    // The component of the window named `name` without regard to case: a
    // widget, action or menu, or an action that a menu item of that name
    // shares (property "menuItemName"). Null when there is none.
    QObject *findLanguageComponent(const QString &name) const;

protected:
    QWidget *languageWindow() const { return m_window; }

private:
    QWidget *m_window;
};
