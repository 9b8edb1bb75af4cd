#pragma once

// Sending a job to the CUPS spooler and withdrawing one. Qt's CUPS print engine
// cannot abort a run: whatever was drawn is spooled when the painter ends.
// A cancelled run is therefore withdrawn right after, by job number. libcups
// is looked up at run time (it is there wherever Qt prints through CUPS), so
// the build needs no CUPS headers; without it these do nothing.

#include <QString>

namespace rpt::cups {

// Whether the spooler offers this queue ("name" or "name/instance").
bool queueExists(const QString &printer);

// Spools a finished file (PDF) as one job titled title; returns the job
// number, or 0 with the spooler's reason in *error.
int printFile(const QString &printer, const QString &fileName, const QString &title, QString *error);

// Highest number of this user's unfinished jobs on the printer; 0 when there
// are none or CUPS is not at hand.
int lastJobId(const QString &printer);

// Cancels this user's unfinished jobs on the printer numbered above afterId
// and titled title. Returns how many were cancelled.
int cancelJobsAfter(const QString &printer, int afterId, const QString &title);

} // namespace rpt::cups
