// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Command-line arguments as the system gave them. A file name whose bytes are
// not valid UTF-8 (a Windows-1251 name unpacked from an archive) does not
// survive the way into a QString: opened, it is "not found"; written, it
// lands under another name. Such an argument is found before it is used, to
// be refused with a message.

#include <QString>

#include <optional>

namespace common {

// The first argument after the program's name whose bytes a QString does not
// give back, as the system shows it; nothing when every argument does.
std::optional<QString> argumentNotInSystemEncoding(int argc, char **argv);

// Why such an argument is refused, in the user's language.
// The window says it in the program's language; a command line in the user's.
QString argumentNotInSystemEncodingText(const QString &shown, bool ukrainian = false);

} // namespace common
