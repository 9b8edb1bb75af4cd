// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading and writing template files (.fr3). Reading is lenient, writing exact.

#include "FileReplacement.h"
#include "Notice.h"
#include "ReportModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace rpt {

// Why a file could not be read or saved as a template. The format hands up
// kinds and arguments only; resources/TemplateProblemText words them.
enum class LoadError {
    None,
    CannotOpen,        // args: the system's reason
    CannotRead,        // args: the system's reason
    TooLarge,          // args: the limit in MB
    UnknownEncoding,   // args: the encoding as declared
    BadCharacter,      // a character XML does not allow
    TooManyAttributes, // args: the limit
    NotWellFormed,     // args: the XML reader's description
    NoElement,         // the file holds no element
    WrongRoot,         // args: the root element's name
    TooDeep,           // args: the nesting limit
    NoParentName,      // an inherited template names no parent
    ParentNotFound,    // args: the parent as written
    ParentOutside,     // args: the parent as written; it lies outside the folder
    ParentLoop,        // args: the file names of the chain, the first again at its end
    ParentTooDeep,     // args: the limit, then the file names of the chain
    NotRegular,        // a pipe, a device or a socket in the file's place: never opened to wait
    IsFolder,          // a folder in the file's place
    ParentUnreadable,  // cause: the parent's own problem
};

struct LoadProblem {
    LoadError error = LoadError::None;
    QStringList args;
    QString fileName;
    qint64 line = 0; // 1-based; 0 when not known
    qint64 column = 0;
    QString objectName; // the page, band or object being read, when there is one
    // Why the parent template could not be read (ParentUnreadable).
    std::shared_ptr<const LoadProblem> cause;

    friend bool operator==(const LoadProblem &a, const LoadProblem &b);
};

enum class SaveError {
    None,
    CannotReplace,    // failure, systemError: why the file could not be replaced
    WouldNotReadBack, // readBack: what the reader says of the written bytes
};

struct SaveProblem {
    SaveError error = SaveError::None;
    QString path;
    common::FileReplacement::Failure failure = common::FileReplacement::Failure::None;
    int systemError = 0; // errno, 0 when none
    LoadProblem readBack;

    friend bool operator==(const SaveProblem &, const SaveProblem &) = default;
};

// Parses template bytes. On failure returns false, fills *problem (when given)
// and leaves *out empty (a default-constructed template without pages).
// *notices (when given) gets what reading did without stopping: values that
// could not be read, elements kept but not understood.
bool readTemplate(const QByteArray &bytes, const QString &fileName, ReportTemplate *out, LoadProblem *problem,
                  Notices *notices = nullptr);

// Reads a file; a file that cannot be opened is a problem too.
bool readTemplateFile(const QString &path, ReportTemplate *out, LoadProblem *problem, Notices *notices = nullptr);

// XML in the encoding and layout the template was read with (UTF-8 and two-
// space indent for a new one), defaults omitted, unknown content written
// back; values nobody changed in the spelling and bytes they were read in.
QByteArray writeTemplate(const ReportTemplate &report);

// Atomic save (temporary file + rename, the old file stays whole on failure,
// the file's permissions kept). On failure returns false and fills *problem
// (when given).
bool saveTemplateFile(const ReportTemplate &report, const QString &path, SaveProblem *problem);

} // namespace rpt
