// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// References to a template's pages, bands and objects, and the edits of its
// pages and objects the designer's commands make (each one undo step there).

#include "ReportModel.h"

#include <QList>
#include <QString>

namespace rpt {

// One page, a band of a page, an object on a band, or an object on the page
// itself (band -1). Indices into ReportTemplate::pages / Page::bands /
// Band::views (Page::views for an object on the page).
struct ObjectRef {
    enum class Kind { Page, Band, View };
    Kind kind = Kind::View;
    int page = 0;
    int band = -1;
    int view = -1;

    static ObjectRef forPage(int page) { return {Kind::Page, page, -1, -1}; }
    static ObjectRef forBand(int page, int band) { return {Kind::Band, page, band, -1}; }
    static ObjectRef forView(int page, int band, int view) { return {Kind::View, page, band, view}; }
    // An object placed on the page itself, outside any band.
    static ObjectRef forPageView(int page, int view) { return {Kind::View, page, -1, view}; }

    bool isView() const { return kind == Kind::View; }
    bool isBand() const { return kind == Kind::Band; }
    bool isPage() const { return kind == Kind::Page; }

    friend bool operator==(const ObjectRef &, const ObjectRef &) = default;
};

// Look-ups that return null when the reference does not name an existing object.
const Page *findPage(const ReportTemplate &report, const ObjectRef &ref);
const Band *findBand(const ReportTemplate &report, const ObjectRef &ref);
const View *findView(const ReportTemplate &report, const ObjectRef &ref);
Page *findPage(ReportTemplate &report, const ObjectRef &ref);
Band *findBand(ReportTemplate &report, const ObjectRef &ref);
View *findView(ReportTemplate &report, const ObjectRef &ref);
bool refersToObject(const ReportTemplate &report, const ObjectRef &ref);

// Name not used by any page, band or object: prefix + the lowest free number from 1.
QString uniqueName(const ReportTemplate &report, const QString &prefix);

// Inserts a page at index (clamped) and returns its index. The prototype gives
// paper and margins; its name is replaced by a free "PageN" when taken or empty.
int insertPage(ReportTemplate &report, int index, Page prototype);
// Removes a page; the last page of a template is never removed.
bool removePage(ReportTemplate &report, int index);
// Moves a page from one place to another; false when either is out of range.
bool movePage(ReportTemplate &report, int from, int to);
// Sets the bands' width to the page's printable width (px).
void fitBandsToPage(Page &page);

// Removes the objects, bands and pages referred to (the last page stays); a
// band naming a removed band as its child names none.
void removeObjects(ReportTemplate &report, const QList<ObjectRef> &refs);

} // namespace rpt
