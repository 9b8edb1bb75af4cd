// SPDX-License-Identifier: GPL-3.0-or-later
#include "ObjectKinds.h"

#include "TemplateFields.h"

#include <algorithm>
#include <cmath>

namespace rpt {

namespace {

using Attribute = AttributeDescription;

Attribute make(const char *name, ValueType type, QVariant def, const char *labelKey = nullptr,
               const char *label = nullptr)
{
    Attribute a;
    a.name = name;
    a.type = type;
    a.defaultValue = std::move(def);
    a.labelKey = labelKey;
    a.label = label;
    return a;
}

Attribute boolField(const char *name, bool View::*field, bool def, const char *labelKey = nullptr,
                    const char *label = nullptr)
{
    Attribute a = make(name, ValueType::Boolean, def, labelKey, label);
    a.get = [field](const View &v) { return QVariant(v.*field); };
    a.set = [field](View &v, const QVariant &value) { v.*field = value.toBool(); };
    return a;
}

Attribute numberField(const char *name, double View::*field, double def, double minimum, double maximum,
                      const char *labelKey = nullptr, const char *label = nullptr)
{
    Attribute a = make(name, ValueType::Number, def, labelKey, label);
    a.minimum = minimum;
    a.maximum = maximum;
    a.get = [field](const View &v) { return QVariant(v.*field); };
    a.set = [field](View &v, const QVariant &value) { v.*field = value.toDouble(); };
    return a;
}

Attribute fillColor(bool shown)
{
    const View d;
    Attribute a = make("Color", ValueType::Color, uint(d.color), shown ? "dsgPropColor" : nullptr, "Fill colour");
    a.allowsNone = true;
    a.get = [](const View &v) { return QVariant(uint(v.color)); };
    a.set = [](View &v, const QVariant &value) { v.color = quint32(value.toUInt()); };
    return a;
}

const QList<ValueChoice> &frameStyleChoices()
{
    static const QList<ValueChoice> choices = {
        {int(FrameStyle::Solid), "fsSolid", "dsgFrameSolid", "Solid"},
        {int(FrameStyle::Dash), "fsDash", "dsgFrameDash", "Dash"},
        {int(FrameStyle::Dot), "fsDot", "dsgFrameDot", "Dot"},
        {int(FrameStyle::DashDot), "fsDashDot", "dsgFrameDashDot", "Dash dot"},
        {int(FrameStyle::DashDotDot), "fsDashDotDot", "dsgFrameDashDotDot", "Dash dot dot"},
        {int(FrameStyle::Double), "fsDouble", "dsgFrameDouble", "Double"},
    };
    return choices;
}

// Frame.Color, Frame.Style, Frame.Typ, Frame.Width, in the file's order.
QList<Attribute> frame(bool sidesShown)
{
    const Frame d;
    Attribute color = make("Frame.Color", ValueType::Color, uint(d.color), "dsgPropFrameColor", "Frame colour");
    color.get = [](const View &v) { return QVariant(uint(v.frame.color)); };
    color.set = [](View &v, const QVariant &value) { v.frame.color = quint32(value.toUInt()); };

    Attribute style = make("Frame.Style", ValueType::Enumeration, int(d.style), "dsgPropFrameStyle", "Frame style");
    style.choices = frameStyleChoices();
    for (const ValueChoice &choice : style.choices)
        style.ordinals.append(choice.value);
    style.get = [](const View &v) { return QVariant(int(v.frame.style)); };
    style.set = [](View &v, const QVariant &value) { v.frame.style = FrameStyle(value.toInt()); };

    Attribute sides = make("Frame.Typ", ValueType::Flags, d.typ, sidesShown ? "dsgPropFrameTyp" : nullptr, "Frame");
    sides.choices = {{FrameLeft, nullptr, "dsgFrameLeft", "Left"},
                     {FrameRight, nullptr, "dsgFrameRight", "Right"},
                     {FrameTop, nullptr, "dsgFrameTop", "Top"},
                     {FrameBottom, nullptr, "dsgFrameBottom", "Bottom"}};
    sides.get = [](const View &v) { return QVariant(v.frame.typ); };
    sides.set = [](View &v, const QVariant &value) { v.frame.typ = value.toInt(); };

    Attribute width = make("Frame.Width", ValueType::Number, d.width, "dsgPropFrameWidth", "Frame width");
    width.minimum = 0.1;
    width.maximum = 100;
    width.get = [](const View &v) { return QVariant(v.frame.width); };
    width.set = [](View &v, const QVariant &value) { v.frame.width = value.toDouble(); };
    return {color, style, sides, width};
}

const QList<ValueChoice> &hAlignChoices()
{
    static const QList<ValueChoice> choices = {{int(HAlign::Left), "haLeft", "dsgHaLeft", "Left"},
                                               {int(HAlign::Center), "haCenter", "dsgHaCenter", "Centre"},
                                               {int(HAlign::Right), "haRight", "dsgHaRight", "Right"},
                                               {int(HAlign::Block), "haBlock", "dsgHaBlock", "Justify"}};
    return choices;
}

// Font.Charset, Font.Color, Font.Height, Font.Name, Font.Style in the file's
// order, then the inspector's one font value (not in the file).
QList<Attribute> fontAttributes()
{
    const View d;
    Attribute charset = make("Font.Charset", ValueType::Integer, d.font.charset);
    charset.get = [](const View &v) { return QVariant(v.font.charset); };
    charset.set = [](View &v, const QVariant &value) { v.font.charset = value.toInt(); };
    Attribute fontColor = make("Font.Color", ValueType::Color, uint(d.font.color), "dsgPropFontColor", "Text colour");
    fontColor.get = [](const View &v) { return QVariant(uint(v.font.color)); };
    fontColor.set = [](View &v, const QVariant &value) { v.font.color = quint32(value.toUInt()); };
    Attribute height = make("Font.Height", ValueType::Integer, d.font.height);
    height.minimum = -10000;
    height.maximum = 10000;
    height.editable = true;
    height.get = [](const View &v) { return QVariant(v.font.height); };
    height.set = [](View &v, const QVariant &value) { v.font.height = value.toInt(); };
    Attribute fontName = make("Font.Name", ValueType::Text, d.font.name);
    fontName.editable = true;
    fontName.get = [](const View &v) { return QVariant(v.font.name); };
    fontName.set = [](View &v, const QVariant &value) { v.font.name = value.toString(); };
    Attribute fontStyle = make("Font.Style", ValueType::Integer, d.font.style);
    fontStyle.editable = true;
    fontStyle.get = [](const View &v) { return QVariant(v.font.style); };
    fontStyle.set = [](View &v, const QVariant &value) { v.font.style = value.toInt(); };

    // The inspector's one font value: name, size and style (colour and charset stay).
    Attribute font = make("Font", ValueType::Font, QVariant::fromValue(d.font), "dsgPropFont", "Font");
    font.inFile = false;
    font.get = [](const View &v) { return QVariant::fromValue(v.font); };
    font.set = [](View &v, const QVariant &value) {
        const Font chosen = value.value<Font>();
        v.font.name = chosen.name;
        v.font.height = chosen.height;
        v.font.style = chosen.style;
    };

    return {charset, fontColor, height, fontName, fontStyle, font};
}

KindDescription memo()
{
    const View d;
    KindDescription k;
    k.kind = ViewKind::Memo;
    k.element = QStringLiteral("TfrxMemoView");
    k.nameBase = QStringLiteral("Memo");
    k.textKey = "dsKindMemo";
    k.text = "Text";
    k.commandKey = "dsInsertMemo";
    k.command = "&Memo";
    k.undoKey = "dsUndoInsertMemo";
    k.undo = "Insert Memo";
    k.defaultSize = {94.48819, 18.89764};

    const QList<Attribute> fonts = fontAttributes();
    Attribute hAlign = make("HAlign", ValueType::Enumeration, int(d.hAlign), "dsgPropHAlign", "Horizontal align");
    hAlign.choices = hAlignChoices();
    hAlign.ordinals = {int(HAlign::Left), int(HAlign::Right), int(HAlign::Center), int(HAlign::Block)};
    hAlign.get = [](const View &v) { return QVariant(int(v.hAlign)); };
    hAlign.set = [](View &v, const QVariant &value) { v.hAlign = HAlign(value.toInt()); };
    Attribute vAlign = make("VAlign", ValueType::Enumeration, int(d.vAlign), "dsgPropVAlign", "Vertical align");
    vAlign.choices = {{int(VAlign::Top), "vaTop", "dsgVaTop", "Top"},
                      {int(VAlign::Center), "vaCenter", "dsgVaCenter", "Middle"},
                      {int(VAlign::Bottom), "vaBottom", "dsgVaBottom", "Bottom"}};
    vAlign.ordinals = {int(VAlign::Top), int(VAlign::Bottom), int(VAlign::Center)};
    vAlign.get = [](const View &v) { return QVariant(int(v.vAlign)); };
    vAlign.set = [](View &v, const QVariant &value) { v.vAlign = VAlign(value.toInt()); };
    Attribute rotation = make("Rotation", ValueType::Integer, d.rotation, "dsgPropRotation", "Rotation");
    rotation.choices = {{0, nullptr, nullptr, "0°"},
                        {90, nullptr, nullptr, "90°"},
                        {180, nullptr, nullptr, "180°"},
                        {270, nullptr, nullptr, "270°"}};
    rotation.get = [](const View &v) { return QVariant(v.rotation); };
    rotation.set = [](View &v, const QVariant &value) { v.rotation = value.toInt(); };

    Attribute text = make("Text", ValueType::MemoText, d.text, "dsgPropText", "Text");
    text.get = [](const View &v) { return QVariant(v.text); };
    text.set = [](View &v, const QVariant &value) { v.text = value.toString(); };

    const QList<Attribute> frameAttributes = frame(true);
    k.attributes = {
        boolField("AllowExpressions", &View::allowExpressions, d.allowExpressions, "dsgPropAllowExpressions",
                  "Expressions"),
        boolField("AllowHTMLTags", &View::allowHtmlTags, d.allowHtmlTags, "dsgPropAllowHtmlTags", "HTML tags"),
        fillColor(true),
        fonts[0],
        fonts[1],
        fonts[2],
        fonts[3],
        fonts[4],
        frameAttributes[0],
        frameAttributes[1],
        frameAttributes[2],
        frameAttributes[3],
        numberField("GapX", &View::gapX, d.gapX, 0, 1000, "dsgPropGapX", "Gap X"),
        numberField("GapY", &View::gapY, d.gapY, 0, 1000, "dsgPropGapY", "Gap Y"),
        hAlign,
        rotation,
        vAlign,
        boolField("WordWrap", &View::wordWrap, d.wordWrap, "dsgPropWordWrap", "Word wrap"),
        text,
        fonts[5]};
    k.inspected = {QStringLiteral("Text"),
                   QStringLiteral("Font"),
                   QStringLiteral("Font.Color"),
                   QStringLiteral("Color"),
                   QStringLiteral("Frame.Typ"),
                   QStringLiteral("Frame.Width"),
                   QStringLiteral("Frame.Color"),
                   QStringLiteral("Frame.Style"),
                   QStringLiteral("HAlign"),
                   QStringLiteral("VAlign"),
                   QStringLiteral("WordWrap"),
                   QStringLiteral("Rotation"),
                   QStringLiteral("AllowExpressions"),
                   QStringLiteral("AllowHTMLTags"),
                   QStringLiteral("GapX"),
                   QStringLiteral("GapY")};
    return k;
}

KindDescription line()
{
    const View d;
    KindDescription k;
    k.kind = ViewKind::Line;
    k.element = QStringLiteral("TfrxLineView");
    k.nameBase = QStringLiteral("Line");
    k.textKey = "dsKindLine";
    k.text = "Line";
    k.commandKey = "dsInsertLine";
    k.command = "&Line";
    k.undoKey = "dsUndoInsertLine";
    k.undo = "Insert Line";
    k.defaultSize = {94.48819, 0};
    k.signedSize = true;
    const QList<Attribute> f = frame(false);
    k.attributes = {fillColor(false),
                    boolField("Diagonal", &View::diagonal, d.diagonal, "dsgPropDiagonal", "Diagonal"),
                    f[0],
                    f[1],
                    f[2],
                    f[3]};
    k.inspected = {QStringLiteral("Frame.Width"), QStringLiteral("Frame.Color"), QStringLiteral("Frame.Style"),
                   QStringLiteral("Diagonal")};
    k.initialise = [](View &v) { v.frame.typ = FrameTop; };
    return k;
}

KindDescription shape()
{
    const View d;
    KindDescription k;
    k.kind = ViewKind::Shape;
    k.element = QStringLiteral("TfrxShapeView");
    k.nameBase = QStringLiteral("Shape");
    k.textKey = "dsKindShape";
    k.text = "Shape";
    k.commandKey = "dsInsertShape";
    k.command = "Rectangle / S&hape";
    k.undoKey = "dsUndoInsertShape";
    k.undo = "Insert Shape";
    k.defaultSize = {94.48819, 37.79528};
    Attribute shape = make("Shape", ValueType::Enumeration, int(d.shape), "dsgPropShape", "Shape");
    shape.choices = {{int(ShapeKind::Rectangle), "skRectangle", "dsgShapeRect", "Rectangle"},
                     {int(ShapeKind::RoundRectangle), "skRoundRectangle", "dsgShapeRoundRect", "Rounded rectangle"},
                     {int(ShapeKind::Ellipse), "skEllipse", "dsgShapeEllipse", "Ellipse"},
                     {int(ShapeKind::Triangle), "skTriangle", "dsgShapeTriangle", "Triangle"},
                     {int(ShapeKind::Diamond), "skDiamond", "dsgShapeDiamond", "Diamond"},
                     {int(ShapeKind::Diagonal1), "skDiagonal1", "dsgShapeDiag1", "Diagonal \\"},
                     {int(ShapeKind::Diagonal2), "skDiagonal2", "dsgShapeDiag2", "Diagonal /"}};
    shape.get = [](const View &v) { return QVariant(int(v.shape)); };
    shape.set = [](View &v, const QVariant &value) { v.shape = ShapeKind(value.toInt()); };
    const QList<Attribute> f = frame(false);
    k.attributes = {fillColor(true), f[0], f[1], f[2], f[3], shape};
    k.inspected = {QStringLiteral("Shape"), QStringLiteral("Color"), QStringLiteral("Frame.Width"),
                   QStringLiteral("Frame.Color"), QStringLiteral("Frame.Style")};
    k.initialise = [](View &v) { v.frame.typ = FrameAll; };
    return k;
}

KindDescription picture()
{
    const View d;
    KindDescription k;
    k.kind = ViewKind::Picture;
    k.element = QStringLiteral("TfrxPictureView");
    k.nameBase = QStringLiteral("Picture");
    k.textKey = "dsKindPicture";
    k.text = "Picture";
    k.commandKey = "dsInsertPicture";
    k.command = "&Picture...";
    k.undoKey = "dsUndoInsertPicture";
    k.undo = "Insert Picture";
    k.defaultSize = {94.48819, 94.48819};
    Attribute data = make("Picture.PropData", ValueType::Bytes, QByteArray());
    data.get = [](const View &v) { return QVariant(v.picture); };
    data.set = [](View &v, const QVariant &value) { v.picture = value.toByteArray(); };
    const QList<Attribute> f = frame(true);
    k.attributes = {boolField("Center", &View::center, d.center, "dsgPropCenter", "Centred"),
                    fillColor(false),
                    f[0],
                    f[1],
                    f[2],
                    f[3],
                    boolField("KeepAspectRatio", &View::keepAspectRatio, d.keepAspectRatio, "dsgPropKeepAspect",
                              "Keep aspect ratio"),
                    boolField("Stretched", &View::stretched, d.stretched, "dsgPropStretched", "Stretched"),
                    data};
    k.inspected = {QStringLiteral("Frame.Typ"),   QStringLiteral("Frame.Width"), QStringLiteral("Frame.Color"),
                   QStringLiteral("Frame.Style"), QStringLiteral("Stretched"),   QStringLiteral("KeepAspectRatio"),
                   QStringLiteral("Center")};
    return k;
}

KindDescription checkBox()
{
    KindDescription k;
    k.kind = ViewKind::CheckBox;
    k.element = QStringLiteral("TfrxCheckBoxView");
    k.nameBase = QStringLiteral("CheckBox");
    k.textKey = "dsKindCheckBox";
    k.text = "Check box";
    k.commandKey = "dsInsertCheckBox";
    k.command = "C&heck box";
    k.undoKey = "dsUndoInsertCheckBox";
    k.undo = "Insert Check Box";
    k.defaultSize = {18.89764, 18.89764};
    Attribute checkColor = make("CheckColor", ValueType::Color, uint(0), "dsgPropCheckColor", "Mark colour");
    Attribute checked = make("Checked", ValueType::Boolean, true, "dsgPropChecked", "Checked");
    Attribute checkStyle = make("CheckStyle", ValueType::Enumeration, 1, "dsgPropCheckStyle", "Mark when checked");
    checkStyle.choices = {{0, "csCross", "dsgCheckCross", "Cross"},
                          {1, "csCheck", "dsgCheckCheck", "Tick"},
                          {2, "csLineCross", "dsgCheckLineCross", "Cross to the corners"},
                          {3, "csPlus", "dsgCheckPlus", "Plus"}};
    Attribute uncheckStyle =
        make("UncheckStyle", ValueType::Enumeration, 0, "dsgPropUncheckStyle", "Mark when unchecked");
    uncheckStyle.choices = {{0, "usEmpty", "dsgUncheckEmpty", "None"},
                            {1, "usCross", "dsgCheckCross", "Cross"},
                            {2, "usLineCross", "dsgCheckLineCross", "Cross to the corners"},
                            {3, "usMinus", "dsgUncheckMinus", "Minus"}};
    const QList<Attribute> f = frame(true);
    k.attributes = {checkColor, checkStyle, checked, fillColor(true), f[0], f[1], f[2], f[3], uncheckStyle};
    k.inspected = {QStringLiteral("Checked"),     QStringLiteral("CheckStyle"),  QStringLiteral("UncheckStyle"),
                   QStringLiteral("CheckColor"),  QStringLiteral("Color"),       QStringLiteral("Frame.Typ"),
                   QStringLiteral("Frame.Width"), QStringLiteral("Frame.Color"), QStringLiteral("Frame.Style")};
    k.initialise = [](View &v) { v.frame.typ = FrameAll; };
    return k;
}

// Bar codes, 1-D and 2-D (QR and the like): the code of BarType drawn from Text.
KindDescription barCode()
{
    KindDescription k;
    k.kind = ViewKind::BarCode;
    k.element = QStringLiteral("TfrxBarCodeView");
    k.nameBase = QStringLiteral("BarCode");
    k.textKey = "dsKindBarCode";
    k.text = "Bar code";
    k.commandKey = "dsInsertBarCode";
    k.command = "&Bar code";
    k.undoKey = "dsUndoInsertBarCode";
    k.undo = "Insert Bar Code";
    k.defaultSize = {188.97638, 56.69291};
    Attribute barType = make("BarType", ValueType::Enumeration, 5, "dsgPropBarType", "Code");
    barType.choices = {{0, "bcCode39", "dsgBarCode39", "Code 39"},
                       {1, "bcCode39Extended", "dsgBarCode39Extended", "Code 39 extended"},
                       {2, "bcCode93", "dsgBarCode93", "Code 93"},
                       {3, "bcCode128A", "dsgBarCode128A", "Code 128 A"},
                       {4, "bcCode128B", "dsgBarCode128B", "Code 128 B"},
                       {5, "bcCode128", "dsgBarCode128", "Code 128"},
                       {6, "bcCodeEAN8", "dsgBarEan8", "EAN-8"},
                       {7, "bcCodeEAN13", "dsgBarEan13", "EAN-13"},
                       {8, "bcCode_2_5_interleaved", "dsgBarInterleaved", "Interleaved 2 of 5"},
                       {9, "bcCodeUPC_A", "dsgBarUpcA", "UPC-A"},
                       {10, "bcCodeQR", "dsgBarQr", "QR code"},
                       {11, "bcCodeDataMatrix", "dsgBarDataMatrix", "Data Matrix"},
                       {12, "bcCodePDF417", "dsgBarPdf417", "PDF417"},
                       {13, "bcCode128C", "dsgBarCode128C", "Code 128 C"},
                       {14, "bcCodeEAN128A", "dsgBarEan128A", "GS1-128 (EAN-128)"},
                       {15, "bcCodeEAN128B", "dsgBarEan128B", "GS1-128 (EAN-128) B"},
                       {16, "bcCodeEAN128C", "dsgBarEan128C", "GS1-128 (EAN-128) C"},
                       {17, "bcCodeCodabar", "dsgBarCodabar", "Codabar"},
                       {18, "bcCode93Extended", "dsgBarCode93Extended", "Code 93 extended"},
                       {19, "bcCode_2_5_industrial", "dsgBarIndustrial", "Industrial 2 of 5"},
                       {20, "bcCode_2_5_matrix", "dsgBarMatrix", "Matrix 2 of 5"},
                       {21, "bcCodeMSI", "dsgBarMsi", "MSI Plessey"},
                       {22, "bcCodeUPC_E0", "dsgBarUpcE0", "UPC-E (number system 0)"},
                       {23, "bcCodeUPC_E1", "dsgBarUpcE1", "UPC-E (number system 1)"},
                       {24, "bcCodeUPC_Supp2", "dsgBarUpcSupp2", "EAN/UPC 2-digit add-on"},
                       {25, "bcCodeUPC_Supp5", "dsgBarUpcSupp5", "EAN/UPC 5-digit add-on"}};
    Attribute text = make("Text", ValueType::Text, QString(), "dsgPropBarText", "Code text");
    // A code computed: a constant ('text' or a number) is drawn; a field's value is the data's.
    Attribute expression = make("Expression", ValueType::Text, QString(), "dsgPropBarExpression", "Code expression");
    Attribute rotation = make("Rotation", ValueType::Integer, 0, "dsgPropRotation", "Rotation");
    rotation.choices = {{0, nullptr, nullptr, "0"},
                        {90, nullptr, nullptr, "90"},
                        {180, nullptr, nullptr, "180"},
                        {270, nullptr, nullptr, "270"}};
    Attribute showText = make("ShowText", ValueType::Boolean, true, "dsgPropShowText", "Text under the bars");
    // Where the code, as wide as its modules make it, stands in the box.
    Attribute hAlign = make("HAlign", ValueType::Enumeration, int(HAlign::Left), "dsgPropHAlign", "Horizontal align");
    hAlign.choices = hAlignChoices().mid(0, 3);
    hAlign.ordinals = {int(HAlign::Left), int(HAlign::Right), int(HAlign::Center)};
    // Pixels a narrow module takes; wide bars and spaces of Code 39 and 2 of 5 are this many narrow ones.
    Attribute zoom = make("Zoom", ValueType::Number, 1.0, "dsgPropBarZoom", "Module width");
    zoom.minimum = 0.01;
    zoom.maximum = 100;
    Attribute ratio = make("WideBarRatio", ValueType::Number, 2.0, "dsgPropWideBarRatio", "Wide bar ratio");
    ratio.minimum = 1;
    ratio.maximum = 10;
    const QList<Attribute> f = frame(true);
    const QList<Attribute> fonts = fontAttributes();
    k.attributes = {
        barType, fillColor(true), expression, fonts[0], fonts[1], fonts[2], fonts[3], fonts[4], f[0], f[1], f[2],
        f[3],    hAlign,          rotation,   showText, text,     ratio,    zoom,     fonts[5]};
    k.inspected = {QStringLiteral("BarType"),     QStringLiteral("Text"),       QStringLiteral("Expression"),
                   QStringLiteral("ShowText"),    QStringLiteral("Zoom"),       QStringLiteral("WideBarRatio"),
                   QStringLiteral("HAlign"),      QStringLiteral("Rotation"),   QStringLiteral("Font"),
                   QStringLiteral("Color"),       QStringLiteral("Frame.Typ"),  QStringLiteral("Frame.Width"),
                   QStringLiteral("Frame.Color"), QStringLiteral("Frame.Style")};
    k.initialise = [](View &v) {
        for (KindValue &value : v.values)
            if (value.name == QLatin1String("Text"))
                return;
        v.values.append({QStringLiteral("Text"), QStringLiteral("12345678")});
    };
    return k;
}

// A cross-tab: its cells are stored as memos in PropData (kept as read); a
// blank form draws the fixed cells, headers and one empty row, as a grid.
KindDescription crossTab(ViewKind kind, const char *element, const char *nameBase)
{
    KindDescription k;
    k.kind = kind;
    k.element = QString::fromLatin1(element);
    k.nameBase = QString::fromLatin1(nameBase);
    k.textKey = "dsKindCrossTab";
    k.text = "Cross-tab";
    k.defaultSize = {200, 50};
    k.insertable = false;
    const auto levels = [](const char *name) {
        Attribute a = make(name, ValueType::Integer, 1);
        a.minimum = 1;
        a.maximum = 32;
        return a;
    };
    k.attributes = {levels("CellLevels"), levels("ColumnLevels"), levels("RowLevels"),
                    make("ShowColumnTotal", ValueType::Boolean, true), make("ShowRowTotal", ValueType::Boolean, true)};
    return k;
}

// Rich text: the document is kept as read (PropData); its plain text is drawn
// in the object's font.
// A box filled from one colour to another (kept from other designers'
// templates and drawn; not offered for inserting).
KindDescription gradient()
{
    KindDescription k;
    k.kind = ViewKind::Gradient;
    k.element = QStringLiteral("TfrxGradientView");
    k.nameBase = QStringLiteral("Gradient");
    k.textKey = "dsKindGradient";
    k.text = "Gradient";
    k.insertable = false;
    k.defaultSize = {94.48819, 37.79528};
    Attribute begin = make("BeginColor", ValueType::Color, uint(16777215), "dsgPropBeginColor", "Start colour");
    Attribute end = make("EndColor", ValueType::Color, uint(8421504), "dsgPropEndColor", "End colour");
    Attribute style =
        make("Style", ValueType::Enumeration, int(GradientStyle::Horizontal), "dsgPropGradientStyle", "Gradient");
    style.choices = {
        {int(GradientStyle::Horizontal), "gsHorizontal", "dsgGradientHorizontal", "Left to right"},
        {int(GradientStyle::Vertical), "gsVertical", "dsgGradientVertical", "Top to bottom"},
        {int(GradientStyle::Elliptic), "gsElliptic", "dsgGradientElliptic", "Ellipse"},
        {int(GradientStyle::Rectangle), "gsRectangle", "dsgGradientRectangle", "Rectangle"},
        {int(GradientStyle::VertCenter), "gsVertCenter", "dsgGradientVertCenter", "To the middle, top and bottom"},
        {int(GradientStyle::HorizCenter), "gsHorizCenter", "dsgGradientHorizCenter", "To the middle, left and right"}};
    const QList<Attribute> f = frame(true);
    k.attributes = {begin, fillColor(false), end, f[0], f[1], f[2], f[3], style};
    k.inspected = {QStringLiteral("BeginColor"), QStringLiteral("EndColor"),    QStringLiteral("Style"),
                   QStringLiteral("Frame.Typ"),  QStringLiteral("Frame.Width"), QStringLiteral("Frame.Color"),
                   QStringLiteral("Frame.Style")};
    return k;
}

KindDescription richText()
{
    const View d;
    KindDescription k;
    k.kind = ViewKind::RichText;
    k.element = QStringLiteral("TfrxRichView");
    k.nameBase = QStringLiteral("Rich");
    k.textKey = "dsKindRichText";
    k.text = "Rich text";
    k.defaultSize = {94.48819, 37.79528};
    k.insertable = false;
    const QList<Attribute> fonts = fontAttributes();
    const QList<Attribute> f = frame(true);
    k.attributes = {fillColor(true),
                    fonts[0],
                    fonts[1],
                    fonts[2],
                    fonts[3],
                    fonts[4],
                    f[0],
                    f[1],
                    f[2],
                    f[3],
                    numberField("GapX", &View::gapX, d.gapX, 0, 1000, "dsgPropGapX", "Gap X"),
                    numberField("GapY", &View::gapY, d.gapY, 0, 1000, "dsgPropGapY", "Gap Y"),
                    fonts[5]};
    k.inspected = {QStringLiteral("Font"),       QStringLiteral("Font.Color"),  QStringLiteral("Color"),
                   QStringLiteral("Frame.Typ"),  QStringLiteral("Frame.Width"), QStringLiteral("Frame.Color"),
                   QStringLiteral("Frame.Style")};
    return k;
}

} // namespace

QVariant AttributeDescription::value(const View &view) const
{
    if (get)
        return get(view);
    for (const KindValue &stored : view.values)
        if (stored.name == QLatin1String(name))
            return stored.value;
    return defaultValue;
}

bool AttributeDescription::accepts(const QVariant &value) const
{
    return acceptsValue(type, minimum, maximum, choices, allowsNone, value);
}

bool AttributeDescription::assign(View &view, const QVariant &value) const
{
    if (!accepts(value))
        return false;
    store(view, value);
    return true;
}

void AttributeDescription::store(View &view, const QVariant &value) const
{
    if (set) {
        set(view, value);
        return;
    }
    QVariant typed = value;
    switch (type) {
    case ValueType::Number:
        typed = value.toDouble();
        break;
    case ValueType::Integer:
    case ValueType::Enumeration:
    case ValueType::Flags:
        typed = value.toInt();
        break;
    case ValueType::Boolean:
        typed = value.toBool();
        break;
    case ValueType::Color:
        typed = value.toUInt();
        break;
    case ValueType::Text:
    case ValueType::MemoText:
        typed = value.toString();
        break;
    case ValueType::Bytes:
        typed = value.toByteArray();
        break;
    case ValueType::Font:
        break;
    }
    const auto stored = std::find_if(view.values.begin(), view.values.end(),
                                     [&](const KindValue &v) { return v.name == QLatin1String(name); });
    if (typed == defaultValue) {
        if (stored != view.values.end())
            view.values.erase(stored);
    } else if (stored != view.values.end()) {
        stored->value = typed;
    } else {
        view.values.append({QString::fromLatin1(name), typed});
    }
}

const AttributeDescription *KindDescription::attribute(QStringView name) const
{
    for (const AttributeDescription &a : attributes)
        if (QLatin1String(a.name) == name)
            return &a;
    return nullptr;
}

bool KindDescription::edits(QStringView name) const
{
    const AttributeDescription *a = attribute(name);
    return a && (a->editable || inspected.contains(name));
}

const QList<KindDescription> &objectKinds()
{
    static const QList<KindDescription> kinds = {
        memo(),
        line(),
        shape(),
        picture(),
        checkBox(),
        barCode(),
        richText(),
        crossTab(ViewKind::DBCrossTab, "TfrxDBCrossView", "DBCross"),
        crossTab(ViewKind::CrossTab, "TfrxCrossView", "Cross"),
        gradient(),
    };
    return kinds;
}

const KindDescription *describeKind(ViewKind kind)
{
    for (const KindDescription &k : objectKinds())
        if (k.kind == kind)
            return &k;
    return nullptr;
}

const KindDescription *kindForElement(QStringView element)
{
    for (const KindDescription &k : objectKinds())
        if (k.element == element)
            return &k;
    return nullptr;
}

bool isSubreportElement(QStringView element)
{
    return element == QLatin1String("TfrxSubreport");
}

bool isCrossTab(const View &view)
{
    return view.kind == ViewKind::CrossTab || view.kind == ViewKind::DBCrossTab;
}

bool isSubreport(const View &view)
{
    return view.kind == ViewKind::Unknown && isSubreportElement(view.unknown.tag);
}

QVariant attributeValue(const View &view, QStringView name)
{
    const KindDescription *kind = describeKind(view.kind);
    const AttributeDescription *a = kind ? kind->attribute(name) : nullptr;
    return a ? a->value(view) : QVariant();
}

View makeView(ViewKind kind)
{
    View view;
    view.kind = kind;
    if (const KindDescription *k = describeKind(kind)) {
        view.width = k->defaultSize.width();
        view.height = k->defaultSize.height();
        if (k->initialise)
            k->initialise(view);
    }
    return view;
}

} // namespace rpt
