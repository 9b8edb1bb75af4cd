// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which prepared pages are printed, in which order. Pure: no printer, no
// window; the dialog and the tools turn its typed errors into text.

#include <QList>
#include <QString>

namespace rpt {

enum class PageRange { All, Current, List };
enum class PageParity { All, Odd, Even };

struct PageSelectionOptions {
    PageRange range = PageRange::All;
    int currentPage = 0; // 0-based, used by PageRange::Current
    QString list;        // 1-based numbers and ranges: "1,3,5-12"
    PageParity parity = PageParity::All;
    int copies = 1;
    bool collate = true;  // 1 2 1 2 rather than 1 1 2 2
    bool reverse = false; // last page first (within each copy)
};

enum class PageSelectionError {
    None,
    BadList,    // the list cannot be read
    NoSuchPage, // the list names no page that exists
    NoPageLeft, // pages exist, but odd/even leaves none of those chosen
    BadCopies,  // fewer than one copy
    TooMany,    // the copies come to more than kMaxSelectedPages pages
};

// One job holds at most this many pages (copies included): more is no
// print run but a mistake, and its list alone would take gigabytes.
inline constexpr qsizetype kMaxSelectedPages = 1000000;

struct PageSelection {
    QList<int> pages; // 0-based page indices in print order, copies included
    PageSelectionError error = PageSelectionError::None;
    int errorPosition = -1; // BadList: character index in the list where reading failed
    bool ok() const { return error == PageSelectionError::None; }
};

// Reads a page list such as "1, 3, 5-12" into ascending unique 1-based page
// numbers. Returns false (and the position of the fault) on anything else:
// empty list, a number below 1, a range whose end is below its start.
// Numbers above `highest` are left out (the list is still checked whole);
// with no highest given, at most kMaxListedPages numbers are returned.
inline constexpr qsizetype kMaxListedPages = 100000;
inline constexpr int kNoHighestPage = 1000000000;
bool parsePageList(const QString &list, QList<int> *pages, int *errorPosition = nullptr, int highest = kNoHighestPage);

// In a sequence of pages: a blank page on the paper of the page before it.
inline constexpr int kBlankPage = -1;

// The ordered sequence of page indices to print from a report of pageCount
// pages. Pages of a list beyond the report are left out; a list naming none
// that exists is an error. With no pages at all, All and Current select
// nothing and are not an error.
PageSelection selectPages(const PageSelectionOptions &options, int pageCount);

// The sequence for printing on both sides of the paper, where setOfPage[i]
// is the set of page i (PreparedPage::set). The chosen pages of one set
// follow each other; a set that would end on a front gets a blank back
// (kBlankPage), so every set starts on a sheet of its own. Whole sheets are
// repeated: a collated copy is every sheet once, uncollated copies are each
// sheet so many times; reverse order turns the sheets over, not the pages,
// so that fronts stay fronts. The job's very last page is never a blank.
PageSelection selectSheets(const PageSelectionOptions &options, const QList<int> &setOfPage);

} // namespace rpt
