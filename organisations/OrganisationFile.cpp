// SPDX-License-Identifier: GPL-3.0-or-later
#include "OrganisationFile.h"

#include "DataFile.h"
#include "FileReplacement.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace organisations {

namespace {

// Reads a file of organisations into a list and writes such a list back. Reading takes the raw
// bytes, up to this limit, then decodes and parses them; the bytes stay in the result as the mark
// of what the caller saw. Writing checks each organisation, reads the file again and compares it
// with that mark, and only then makes the folder and replaces the file. A caller therefore has to
// read first and hand that same result to the write.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

QList<Organisation> parse(const QString &text)
{
    QList<Organisation> out;
    Organisation *current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed(); // also a CR of CR LF
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
            if (close < 0) {
                // A header without ']' ends the section before it, so the lines that follow are
                // dropped up to the next good header instead of landing in the wrong organisation.
                current = nullptr;
                continue;
            }
            // The name runs to the last ']' of the line: in "[ABC] x" close is 4, mid(1, 3) gives
            // "ABC", and the rest is ignored.
            out.append(Organisation{line.mid(1, close - 1).trimmed(), {}});
            // Taken anew after each append, since growing the list may move its elements and leave
            // an older pointer dangling.
            current = &out.last();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines before the first section, lines without '=' and lines with nothing before
        // it. Only the first '=' divides, so "bank=a=b" gives the value "a=b".
        if (!current || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        bool seen = false;
        for (const auto &entry : std::as_const(current->entries))
            seen = seen || entry.first.compare(key, Qt::CaseInsensitive) == 0;
        if (!seen) // the first of duplicate keys wins, as everywhere in the program's INI files
            current->entries.append({key, line.mid(eq + 1).trimmed()});
    }
    return out;
}

} // namespace

OrganisationFileContent readOrganisationFile(const QString &path)
{
    OrganisationFileContent content;
    common::DataFileRead read;
    content.bytes = common::readDataFile(path, kMaxFileBytes, &read);
    content.exists = read.kind != common::FileKind::Missing;
    // A missing file is no error: the list is empty and exists is false, which lets a first write
    // create it.
    if (read.kind == common::FileKind::Missing)
        return content;
    if (read.kind != common::FileKind::Regular)
        content.error = QStringLiteral("%1 не є звичайним файлом.").arg(path);
    else if (!read.error.isEmpty())
        content.error = QStringLiteral("Не вдалося прочитати %1: %2").arg(path, read.error);
    else if (!read.ok)
        content.error = QStringLiteral("Файл %1 завеликий.").arg(path);
    if (!content.error.isEmpty())
        return content;
    // The byte order mark is cut from a copy, because content.bytes must stay exactly as on disk
    // for the comparison in writeOrganisationFile.
    QByteArray bytes = content.bytes;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    content.organisations = parse(QString::fromUtf8(bytes));
    return content;
}

QByteArray organisationFileText(const QList<Organisation> &organisations)
{
    QByteArray out;
    for (const Organisation &organisation : organisations) {
        if (!out.isEmpty())
            out += '\n';
        out += '[' + organisation.shortName.trimmed().toUtf8() + "]\n";
        for (const auto &[key, value] : organisation.entries)
            out += key.trimmed().toUtf8() + '=' + value.trimmed().toUtf8() + '\n';
    }
    return out;
}

bool writeOrganisationFile(const QString &path, const QList<Organisation> &organisations,
                           const OrganisationFileContent &readBefore, QString *error)
{
    for (const Organisation &organisation : organisations)
        if (const QString problem = organisationProblem(organisation); !problem.isEmpty()) {
            *error = QStringLiteral("%1: %2").arg(organisation.shortName, problem);
            return false;
        }
    const OrganisationFileContent now = readOrganisationFile(path);
    // A file that exists but cannot be read stops the write here, before anything is replaced.
    if (!now.error.isEmpty()) {
        *error = now.error;
        return false;
    }
    // Both tests are needed: a missing file and an empty one have the same bytes and differ only
    // in exists.
    if (now.exists != readBefore.exists || now.bytes != readBefore.bytes) {
        *error = QStringLiteral("Реквізити організацій у %1 змінено в іншому вікні або на іншому комп'ютері. "
                                "Відкрийте їх знову й повторіть зміни.")
                     .arg(path);
        return false;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Не вдалося створити теку %1.").arg(folder);
        return false;
    }
    const QByteArray text = organisationFileText(organisations);
    common::FileReplacement file(path);
    // The order matters: commit is reached only when the file opened and took every byte, so a
    // short write is never committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit(&text)) {
        *error = QStringLiteral("Не вдалося записати %1: %2")
                     .arg(path, QString::fromLocal8Bit(strerror(file.systemError())));
        return false;
    }
    return true;
}

} // namespace organisations
