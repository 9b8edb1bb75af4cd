// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Each kind of object a band holds, described once: its element, the base of
// its names, the size it takes when placed with a click, and its attributes
// with type, default and range. The reader and writer, the object inspector,
// the canvas's creation and the format toolbars all work from this table; the
// painter has one drawing function per kind.
//
// Adding a kind: a ViewKind value, an entry in objectKinds() (attributes it
// keeps without a field of their own live in View::values), a painter, and
// the texts its description names.

#include "ReportModel.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <span>

namespace rpt {

// How an attribute's value is held (as QVariant) and written.
enum class ValueType {
    Text,        // QString, one line
    MemoText,    // QString, several lines ("\r\n"); read from Text, Memo.UTF8 or Memo.Text
    Number,      // double
    Integer,     // int
    Boolean,     // bool
    Color,       // uint 0x00BBGGRR; kColorNone ("no fill") where allowsNone
    Enumeration, // int: one of choices' values, written by its spelling
    Flags,       // int: a sum of choices' values, written as a number
    Bytes,       // QByteArray, written as hex
    Font,        // rpt::Font; an inspector value made of the Font.* attributes, not written itself
};

// A value an attribute may take: its spelling in the file (enumerations) and
// the text that names it to the user (text key and English fallback).
struct ValueChoice {
    int value = 0;
    const char *spelling = nullptr;
    const char *textKey = nullptr;
    const char *text = nullptr;
};

struct AttributeDescription {
    using Getter = std::function<QVariant(const View &)>;
    using Setter = std::function<void(View &, const QVariant &)>;

    const char *name = nullptr; // the file's attribute name: "Frame.Typ"; the inspector's id
    ValueType type = ValueType::Text;
    QVariant defaultValue;
    // Number, Integer: edits outside are refused; Integer values read are clamped to it.
    double minimum = -1e9, maximum = 1e9;
    QList<ValueChoice> choices; // Enumeration, Flags; an Integer with choices takes only those
    // Enumeration: the values in the order some generators count them when they
    // write a number ("2") instead of a spelling; empty: numbers are not read.
    QList<int> ordinals;
    bool allowsNone = false;        // Color: "no colour" is a value
    bool inFile = true;             // false: shown and edited, never written (Font)
    bool editable = false;          // edited through the property path though not shown
    const char *labelKey = nullptr; // the inspector's label
    const char *label = nullptr;
    // The value on a view, and setting it (an accepted value). Without them
    // the value is kept in View::values under the attribute's name.
    Getter get;
    Setter set;

    QVariant value(const View &view) const;
    // False (and nothing changed) for a value outside the range or choices.
    bool assign(View &view, const QVariant &value) const;
    bool accepts(const QVariant &value) const;
    // Sets a value as read, unchecked (a file's value is kept even when edits would refuse it).
    void store(View &view, const QVariant &value) const;
};

struct KindDescription {
    ViewKind kind = ViewKind::Unknown;
    QString element;  // "TfrxMemoView"
    QString nameBase; // "Memo": new objects are Memo1, Memo2, ...
    // Texts (key and English fallback): the kind's name, its insert command, the undo step of an insertion.
    const char *textKey = nullptr;
    const char *text = nullptr;
    const char *commandKey = nullptr;
    const char *command = nullptr;
    const char *undoKey = nullptr;
    const char *undo = nullptr;
    QSizeF defaultSize; // pixels, when placed with a click
    // Offered by the designer's insert commands; false: read, drawn and kept, never placed anew.
    bool insertable = true;
    bool signedSize = false;                // width and height may be negative (a line's direction)
    QList<AttributeDescription> attributes; // in the order the file lists them
    QStringList inspected;                  // attribute names in the inspector's order
    // Values a new object of this kind takes besides the defaults.
    std::function<void(View &)> initialise;

    const AttributeDescription *attribute(QStringView name) const;
    // Whether the property path edits the attribute (shown, or editable).
    bool edits(QStringView name) const;
};

// Every known kind, in the order the designer offers them.
const QList<KindDescription> &objectKinds();
const KindDescription *describeKind(ViewKind kind);
// The kind an element names ("TfrxMemoView"), or null.
const KindDescription *kindForElement(QStringView element);

// A sub-report has no kind of its own (it is kept whole, as read) but the
// layout places the page it names; reading it is not a notice.
bool isSubreport(const View &view);

// A cross-tab of either kind (its grid is as tall as its cells, whatever its box).
bool isCrossTab(const View &view);
bool isSubreportElement(QStringView element);

// A described attribute's value on a view (its default when not set); invalid
// when the view's kind has no such attribute.
QVariant attributeValue(const View &view, QStringView name);

// A view of the kind with its defaults and creation values, named nothing, sized by defaultSize.
View makeView(ViewKind kind);

} // namespace rpt

Q_DECLARE_METATYPE(rpt::Font)
