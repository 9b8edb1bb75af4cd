// SPDX-License-Identifier: GPL-3.0-or-later
#include "PropertyTable.h"

#include "ObjectKinds.h"
#include "PageSetupDialog.h"
#include "frxResources.h"

#include <QRegularExpression>

#include <cmath>

namespace rpt {

namespace {

using Get = PropertyDef::Getter;
using Set = PropertyDef::Setter;

} // namespace

bool setAttribute(View &view, const AttributeDescription &attribute, const QVariant &value)
{
    // {"mask", "bits"}: only the bits in mask change (one frame side clicked on several objects).
    if (attribute.type == ValueType::Flags && value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap change = value.toMap();
        const int mask = change.value(QStringLiteral("mask")).toInt();
        const int bits = change.value(QStringLiteral("bits")).toInt() & mask;
        return attribute.assign(view, (attribute.value(view).toInt() & ~mask) | bits);
    }
    return attribute.assign(view, value);
}

namespace {

PropertyDef make(const QString &id, const QString &label, PropertyType type, Get get, Set set)
{
    PropertyDef def;
    def.id = id;
    def.label = label;
    def.type = type;
    def.get = std::move(get);
    def.set = std::move(set);
    return def;
}

// Lifts accessors of one model type to accessors on the template.
template <typename G, typename S>
PropertyDef viewProperty(const QString &id, const QString &label, PropertyType type, G g, S s)
{
    return make(
        id, label, type,
        [g](const ReportTemplate &t, const ObjectRef &r) -> QVariant {
            const View *v = findView(t, r);
            return v ? QVariant(g(*v)) : QVariant();
        },
        [s](ReportTemplate &t, const ObjectRef &r, const QVariant &value) {
            View *v = findView(t, r);
            return v && s(*v, value);
        });
}

template <typename G, typename S>
PropertyDef bandProperty(const QString &id, const QString &label, PropertyType type, G g, S s)
{
    return make(
        id, label, type,
        [g](const ReportTemplate &t, const ObjectRef &r) -> QVariant {
            const Band *b = findBand(t, r);
            return b ? QVariant(g(*b)) : QVariant();
        },
        [s](ReportTemplate &t, const ObjectRef &r, const QVariant &value) {
            Band *b = findBand(t, r);
            return b && s(*b, value);
        });
}

template <typename G, typename S>
PropertyDef pageProperty(const QString &id, const QString &label, PropertyType type, G g, S s)
{
    return make(
        id, label, type,
        [g](const ReportTemplate &t, const ObjectRef &r) -> QVariant {
            const Page *p = findPage(t, ObjectRef::forPage(r.page));
            return p ? QVariant(g(*p)) : QVariant();
        },
        [s](ReportTemplate &t, const ObjectRef &r, const QVariant &value) {
            Page *p = findPage(t, ObjectRef::forPage(r.page));
            return p && s(*p, value);
        });
}

double toMm(double px)
{
    return px / kPixelsPerMm;
}

// Writes a length given in mm into a px field; a value equal to the one shown
// (two decimals) leaves the field alone so that px values read from a file stay exact.
bool setMm(double &px, const QVariant &value)
{
    const double mm = value.toDouble();
    if (std::abs(toMm(px) - mm) < 0.005)
        return true;
    px = mm * kPixelsPerMm;
    return true;
}

template <typename T> bool assign(T &field, const T &value)
{
    field = value;
    return true;
}

void addName(QList<PropertyDef> &list, bool isBand)
{
    const QString text = frxResources::Get(QStringLiteral("dsgPropName"), QStringLiteral("Name"));
    PropertyDef def = make(
        QStringLiteral("Name"), text, PropertyType::String,
        [isBand](const ReportTemplate &t, const ObjectRef &r) -> QVariant {
            if (isBand) {
                const Band *b = findBand(t, r);
                return b ? QVariant(b->name) : QVariant();
            }
            const View *v = findView(t, r);
            return v ? QVariant(v->name) : QVariant();
        },
        [isBand](ReportTemplate &t, const ObjectRef &r, const QVariant &value) {
            const QString name = value.toString().trimmed();
            QString *field = nullptr;
            if (isBand) {
                Band *b = findBand(t, r);
                field = b ? &b->name : nullptr;
            } else {
                View *v = findView(t, r);
                field = v ? &v->name : nullptr;
            }
            if (!field)
                return false;
            if (*field == name)
                return true;
            if (!isValidObjectName(name) || objectNames(t).contains(name, Qt::CaseInsensitive))
                return false;
            if (isBand) // bands that name this one as their child follow it
                for (Band &other : t.pages[r.page].bands)
                    if (other.child.compare(*field, Qt::CaseInsensitive) == 0)
                        other.child = name;
            *field = name;
            return true;
        });
    def.perObject = true;
    list.append(def);
}

void addGeometry(QList<PropertyDef> &list, bool signedSize)
{
    const auto add = [&](const QString &id, const QString &text, double View::*field, bool isSize) {
        PropertyDef def = viewProperty(
            id, text, PropertyType::Millimetres, [field](const View &v) { return toMm(v.*field); },
            [field](View &v, const QVariant &value) { return setMm(v.*field, value); });
        if (isSize && !signedSize)
            def.minimum = 0;
        list.append(def);
    };
    add(QStringLiteral("Left"), frxResources::Get(QStringLiteral("dsgPropLeft"), QStringLiteral("Left")), &View::left,
        false);
    add(QStringLiteral("Top"), frxResources::Get(QStringLiteral("dsgPropTop"), QStringLiteral("Top")), &View::top,
        false);
    add(QStringLiteral("Width"), frxResources::Get(QStringLiteral("dsgPropWidth"), QStringLiteral("Width")),
        &View::width, true);
    add(QStringLiteral("Height"), frxResources::Get(QStringLiteral("dsgPropHeight"), QStringLiteral("Height")),
        &View::height, true);
}

PropertyType propertyType(const AttributeDescription &a)
{
    switch (a.type) {
    case ValueType::Text:
        return PropertyType::String;
    case ValueType::MemoText:
        return PropertyType::Text;
    case ValueType::Number:
        return PropertyType::Number;
    case ValueType::Integer:
        return a.choices.isEmpty() ? PropertyType::Integer : PropertyType::Choice;
    case ValueType::Boolean:
        return PropertyType::Bool;
    case ValueType::Color:
        return PropertyType::Color;
    case ValueType::Enumeration:
        return PropertyType::Choice;
    case ValueType::Flags:
        return PropertyType::Flags;
    case ValueType::Font:
        return PropertyType::Font;
    case ValueType::Bytes:
        break;
    }
    return PropertyType::String;
}

// A described attribute as the inspector's property.
PropertyDef describedProperty(const AttributeDescription &a)
{
    PropertyDef def = make(
        QLatin1String(a.name), frxResources::Get(QLatin1String(a.labelKey), QString::fromUtf8(a.label)),
        propertyType(a),
        [&a](const ReportTemplate &t, const ObjectRef &r) -> QVariant {
            const View *v = findView(t, r);
            return v ? a.value(*v) : QVariant();
        },
        [&a](ReportTemplate &t, const ObjectRef &r, const QVariant &value) {
            View *v = findView(t, r);
            return v && setAttribute(*v, a, value);
        });
    for (const ValueChoice &choice : a.choices)
        def.choices.append({choice.value, choice.textKey ? frxResources::Get(QLatin1String(choice.textKey),
                                                                             QString::fromUtf8(choice.text))
                                                         : QString::fromUtf8(choice.text)});
    def.allowsNone = a.allowsNone;
    if (a.type == ValueType::Number || a.type == ValueType::Integer) {
        def.minimum = std::max(a.minimum, def.minimum);
        def.maximum = std::min(a.maximum, def.maximum);
    }
    return def;
}

QList<PropertyDef> viewProperties(const KindDescription &kind)
{
    QList<PropertyDef> list;
    addName(list, false);
    addGeometry(list, kind.signedSize);
    for (const QString &id : kind.inspected)
        if (const AttributeDescription *a = kind.attribute(id))
            list.append(describedProperty(*a));
    return list;
}

QStringList dataSetNames(const ReportTemplate &report)
{
    QStringList names;
    for (const RawElement &element : report.extraElements)
        if (element.tag == QLatin1String("Datasets"))
            for (const RawElement &item : element.children)
                for (const RawAttribute &attribute : item.attributes)
                    if (attribute.name == QLatin1String("DataSetName") && !names.contains(attribute.value))
                        names.append(attribute.value);
    for (const Page &page : report.pages)
        for (const Band &band : page.bands)
            if (!band.dataSetName.isEmpty() && !names.contains(band.dataSetName))
                names.append(band.dataSetName);
    if (!names.contains(QStringLiteral("DataSet")))
        names.append(QStringLiteral("DataSet"));
    return names;
}

QList<PropertyDef> bandProperties(const Band &band)
{
    QList<PropertyDef> list;
    addName(list, true);
    PropertyDef height = bandProperty(
        QStringLiteral("Height"), frxResources::Get(QStringLiteral("dsgPropHeight"), QStringLiteral("Height")),
        PropertyType::Millimetres, [](const Band &b) { return toMm(b.height); },
        [](Band &b, const QVariant &value) { return setMm(b.height, value); });
    height.minimum = 0;
    list.append(height);

    if (band.kind == BandKind::MasterData) {
        PropertyDef dataSet = bandProperty(
            QStringLiteral("DataSetName"),
            frxResources::Get(QStringLiteral("dsgPropDataSet"), QStringLiteral("Data set")), PropertyType::String,
            [](const Band &b) { return b.dataSetName; },
            [](Band &b, const QVariant &value) { return assign(b.dataSetName, value.toString().trimmed()); });
        dataSet.suggestions = [](const ReportTemplate &t, const ObjectRef &) {
            return QStringList{QString()} + dataSetNames(t);
        };
        list.append(dataSet);
        PropertyDef rows = bandProperty(
            QStringLiteral("RowCount"),
            frxResources::Get(QStringLiteral("dsgPropRowCount"), QStringLiteral("Row count")), PropertyType::Integer,
            [](const Band &b) { return b.rowCount; },
            [](Band &b, const QVariant &value) { return assign(b.rowCount, value.toInt()); });
        rows.minimum = 0;
        rows.maximum = 100000;
        list.append(rows);
    }
    list.append(bandProperty(
        QStringLiteral("StartNewPage"),
        frxResources::Get(QStringLiteral("dsgPropStartNewPage"), QStringLiteral("Start new page")), PropertyType::Bool,
        [](const Band &b) { return b.startNewPage; },
        [](Band &b, const QVariant &value) { return assign(b.startNewPage, value.toBool()); }));

    PropertyDef child = make(
        QStringLiteral("Child"), frxResources::Get(QStringLiteral("dsgPropChild"), QStringLiteral("Child band")),
        PropertyType::String,
        [](const ReportTemplate &t, const ObjectRef &r) -> QVariant {
            const Band *b = findBand(t, r);
            return b ? QVariant(b->child) : QVariant();
        },
        [](ReportTemplate &t, const ObjectRef &r, const QVariant &value) {
            Band *b = findBand(t, r);
            if (!b)
                return false;
            const QString name = value.toString().trimmed();
            if (name.isEmpty() || name == b->child)
                return assign(b->child, name);
            if (name.compare(b->name, Qt::CaseInsensitive) == 0)
                return false; // a band is not its own child
            for (const Band &other : t.pages[r.page].bands)
                if (other.kind == BandKind::Child && other.name.compare(name, Qt::CaseInsensitive) == 0)
                    return assign(b->child, name);
            return false;
        });
    child.suggestions = [](const ReportTemplate &t, const ObjectRef &r) {
        QStringList names{QString()};
        const Band *self = findBand(t, r);
        for (const Band &other : t.pages[r.page].bands)
            if (other.kind == BandKind::Child && &other != self)
                names.append(other.name);
        return names;
    };
    list.append(child);

    if (band.kind == BandKind::PageHeader)
        list.append(bandProperty(
            QStringLiteral("PrintOnFirstPage"),
            frxResources::Get(QStringLiteral("dsgPropPrintOnFirstPage"), QStringLiteral("Print on first page")),
            PropertyType::Bool, [](const Band &b) { return b.printOnFirstPage; },
            [](Band &b, const QVariant &value) { return assign(b.printOnFirstPage, value.toBool()); }));
    if (band.kind == BandKind::PageFooter)
        list.append(bandProperty(
            QStringLiteral("PrintOnLastPage"),
            frxResources::Get(QStringLiteral("dsgPropPrintOnLastPage"), QStringLiteral("Print on last page")),
            PropertyType::Bool, [](const Band &b) { return b.printOnLastPage; },
            [](Band &b, const QVariant &value) { return assign(b.printOnLastPage, value.toBool()); }));
    if (band.kind == BandKind::Header)
        list.append(bandProperty(
            QStringLiteral("ReprintOnNewPage"),
            frxResources::Get(QStringLiteral("dsgPropReprint"), QStringLiteral("Reprint on new page")),
            PropertyType::Bool, [](const Band &b) { return b.reprintOnNewPage; },
            [](Band &b, const QVariant &value) { return assign(b.reprintOnNewPage, value.toBool()); }));
    return list;
}

QList<PropertyDef> pageProperties()
{
    QList<PropertyDef> list;
    PropertyDef name = pageProperty(
        QStringLiteral("Name"), frxResources::Get(QStringLiteral("dsgPropName"), QStringLiteral("Name")),
        PropertyType::String, [](const Page &p) { return p.name; }, [](Page &, const QVariant &) { return false; });
    // Page names must stay unique among pages; checked on the template.
    name.set = [](ReportTemplate &t, const ObjectRef &r, const QVariant &value) {
        const QString text = value.toString().trimmed();
        if (r.page < 0 || r.page >= t.pages.size())
            return false;
        if (t.pages[r.page].name == text)
            return true;
        if (!isValidObjectName(text))
            return false;
        for (const Page &p : t.pages)
            if (p.name.compare(text, Qt::CaseInsensitive) == 0)
                return false;
        t.pages[r.page].name = text;
        return true;
    };
    name.perObject = true;
    list.append(name);

    PropertyDef paper = pageProperty(
        QStringLiteral("PaperSize"), frxResources::Get(QStringLiteral("dsgPropPaper"), QStringLiteral("Paper")),
        PropertyType::Choice, [](const Page &p) { return findPaperFormat(p.paperSize) ? p.paperSize : kPaperCustom; },
        [](Page &p, const QVariant &value) {
            const int code = value.toInt();
            if (code != kPaperCustom && !findPaperFormat(code))
                return false;
            if (code == kPaperCustom && !findPaperFormat(p.paperSize))
                return true; // already custom: keep the file's code
            setPaperSize(p, code);
            fitBandsToPage(p);
            return true;
        });
    for (const auto &format : paperFormats())
        paper.choices.append({format.code, format.name});
    paper.choices.append({kPaperCustom, frxResources::Get(QStringLiteral("dsgPaperCustom"), QStringLiteral("Custom"))});
    list.append(paper);

    const auto size = [](const QString &id, const QString &text, bool width) {
        PropertyDef def = pageProperty(
            id, text, PropertyType::Millimetres,
            [width](const Page &p) { return width ? p.paperWidth : p.paperHeight; },
            [width](Page &p, const QVariant &value) {
                const double mm = value.toDouble();
                if (mm <= 0)
                    return false;
                setPaperDimensions(p, width ? mm : p.paperWidth, width ? p.paperHeight : mm);
                fitBandsToPage(p);
                return true;
            });
        def.minimum = 10;
        def.maximum = 5000;
        return def;
    };
    list.append(size(QStringLiteral("PaperWidth"),
                     frxResources::Get(QStringLiteral("dsgPropPaperWidth"), QStringLiteral("Paper width")), true));
    list.append(size(QStringLiteral("PaperHeight"),
                     frxResources::Get(QStringLiteral("dsgPropPaperHeight"), QStringLiteral("Paper height")), false));

    PropertyDef orientation = pageProperty(
        QStringLiteral("Orientation"),
        frxResources::Get(QStringLiteral("dsgPropOrientation"), QStringLiteral("Orientation")), PropertyType::Choice,
        [](const Page &p) { return int(p.orientation); },
        [](Page &p, const QVariant &value) {
            const int o = value.toInt();
            if (o != int(Orientation::Portrait) && o != int(Orientation::Landscape))
                return false;
            setOrientation(p, Orientation(o));
            fitBandsToPage(p);
            return true;
        });
    orientation.choices = {
        {int(Orientation::Portrait), frxResources::Get(QStringLiteral("dsgPortrait"), QStringLiteral("Portrait"))},
        {int(Orientation::Landscape), frxResources::Get(QStringLiteral("dsgLandscape"), QStringLiteral("Landscape"))},
    };
    list.append(orientation);

    const auto margin = [](const QString &id, const QString &text, double Page::*field) {
        PropertyDef def = pageProperty(
            id, text, PropertyType::Millimetres, [field](const Page &p) { return p.*field; },
            [field](Page &p, const QVariant &value) {
                const double mm = value.toDouble();
                if (mm < 0)
                    return false;
                p.*field = mm;
                fitBandsToPage(p);
                return true;
            });
        def.minimum = 0;
        def.maximum = 1000;
        return def;
    };
    list.append(margin(QStringLiteral("LeftMargin"),
                       frxResources::Get(QStringLiteral("dsgPropLeftMargin"), QStringLiteral("Left margin")),
                       &Page::leftMargin));
    list.append(margin(QStringLiteral("RightMargin"),
                       frxResources::Get(QStringLiteral("dsgPropRightMargin"), QStringLiteral("Right margin")),
                       &Page::rightMargin));
    list.append(margin(QStringLiteral("TopMargin"),
                       frxResources::Get(QStringLiteral("dsgPropTopMargin"), QStringLiteral("Top margin")),
                       &Page::topMargin));
    list.append(margin(QStringLiteral("BottomMargin"),
                       frxResources::Get(QStringLiteral("dsgPropBottomMargin"), QStringLiteral("Bottom margin")),
                       &Page::bottomMargin));
    return list;
}

} // namespace

QList<PropertyDef> propertiesOf(const ReportTemplate &report, const ObjectRef &ref)
{
    switch (ref.kind) {
    case ObjectRef::Kind::Page:
        return findPage(report, ref) ? pageProperties() : QList<PropertyDef>();
    case ObjectRef::Kind::Band: {
        const Band *band = findBand(report, ref);
        return band && band->kind != BandKind::Unknown ? bandProperties(*band) : QList<PropertyDef>();
    }
    case ObjectRef::Kind::View: {
        const View *view = findView(report, ref);
        if (!view)
            return {};
        const KindDescription *kind = describeKind(view->kind);
        return kind ? viewProperties(*kind) : QList<PropertyDef>(); // an unknown kind is kept as read
    }
    }
    return {};
}

QList<PropertyDef> commonProperties(const ReportTemplate &report, const Selection &selection)
{
    if (selection.isEmpty())
        return {};
    QList<PropertyDef> common = propertiesOf(report, selection.front());
    for (qsizetype i = 1; i < selection.size() && !common.isEmpty(); ++i) {
        const QList<PropertyDef> other = propertiesOf(report, selection[i]);
        QList<PropertyDef> kept;
        for (const PropertyDef &def : common) {
            if (def.perObject)
                continue;
            for (const PropertyDef &o : other)
                if (o.id == def.id && o.type == def.type) {
                    kept.append(def);
                    break;
                }
        }
        common = kept;
    }
    return common;
}

QVariant commonValue(const PropertyDef &property, const ReportTemplate &report, const Selection &selection)
{
    QVariant value;
    for (qsizetype i = 0; i < selection.size(); ++i) {
        const QVariant v = property.get(report, selection[i]);
        if (i == 0)
            value = v;
        else if (v != value)
            return {};
    }
    return value;
}

bool setPropertyValue(DesignerDocument &document, const QString &id, const QVariant &value)
{
    return setPropertyValue(document, document.selection(), id, value);
}

bool setPropertyValue(DesignerDocument &document, const Selection &selection, const QString &id, const QVariant &value)
{
    ReportTemplate edited = document.report();
    QString text;
    bool any = false;
    for (const ObjectRef &ref : selection) {
        // A view's attribute the inspector does not show (Font.Style) is still edited by its description.
        if (View *view = ref.isView() ? findView(edited, ref) : nullptr) {
            const KindDescription *kind = describeKind(view->kind);
            if (kind && kind->edits(id) && !kind->inspected.contains(id)) {
                const AttributeDescription *a = kind->attribute(id);
                if (!setAttribute(*view, *a, value))
                    return false;
                text = QLatin1String(a->name);
                any = true;
                continue;
            }
        }
        // Each object's own table: a band's setter differs from a view's.
        for (const PropertyDef &def : propertiesOf(edited, ref)) {
            if (def.id != id)
                continue;
            if (def.perObject && selection.size() > 1)
                return false;
            if (!def.set(edited, ref, value))
                return false;
            text = def.label;
            any = true;
        }
    }
    if (!any)
        return false;
    return document.modify(frxResources::Get(QStringLiteral("dsgUndoProperty"), QStringLiteral("Change %1")).arg(text),
                           [&](ReportTemplate &t) { t = edited; });
}

bool changeSelectedViews(DesignerDocument &document, const QString &text, const QString &id,
                         const std::function<QVariant(const QVariant &)> &change)
{
    ReportTemplate edited = document.report();
    bool any = false;
    for (const ObjectRef &ref : document.selectedViews()) {
        View *view = findView(edited, ref);
        const KindDescription *kind = view ? describeKind(view->kind) : nullptr;
        if (!kind || !kind->edits(id))
            continue;
        const AttributeDescription *a = kind->attribute(id);
        any = setAttribute(*view, *a, change(a->value(*view))) || any;
    }
    return any && document.modify(text, [&](ReportTemplate &t) { t = edited; });
}

QStringList objectNames(const ReportTemplate &report)
{
    QStringList names;
    for (const Page &page : report.pages) {
        for (const View &view : page.views)
            names.append(view.name);
        for (const Band &band : page.bands) {
            names.append(band.name);
            for (const View &view : band.views)
                names.append(view.name);
        }
    }
    return names;
}

bool isValidObjectName(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

QString nameBaseFor(ViewKind kind)
{
    const KindDescription *description = describeKind(kind);
    return description ? description->nameBase : QStringLiteral("Object");
}

QString nameBaseFor(BandKind kind)
{
    const QString tag = bandKindTag(kind);
    return tag.startsWith(QLatin1String("Tfrx")) ? tag.mid(4) : QStringLiteral("Band");
}

QString bandKindName(BandKind kind)
{
    switch (kind) {
    case BandKind::ReportTitle:
        return frxResources::Get(QStringLiteral("dsBandReportTitle"), QStringLiteral("Report Title"));
    case BandKind::PageHeader:
        return frxResources::Get(QStringLiteral("dsBandPageHeader"), QStringLiteral("Page Header"));
    case BandKind::Header:
        return frxResources::Get(QStringLiteral("dsBandHeader"), QStringLiteral("Header"));
    case BandKind::MasterData:
        return frxResources::Get(QStringLiteral("dsBandMasterData"), QStringLiteral("Master Data"));
    case BandKind::Footer:
        return frxResources::Get(QStringLiteral("dsBandFooter"), QStringLiteral("Footer"));
    case BandKind::ReportSummary:
        return frxResources::Get(QStringLiteral("dsBandReportSummary"), QStringLiteral("Report Summary"));
    case BandKind::PageFooter:
        return frxResources::Get(QStringLiteral("dsBandPageFooter"), QStringLiteral("Page Footer"));
    case BandKind::Child:
        return frxResources::Get(QStringLiteral("dsBandChild"), QStringLiteral("Child"));
    case BandKind::GroupHeader:
        return frxResources::Get(QStringLiteral("dsBandGroupHeader"), QStringLiteral("Group Header"));
    case BandKind::GroupFooter:
        return frxResources::Get(QStringLiteral("dsBandGroupFooter"), QStringLiteral("Group Footer"));
    case BandKind::DetailData:
        return frxResources::Get(QStringLiteral("dsBandDetailData"), QStringLiteral("Detail Data"));
    case BandKind::SubdetailData:
        return frxResources::Get(QStringLiteral("dsBandSubdetailData"), QStringLiteral("Subdetail Data"));
    case BandKind::Overlay:
        return frxResources::Get(QStringLiteral("dsBandOverlay"), QStringLiteral("Overlay"));
    case BandKind::ColumnHeader:
        return frxResources::Get(QStringLiteral("dsBandColumnHeader"), QStringLiteral("Column Header"));
    case BandKind::ColumnFooter:
        return frxResources::Get(QStringLiteral("dsBandColumnFooter"), QStringLiteral("Column Footer"));
    case BandKind::Unknown:
        break;
    }
    return frxResources::Get(QStringLiteral("dsBandUnknown"), QStringLiteral("Band"));
}

QString objectElement(const ReportTemplate &report, const ObjectRef &ref)
{
    switch (ref.kind) {
    case ObjectRef::Kind::Page:
        if (findPage(report, ref))
            return QStringLiteral("TfrxReportPage");
        break;
    case ObjectRef::Kind::Band:
        if (const Band *band = findBand(report, ref))
            return band->kind == BandKind::Unknown ? band->unknown.tag : bandKindTag(band->kind);
        break;
    case ObjectRef::Kind::View:
        if (const View *view = findView(report, ref))
            return view->kind == ViewKind::Unknown ? view->unknown.tag : viewKindTag(view->kind);
        break;
    }
    return {};
}

QString objectKindName(const ReportTemplate &report, const ObjectRef &ref)
{
    switch (ref.kind) {
    case ObjectRef::Kind::Page:
        if (findPage(report, ref))
            return frxResources::Get(QStringLiteral("dsKindPage"), QStringLiteral("Page"));
        break;
    case ObjectRef::Kind::Band:
        if (const Band *band = findBand(report, ref); band && band->kind != BandKind::Unknown)
            return bandKindName(band->kind);
        break;
    case ObjectRef::Kind::View:
        if (const View *view = findView(report, ref))
            if (const KindDescription *kind = describeKind(view->kind); kind && kind->textKey)
                return frxResources::Get(QLatin1String(kind->textKey), QString::fromUtf8(kind->text));
        break;
    }
    return objectElement(report, ref);
}

QString objectCaption(const ReportTemplate &report, const ObjectRef &ref)
{
    QString name;
    if (const View *view = ref.isView() ? findView(report, ref) : nullptr)
        name = view->name;
    else if (const Band *band = ref.isBand() ? findBand(report, ref) : nullptr)
        name = band->name;
    else if (const Page *page = ref.isPage() ? findPage(report, ref) : nullptr)
        name = page->name;
    else
        return {};
    return name + QStringLiteral(": ") + objectKindName(report, ref);
}

double fontPointSize(const Font &font)
{
    return qRound(std::abs(font.height) * 72.0 / 96.0);
}

int fontHeightForPoints(double points)
{
    return -qRound(points * 96.0 / 72.0);
}

} // namespace rpt
