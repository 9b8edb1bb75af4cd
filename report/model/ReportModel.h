// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The template model: a report, its pages, their bands and the views on the
// bands. Plain value types; geometry of views and bands is in pixels at 96 per
// inch, paper sizes and margins in millimetres. Whatever a file holds that the
// model does not understand is kept (extraAttributes / extraElements) so that
// saving writes it back where it stood.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace rpt {

inline constexpr double kPixelsPerMm = 96.0 / 25.4; // 3.7795275591
inline constexpr quint32 kColorNone = 536870911;    // 0x1FFFFFFF: no fill

// The bytes an attribute value came in when they are not the document's own
// encoding: files declared UTF-8 often hold Windows-1251 bytes in a few values.
enum class ValueBytes : quint8 { Document, Utf8, Windows1251 };

// One attribute: name and value text. Read from a file, it also keeps its
// spelling there (the text between the quotes, references as written) and its
// bytes, so that a value nobody changed is written back as it was.
struct RawAttribute {
    QString name;
    QString value;
    QString spelling = {}; // null when not read from a file
    ValueBytes bytes = ValueBytes::Document;
    // How a value was spelled is not part of it.
    friend bool operator==(const RawAttribute &a, const RawAttribute &b)
    {
        return a.name == b.name && a.value == b.value;
    }
};

// How a file wrote an element: its attributes in order with their spelling.
// Templates that differ only in this are equal.
struct SourceForm {
    QList<RawAttribute> attributes;
    // In an inherited template: how many of `attributes` (they come first)
    // and which kept child elements the child's own element stated.
    qsizetype ownAttributes = -1;
    QStringList ownElements;
    friend bool operator==(const SourceForm &, const SourceForm &) { return true; }
};

// How a file was laid out around its elements, kept so that saving writes it
// the same way. Templates that differ only in this are equal.
struct DocumentForm {
    QString prolog;      // all before the root element (declaration, comments)
    QString epilog;      // all after the root element
    QByteArray encoding; // "utf-8" or the single-byte encoding the file declared; empty: a new template
    bool byteOrderMark = false;
    QString lineBreak = QStringLiteral("\n");
    int indent = 2; // spaces per level
    friend bool operator==(const DocumentForm &, const DocumentForm &) { return true; }
};

// An element the model does not know, kept verbatim with its subtree.
// `position` is the number of known sibling elements that preceded it, so the
// writer can put it back in the same place.
struct RawElement {
    QString tag;
    QList<RawAttribute> attributes;
    QString text; // character data directly inside the element
    QList<RawElement> children;
    int position = 0;
    // Declared, not defaulted: a defaulted one would need QList<RawElement>'s
    // comparison while RawElement is still incomplete, and end up deleted.
    friend bool operator==(const RawElement &a, const RawElement &b);
};

inline bool operator==(const RawElement &a, const RawElement &b)
{
    return a.tag == b.tag && a.attributes == b.attributes && a.text == b.text && a.position == b.position &&
           a.children == b.children;
}

enum class FontStyle : int { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

struct Font {
    QString name = QStringLiteral("Arial");
    int height = -13;  // negative: pixel height at 96 dpi (-13 = 10 pt)
    int style = 0;     // FontStyle bits
    quint32 color = 0; // 0x00BBGGRR
    int charset = 1;   // kept for round trip
    friend bool operator==(const Font &, const Font &) = default;
};

enum FrameSide : int { FrameLeft = 1, FrameRight = 2, FrameTop = 4, FrameBottom = 8, FrameAll = 15 };
enum class FrameStyle { Solid, Dash, Dot, DashDot, DashDotDot, Double };

struct Frame {
    int typ = 0;      // FrameSide bits
    double width = 1; // pixels
    quint32 color = 0;
    FrameStyle style = FrameStyle::Solid;
    friend bool operator==(const Frame &, const Frame &) = default;
};

enum class HAlign { Left, Center, Right, Block };
enum class VAlign { Top, Center, Bottom };
enum class ShapeKind { Rectangle, RoundRectangle, Ellipse, Triangle, Diamond, Diagonal1, Diagonal2 };
// How a gradient runs from its start colour to its end colour.
enum class GradientStyle { Horizontal, Vertical, Elliptic, Rectangle, VertCenter, HorizCenter };

// How an object's height follows a band that stretches (Band::stretched):
// kept, grown to its own text, or grown to the band's stretched bottom.
enum class StretchMode { DontStretch, ActualHeight, MaxHeight };
// Whether an object moves down by what an object above it grew: always,
// only when the two overlap across, or never.
enum class ShiftMode { Always, WhenOverlapped, DontShift };

// The kinds are described in ObjectKinds.h.
enum class ViewKind {
    Memo,
    Line,
    Shape,
    Picture,
    CheckBox,
    BarCode,
    CrossTab,
    DBCrossTab,
    RichText,
    Gradient,
    Unknown
};

// An attribute value of a kind that has no field of its own in View.
struct KindValue {
    QString name;
    QVariant value;
    friend bool operator==(const KindValue &, const KindValue &) = default;
};

// An object on a band. One value type for all kinds; the fields a kind does
// not use keep their defaults and are not written.
struct View {
    ViewKind kind = ViewKind::Memo;
    QString name;
    double left = 0, top = 0, width = 0, height = 0; // relative to the band

