// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormFiles.h"

#include "DataFile.h"
#include "IniFile.h"
#include "LangUtil.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString text(const char *id, const char *builtIn)
{
    return heldLanguageFile().readString(QStringLiteral("Messages"), QLatin1String(id), QString::fromUtf8(builtIn));
}

} // namespace

namespace formfiles {

namespace {
// "rep/..." of an entry's file name, or empty when it leads outside rep/.
QString repName(const QString &fileName)
{
    QString name = fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('/')) ||
        (name.size() > 1 && name.at(1) == QLatin1Char(':')))
        return {};
    // Wherever the name leads, it must end inside rep/.
    const QString cleaned = QDir::cleanPath(QStringLiteral("rep/") + name);
    if (!cleaned.startsWith(QLatin1String("rep/")) || cleaned.size() <= 4)
        return {};
    return cleaned;
}
} // namespace

QString templatePath(const QString &fileName)
{
    const QString cleaned = repName(fileName);
    if (cleaned.isEmpty())
        return {};
    // A link on the way (the file's or a folder's) may lead anywhere: where
    // the file really is must lie inside its rep/.
    const auto inside = [](const QString &path, const QString &rep) {
        const QString real = QFileInfo(path).canonicalFilePath();
        if (real.isEmpty())
            return !QFileInfo(path).isSymLink(); // missing: said as missing; a dangling link leads nowhere safe
        const QString root = QFileInfo(rep).canonicalFilePath();
        return !root.isEmpty() && real.startsWith(root + QLatin1Char('/'));
    };
    // The user's copy of a form takes the place of the shipped one.
    const QString users = common::userDataPath(cleaned);
    if (QFileInfo(users).isFile())
        return inside(users, common::userDataPath(QStringLiteral("rep"))) ? users : QString();
    const QString shipped = common::dataPath(cleaned);
    return inside(shipped, common::dataPath(QStringLiteral("rep"))) ? shipped : QString();
}

QString shippedPath(const QString &fileName)
{
    const QString cleaned = repName(fileName);
    return cleaned.isEmpty() ? QString() : common::dataPath(cleaned);
}

QString usersCopy(const QString &fileName)
{
    const QString cleaned = repName(fileName);
    if (cleaned.isEmpty())
        return {};
    const QString users = common::userDataPath(cleaned);
    return QFileInfo(users).isFile() && QFileInfo(shippedPath(fileName)).isFile() ? users : QString();
}

QString templateMessage(const QString &fileName, const QString &path)
{
    if (fileName.trimmed().isEmpty())
        return text("NoFormFile", "У цьому записі каталогу не вказано файлу бланка.");
    if (path.isEmpty())
        return text("FormOutsideRep", "Файл бланка \"%1\" лежить поза текою бланків (rep); його не відкрито.")
            .arg(fileName);
    const QString shown = QDir::toNativeSeparators(path);
    switch (common::fileKind(path)) {
    case common::FileKind::Missing:
        return text("FormMissing", "Файлу бланка %1 немає.").arg(shown);
    case common::FileKind::Folder:
        return text("FormIsFolder", "Файл бланка %1 — тека, а не бланк.").arg(shown);
    case common::FileKind::Other:
        return text("FormNotRegular", "Файл бланка %1 — не звичайний файл (канал або пристрій); його не відкрито.")
            .arg(shown);
    case common::FileKind::Regular:
        break;
    }
    return {};
}

QString catalogueMessage()
{
    const QString path = common::dataPath(QStringLiteral("Reports.ini"));
    const QString shown = QDir::toNativeSeparators(path);
    switch (common::fileKind(path)) {
    case common::FileKind::Missing:
        return text("NoCatalogue", "Каталогу бланків %1 немає: показувати нічого.").arg(shown);
    case common::FileKind::Folder:
    case common::FileKind::Other:
        return text("CatalogueNotRegular",
                    "Каталог бланків %1 — не звичайний файл; його не прочитано, показувати нічого.")
            .arg(shown);
    case common::FileKind::Regular:
        break;
    }
    return text("CatalogueEmpty", "У каталозі бланків %1 немає жодного бланка.").arg(shown);
}

} // namespace formfiles
