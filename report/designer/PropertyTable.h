// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The table of each object's properties that drives the object inspector:
// for a kind of object (memo, line, shape, picture, band, page) the list of
// its properties, each with a value type, a getter and a setter on the
// template, made from the model's descriptions (ObjectKinds.h,
// TemplateFields.h) and the designer's rules for a few (names stay unique,
// a page's bands follow its paper). The inspector has one editor per value
// type and nothing written per property.

#include "DesignerDocument.h"
#include "ObjectKinds.h"
#include "ReportModel.h"
#include "TemplateFields.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace rpt {

struct PropertyChoice {
    int value = 0;
    QString label;
};

struct PropertyDef {
    using Getter = std::function<QVariant(const ReportTemplate &, const ObjectRef &)>;
    // Returns false when the value is refused (e.g. a name already taken).
    using Setter = std::function<bool(ReportTemplate &, const ObjectRef &, const QVariant &)>;
    using Suggestions = std::function<QStringList(const ReportTemplate &, const ObjectRef &)>;

    QString id;    // the file's attribute name: "Left", "Font.Color", "Frame.Typ"
    QString label; // shown in the inspector
    // As the model's (ValueType); an Integer with choices takes one of them;
    // Flags may be set as {"mask", "bits"} to change only the bits in mask.
    ValueType type = ValueType::Text;
    bool millimetres = false;      // a Number shown in mm (geometry kept in px is converted)
    QList<PropertyChoice> choices; // Enumeration, Integer, Flags
    bool allowsNone = false;       // Color: "no colour" is a value
    double minimum = -100000, maximum = 100000;
    Getter get;
    Setter set;
    Suggestions suggestions; // String: values offered in an editable list
    bool perObject = false;  // not edited for several objects at once (names)
};

// The properties of one object, in the order shown. Empty for a reference to
// nothing.
QList<PropertyDef> propertiesOf(const ReportTemplate &report, const ObjectRef &ref);

// The properties every selected object has (same id), in the first object's order.
QList<PropertyDef> commonProperties(const ReportTemplate &report, const Selection &selection);

// The value all selected objects share, or an invalid QVariant when they differ.
QVariant commonValue(const PropertyDef &property, const ReportTemplate &report, const Selection &selection);

// Sets a property on every selected object that has it, as one undoable
// command. Returns false when nothing changed (same value, or a setter refused).
bool setPropertyValue(DesignerDocument &document, const QString &id, const QVariant &value);
bool setPropertyValue(DesignerDocument &document, const Selection &selection, const QString &id, const QVariant &value);

// Sets a described attribute on a view as an edit does (range and choices
// checked); a Flags value may be {"mask", "bits"}. False when refused.
bool setAttribute(View &view, const AttributeDescription &attribute, const QVariant &value);

// Changes an attribute on every selected view whose kind edits it, each from
// its own value (e.g. one font style bit), as one undoable command.
bool changeSelectedViews(DesignerDocument &document, const QString &text, const QString &id,
                         const std::function<QVariant(const QVariant &)> &change);

// Names: every band and view name of the template (pages have their own).
QStringList objectNames(const ReportTemplate &report);
bool isValidObjectName(const QString &name);
// The base a kind's names take: "Memo", "Line", "Shape", "Picture", "MasterData", ...
QString nameBaseFor(ViewKind kind);
QString nameBaseFor(BandKind kind);

// A band kind's name in the texts ("Master Data"), the band captions' words.
QString bandKindName(BandKind kind);
// The object's kind as the texts name it ("Text", "Master Data", "Page"); the
// element name for a kind without a text.
QString objectKindName(const ReportTemplate &report, const ObjectRef &ref);
// The element the file names the object by: "TfrxMemoView", "TfrxReportPage".
QString objectElement(const ReportTemplate &report, const ObjectRef &ref);
// Labels in the user's words. A name the designer made ("Page2", "MasterData1",
// "Memo3") shows as its kind and number ("Page 2", "Master Data 1", "Text 3"),
// a chosen one as written ("Back", "Rows: Master Data"); an object with text
// adds its first line: Text 3 «CASH RECEIPT».
QString pageCaption(const ReportTemplate &report, int page);
QString bandCaption(const Band &band);
QString objectCaption(const ReportTemplate &report, const ObjectRef &ref);
// The object's own name and its kind, "Memo1: Text": what a screen reader
// says of an object, so the name the file and the inspector use is heard.
QString namedCaption(const ReportTemplate &report, const ObjectRef &ref);

// Font sizes in points from heights in pixels (negative: character height at 96 dpi).
double fontPointSize(const Font &font);
int fontHeightForPoints(double points);

} // namespace rpt