    // memo
    QString text; // lines separated by "\r\n" as in the file
    Font font;
    quint32 color = kColorNone; // fill (memo and shape)
    Frame frame;                // memo, shape; line uses frame width/colour/style
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    double gapX = 2, gapY = 1;
    int rotation = 0; // 0, 90, 180, 270
    bool allowExpressions = true;
    bool allowHtmlTags = false; // <b>, <i>, <font color=...> and the like are formatting, not text
    bool systemText = false;    // a memo stored as TfrxSysMemoView
    bool dotMatrix = false;     // an object of a dot-matrix page (TfrxDMPMemoView, TfrxDMPLineView)
    bool visible = true;        // hidden objects are kept but never drawn
    bool printable = true;      // false: shown on screen, left out on paper, PDF and pictures
    StretchMode stretchMode = StretchMode::DontStretch;
    ShiftMode shiftMode = ShiftMode::Always;

    // line
    bool diagonal = false;

    // shape
    ShapeKind shape = ShapeKind::Rectangle;

    // picture
    QByteArray picture; // encoded image bytes (PNG, JPEG or BMP)
    bool stretched = true;
    bool keepAspectRatio = true;
    bool center = false;

    // Values of the kind's described attributes that have no field above;
    // one that holds its default is not listed.
    QList<KindValue> values;

    QList<RawAttribute> extraAttributes;
    QList<RawElement> extraElements;
    RawElement unknown; // the whole element when kind == Unknown
    // Known attributes the file stated; written back even when they hold their default.
    QStringList statedAttributes;
    SourceForm source;
    // An object on the page outside bands: the number of bands before it in the file.
    int position = 0;

    friend bool operator==(const View &, const View &) = default;
};

enum class BandKind {
    ReportTitle,
    PageHeader,
    Header,
    MasterData,
    Footer,
    ReportSummary,
    PageFooter,
    Child,
    GroupHeader,
    GroupFooter,
    DetailData,    // under each record of the data band above it
    SubdetailData, // under each record of the detail band above it
    Overlay,       // on every page, under the other bands, at its designer place
    ColumnHeader,  // at the top of every column
    ColumnFooter,  // at the foot of every column
    Unknown
};

// Bands laid out once per record.
inline bool isDataBand(BandKind kind)
{
    return kind == BandKind::MasterData || kind == BandKind::DetailData || kind == BandKind::SubdetailData;
}

struct Band {
    BandKind kind = BandKind::MasterData;
    QString name;
    double left = 0, top = 0, width = 0, height = 0; // top: place in the designer only

    QString dataSetName; // master data
    int rowCount = 0;    // master data without a data set
    bool startNewPage = false;
    QString child;                 // name of the TfrxChild band that follows this one
    bool printOnFirstPage = true;  // page header
    bool printOnLastPage = true;   // page footer
    bool reprintOnNewPage = false; // header
    bool visible = true;           // a hidden band is not laid out
    bool keepTogether = false;     // group header, data: the group or record with its details on one page
    bool keepChild = false;        // the band and the children it names on one page
    bool stretched = false;        // grows to its tallest stretching memo
    int columns = 0;               // data: records across (0 and 1: one)
    double columnWidth = 0;        // data: px
    double columnGap = 0;          // data: px

