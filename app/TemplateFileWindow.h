// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A template file given on the command line: opened in the designer, or its
// pages shown in a window of their own.

#include "CommandLine.h"

// Runs until the designer or the preview window closes; the exit code is
// non-zero when the template could not be opened.
int runTemplateFile(const StartOptions &options);
