// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The product version of the running program: "0" when it carries no version
// information, the empty text when the information holds no product version.
QString GetProductVersion();

// The program's version information, laid out like an executable's version
// resource: a tree of nodes (16-bit length, value length and type, a UTF-16
// key, the value, then the children, each part aligned to 4 bytes) with a
// root "VS_VERSION_INFO", a "StringFileInfo" string table per language and
// code page, and the list "VarFileInfo\Translation" of (language, code page)
// pairs. The block is built into the program from the build's settings.
namespace versioninfo {

struct Translation {
    quint16 language = 0;
    quint16 codePage = 0;
};

struct VersionInfo {
    // No version information at all: the block is empty.
    bool present = true;
    // Whether the block has a "VarFileInfo\Translation" list (it may be empty).
    bool hasTranslationList = true;
    QList<Translation> translations;
    // Tables of (name, text), keyed by the eight-digit hexadecimal form of
    // language and code page ("042204E3").
    QList<QPair<QString, QList<QPair<QString, QString>>>> stringTables;
};

// The version block of `info`; empty when it is not present.
QByteArray encodeVersionBlock(const VersionInfo &info);

// The value of a sub-block named by a path such as "\VarFileInfo\Translation"
// or "\StringFileInfo\042204E3\ProductVersion" (node keys compared without
// regard to case; "\" is the root). A text value comes as UTF-16 including
// its terminating zero. False when the path names no node of a sane block.
bool queryValue(const QByteArray &block, const QString &subBlock, QByteArray *value);

// The text of a value that queryValue gave for a text node.
QString textValue(const QByteArray &value);

// The ProductVersion text of a block, read in the block's first language:
// "0" for an empty block, the empty text when the block has no translation
// list or no ProductVersion for the first pair.
QString productVersionOf(const QByteArray &block);

// The version information the build configured, and its block.
VersionInfo configuredVersionInfo();
const QByteArray &embeddedVersionBlock();

} // namespace versioninfo
