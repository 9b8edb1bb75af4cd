// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A loaded template, shared by whatever shows, prepares or searches it. The
// one that lets go of a large template last does not pay for taking it
// apart: that happens on a thread of its own, and its memory goes back to
// the system afterwards, so switching away from a big form costs the window
// nothing and leaves no heap behind. A small one is freed where it is let go.

#include "ReportModel.h"

#include <memory>

namespace rpt {

std::shared_ptr<const ReportTemplate> shareTemplate(ReportTemplate report);

// Returns once every template let go so far has been taken apart.
void waitForReleasedTemplates();

} // namespace rpt
