// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The object inspector: the properties the selected objects have in common,
// each shown by the editor of its value type; an edit is one undoable command
// on the document. Without a selection it shows the current page.

#include "DesignerDocument.h"
#include "PropertyTable.h"
#include "TemplateColors.h"

#include <QPointer>
#include <QWidget>

class QFormLayout;
class QLabel;
class QScrollArea;

namespace rpt {

// One editor per value type (see PropertyType). setValue with an invalid
// QVariant shows "several values".
class PropertyEditor : public QWidget {
    Q_OBJECT
public:
    explicit PropertyEditor(const PropertyDef &def, QWidget *parent = nullptr);
    virtual void setValue(const QVariant &value) = 0;
    const PropertyDef &property() const { return m_def; }

    // Makes the editor for a property's type, with its widgets named
    // "Inspector_<id>" so that tests and language files find them.
    static PropertyEditor *create(const PropertyDef &def, QWidget *parent);

Q_SIGNALS:
    void committed(const QVariant &value);

protected:
    PropertyDef m_def;
};

class ObjectInspector : public QWidget {
    Q_OBJECT
public:
    explicit ObjectInspector(DesignerDocument *document, QWidget *parent = nullptr);
    ~ObjectInspector() override;

    // What the inspector shows: the selection, or the current page when nothing is selected.
    Selection targets() const;
    // Ids of the properties shown, in order.
    QStringList shownProperties() const;
    PropertyEditor *editor(const QString &id) const;
    // The value shown for a property (invalid when the objects differ).
    QVariant shownValue(const QString &id) const;

    // Commits a value as the property's editor does. Returns whether the template changed.
    bool edit(const QString &id, const QVariant &value);

    // Reads the document again (called on its signals).
    void refresh();

Q_SIGNALS:
    // An edit was refused (e.g. a name already in use); reason says why, for the user.
    void editRefused(const QString &id, const QString &reason);
    // The fields were made anew (for another selection): they come last in the window's Tab order.
    void fieldsReplaced();

private:
    void rebuild(const QList<PropertyDef> &properties);
    QString refusalReason(const PropertyDef &def, const QVariant &value) const;

    QPointer<DesignerDocument> m_document;
    QLabel *m_caption;
    QScrollArea *m_scroll;
    QPointer<QWidget> m_body;
    QList<PropertyEditor *> m_editors;
    QStringList m_ids;
    Selection m_targets;
};

// "Arial, 10 pt, bold"
QString fontCaption(const Font &font);
QFont toQFont(const Font &font);
Font fromQFont(const QFont &qfont, const Font &base);

} // namespace rpt
