// SPDX-License-Identifier: GPL-3.0-or-later
#include "frxResources.h"

#include "DataFile.h"
#include "TextCodec.h"

#include <QRegularExpression>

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
    // CR LF, LF or a lone CR ends a line.
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\n|\\r"));
    for (QStringView line : QStringView(all).split(lineEnd)) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        // Ids are matched without regard to case, as the language file's keys are.
        const QString id = line.left(eq).trimmed().toString().toLower();
        if (id.isEmpty() || id.startsWith(u';') || m_texts.contains(id))
            continue;
        QString value = line.mid(eq + 1).toString();
        value.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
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
