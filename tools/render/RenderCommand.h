// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// ledgerleaf-render: loads a template, prepares it with N copies and writes
// a PDF, PNG pages, prints, tells the page count, or saves the template back.
// Every failure is one line naming the problem and a non-zero exit code; a
// failed run leaves no output file behind.

#include <QString>

class QCommandLineParser;
#include <QStringList>

namespace render {

enum class Output { None, Pdf, Png, Printer, PageCount, Save };

struct RenderOptions {
    QString templatePath;
    int copies = 1;
    Output output = Output::None;
    QString target; // file, folder or printer name
    int dpi = 96;
    bool strict = false;    // any notice is a failure
    bool blank = false;     // converted to a blank form before anything else
    bool qtPdf = false;     // the PDF written by Qt's own writer
    QString organisation;   // short name of the organisation whose details the form prints; empty: none
    qint64 firstNumber = 0; // number of the first copy; 0: copies are not numbered
    int numberWidth = 0;    // the numbers zero-padded to this many digits
    int spoolerWait = 15;   // seconds each answer of the printing service may take
};

// Exit codes.
enum Exit : int {
    ExitOk = 0,
    ExitUsage = 1,    // the command line cannot be read, or names an organisation that is not kept
    ExitTemplate = 2, // template missing or not a template; with --strict, any notice
    ExitPrepare = 3,  // the template loads but cannot be laid out; with --strict, any notice of conversion or layout
    ExitOutput = 4,   // the output cannot be written or printed
};

QString usage();

// Under a Ukrainian locale the component's own messages (about reading,
// laying out and writing) speak Ukrainian too, like the tool's.
void useUserLanguage();

// Adds the tool's options and its argument to a parser (for --help).
void describe(QCommandLineParser *parser);

// Reads the arguments (without the program name). On failure returns false
// with a one-line message.
bool parseArguments(const QStringList &arguments, RenderOptions *options, QString *error);

// Runs the command; writes results to stdout, notices (one line each) to
// stderr and the message of a failure to *error. Needs a QGuiApplication.
int run(const RenderOptions &options, QString *error);

} // namespace render
