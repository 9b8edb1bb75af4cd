// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"

#include "DataFile.h"
#include "TextCodec.h"

namespace common {

namespace {
// A catalogue or language file is a few kilobytes; reading stops well before
// anything could exhaust memory.
constexpr qint64 kMaxIniBytes = 64 * 1024 * 1024;
} // namespace

IniFile IniFile::fromFile(const QString &path)
{
    DataFileRead read;
    const QByteArray bytes = readDataFile(path, kMaxIniBytes, &read);
    if (read.kind == FileKind::Folder || read.kind == FileKind::Other || !read.error.isEmpty())
        reportSkippedDataFile(path, read);
    return fromBytes(bytes);
}

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    return fromText(decodeDataFile(bytes));
}

IniFile IniFile::fromText(const QString &text)
{
    IniFile ini;
    Section *current = nullptr;
    const QStringView all(text);
    qsizetype start = 0;
    while (start <= all.size()) {
        // CR LF, LF or a lone CR ends a line (a CR LF gives an empty line after it, which is skipped).
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\n' && all[end] != u'\r')
            ++end;
        QStringView line = all.mid(start, end - start).trimmed();
        start = end + 1;
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            if (close < 0) { // a broken header ends the section before it
                current = nullptr;
                continue;
            }
            const QString name = line.mid(1, close - 1).trimmed().toString().toUpper();
            current = &ini.m_sections[name];
            continue;
        }
        if (!current)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toString();
        if (key.isEmpty())
            continue;
        const QString upper = key.toUpper();
        if (current->values.contains(upper))
            continue;
        current->keyNames.append(key);
        current->values.insert(upper, line.mid(eq + 1).trimmed().toString());
    }
    return ini;
}

const IniFile::Section *IniFile::find(const QString &section) const
{
    const auto it = m_sections.constFind(section.toUpper());
    return it == m_sections.constEnd() ? nullptr : &*it;
}

bool IniFile::hasSection(const QString &section) const
{
    return find(section) != nullptr;
}

QStringList IniFile::keys(const QString &section) const
{
    const Section *s = find(section);
    return s ? s->keyNames : QStringList();
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Section *s = find(section);
    if (!s)
        return defaultValue;
    const auto it = s->values.constFind(key.toUpper());
    return it == s->values.constEnd() ? defaultValue : *it;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const QString text = readString(section, key);
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    int value = 0;
    if (text.startsWith(QLatin1Char('$')))
        value = text.mid(1).toInt(&ok, 16);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toInt(&ok, 16);
    else
        value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

} // namespace common
