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
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'))) {
            m_blocks.append(Block{line, sectionNumber(line), {}});
            continue;
        }
        m_blocks.back().lines.append(line);
    }
}

QString UserCatalogue::value(const Block &block, const QString &key) const
{
    for (const QString &line : block.lines) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        if (eq > 0 && t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return unquoted(t.mid(eq + 1).trimmed());
    }
    return {};
}

void UserCatalogue::setValue(Block &block, const QString &key, const QString &value)
{
    const QString line = key + QLatin1Char('=') + encodeValue(value);
    for (QString &existing : block.lines) {
        const QString t = existing.trimmed();
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        if (!t.startsWith(QLatin1Char(';')) && eq > 0 && t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            existing = line;
            return;
        }
    }
    block.lines.prepend(line);
}

int UserCatalogue::findBlock(int section) const
{
    // Duplicate headers read as one section; its keys come from the first.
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
        if (b < 0 || value(m_blocks[b], QStringLiteral("name")).isEmpty())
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
    setValue(m_blocks[findBlock(section)], QStringLiteral("name"), name);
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
    return value(m_blocks[findBlock(section)], QStringLiteral("filename"));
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
