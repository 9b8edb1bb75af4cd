// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "ProductVersion.h"

#include "UserLanguage.h"

#include <QCommandLineParser>

CommandLineResult parseCommandLine(const QStringList &arguments, StartOptions *options, QString *text)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(common::localised(
        "Printable blank accounting forms: a catalogue of forms, their preview, printing and a designer.",
        "Бланки бухгалтерських документів для друку: перелік бланків, їх перегляд, друк і дизайнер."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                  common::localised("Show this help.", "Показати цю довідку."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     common::localised("Show the version.", "Показати версію."));
    const QCommandLineOption preview(
        QStringLiteral("preview"),
        common::localised("Show the template's pages in a preview window instead of the designer.",
                          "Показати сторінки шаблону у вікні перегляду замість дизайнера."));
    parser.addOptions({preview, help, version});
    // Qt's own options are taken by the application object later; known here
    // so they are not refused.
    for (const char *name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle",
          "style", "stylesheet", "session", "display", "geometry", "name", "title", "visual", "qmljsdebugger"}) {
        QCommandLineOption qtOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    for (const char *name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption qtOption(QString::fromLatin1(name));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    parser.addPositionalArgument(
        QStringLiteral("FILE.fr3"),
        common::localised("A template to open in the designer; without it the catalogue of forms is shown.",
                          "Шаблон, який відкрити в дизайнері; без нього показано перелік бланків."),
        QStringLiteral("[FILE.fr3]"));

    if (!parser.parse(arguments)) {
        *text = parser.errorText();
        return CommandLineResult::Error;
    }
    if (parser.isSet(help)) {
        *text = parser.helpText();
        return CommandLineResult::Help;
    }
    if (parser.isSet(version)) {
        *text = QStringLiteral("ledgerleaf ") + GetProductVersion() + QLatin1Char('\n');
        return CommandLineResult::Version;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        *text = common::localised("Give one template file only.", "Вкажіть лише один файл шаблону.");
        return CommandLineResult::Error;
    }
    if (parser.isSet(preview) && files.isEmpty()) {
        *text = common::localised("--preview needs a template file.", "Для --preview потрібен файл шаблону.");
        return CommandLineResult::Error;
    }
    options->templateFile = files.value(0);
    options->preview = parser.isSet(preview);
    return CommandLineResult::Run;
}
