// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's command line: --help, --version, and a template file to open
// in the designer (or, with --preview, in a preview window) instead of the
// catalogue.

#include <QString>
#include <QStringList>

struct StartOptions {
    QString templateFile; // empty: the main window with the catalogue
    bool preview = false;
};

enum class CommandLineResult {
    Run,     // start as *options says
    Help,    // *text is the help, for stdout; exit 0
    Version, // *text is the version line, for stdout; exit 0
    Error,   // *text is the message, for stderr; exit 1
};

// Reads the arguments, the program's name first. Help texts are Ukrainian
// where the locale is, else English.
CommandLineResult parseCommandLine(const QStringList &arguments, StartOptions *options, QString *text);
