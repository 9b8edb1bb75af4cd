// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A program folder and a user's forms folder of the test's own, both
// temporary, in force while the fixture lives. Catalogues and language
// files are written in Windows-1251 like the shipped ones.

#include "ProgramFolder.h"
#include "TextCodec.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

class ProgramFolderFixture {
public:
    // A program folder with an empty lang/ and no catalogue.
    ProgramFolderFixture()
    {
        QDir().mkpath(program() + QStringLiteral("lang"));
        common::setProgramFolder(program());
        common::setUserFolder(user());
        // The window's remembered settings too: none from another test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder());
    }
    // With a catalogue and the templates of the test's data/rep/ (when it has one).
    explicit ProgramFolderFixture(const QString &catalogue) : ProgramFolderFixture()
    {
        QDir().mkpath(program() + QStringLiteral("rep"));
#ifdef LEDGERLEAF_TEST_DATA
        const QString templates = QStringLiteral(LEDGERLEAF_TEST_DATA "/rep/");
        for (const QString &name : QDir(templates).entryList(QDir::Files))
            QFile::copy(templates + name, program() + QStringLiteral("rep/") + name);
#endif
        writeFile(program() + QStringLiteral("Reports.ini"), common::toWindows1251(catalogue));
    }
    ~ProgramFolderFixture()
    {
        // A folder a test made read-only must not stop the removal.
        QFile(program() + QStringLiteral("rep")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        common::setProgramFolder(QString());
        common::setUserFolder(QString());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config")));
    }
    ProgramFolderFixture(const ProgramFolderFixture &) = delete;
    ProgramFolderFixture &operator=(const ProgramFolderFixture &) = delete;

    // The program folder, without and with its closing slash.
    QString path() const
    {
        return m_program.path();
    }
    QString program() const
    {
        return m_program.path() + QLatin1Char('/');
    }
    // The user's forms folder (not made until something is saved there).
    QString user() const
    {
        return m_user.path() + QStringLiteral("/ledgerleaf/");
    }
    // Where the program's settings file lies while the fixture lives.
    QString settingsFolder() const
    {
        return m_user.path() + QStringLiteral("/config");
    }
    QString settingsFile() const
    {
        return settingsFolder() + QStringLiteral("/Ledgerleaf/Ledgerleaf.conf");
    }

    // A language file of lang/.
    void writeLanguageFile(const QString &name, const QString &text) const
    {
        writeFile(program() + QStringLiteral("lang/") + name, common::toWindows1251(text));
    }
    void copyShippedLanguageFile(const QString &name) const
    {
        removeLanguageFile(name);
        QFile::copy(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/lang/") + name,
                    program() + QStringLiteral("lang/") + name);
    }
    void removeLanguageFile(const QString &name) const
    {
        QFile::remove(program() + QStringLiteral("lang/") + name);
    }

    static bool writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_program;
    QTemporaryDir m_user;
};
