#pragma once

// Preparation: lays the bands of a template out into pages. The result is a
// light structure (which band goes where, for which record); nothing is drawn
// and the template's objects are not copied.

#include "ReportModel.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace rpt {

struct DataSetInfo {
    QString name;       // e.g. "DataSet"
    int recordCount = 0; // negative behaves as 0
};

// A problem found while preparing; names the object it concerns.
struct PrepareProblem {
    QString objectName;
    QString message;
    QString toString() const; // "OBJECT: MESSAGE"
};

// One band instance on a prepared page.
struct PlacedBand {
    int bandIndex = 0;    // index into the template page's bands
    double top = 0;       // px from the top of the printable area
    double height = 0;    // may be less than the band's height when cut
    int line = 0;         // record number within its master band, from 1 (0 outside data)
};

struct PreparedPage {
    int templatePage = 0; // index into ReportTemplate::pages
    QList<PlacedBand> bands;
};

struct PreparedReport {
    std::shared_ptr<const ReportTemplate> report;
    QList<PreparedPage> pages;
    QDateTime preparedAt; // [Date] and [Time]
    bool isEmpty() const { return pages.isEmpty(); }
};

struct PrepareOptions {
    QList<DataSetInfo> dataSets;
    QDateTime now = QDateTime::currentDateTime();
    // Called now and then with (pages so far); return false to stop.
    std::function<bool(int)> progress;
};

// Prepares the report. Problems are appended to *problems; with problems the
// result may be partial. Always ends, whatever the template holds.
PreparedReport prepareReport(std::shared_ptr<const ReportTemplate> report, const PrepareOptions &options,
                             QList<PrepareProblem> *problems);

// Values a memo's text expressions are expanded with.
struct ExpressionContext {
    int page = 1;        // 1-based
    int totalPages = 1;
    int line = 0;
    QDateTime now;
};

// Expands [Page#], [TotalPages#], [Line#], [Date], [Time] in a memo's text
// (literal when the memo does not allow expressions).
QString expandText(const View &memo, const ExpressionContext &context);

// Checks a memo's text; returns an empty string when it is sound, else the
// message of the problem.
QString checkExpressions(const View &memo);

} // namespace rpt
