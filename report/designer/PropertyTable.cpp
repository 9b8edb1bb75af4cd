#include "PropertyTable.h"

#include "PageSetupDialog.h"
#include "frxResources.h"

#include <QRegularExpression>

#include <cmath>

namespace rpt {

namespace {

using Get = PropertyDef::Getter;
using Set = PropertyDef::Setter;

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

QList<PropertyChoice> frameStyleChoices()
{
    return {
        {int(FrameStyle::Solid), frxResources::Get(QStringLiteral("dsgFrameSolid"), QStringLiteral("Solid"))},
        {int(FrameStyle::Dash), frxResources::Get(QStringLiteral("dsgFrameDash"), QStringLiteral("Dash"))},
        {int(FrameStyle::Dot), frxResources::Get(QStringLiteral("dsgFrameDot"), QStringLiteral("Dot"))},
        {int(FrameStyle::DashDot), frxResources::Get(QStringLiteral("dsgFrameDashDot"), QStringLiteral("Dash dot"))},
        {int(FrameStyle::DashDotDot),
         frxResources::Get(QStringLiteral("dsgFrameDashDotDot"), QStringLiteral("Dash dot dot"))},
        {int(FrameStyle::Double), frxResources::Get(QStringLiteral("dsgFrameDouble"), QStringLiteral("Double"))},
    };
}

QList<PropertyChoice> frameSideChoices()
{
    return {
        {FrameLeft, frxResources::Get(QStringLiteral("dsgFrameLeft"), QStringLiteral("Left"))},
        {FrameRight, frxResources::Get(QStringLiteral("dsgFrameRight"), QStringLiteral("Right"))},
        {FrameTop, frxResources::Get(QStringLiteral("dsgFrameTop"), QStringLiteral("Top"))},
        {FrameBottom, frxResources::Get(QStringLiteral("dsgFrameBottom"), QStringLiteral("Bottom"))},
    };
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
                    if (other.child == *field)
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

void addFill(QList<PropertyDef> &list)
{
    PropertyDef def = viewProperty(
        QStringLiteral("Color"), frxResources::Get(QStringLiteral("dsgPropColor"), QStringLiteral("Fill colour")),
        PropertyType::Color, [](const View &v) { return uint(v.color); },
        [](View &v, const QVariant &value) { return assign(v.color, quint32(value.toUInt())); });
    def.allowsNone = true;
    list.append(def);
}

void addFrame(QList<PropertyDef> &list, bool sides)
{
    if (sides) {
        PropertyDef def = viewProperty(
            QStringLiteral("Frame.Typ"), frxResources::Get(QStringLiteral("dsgPropFrameTyp"), QStringLiteral("Frame")),
            PropertyType::Flags, [](const View &v) { return v.frame.typ; },
            [](View &v, const QVariant &value) {
                // {"mask", "bits"}: only the sides in mask change (one side clicked on several objects).
                if (value.typeId() == QMetaType::QVariantMap) {
                    const QVariantMap change = value.toMap();
                    const int mask = change.value(QStringLiteral("mask")).toInt() & FrameAll;
                    const int bits = change.value(QStringLiteral("bits")).toInt() & mask;
                    return assign(v.frame.typ, (v.frame.typ & ~mask) | bits);
                }
                return assign(v.frame.typ, value.toInt() & FrameAll);
            });
        def.choices = frameSideChoices();
        list.append(def);
    }
    PropertyDef width = viewProperty(
        QStringLiteral("Frame.Width"),
        frxResources::Get(QStringLiteral("dsgPropFrameWidth"), QStringLiteral("Frame width")), PropertyType::Number,
        [](const View &v) { return v.frame.width; },
        [](View &v, const QVariant &value) { return value.toDouble() > 0 && assign(v.frame.width, value.toDouble()); });
    width.minimum = 0.1;
    width.maximum = 100;
    list.append(width);
    list.append(viewProperty(
        QStringLiteral("Frame.Color"),
        frxResources::Get(QStringLiteral("dsgPropFrameColor"), QStringLiteral("Frame colour")), PropertyType::Color,
        [](const View &v) { return uint(v.frame.color); },
        [](View &v, const QVariant &value) { return assign(v.frame.color, quint32(value.toUInt())); }));
    PropertyDef style = viewProperty(
        QStringLiteral("Frame.Style"),
        frxResources::Get(QStringLiteral("dsgPropFrameStyle"), QStringLiteral("Frame style")), PropertyType::Choice,
        [](const View &v) { return int(v.frame.style); },
        [](View &v, const QVariant &value) {
            const int style = value.toInt();
            return style >= 0 && style <= int(FrameStyle::Double) && assign(v.frame.style, FrameStyle(style));
        });
    style.choices = frameStyleChoices();
    list.append(style);
}

PropertyDef boolView(const QString &id, const QString &text, bool View::*field)
{
    return viewProperty(
        id, text, PropertyType::Bool, [field](const View &v) { return v.*field; },
        [field](View &v, const QVariant &value) { return assign(v.*field, value.toBool()); });
}

QList<PropertyDef> memoProperties()
{
    QList<PropertyDef> list;
    addName(list, false);
    addGeometry(list, false);
    list.append(viewProperty(
        QStringLiteral("Text"), frxResources::Get(QStringLiteral("dsgPropText"), QStringLiteral("Text")),
        PropertyType::Text, [](const View &v) { return v.text; },
        [](View &v, const QVariant &value) { return assign(v.text, value.toString()); }));
    list.append(viewProperty(
        QStringLiteral("Font"), frxResources::Get(QStringLiteral("dsgPropFont"), QStringLiteral("Font")),
        PropertyType::Font, [](const View &v) { return QVariant::fromValue(v.font); },
        [](View &v, const QVariant &value) {
            if (!value.canConvert<Font>())
                return false;
            const Font font = value.value<Font>();
            v.font.name = font.name;
            v.font.height = font.height;
            v.font.style = font.style;
            return true;
        }));
    list.append(viewProperty(
        QStringLiteral("Font.Color"),
        frxResources::Get(QStringLiteral("dsgPropFontColor"), QStringLiteral("Text colour")), PropertyType::Color,
        [](const View &v) { return uint(v.font.color); },
        [](View &v, const QVariant &value) { return assign(v.font.color, quint32(value.toUInt())); }));
    addFill(list);
    addFrame(list, true);

    PropertyDef hAlign = viewProperty(
        QStringLiteral("HAlign"),
        frxResources::Get(QStringLiteral("dsgPropHAlign"), QStringLiteral("Horizontal align")), PropertyType::Choice,
        [](const View &v) { return int(v.hAlign); },
        [](View &v, const QVariant &value) {
            const int a = value.toInt();
            return a >= 0 && a <= int(HAlign::Block) && assign(v.hAlign, HAlign(a));
        });
    hAlign.choices = {
        {int(HAlign::Left), frxResources::Get(QStringLiteral("dsgHaLeft"), QStringLiteral("Left"))},
        {int(HAlign::Center), frxResources::Get(QStringLiteral("dsgHaCenter"), QStringLiteral("Centre"))},
        {int(HAlign::Right), frxResources::Get(QStringLiteral("dsgHaRight"), QStringLiteral("Right"))},
        {int(HAlign::Block), frxResources::Get(QStringLiteral("dsgHaBlock"), QStringLiteral("Justify"))},
    };
    list.append(hAlign);
    PropertyDef vAlign = viewProperty(
        QStringLiteral("VAlign"), frxResources::Get(QStringLiteral("dsgPropVAlign"), QStringLiteral("Vertical align")),
        PropertyType::Choice, [](const View &v) { return int(v.vAlign); },
        [](View &v, const QVariant &value) {
            const int a = value.toInt();
            return a >= 0 && a <= int(VAlign::Bottom) && assign(v.vAlign, VAlign(a));
        });
    vAlign.choices = {
        {int(VAlign::Top), frxResources::Get(QStringLiteral("dsgVaTop"), QStringLiteral("Top"))},
        {int(VAlign::Center), frxResources::Get(QStringLiteral("dsgVaCenter"), QStringLiteral("Middle"))},
        {int(VAlign::Bottom), frxResources::Get(QStringLiteral("dsgVaBottom"), QStringLiteral("Bottom"))},
    };
    list.append(vAlign);
    list.append(boolView(QStringLiteral("WordWrap"),
                         frxResources::Get(QStringLiteral("dsgPropWordWrap"), QStringLiteral("Word wrap")),
                         &View::wordWrap));
    PropertyDef rotation = viewProperty(
        QStringLiteral("Rotation"), frxResources::Get(QStringLiteral("dsgPropRotation"), QStringLiteral("Rotation")),
        PropertyType::Choice, [](const View &v) { return v.rotation; },
        [](View &v, const QVariant &value) {
            const int r = value.toInt();
            return (r == 0 || r == 90 || r == 180 || r == 270) && assign(v.rotation, r);
        });
    rotation.choices = {{0, QStringLiteral("0°")},
                        {90, QStringLiteral("90°")},
                        {180, QStringLiteral("180°")},
                        {270, QStringLiteral("270°")}};
    list.append(rotation);
    list.append(boolView(QStringLiteral("AllowExpressions"),
                         frxResources::Get(QStringLiteral("dsgPropAllowExpressions"), QStringLiteral("Expressions")),
                         &View::allowExpressions));
    const auto gap = [](const QString &id, const QString &text, double View::*field) {
        PropertyDef def = viewProperty(
            id, text, PropertyType::Number, [field](const View &v) { return v.*field; },
            [field](View &v, const QVariant &value) { return assign(v.*field, value.toDouble()); });
        def.minimum = 0;
        def.maximum = 1000;
        return def;
    };
    list.append(gap(QStringLiteral("GapX"), frxResources::Get(QStringLiteral("dsgPropGapX"), QStringLiteral("Gap X")),
                    &View::gapX));
    list.append(gap(QStringLiteral("GapY"), frxResources::Get(QStringLiteral("dsgPropGapY"), QStringLiteral("Gap Y")),
                    &View::gapY));
    return list;
}

QList<PropertyDef> lineProperties()
{
    QList<PropertyDef> list;
    addName(list, false);
    addGeometry(list, true);
    addFrame(list, false);
    list.append(boolView(QStringLiteral("Diagonal"),
                         frxResources::Get(QStringLiteral("dsgPropDiagonal"), QStringLiteral("Diagonal")),
                         &View::diagonal));
    return list;
}

QList<PropertyDef> shapeProperties()
{
    QList<PropertyDef> list;
    addName(list, false);
    addGeometry(list, false);
    PropertyDef shape = viewProperty(
        QStringLiteral("Shape"), frxResources::Get(QStringLiteral("dsgPropShape"), QStringLiteral("Shape")),
        PropertyType::Choice, [](const View &v) { return int(v.shape); },
        [](View &v, const QVariant &value) {
            const int s = value.toInt();
            return s >= 0 && s <= int(ShapeKind::Diagonal2) && assign(v.shape, ShapeKind(s));
        });
    shape.choices = {
        {int(ShapeKind::Rectangle), frxResources::Get(QStringLiteral("dsgShapeRect"), QStringLiteral("Rectangle"))},
        {int(ShapeKind::RoundRectangle),
         frxResources::Get(QStringLiteral("dsgShapeRoundRect"), QStringLiteral("Rounded rectangle"))},
        {int(ShapeKind::Ellipse), frxResources::Get(QStringLiteral("dsgShapeEllipse"), QStringLiteral("Ellipse"))},
        {int(ShapeKind::Triangle), frxResources::Get(QStringLiteral("dsgShapeTriangle"), QStringLiteral("Triangle"))},
        {int(ShapeKind::Diamond), frxResources::Get(QStringLiteral("dsgShapeDiamond"), QStringLiteral("Diamond"))},
        {int(ShapeKind::Diagonal1), frxResources::Get(QStringLiteral("dsgShapeDiag1"), QStringLiteral("Diagonal \\"))},
        {int(ShapeKind::Diagonal2), frxResources::Get(QStringLiteral("dsgShapeDiag2"), QStringLiteral("Diagonal /"))},
    };
    list.append(shape);
    addFill(list);
    addFrame(list, false);
    return list;
}

QList<PropertyDef> pictureProperties()
{
    QList<PropertyDef> list;
    addName(list, false);
    addGeometry(list, false);
    addFrame(list, true);
    list.append(boolView(QStringLiteral("Stretched"),
                         frxResources::Get(QStringLiteral("dsgPropStretched"), QStringLiteral("Stretched")),
                         &View::stretched));
    list.append(boolView(QStringLiteral("KeepAspectRatio"),
                         frxResources::Get(QStringLiteral("dsgPropKeepAspect"), QStringLiteral("Keep aspect ratio")),
                         &View::keepAspectRatio));
    list.append(boolView(QStringLiteral("Center"),
                         frxResources::Get(QStringLiteral("dsgPropCenter"), QStringLiteral("Centred")), &View::center));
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
            if (name == b->name)
                return false; // a band is not its own child
            for (const Band &other : t.pages[r.page].bands)
                if (other.kind == BandKind::Child && other.name == name)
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
        switch (view->kind) {
        case ViewKind::Memo:
            return memoProperties();
        case ViewKind::Line:
            return lineProperties();
        case ViewKind::Shape:
            return shapeProperties();
        case ViewKind::Picture:
            return pictureProperties();
        case ViewKind::Unknown:
            return {}; // kept as read, not edited
        }
        return {};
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

QStringList objectNames(const ReportTemplate &report)
{
    QStringList names;
    for (const Page &page : report.pages)
        for (const Band &band : page.bands) {
            names.append(band.name);
            for (const View &view : band.views)
                names.append(view.name);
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
    // TfrxMemoView -> Memo
    const QString tag = viewKindTag(kind);
    return tag.isEmpty() ? QStringLiteral("Object") : tag.mid(4, tag.size() - 8);
}

QString nameBaseFor(BandKind kind)
{
    const QString tag = bandKindTag(kind);
    return tag.startsWith(QLatin1String("Tfrx")) ? tag.mid(4) : QStringLiteral("Band");
}

QString objectCaption(const ReportTemplate &report, const ObjectRef &ref)
{
    switch (ref.kind) {
    case ObjectRef::Kind::Page:
        if (const Page *page = findPage(report, ref))
            return page->name + QStringLiteral(": TfrxReportPage");
        break;
    case ObjectRef::Kind::Band:
        if (const Band *band = findBand(report, ref))
            return band->name + QStringLiteral(": ") +
                   (band->kind == BandKind::Unknown ? band->unknown.tag : bandKindTag(band->kind));
        break;
    case ObjectRef::Kind::View:
        if (const View *view = findView(report, ref))
            return view->name + QStringLiteral(": ") +
                   (view->kind == ViewKind::Unknown ? view->unknown.tag : viewKindTag(view->kind));
        break;
    }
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
