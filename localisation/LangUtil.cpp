#include "LangUtil.h"

#include "IniFile.h"
#include "ProgramFolder.h"

namespace {
std::unique_ptr<common::IniFile> &held()
{
    static std::unique_ptr<common::IniFile> ini = std::make_unique<common::IniFile>();
    return ini;
}
} // namespace

void OpenLanguageFile(const QString &fileName)
{
    held() = std::make_unique<common::IniFile>(
        common::IniFile::fromFile(common::dataPath(QStringLiteral("lang/") + fileName)));
}

const common::IniFile &heldLanguageFile()
{
    return *held();
}

void TLForm::LoadLanguage(const QString &fileName, const QString &section)
{
    OpenLanguageFile(fileName);
    (void)section;
    AfterLanguageLoaded();
}
