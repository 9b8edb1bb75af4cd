// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report's, a page's and a band's own attributes, described once as the
// object kinds' are (ObjectKinds.h): the file's name, type, default and
// range, the inspector's label, and the field that holds the value. The
// reader and writer list every field from here in the file's order; the
// designer's inspector shows those the description names, in its order.

#include "ObjectKinds.h"
#include "ReportModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace rpt {

// How the inspector shows a length (a Number): in mm whatever the field holds.
enum class Length {
    None,
    Pixels,      // the field holds px
    Millimetres, // the field holds mm
};

// Whether a value suits an attribute of the type, range and choices (what an edit may set).
bool acceptsValue(ValueType type, double minimum, double maximum, const QList<ValueChoice> &choices, bool allowsNone,
                  const QVariant &value);

template <typename Object> struct FieldDescription {
    using Getter = std::function<QVariant(const Object &)>;
    using Setter = std::function<void(Object &, const QVariant &)>;

    const char *name = nullptr; // the file's attribute name; the inspector's id
    ValueType type = ValueType::Text;
    QVariant defaultValue;
    // Number, Integer: edits outside are refused; Integer values read are clamped to it.
    double minimum = -1e9, maximum = 1e9;
    QList<ValueChoice> choices; // Enumeration
    QList<int> ordinals;        // Enumeration: numbers read in place of a spelling; empty: none are
    bool allowsNone = false;
    Length length = Length::None;
    const char *labelKey = nullptr; // the inspector's label
    const char *label = nullptr;
    // Bands: the kinds whose inspector shows it; empty: every kind's.
    QList<BandKind> bandKinds;
    Getter get;
    Setter set;

    QVariant value(const Object &object) const { return get(object); }
    // Sets a value as read, unchecked.
    void store(Object &object, const QVariant &value) const { set(object, value); }
    bool accepts(const QVariant &value) const
    {
        return acceptsValue(type, minimum, maximum, choices, allowsNone, value);
    }
    bool shownFor(BandKind kind) const { return bandKinds.isEmpty() || bandKinds.contains(kind); }
};

template <typename Object> struct ElementDescription {
    QList<FieldDescription<Object>> fields; // in the order the file lists them
    QStringList inspected;                  // field names in the inspector's order

    const FieldDescription<Object> *field(QStringView name) const
    {
        for (const FieldDescription<Object> &f : fields)
            if (QLatin1String(f.name) == name)
                return &f;
        return nullptr;
    }
};

using ReportField = FieldDescription<ReportTemplate>;
using PageField = FieldDescription<Page>;
using BandField = FieldDescription<Band>;

const ElementDescription<ReportTemplate> &reportDescription();
const ElementDescription<Page> &pageDescription();
const ElementDescription<Band> &bandDescription();

} // namespace rpt