    QList<View> views;
    QList<RawAttribute> extraAttributes;
    QList<RawElement> extraElements;
    RawElement unknown; // the whole element when kind == Unknown
    // Known attributes the file stated; written back even when they hold their default.
    QStringList statedAttributes;
    SourceForm source;

    friend bool operator==(const Band &, const Band &) = default;
};

enum class Orientation { Portrait, Landscape };

struct Page {
    QString name;
    double paperWidth = 210, paperHeight = 297; // as printed (landscape A4: 297 x 210)
    int paperSize = 9;                          // 9 A4, 8 A3, 11 A5, 1 Letter, 5 Legal, 256 custom
    double leftMargin = 10, rightMargin = 10, topMargin = 10, bottomMargin = 10;
    Orientation orientation = Orientation::Portrait;
    bool visible = true;    // a hidden page is not laid out
    bool dotMatrix = false; // TfrxDMPPage: geometry on a character grid, text in a fixed-pitch font
    int columns = 1;        // bands flow down one column, then the next
    double columnWidth = 0; // mm; 0: the printable width shared out

    QList<Band> bands;
    // Objects placed on the page outside any band: drawn at their place
    // (from the printable area's corner) on every page of this page.
    QList<View> views;
    QList<RawAttribute> extraAttributes;
    QList<RawElement> extraElements;
    // Known attributes the file stated; written back even when they hold their default.
    QStringList statedAttributes;
    SourceForm source;

    // Printable area in pixels.
    double contentWidthPx() const { return (paperWidth - leftMargin - rightMargin) * kPixelsPerMm; }
    double contentHeightPx() const { return (paperHeight - topMargin - bottomMargin) * kPixelsPerMm; }

    friend bool operator==(const Page &, const Page &) = default;
};

struct ReportTemplate;

// The template an inherited one builds on: the name as the file wrote it and
// the parent as loaded, which saving compares with to write only what differs.
struct ParentTemplate {
    QString fileName;
    std::shared_ptr<const ReportTemplate> loaded;
    bool isEmpty() const { return !loaded; }
    friend bool operator==(const ParentTemplate &a, const ParentTemplate &b) { return a.fileName == b.fileName; }
};

struct ReportTemplate {
    QString version = QStringLiteral("3.20");
    bool dotMatrixReport = false;
    QString iniFile = QStringLiteral("\\Software\\Fast Reports");
    int previewButtons = 4095;
    double previewZoom = 1;
    bool previewDoubleBuffered = false;
    QString printer = QStringLiteral("Default");
    QString scriptLanguage = QStringLiteral("PascalScript");
    QString scriptText = QStringLiteral("begin\r\n\r\nend.");

    QList<Page> pages;
    QList<RawAttribute> extraAttributes;
    QList<RawElement> extraElements; // e.g. <Datasets>, <Variables>
    // Known attributes the file stated; written back even when they hold their default.
    QStringList statedAttributes;
    SourceForm source;
    DocumentForm document;
    ParentTemplate parent; // empty unless the file was an inherited template

    friend bool operator==(const ReportTemplate &, const ReportTemplate &) = default;
};

// The template a new report starts with: Page1 (A4, 10 mm margins) with
// ReportTitle1, MasterData1 (RowCount 0) and PageFooter1 holding Memo1 "[Page#]".
ReportTemplate builtInTemplate();

// A4 portrait page with the given margins and nothing on it.
Page defaultPage(const QString &name);

QString bandKindTag(BandKind kind); // "TfrxMasterData" ...
QString viewKindTag(ViewKind kind); // "TfrxMemoView" ... (the kind's described element)

} // namespace rpt

// Made only of Qt's containers and plain values, none pointing into itself:
// a list that grows moves them as bytes. A large template's band holds
// dozens of objects, each a few hundred bytes.
Q_DECLARE_TYPEINFO(rpt::RawAttribute, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(rpt::KindValue, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(rpt::View, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(rpt::Band, Q_RELOCATABLE_TYPE);
