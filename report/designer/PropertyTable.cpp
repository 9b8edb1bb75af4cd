// SPDX-License-Identifier: GPL-3.0-or-later
#include "PropertyTable.h"

#include "ObjectKinds.h"
#include "PageSetupDialog.h"
#include "frxResources.h"

#include <QRegularExpression>

#include <algorithm>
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

PropertyDef make(const QString &id, const QString &label, ValueType type, Get get, Set set)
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
PropertyDef viewProperty(const QString &id, const QString &label, ValueType type, G g, S s)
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

// The name of a view or a band: unique among the template's objects; bands
// that name a renamed band as their child follow it.
PropertyDef objectName(bool isBand)
{
    const QString text = frxResources::Get(QStringLiteral("dsgPropName"), QStringLiteral("Name"));
    PropertyDef def = make(
        QStringLiteral("Name"), text, ValueType::Text,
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
    return def;
}

void addGeometry(QList<PropertyDef> &list, bool signedSize)
{
    const auto add = [&](const QString &id, const QString &text, double View::*field, bool isSize) {
        PropertyDef def = viewProperty(
            id, text, ValueType::Number, [field](const View &v) { return toMm(v.*field); },
            [field](View &v, const QVariant &value) { return setMm(v.*field, value); });
        def.millimetres = true;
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

// A described attribute as the inspector's property.
PropertyDef describedProperty(const AttributeDescription &a)
{
    PropertyDef def = make(
        QLatin1String(a.name), frxResources::Get(QLatin1String(a.labelKey), QString::fromUtf8(a.label)), a.type,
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
    QList<PropertyDef> list{objectName(false)};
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

QList<PropertyChoice> choiceTexts(const QList<ValueChoice> &choices)
{
    QList<PropertyChoice> texts;
    for (const ValueChoice &choice : choices)
        texts.append({choice.value,
                      choice.textKey ? frxResources::Get(QLatin1String(choice.textKey), QString::fromUtf8(choice.text))
                                     : QString::fromUtf8(choice.text)});
    return texts;
}

// A described field of a band or a page as the inspector's property, on the
// object `find` gives for a reference (const or not); lengths are shown in mm.
template <typename O, typename Find> PropertyDef fieldProperty(const FieldDescription<O> &f, Find find)
{
    const bool pixels = f.length == Length::Pixels;
    PropertyDef def = make(
        QLatin1String(f.name), frxResources::Get(QLatin1String(f.labelKey), QString::fromUtf8(f.label)), f.type,
        [&f, find, pixels](const ReportTemplate &t, const ObjectRef &r) -> QVariant {
            const O *o = find(t, r);
            if (!o)
                return {};
            return pixels ? QVariant(toMm(f.value(*o).toDouble())) : f.value(*o);
        },
        [&f, find, pixels](ReportTemplate &t, const ObjectRef &r, const QVariant &value) {
            O *o = find(t, r);
            if (!o)
                return false;
            QVariant stored = value;
            if (pixels) {
                double px = f.value(*o).toDouble();
                setMm(px, value);
                stored = px;
            }
            if (!f.accepts(stored))
                return false;
            f.store(*o, stored);
            return true;
        });
    def.millimetres = f.length != Length::None;
    def.choices = choiceTexts(f.choices);
    def.allowsNone = f.allowsNone;
    if (f.type == ValueType::Number || f.type == ValueType::Integer) {
        const double scale = pixels ? kPixelsPerMm : 1;
        def.minimum = std::max(f.minimum / scale, def.minimum);
        def.maximum = std::min(f.maximum / scale, def.maximum);
    }
    return def;
}

// What the designer adds to a band's described fields.
void applyBandRule(PropertyDef &def)
{
    if (def.id == QLatin1String("Name")) {
        const QString label = def.label;
        def = objectName(true);
        def.label = label;
    } else if (def.id == QLatin1String("DataSetName")) {
        def.set = [](ReportTemplate &t, const ObjectRef &r, const QVariant &value) {
            Band *b = findBand(t, r);
            return b && assign(b->dataSetName, value.toString().trimmed());
        };
        def.suggestions = [](const ReportTemplate &t, const ObjectRef &) {
            return QStringList{QString()} + dataSetNames(t);
        };
    } else if (def.id == QLatin1String("RowCount")) {
        // The file may hold any count; an edit stays within what preparing lays out.
        def.minimum = 0;
        def.maximum = 100000;
    } else if (def.id == QLatin1String("Child")) {
        // A child is a child band of the page, never the band itself.
        def.set = [](ReportTemplate &t, const ObjectRef &r, const QVariant &value) {
            Band *b = findBand(t, r);
            if (!b)
                return false;
            const QString name = value.toString().trimmed();
            if (name.isEmpty() || name == b->child)
                return assign(b->child, name);
            if (name.compare(b->name, Qt::CaseInsensitive) == 0)
                return false;
            for (const Band &other : t.pages[r.page].bands)
                if (other.kind == BandKind::Child && other.name.compare(name, Qt::CaseInsensitive) == 0)
                    return assign(b->child, name);
            return false;
        };
        def.suggestions = [](const ReportTemplate &t, const ObjectRef &r) {
            QStringList names{QString()};
            const Band *self = findBand(t, r);
            for (const Band &other : t.pages[r.page].bands)
                if (other.kind == BandKind::Child && &other != self)
                    names.append(other.name);
            return names;
        };
    }
}

QList<PropertyDef> bandProperties(const Band &band)
{
    const ElementDescription<Band> &description = bandDescription();
    QList<PropertyDef> list;
    for (const QString &id : description.inspected) {
        const BandField *field = description.field(id);
        if (!field || !field->shownFor(band.kind))
            continue;
        PropertyDef def = fieldProperty(*field, [](auto &t, const ObjectRef &r) { return findBand(t, r); });
        applyBandRule(def);
        list.append(def);
    }
    return list;
}

// A setter of one page's field from change(page, value).
template <typename Change> Set onPage(Change change)
{
    return [change](ReportTemplate &t, const ObjectRef &r, const QVariant &value) {
        Page *p = findPage(t, ObjectRef::forPage(r.page));
        return p && change(*p, value);
    };
}

// Page names stay unique among pages.
void pageNameRule(PropertyDef &def)
{
    def.set = [](ReportTemplate &t, const ObjectRef &r, const QVariant &value) {
        const QString text = value.toString().trimmed();
        if (r.page < 0 || r.page >= t.pages.size())
            return false;
        if (t.pages[r.page].name == text)
            return true;
        if (!isValidObjectName(text))
            return false;
        const bool taken = std::any_of(t.pages.cbegin(), t.pages.cend(),
                                       [&](const Page &p) { return p.name.compare(text, Qt::CaseInsensitive) == 0; });
        if (taken)
            return false;
        t.pages[r.page].name = text;
        return true;
    };
    def.perObject = true;
}

// The paper is chosen from the known formats, or kept as the file's own.
void paperSizeRule(PropertyDef &def)
{
    def.get = [](const ReportTemplate &t, const ObjectRef &r) -> QVariant {
        const Page *p = findPage(t, ObjectRef::forPage(r.page));
        if (!p)
            return {};
        return findPaperFormat(p->paperSize) ? p->paperSize : kPaperCustom;
    };
    def.set = onPage([](Page &p, const QVariant &value) {
        const int code = value.toInt();
        if (code != kPaperCustom && !findPaperFormat(code))
            return false;
        if (code == kPaperCustom && !findPaperFormat(p.paperSize))
            return true; // already custom: keep the file's code
        setPaperSize(p, code);
        return true;
    });
    def.choices.clear();
    for (const auto &format : paperFormats())
        def.choices.append({format.code, format.name});
    def.choices.append({kPaperCustom, frxResources::Get(QStringLiteral("dsgPaperCustom"), QStringLiteral("Custom"))});
}

// A side of the paper changes the paper as a whole.
void paperSideRule(PropertyDef &def, bool width)
{
    const double minimum = def.minimum, maximum = def.maximum;
    def.set = onPage([width, minimum, maximum](Page &p, const QVariant &value) {
        const double mm = value.toDouble();
        if (!(mm >= minimum && mm <= maximum))
            return false;
        setPaperDimensions(p, width ? mm : p.paperWidth, width ? p.paperHeight : mm);
        return true;
    });
}

void orientationRule(PropertyDef &def)
{
    const PageField *field = pageDescription().field(def.id);
    def.set = onPage([field](Page &p, const QVariant &value) {
        if (!field->accepts(value))
            return false;
        setOrientation(p, Orientation(value.toInt()));
        return true;
    });
}

// Whatever changes the paper or the margins, the bands follow the page's width.
void bandsFollowPage(PropertyDef &def)
{
    Set set = std::move(def.set);
    def.set = [set](ReportTemplate &t, const ObjectRef &r, const QVariant &value) {
        if (!set(t, r, value))
            return false;
        fitBandsToPage(t.pages[r.page]);
        return true;
    };
}

// What the designer adds to a page's described fields: page names stay
// unique among pages; the paper is set as a whole, and the bands follow it.
void applyPageRule(PropertyDef &def)
{
    const QString id = def.id;
    if (id == QLatin1String("Name")) {
        pageNameRule(def);
        return;
    }
    if (id == QLatin1String("PaperSize"))
        paperSizeRule(def);
    else if (id == QLatin1String("PaperWidth") || id == QLatin1String("PaperHeight"))
        paperSideRule(def, id == QLatin1String("PaperWidth"));
    else if (id == QLatin1String("Orientation"))
        orientationRule(def);
    bandsFollowPage(def);
}

QList<PropertyDef> pageProperties()
{
    const ElementDescription<Page> &description = pageDescription();
    QList<PropertyDef> list;
    for (const QString &id : description.inspected)
        if (const PageField *field = description.field(id)) {
            PropertyDef def = fieldProperty(
                *field, [](auto &t, const ObjectRef &r) { return findPage(t, ObjectRef::forPage(r.page)); });
            applyPageRule(def);
            list.append(def);
        }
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

namespace {

// The number of a name the designer made itself ("MasterData3" of base
// "MasterData" gives 3), or 0 for a name a person chose.
int generatedNumber(const QString &name, const QString &base)
{
    if (base.isEmpty() || name.size() <= base.size() || !name.startsWith(base, Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const int number = QStringView(name).sliced(base.size()).toInt(&ok);
    return ok && number > 0 && name.at(base.size()).isDigit() ? number : 0;
}

// A kind's word with the made-up name's number ("Master Data 3"), or the
// chosen name before it ("Rows: Master Data").
QString namedKind(const QString &name, const QString &base, const QString &kindName)
{
    if (name.isEmpty())
        return kindName;
    if (const int number = generatedNumber(name, base))
        return kindName + QLatin1Char(' ') + QString::number(number);
    return name + QStringLiteral(": ") + kindName;
}

// The text's first line, short enough for a list.
QString textExcerpt(const QString &text)
{
    constexpr qsizetype kLongest = 40;
    QString line;
    for (const QStringView part : QStringView(text).tokenize(u'\n')) {
        line = part.toString().simplified();
        if (!line.isEmpty())
            break;
    }
    if (line.size() > kLongest)
        line = line.left(kLongest - 1).trimmed() + QChar(0x2026);
    return line;
}

} // namespace

QString namedCaption(const ReportTemplate &report, const ObjectRef &ref)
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

QString pageCaption(const ReportTemplate &report, int page)
{
    if (page < 0 || page >= report.pages.size())
        return {};
    const QString &name = report.pages[page].name;
    if (name.isEmpty() || generatedNumber(name, QStringLiteral("Page")))
        return frxResources::Get(QStringLiteral("dsPage"), QStringLiteral("Page %1")).arg(page + 1);
    return name;
}

QString bandCaption(const Band &band)
{
    return namedKind(band.name, band.kind == BandKind::Unknown ? QString() : nameBaseFor(band.kind),
                     bandKindName(band.kind));
}

QString objectCaption(const ReportTemplate &report, const ObjectRef &ref)
{
    if (const View *view = ref.isView() ? findView(report, ref) : nullptr) {
        const QString base = view->kind == ViewKind::Unknown ? QString() : nameBaseFor(view->kind);
        QString caption = namedKind(view->name, base, objectKindName(report, ref));
        if (const QString excerpt = textExcerpt(view->text); !excerpt.isEmpty())
            caption += QStringLiteral(" \u00ab") + excerpt + QStringLiteral("\u00bb");
        return caption;
    }
    if (const Band *band = ref.isBand() ? findBand(report, ref) : nullptr)
        return bandCaption(*band);
    if (ref.isPage() && findPage(report, ref))
        return pageCaption(report, ref.page);
    return {};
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
