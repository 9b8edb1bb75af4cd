// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProductVersion.h"

#include <QtEndian>

namespace versioninfo {

namespace {

constexpr quint16 kBinary = 0;
constexpr quint16 kText = 1;

// One node of the tree while it is being written.
struct Node {
    QString key;
    quint16 type = kBinary;
    QByteArray value;        // raw bytes (text: UTF-16LE with a terminating zero)
    quint16 valueLength = 0; // bytes for binary values, characters for text
    QList<Node> children;
};

void pad(QByteArray &out)
{
    while (out.size() % 4)
        out.append('\0');
}

void appendU16(QByteArray &out, quint16 v)
{
    char bytes[2];
    qToLittleEndian(v, bytes);
    out.append(bytes, 2);
}

void appendUtf16(QByteArray &out, const QString &text)
{
    for (const QChar c : text)
        appendU16(out, c.unicode());
    appendU16(out, 0);
}

// Writes a node at the end of `out`; offsets are aligned from the block's start.
void write(QByteArray &out, const Node &node)
{
    const qsizetype start = out.size();
    appendU16(out, 0); // length, filled in below
    appendU16(out, node.valueLength);
    appendU16(out, node.type);
    appendUtf16(out, node.key);
    pad(out);
    out.append(node.value);
    for (const Node &child : node.children) {
        pad(out);
        write(out, child);
    }
    qToLittleEndian(quint16(qMin<qsizetype>(out.size() - start, 0xFFFF)), out.data() + start);
}

Node textNode(const QString &key, const QString &text)
{
    Node node;
    node.key = key;
    node.type = kText;
    appendUtf16(node.value, text);
    node.valueLength = quint16(text.size() + 1);
    return node;
}

QByteArray fixedFileInfo()
{
    // Signature, structure version, then zeros: the numeric versions are not used.
    QByteArray info(52, '\0');
    qToLittleEndian(quint32(0xFEEF04BD), info.data());
    qToLittleEndian(quint32(0x00010000), info.data() + 4);
    return info;
}

quint16 u16At(const QByteArray &block, qsizetype at)
{
    return qFromLittleEndian<quint16>(block.constData() + at);
}

// A node read from the block: where it lies and where its parts start.
struct Span {
    qsizetype start = 0;
    qsizetype end = 0;
    quint16 valueLength = 0;
    quint16 type = 0;
    QString key;
    qsizetype valueStart = 0;
    qsizetype childrenStart = 0;
};

qsizetype aligned(qsizetype at)
{
    return (at + 3) & ~qsizetype(3);
}

// Reads the node at `at`, which must lie inside [at, limit).
bool readNode(const QByteArray &block, qsizetype at, qsizetype limit, Span *span)
{
    if (at < 0 || at + 6 > limit)
        return false;
    const quint16 length = u16At(block, at);
    if (length < 6 || at + length > limit)
        return false;
    span->start = at;
    span->end = at + length;
    span->valueLength = u16At(block, at + 2);
    span->type = u16At(block, at + 4);
    span->key.clear();
    qsizetype p = at + 6;
    for (;;) {
        if (p + 2 > span->end)
            return false;
        const quint16 c = u16At(block, p);
        p += 2;
        if (c == 0)
            break;
        span->key.append(QChar(c));
    }
    span->valueStart = qMin(aligned(p), span->end);
    const qsizetype valueBytes = span->type == kText ? qsizetype(span->valueLength) * 2 : span->valueLength;
    if (span->valueStart + valueBytes > span->end)
        return false;
    span->childrenStart = qMin(aligned(span->valueStart + valueBytes), span->end);
    return true;
}

} // namespace

QByteArray encodeVersionBlock(const VersionInfo &info)
{
    if (!info.present)
        return {};
    Node root;
    root.key = QStringLiteral("VS_VERSION_INFO");
    root.value = fixedFileInfo();
    root.valueLength = quint16(root.value.size());

    Node strings;
    strings.key = QStringLiteral("StringFileInfo");
    strings.type = kText;
    for (const auto &[tableKey, entries] : info.stringTables) {
        Node table;
        table.key = tableKey;
        table.type = kText;
        for (const auto &[name, text] : entries)
            table.children.append(textNode(name, text));
        strings.children.append(table);
    }
    root.children.append(strings);

    Node vars;
    vars.key = QStringLiteral("VarFileInfo");
    vars.type = kText;
    if (info.hasTranslationList) {
        Node list;
        list.key = QStringLiteral("Translation");
        for (const Translation &t : info.translations) {
            appendU16(list.value, t.language);
            appendU16(list.value, t.codePage);
        }
        list.valueLength = quint16(list.value.size());
        vars.children.append(list);
    }
    root.children.append(vars);

    QByteArray out;
    write(out, root);
    return out;
}

bool queryValue(const QByteArray &block, const QString &subBlock, QByteArray *value)
{
    Span node;
    if (!readNode(block, 0, block.size(), &node))
        return false;
    const QStringList path = subBlock.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString &name : path) {
        bool found = false;
        Span child;
        for (qsizetype at = node.childrenStart; at < node.end; at = aligned(child.end)) {
            if (!readNode(block, at, node.end, &child))
                return false;
            if (child.key.compare(name, Qt::CaseInsensitive) == 0) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
        node = child;
    }
    const qsizetype bytes = node.type == kText ? qsizetype(node.valueLength) * 2 : node.valueLength;
    if (value)
        *value = block.mid(node.valueStart, bytes);
    return true;
}

QString textValue(const QByteArray &value)
{
    QString text;
    for (qsizetype at = 0; at + 2 <= value.size(); at += 2) {
        const quint16 c = u16At(value, at);
        if (c == 0)
            break;
        text.append(QChar(c));
    }
    return text;
}

QString productVersionOf(const QByteArray &block)
{
    if (block.isEmpty())
        return QStringLiteral("0");
    QString result;
    QByteArray translation;
    if (queryValue(block, QStringLiteral("\\VarFileInfo\\Translation"), &translation) && translation.size() >= 4) {
        const quint16 language = u16At(translation, 0);
        const quint16 codePage = u16At(translation, 2);
        const QString key =
            QStringLiteral("%1").arg(quint32(language) * 65536u + codePage, 8, 16, QLatin1Char('0')).toUpper();
        QByteArray text;
        if (queryValue(block, QStringLiteral("\\StringFileInfo\\") + key + QStringLiteral("\\ProductVersion"), &text))
            result = textValue(text);
    }
    return result;
}

const QByteArray &embeddedVersionBlock()
{
    static const QByteArray block = encodeVersionBlock(configuredVersionInfo());
    return block;
}

} // namespace versioninfo

QString GetProductVersion()
{
    return versioninfo::productVersionOf(versioninfo::embeddedVersionBlock());
}
