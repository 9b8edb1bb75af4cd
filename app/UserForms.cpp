// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserForms.h"

#include "IniFile.h"
#include "LangUtil.h"
#include "PaperFormats.h"
#include "ProgramFolder.h"
#include "ReportModel.h"
#include "TfrxDesigner.h"
#include "UserCatalogue.h"

#include <QDir>
#include <QFileInfo>

namespace userforms {

namespace {
// A folder's absolute path, ending with '/'.
QString folderPath(const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath()) + QLatin1Char('/');
}

QString programRep()
{
    return folderPath(common::dataPath(QStringLiteral("rep")));
}

QString userRoot()
{
    return folderPath(common::userFolder());
}

// A file of this name (any case) in the folder.
bool existsIn(const QString &folder, const QString &name)
{
    if (QFileInfo::exists(folder + name))
        return true;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

QString repFolder()
{
    return common::userFolder() + QStringLiteral("rep/");
}

QString catalogueFile()
{
    return common::userFolder() + QStringLiteral("Reports.ini");
}

bool canWrite(const QString &path)
{
    const QFileInfo file(path);
    if (!common::isWritableFolder(file.absolutePath()))
        return false;
    if (!file.exists())
        return true;
    constexpr QFileDevice::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return file.isFile() && (file.permissions() & anyWrite) && file.isWritable();
}

bool inUserRep(const QString &path, QString *relative)
{
    const QString rep = folderPath(repFolder());
    const QString abs = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!abs.startsWith(rep) || abs.size() == rep.size())
        return false;
    if (relative)
        *relative = abs.mid(rep.size());
    return true;
}

QString saveLocation(const QString &path)
{
    const QString abs = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString target = abs;
    // A shipped form is never overwritten, even where the program folder
    // can be written: the user's version goes to the user's rep/, and the
    // shipped one can be brought back.
    const QString shipped = programRep();
    if (abs.startsWith(shipped))
        target = folderPath(repFolder()) + abs.mid(shipped.size());
    if (target.startsWith(userRoot()))
        QDir().mkpath(QFileInfo(target).absolutePath());
    return target == abs ? QString() : target;
}

QString freeFileName(const QString &formName, const QString &suffix, const QStringList &taken)
{
    QString base;
    for (const QChar c : formName.trimmed()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            base += c;
        else if (c.isSpace() && !base.endsWith(QLatin1Char('_')))
            base += QLatin1Char('_');
    }
    base = base.left(60);
    while (base.endsWith(QLatin1Char('_')))
        base.chop(1);
    if (base.isEmpty())
        base = QStringLiteral("form");
    const QString users = repFolder();
    const QString shipped = programRep();
    for (int n = 1;; ++n) {
        const QString name = (n == 1 ? base : base + QLatin1Char('_') + QString::number(n)) + QLatin1Char('.') + suffix;
        if (existsIn(users, name) || existsIn(shipped, name) || taken.contains(name, Qt::CaseInsensitive))
            continue;
        return name;
    }
}

rpt::ReportTemplate blankTemplate(const rpt::TfrxDesigner &settings)
{
    rpt::ReportTemplate report;
    report.scriptLanguage = settings.DefaultScriptLanguage;
    rpt::Page page = rpt::defaultPage(QStringLiteral("Page1"));
    rpt::setOrientation(page, settings.DefaultOrientationLandscape ? rpt::Orientation::Landscape
                                                                   : rpt::Orientation::Portrait);
    rpt::setPaperSize(page, settings.DefaultPaperSize);
    page.leftMargin = settings.DefaultLeftMargin;
    page.rightMargin = settings.DefaultRightMargin;
    page.topMargin = settings.DefaultTopMargin;
    page.bottomMargin = settings.DefaultBottomMargin;
    rpt::Band band;
    band.kind = rpt::BandKind::MasterData;
    band.name = QStringLiteral("MasterData1");
    band.dataSetName = QStringLiteral("DataSet");
    band.top = 18.89765;
    band.width = page.contentWidthPx();
    band.height = 37.79528; // 1 cm
    page.bands.append(band);
    report.pages.append(page);
    return report;
}

namespace {

QString text(const char *id, const char *builtIn)
{
    return heldLanguageFile().readString(QStringLiteral("Messages"), QLatin1String(id), QString::fromUtf8(builtIn));
}

// What the user reads when the catalogue was not changed.
QString refusal(const usercatalogue::Result &result)
{
    const QString file = QDir::toNativeSeparators(catalogueFile());
    using usercatalogue::Outcome;
    switch (result.outcome) {
    case Outcome::Done:
        return {};
    case Outcome::Busy:
        return text("MsgCatalogueBusy", "Каталог ваших бланків %1 зараз змінює інша програма. Спробуйте ще раз.")
            .arg(file);
    case Outcome::Gone:
        return text("MsgEntryGone", "Цей бланк уже змінено або вилучено в іншому вікні програми; нічого не "
                                    "змінено. Дерево бланків оновлено.");
    case Outcome::TooLarge:
        return text("MsgCatalogueTooBig", "Каталог ваших бланків %1 більший за %2 МБ; його лише прочитано, і "
                                          "програма його не змінює.")
            .arg(file)
            .arg(UserCatalogue::kMaxBytes / (1024 * 1024));
    case Outcome::NotAFile:
        return text("MsgCatalogueNotAFile", "На місці каталогу ваших бланків %1 не звичайний файл (папка, канал "
                                            "або пристрій); його не змінено.")
            .arg(file);
    case Outcome::Unreadable:
        return text("MsgCatalogueUnreadable", "Не вдалося прочитати каталог ваших бланків %1: %2")
            .arg(file, result.detail);
    case Outcome::Full:
        return text("MsgCatalogueFull", "У каталозі ваших бланків уже %1 бланків — стільки, скільки може "
                                        "показати дерево. Вилучіть непотрібні, щоб додати новий.")
            .arg(UserCatalogue::kMaxSections);
    case Outcome::NotEncodable:
        return text("MsgNameNotEncodable", "Каталог ваших бланків %1 записано в кодуванні Windows-1251, у якому "
                                           "немає деяких літер цієї назви. Виберіть іншу назву.")
            .arg(file);
    case Outcome::WriteFailed:
        return text("MsgCannotWriteCatalogue", "Не вдалося записати каталог ваших бланків %1: %2")
            .arg(file, result.detail);
    }
    return {};
}

bool finished(const usercatalogue::Result &result, QString *error, bool *gone)
{
    if (gone)
        *gone = result.outcome == usercatalogue::Outcome::Gone;
    if (!result.ok() && error)
        *error = refusal(result);
    return result.ok();
}

} // namespace

bool addEntry(const QString &name, const QString &fileName, int *section, QString *error)
{
    const usercatalogue::Result result = usercatalogue::add(catalogueFile(), name, fileName);
    if (section)
        *section = result.section;
    return finished(result, error, nullptr);
}

bool renameEntry(const usercatalogue::EntryKey &entry, const QString &name, QString *error, bool *gone)
{
    return finished(usercatalogue::rename(catalogueFile(), entry, name), error, gone);
}

bool removeEntry(const usercatalogue::EntryKey &entry, QString *fileName, QString *error, bool *gone)
{
    const usercatalogue::Result result = usercatalogue::remove(catalogueFile(), entry);
    if (fileName)
        *fileName = result.fileName;
    return finished(result, error, gone);
}

} // namespace userforms
