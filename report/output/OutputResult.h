// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every writer of prepared pages (PDF, PNG, printer) reports: one typed
// error for all of them. The windows turn it into text in their own words.

#include "FileReplacement.h"
#include "PageSelection.h"

#include <QString>

#include <functional>

namespace rpt {

enum class OutputError {
    None,
    NothingToWrite, // no prepared pages, or the selection is empty
    BadSelection,   // see OutputResult::selection
    NoSuchPrinter,  // the printer name is not one the system offers
    NoOutputFile,   // a file output chosen without a file name
    CannotWrite,    // a file or folder cannot be written (folder missing, no permission, disk full)
    DeviceFailed,   // the printer or paint device refused to start or to take a page
    SpoolerSilent,  // the system's spooler did not answer in time (detail: the printer); no job left
    Cancelled,      // stopped by the user; no file is left behind, no job sent
};

// Why a file or folder of the output was not written (with CannotWrite, or
// DeviceFailed for a page too large to draw); detail names the file or folder.
enum class WriteFailure {
    None,
    Replacement,   // see OutputResult::replacement and systemError
    FolderNotMade, // the folder for the pages cannot be made
    PageTooLarge,  // the page is too large to draw at the resolution asked
};

struct OutputResult {
    OutputError error = OutputError::None;
    PageSelectionError selection = PageSelectionError::None;
    QString detail; // printer, file or folder name
    WriteFailure writeFailure = WriteFailure::None;
    common::FileReplacement::Failure replacement = common::FileReplacement::Failure::None;
    int systemError = 0;       // errno of the failed write, when known
    QString reason;            // the spooler's own words about a failure, said beside ours
    int pagesWritten = 0;      // pages drawn (copies included)
    int jobId = 0;             // the spooler's number of the job made, if one was
    int stalePagesRemoved = 0; // page images of an earlier, longer run removed
    bool ok() const { return error == OutputError::None; }
};

// Called after each page with (pages done, pages in all); false stops.
using OutputProgress = std::function<bool(int done, int total)>;

} // namespace rpt
