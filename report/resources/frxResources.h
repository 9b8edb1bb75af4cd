// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The component's text table. Every text the component shows is looked up
// here by id; the built-in (English) text is given at the call site, so the
// table only holds what a text file replaced:
//
//     frxResources::Get(QStringLiteral("prvPageOf"), QStringLiteral("Page %1 of %2"))
//
// A text file has one "id=text" line per text (Windows-1251 or UTF-8); ids
// are matched without regard to case, the first of a repeated id wins.

#include <QHash>
#include <QString>

namespace rpt {

class frxResources {
public:
    static frxResources &instance();

    // Replaces the loaded texts from the file; a missing file keeps the
    // built-in texts. Returns whether the file was read.
    bool LoadFromFile(const QString &path);
    void LoadFromBytes(const QByteArray &bytes);
    void clear();

    QString text(const QString &id, const QString &builtIn) const;
    static QString Get(const QString &id, const QString &builtIn) { return instance().text(id, builtIn); }

    int count() const { return int(m_texts.size()); }

private:
    QHash<QString, QString> m_texts;
};

} // namespace rpt
