#include "frxResources.h"

#include <QFile>
#include "TextCodec.h"

namespace rpt {


frxResources &frxResources::instance()
{
    static frxResources table;
    return table;
}

bool frxResources::LoadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A text table is small; anything beyond a few megabytes is not one.
    LoadFromBytes(file.read(8 * 1024 * 1024));
    return true;
}

void frxResources::LoadFromBytes(const QByteArray &bytes)
{
    m_texts.clear();
    const QString all = common::decodeDataFile(bytes);
    for (QStringView line : QStringView(all).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString id = line.left(eq).trimmed().toString();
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
    const auto it = m_texts.constFind(id);
    return it == m_texts.constEnd() ? builtIn : *it;
}

} // namespace rpt
