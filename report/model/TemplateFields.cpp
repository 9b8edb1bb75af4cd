// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateFields.h"

#include <algorithm>
#include <cmath>

namespace rpt {

bool acceptsValue(ValueType type, double minimum, double maximum, const QList<ValueChoice> &choices, bool allowsNone,
                  const QVariant &value)
{
    const auto isChoice = [&](double v) {
        return std::any_of(choices.begin(), choices.end(), [&](const ValueChoice &c) { return c.value == v; });
    };
    switch (type) {
    case ValueType::Number:
    case ValueType::Integer: {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < minimum || v > maximum)
            return false;
        return type != ValueType::Integer || choices.isEmpty() || isChoice(v);
    }
    case ValueType::Enumeration: {
        bool ok = false;
        const int v = value.toInt(&ok);
        return ok && isChoice(v);
    }
    case ValueType::Flags: {
        bool ok = false;
        const int v = value.toInt(&ok);
        int all = 0;
        for (const ValueChoice &c : choices)
            all |= c.value;
        return ok && (v & ~all) == 0;
    }
    case ValueType::Font:
        return value.canConvert<Font>();
    case ValueType::Color:
        return value.canConvert<uint>() && (allowsNone || value.toUInt() != kColorNone);
    case ValueType::Text:
    case ValueType::MemoText:
    case ValueType::Boolean:
    case ValueType::Bytes:
        return value.isValid();
    }
    return false;
}

namespace {

template <typename O> FieldDescription<O> textField(const char *name, QString O::*member)
{
    static const O d;
    FieldDescription<O> f;
    f.name = name;
    f.type = ValueType::Text;
    f.defaultValue = d.*member;
    f.get = [member](const O &o) { return QVariant(o.*member); };
    f.set = [member](O &o, const QVariant &value) { o.*member = value.toString(); };
    return f;
}

template <typename O> FieldDescription<O> numberField(const char *name, double O::*member, Length length = Length::None)
{
    static const O d;
    FieldDescription<O> f;
    f.name = name;
    f.type = ValueType::Number;
    f.defaultValue = d.*member;
    f.length = length;
    f.get = [member](const O &o) { return QVariant(o.*member); };
    f.set = [member](O &o, const QVariant &value) { o.*member = value.toDouble(); };
    return f;
}

template <typename O>
FieldDescription<O> integerField(const char *name, int O::*member, double minimum = -1e9, double maximum = 1e9)
{
    static const O d;
    FieldDescription<O> f;
    f.name = name;
    f.type = ValueType::Integer;
    f.defaultValue = d.*member;
    f.minimum = minimum;
    f.maximum = maximum;
    f.get = [member](const O &o) { return QVariant(o.*member); };
    f.set = [member](O &o, const QVariant &value) { o.*member = value.toInt(); };
    return f;
}

template <typename O> FieldDescription<O> booleanField(const char *name, bool O::*member)
{
    static const O d;
    FieldDescription<O> f;
    f.name = name;
    f.type = ValueType::Boolean;
    f.defaultValue = d.*member;
    f.get = [member](const O &o) { return QVariant(o.*member); };
    f.set = [member](O &o, const QVariant &value) { o.*member = value.toBool(); };
    return f;
}

// The inspector shows the field under this label.
template <typename F> F labelled(F f, const char *labelKey, const char *label)
{
    f.labelKey = labelKey;
    f.label = label;
    return f;
}

template <typename F> F ranged(F f, double minimum, double maximum)
{
    f.minimum = minimum;
    f.maximum = maximum;
    return f;
}

template <typename F> F onlyFor(F f, QList<BandKind> kinds)
{
    f.bandKinds = std::move(kinds);
    return f;
}

PageField orientationField()
{
    static const Page d;
    PageField f;
    f.name = "Orientation";
    f.type = ValueType::Enumeration;
    f.defaultValue = int(d.orientation);
    f.choices = {{int(Orientation::Portrait), "poPortrait", "dsgPortrait", "Portrait"},
                 {int(Orientation::Landscape), "poLandscape", "dsgLandscape", "Landscape"}};
    f.get = [](const Page &p) { return QVariant(int(p.orientation)); };
    f.set = [](Page &p, const QVariant &value) { p.orientation = Orientation(value.toInt()); };
    return labelled(f, "dsgPropOrientation", "Orientation");
}

} // namespace

