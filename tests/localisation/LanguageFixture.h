// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProgramFolder.h"
#include "TextCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A program folder of its own with a lang/ folder; language files are
// written in Windows-1251 like the shipped one.
class LanguageFixture {
public:
    LanguageFixture()
    {
        QDir().mkpath(m_dir.path() + QStringLiteral("/lang"));
        common::setProgramFolder(m_dir.path());
    }
    ~LanguageFixture() { common::setProgramFolder(QString()); }
    LanguageFixture(const LanguageFixture &) = delete;
    LanguageFixture &operator=(const LanguageFixture &) = delete;

    void write(const QString &name, const QString &text) const
    {
        QFile file(m_dir.path() + QStringLiteral("/lang/") + name);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(common::toWindows1251(text));
    }
    void copyShipped(const QString &name) const
    {
        QFile::remove(m_dir.path() + QStringLiteral("/lang/") + name);
        QFile::copy(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/lang/") + name,
                    m_dir.path() + QStringLiteral("/lang/") + name);
    }
    void remove(const QString &name) const { QFile::remove(m_dir.path() + QStringLiteral("/lang/") + name); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
