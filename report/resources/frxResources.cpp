// SPDX-License-Identifier: GPL-3.0-or-later
#include "frxResources.h"

#include "DataFile.h"
#include "TextCodec.h"

namespace rpt {

frxResources &frxResources::instance()
{
    static frxResources table;
    return table;
}

bool frxResources::LoadFromFile(const QString &path)
{
    // A text table is small; anything beyond a few megabytes is not one.
    common::DataFileRead read;
    const QByteArray bytes = common::readDataFile(path, 8 * 1024 * 1024, &read);
    if (read.kind != common::FileKind::Regular || !read.error.isEmpty()) {
        if (read.kind != common::FileKind::Missing)
            common::reportSkippedDataFile(path, read);
        return false;
    }
    LoadFromBytes(bytes);
    return true;
}

void frxResources::LoadFromBytes(const QByteArray &bytes)
{
    m_texts.clear();
    const QString all = common::decodeDataFile(bytes);
    const QStringView text(all);
    qsizetype start = 0;
    while (start <= text.size()) {
        // CR LF, LF or a lone CR ends a line (a CR LF gives an empty line after it).
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = text.sliced(start, end - start);
        start = end + 1;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        // Ids are matched without regard to case, as the language file's keys are.
        const QString id = line.first(eq).trimmed().toString().toLower();
        if (id.isEmpty() || id.startsWith(u';') || m_texts.contains(id))
            continue;
        QString value = line.sliced(eq + 1).toString();
        if (value.contains(QLatin1String("\\n")))
            value.replace(QLatin1String("\\n"), QLatin1String("\n"));
        m_texts.insert(id, value);
    }
}

void frxResources::clear()
{
    m_texts.clear();
}

QString frxResources::text(const QString &id, const QString &builtIn) const
{
    const auto it = m_texts.constFind(id.toLower());
    return it == m_texts.constEnd() ? builtIn : *it;
}

} // namespace rpt
