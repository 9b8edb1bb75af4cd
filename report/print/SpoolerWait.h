// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Questions to the system's spooler asked off the window's thread: a spooler
// that is slow or stopped never freezes the window. Should an answer take
// more than a moment, a window says the printing service does not answer,
// with Cancel.

#include "SpoolerOutput.h"

#include <functional>

class QWidget;

namespace rpt {

// How long an answer may take before the waiting window shows.
inline constexpr int kSpoolerQuietMs = 400;

// Runs the question on a thread of its own and waits for it; false when the
// user stopped waiting (the question then ends by itself, within the
// spooler's answer time). The question owns everything it works on. Without
// a widget application it is asked here and now.
bool askSpooler(QWidget *window, const std::function<void()> &question);

// askSpooler over a window, as spoolPages takes it.
SpoolerCall spoolerCallFor(QWidget *window);

} // namespace rpt
