// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Preparation: lays the bands of a template out into pages. The result is a
// light structure (which band goes where, for which record); nothing is drawn
// and the template's objects are not copied.

#include "DocumentValues.h"
#include "Notice.h"
#include "ReportModel.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace rpt {

// Bounds that keep a hostile template from hanging the program or exhausting
// its memory. A preparation that reaches one stops with a problem and keeps
// what it laid out so far.
namespace limits {
inline constexpr int kMaxPreparedPages = 100000;   // pages of one prepared report
inline constexpr int kMaxPlacedBands = 1000000;    // band instances of one prepared report (32 MB)
inline constexpr int kMaxTemplateObjects = 100000; // bands and views of a template, all pages
inline constexpr double kMinPaperMm = 5;           // paper sides are clamped into this range
inline constexpr double kMaxPaperMm = 5000;
inline constexpr double kMaxGeometryPx = 1.0e6; // band and view sizes and positions, either sign
inline constexpr int kProgressInterval = 1024;  // band instances between progress calls
} // namespace limits

struct DataSetInfo {
    QString name;        // e.g. "DataSet"
    int recordCount = 0; // negative behaves as 0
};

enum class PrepareError {
    UnknownExpression,  // args: the bracketed text, brackets included
    MissingDataSet,     // args: the data set's name
    ScriptNotSupported, // the template's script holds statements
    TooManyPages,       // args: the limit
    TooManyBands,       // args: the limit
    TooManyObjects,     // args: the limit
    Cancelled,          // the progress callback asked to stop
    OutOfMemory,        // the memory ran out while preparing
};

// A problem found while preparing, typed; names the object it concerns. Its
// words are made where it is shown (prepareProblemText of the resources).
struct PrepareProblem {
    PrepareError error = PrepareError::UnknownExpression;
    QStringList args;
    QString objectName;
    friend bool operator==(const PrepareProblem &, const PrepareProblem &) = default;
};

// One band instance on a prepared page.
struct PlacedBand {
    int bandIndex = 0;   // index into the template page's bands
    double top = 0;      // px from the top of the printable area
    double height = 0;   // may be less than the band's height when cut
    int line = 0;        // record number within its data band, from 1 (0 outside data)
    double left = 0;     // px from the left of the printable area (columns)
    int sourcePage = -1; // template page of the band when a sub-report laid it out; -1: the page's own
};

struct PreparedPage {
    int templatePage = 0; // index into ReportTemplate::pages
    QList<PlacedBand> bands;
    // The set the page belongs to, counted from 0 in page order: one copy of a
    // form of several sheets, one sheet of copies, or the pages of a template
    // page that lays out no copies. Printed two-sided, each set starts on a front.
    int set = 0;
};

struct PreparedReport {
    // The template the pages refer to: the one prepared, or one sanitised copy
    // of it when its sizes had to be clamped.
    std::shared_ptr<const ReportTemplate> report;
    QList<PreparedPage> pages;
    QDateTime preparedAt; // [Date] and [Time]
    // What the pages leave out: kinds of objects and bands kept but not
    // drawn, template pages that came out blank.
    Notices notices;
    // The organisation's details and copy numbers the pages print ([Organisation.name], [Number#]); may be null.
    std::shared_ptr<const DocumentValues> values;
    bool isEmpty() const { return pages.isEmpty(); }
};

// Values a memo's text expressions are expanded with.
struct ExpressionContext {
    int page = 1; // 1-based
    int totalPages = 1;
    int line = 0;
    QDateTime now;
    const DocumentValues *values = nullptr; // null: the built-ins of DocumentValues.h print empty
};

// Whether a band's height depends on what it holds: it stretches
// (Band::stretched), or it holds a cross-tab, whose grid is as tall as its
// cells whatever its box.
bool bandGrows(const Band &band);

// The height one instance of a band that grows (bandGrows) takes with its
// objects' texts and grids, measured the way they are drawn.
using BandMeasure = std::function<double(const Band &band, const ExpressionContext &context)>;

struct PrepareOptions {
    QList<DataSetInfo> dataSets;
    QDateTime now = QDateTime::currentDateTime();
    // Called now and then with (pages so far); return false to stop.
    std::function<bool(int)> progress;
    // Without it a band that stretches keeps its own height.
    BandMeasure stretchedHeight;
    // Whether an object the engine cannot judge draws nothing of what it
    // holds (a bar code whose text is no code of its kind); each such object
    // is a notice. Without it none is.
    std::function<bool(const View &)> drawsEmpty;
    // What drawing an object leaves out of it (text its box cannot show,
    // characters no font draws), each a notice naming it. Without it none is.
    std::function<Notices(const View &)> drawingLosses;
    // The organisation's details and copy numbers; null: none.
    std::shared_ptr<const DocumentValues> values;
};

// Prepares the report. Problems are appended to *problems; with problems the
// result may be partial. Always ends, whatever the template holds.
// The pages are in the order they are put out, and [Page#] counts them so:
// where consecutive template pages each lay out records of a data set (a
// form of several sheets, one record a copy), the copies come out as sets,
// sheet by sheet: the first prepared page of each of those template pages,
// then the second of each, and so on.
PreparedReport prepareReport(std::shared_ptr<const ReportTemplate> report, const PrepareOptions &options,
                             QList<PrepareProblem> *problems);

// How many template pages one copy takes: the longest run of consecutive
// visible template pages that lay out records of the data sets (0 when no
// page does). A form of two (or four) such pages is printed two-sided.
int pagesPerCopy(const ReportTemplate &report, const QList<DataSetInfo> &dataSets);

// Expands [Page#], [TotalPages#], [Line#], [Date], [Time] and the built-ins of
// DocumentValues.h in a memo's text
// (literal when the memo does not allow expressions). Unknown expressions
// stay as written.
QString expandText(const View &memo, const ExpressionContext &context);

// Checks a memo's text; returns an empty string when it is sound, else the
// message of the problem.

// The first bracketed text of a memo that is not a known expression,
// brackets included; empty when there is none.
QString firstUnknownExpression(const View &memo);

// The value of an expression that is a constant: a quoted string ('text' or
// "text", a doubled quote standing for one) or a plain number, as written.
// Anything else (a data field, a variable, a function) has none.
std::optional<QString> constantValue(QStringView expression);

// Whether the text between a pair of brackets is one the engine evaluates
// ([Page#], [Date], ...).
bool isKnownExpression(QStringView inner);

// Whether a script does nothing: empty, or an empty "begin end." block
// (whitespace, case and comments aside).
bool isEmptyScript(const QString &scriptText);

// The bands of a template page in the order its first page prints them when
// each band prints once: report titles, page headers, column headers, the data
// bands with their group headers, headers, details, footers and group footers,
// report summaries, column footers, page footers, overlays; each followed by
// the child bands it names. Hidden bands take the place they would take if
// shown; bands that never print (unknown kinds, children no band names) follow
// in file order. The designer stacks bands in this order.
QList<int> printedBandOrder(const Page &page);

// The child band a band names, by the rule the layout follows (names compared
// without regard to case; of several children of one name the last, hidden
// or not); -1 for none.
int namedChildBand(const Page &page, int band);

// A copy of the template with sizes a layout can work with (paper sides within
// the limits, margins inside the paper, non-finite or negative heights as 0),
// or null when the template needs no change.
std::shared_ptr<const ReportTemplate> sanitizedTemplate(const ReportTemplate &report);

} // namespace rpt
