// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserCatalogue.h"

#include "TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

int sectionNumber(const QString &header)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*\\[\\s*[rR](0|[1-9][0-9]{0,8})\\s*\\]"));
    const QRegularExpressionMatch m = pattern.match(header);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString unquoted(QString value)
{
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}
} // namespace

UserCatalogue::UserCatalogue(const QString &path) : m_path(path)
{
    m_blocks.append(Block{});
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = common::decodeDataFile(file.read(kMaxBytes));
    // Line ends as the reader takes them: CR LF, LF or a lone CR.
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\n|\\r"));
    QStringList lines = text.split(lineEnd);
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (const QString &line : std::as_const(lines)) {
        const QString trimmed = line.trimmed();
        // A header left unclosed ends the section before it, as the reader takes it.
        if (trimmed.startsWith(QLatin1Char('['))) {
            m_blocks.append(Block{line, sectionNumber(line), {}});
            continue;
        }
        m_blocks.back().lines.append(line);
    }
}

namespace {
// The line of a block that gives the key its value, or -1.
qsizetype keyLine(const QStringList &lines, const QString &key)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        if (t.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        if (eq > 0 && t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
} // namespace

QString UserCatalogue::value(int section, const QString &key) const
{
    // Repeated headers read as one section: the first line of the key in any
    // of them gives its value.
    for (const Block &block : m_blocks) {
        if (block.number != section)
            continue;
        if (const qsizetype i = keyLine(block.lines, key); i >= 0) {
            const QString t = block.lines[i].trimmed();
            return unquoted(t.mid(t.indexOf(QLatin1Char('=')) + 1).trimmed());
        }
    }
    return {};
}

void UserCatalogue::setValue(int section, const QString &key, const QString &value)
{
    const QString line = key + QLatin1Char('=') + encodeValue(value);
    for (Block &block : m_blocks) {
        if (block.number != section)
            continue;
        if (const qsizetype i = keyLine(block.lines, key); i >= 0) {
            block.lines[i] = line;
            return;
        }
    }
    m_blocks[findBlock(section)].lines.prepend(line);
}

int UserCatalogue::findBlock(int section) const
{
    // The first of repeated headers.
    for (int i = 0; i < m_blocks.size(); ++i)
        if (m_blocks[i].number == section)
            return i;
    return -1;
}

int UserCatalogue::lastSection() const
{
    int n = 0;
    while (true) {
        const int b = findBlock(n + 1);
        if (b < 0 || value(n + 1, QStringLiteral("name")).isEmpty())
            return n;
        ++n;
    }
}

int UserCatalogue::add(const QString &name, const QString &fileName)
{
    const int last = lastSection();
    Block block{QStringLiteral("[r%1]").arg(last + 1), last + 1, {}};
    block.lines << QStringLiteral("name=") + encodeValue(name) << QStringLiteral("filename=") + encodeValue(fileName);
    // Right after the last section read, before anything that might share its number.
    int at = m_blocks.size();
    if (last > 0)
        at = findBlock(last) + 1;
    else if (const int heading = findBlock(0); heading >= 0)
        at = heading + 1;
    if (at == m_blocks.size() && !m_blocks.isEmpty() && !m_blocks.back().lines.isEmpty() &&
        !m_blocks.back().lines.back().trimmed().isEmpty())
        m_blocks.back().lines.append(QString());
    block.lines.append(QString());
    m_blocks.insert(at, block);
    return last + 1;
}

bool UserCatalogue::rename(int section, const QString &name)
{
    if (section < 1 || section > lastSection() || name.trimmed().isEmpty())
        return false;
    setValue(section, QStringLiteral("name"), name);
    return true;
}

bool UserCatalogue::remove(int section)
{
    const int last = lastSection();
    if (section < 1 || section > last)
        return false;
    // Repeated headers of the section are read as part of it: all go.
    m_blocks.removeIf([section](const Block &block) { return block.number == section; });
    // The sections after it move down, so the catalogue does not end at the gap.
    for (Block &block : m_blocks) {
        if (block.number > section && block.number <= last) {
            --block.number;
            block.header = QStringLiteral("[r%1]").arg(block.number);
        }
    }
    return true;
}

QString UserCatalogue::fileName(int section) const
{
    if (section < 1 || section > lastSection())
        return {};
    return value(section, QStringLiteral("filename"));
}

QString UserCatalogue::encodeValue(const QString &value)
{
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const bool quote =
        v != v.trimmed() || (!v.isEmpty() && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')));
    return quote ? QLatin1Char('"') + v + QLatin1Char('"') : v;
}

bool UserCatalogue::save(QString *error) const
{
    QString text;
    for (const Block &block : m_blocks) {
        if (!block.header.isEmpty())
            text += block.header + QLatin1Char('\n');
        for (const QString &line : block.lines)
            text += line + QLatin1Char('\n');
    }
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QDir::toNativeSeparators(folder);
        return false;
    }
    QSaveFile file(m_path);
    file.setDirectWriteFallback(false);
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