const ElementDescription<ReportTemplate> &reportDescription()
{
    using R = ReportTemplate;
    static const ElementDescription<R> description{
        {textField("Version", &R::version), booleanField("DotMatrixReport", &R::dotMatrixReport),
         textField("IniFile", &R::iniFile), integerField("PreviewOptions.Buttons", &R::previewButtons),
         booleanField("PreviewOptions.DoubleBuffered", &R::previewDoubleBuffered),
         numberField("PreviewOptions.Zoom", &R::previewZoom), textField("PrintOptions.Printer", &R::printer),
         textField("ScriptLanguage", &R::scriptLanguage), textField("ScriptText.Text", &R::scriptText)},
        {}};
    return description;
}

const ElementDescription<Page> &pageDescription()
{
    const auto margin = [](const char *name, double Page::*member, const char *key, const char *label) {
        return ranged(labelled(numberField(name, member, Length::Millimetres), key, label), 0, 1000);
    };
    static const ElementDescription<Page> description{
        {labelled(textField("Name", &Page::name), "dsgPropName", "Name"), orientationField(),
         ranged(labelled(numberField("PaperWidth", &Page::paperWidth, Length::Millimetres), "dsgPropPaperWidth",
                         "Paper width"),
                10, 5000),
         ranged(labelled(numberField("PaperHeight", &Page::paperHeight, Length::Millimetres), "dsgPropPaperHeight",
                         "Paper height"),
                10, 5000),
         labelled(integerField("PaperSize", &Page::paperSize), "dsgPropPaper", "Paper"),
         margin("LeftMargin", &Page::leftMargin, "dsgPropLeftMargin", "Left margin"),
         margin("RightMargin", &Page::rightMargin, "dsgPropRightMargin", "Right margin"),
         margin("TopMargin", &Page::topMargin, "dsgPropTopMargin", "Top margin"),
         margin("BottomMargin", &Page::bottomMargin, "dsgPropBottomMargin", "Bottom margin"),
         booleanField("Visible", &Page::visible), integerField("Columns", &Page::columns, 0, 100),
         numberField("ColumnWidth", &Page::columnWidth, Length::Millimetres)},
        {QStringLiteral("Name"), QStringLiteral("PaperSize"), QStringLiteral("PaperWidth"),
         QStringLiteral("PaperHeight"), QStringLiteral("Orientation"), QStringLiteral("LeftMargin"),
         QStringLiteral("RightMargin"), QStringLiteral("TopMargin"), QStringLiteral("BottomMargin")}};
    return description;
}

const ElementDescription<Band> &bandDescription()
{
    static const ElementDescription<Band> description{
        {labelled(textField("Name", &Band::name), "dsgPropName", "Name"),
         numberField("Left", &Band::left, Length::Pixels), numberField("Top", &Band::top, Length::Pixels),
         numberField("Width", &Band::width, Length::Pixels),
         ranged(labelled(numberField("Height", &Band::height, Length::Pixels), "dsgPropHeight", "Height"), 0, 1e9),
         labelled(textField("Child", &Band::child), "dsgPropChild", "Child band"),
         onlyFor(labelled(textField("DataSetName", &Band::dataSetName), "dsgPropDataSet", "Data set"),
                 {BandKind::MasterData}),
         onlyFor(labelled(booleanField("PrintOnFirstPage", &Band::printOnFirstPage), "dsgPropPrintOnFirstPage",
                          "Print on first page"),
                 {BandKind::PageHeader}),
         onlyFor(labelled(booleanField("PrintOnLastPage", &Band::printOnLastPage), "dsgPropPrintOnLastPage",
                          "Print on last page"),
                 {BandKind::PageFooter}),
         onlyFor(labelled(booleanField("ReprintOnNewPage", &Band::reprintOnNewPage), "dsgPropReprint",
                          "Reprint on new page"),
                 {BandKind::Header}),
         onlyFor(labelled(integerField("RowCount", &Band::rowCount), "dsgPropRowCount", "Row count"),
                 {BandKind::MasterData}),
         labelled(booleanField("StartNewPage", &Band::startNewPage), "dsgPropStartNewPage", "Start new page"),
         booleanField("Visible", &Band::visible), booleanField("KeepTogether", &Band::keepTogether),
         booleanField("KeepChild", &Band::keepChild), booleanField("Stretched", &Band::stretched),
         integerField("Columns", &Band::columns, 0, 100),
         numberField("ColumnWidth", &Band::columnWidth, Length::Pixels),
         numberField("ColumnGap", &Band::columnGap, Length::Pixels)},
        {QStringLiteral("Name"), QStringLiteral("Height"), QStringLiteral("DataSetName"), QStringLiteral("RowCount"),
         QStringLiteral("StartNewPage"), QStringLiteral("Child"), QStringLiteral("PrintOnFirstPage"),
         QStringLiteral("PrintOnLastPage"), QStringLiteral("ReprintOnNewPage")}};
    return description;
}

} // namespace rpt
