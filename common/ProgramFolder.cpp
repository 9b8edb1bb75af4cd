// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace common {

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}

QString &overrideUserFolder()
{
    static QString folder;
    return folder;
}

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

QString programFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return withSlash(QCoreApplication::applicationDirPath());
}

void setProgramFolder(const QString &folder)
{
    overrideFolder() = folder.isEmpty() ? QString() : withSlash(folder);
}

QString dataPath(const QString &relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return resolveCaseInsensitive(programFolder(), rel);
}

QString userFolder()
{
    if (!overrideUserFolder().isEmpty())
        return overrideUserFolder();
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                     QStringLiteral("/ledgerleaf"));
}

void setUserFolder(const QString &folder)
{
    overrideUserFolder() = folder.isEmpty() ? QString() : withSlash(folder);
}

QString userDataPath(const QString &relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return resolveCaseInsensitive(userFolder(), rel);
}

bool isWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    constexpr QFileDevice::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return info.isDir() && (info.permissions() & anyWrite) && info.isWritable();
}

QString resolveCaseInsensitive(const QString &base, const QString &relative)
{
    const QString asked = base + relative;
    if (QFileInfo::exists(asked))
        return asked;
    QString current = base;
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (QFileInfo::exists(current + part)) {
            current += part;
        } else {
            const QStringList entries =
                QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            QString found;
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    found = entry;
                    break;
                }
            }
            if (found.isEmpty())
                return asked;
            current += found;
        }
        if (i + 1 < parts.size())
            current += QLatin1Char('/');
    }
    return current;
}

bool openExternal(const QString &target)
{
    QUrl url = QUrl::fromUserInput(target);
    if (QFileInfo(target).isAbsolute())
        url = QUrl::fromLocalFile(target);
    return QDesktopServices::openUrl(url);
}

} // namespace common
