// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtTranslation.h"

#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

bool installQtTranslation(QCoreApplication &application)
{
    auto translator = std::make_unique<QTranslator>();
    const QString name = QStringLiteral("qtbase_uk");
    if (!translator->load(name, common::dataPath(QStringLiteral("lang"))) &&
        !translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // The application owns it and keeps it installed for the whole run.
    translator->setParent(&application);
    QCoreApplication::installTranslator(translator.release());
    return true;
}
