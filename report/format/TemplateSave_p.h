// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace rpt::format {

// Called by saveTemplateFile after the new content is written and before it
// replaces the old file; lets a test stop the process at that moment.
using BeforeCommitHook = void (*)();
void setBeforeCommitHook(BeforeCommitHook hook);

} // namespace rpt::format
