#pragma once

// Withdrawing a print job from the CUPS spooler. Qt's CUPS print engine
// cannot abort a run: whatever was drawn is spooled when the painter ends.
// A cancelled run is therefore withdrawn right after, by job number. libcups
// is looked up at run time (it is there wherever Qt prints through CUPS), so
// the build needs no CUPS headers; without it these do nothing.

#include <QString>

namespace rpt::cups {

// Highest number of this user's unfinished jobs on the printer; 0 when there
// are none or CUPS is not at hand.
int lastJobId(const QString &printer);

// Cancels this user's unfinished jobs on the printer numbered above afterId
// and titled title. Returns how many were cancelled.
int cancelJobsAfter(const QString &printer, int afterId, const QString &title);

} // namespace rpt::cups
