// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserCatalogue.h"

#include "DataFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace {

// Where a header's section number stands: "[r12]" with spaces allowed
// around each part, the number as the reader spells it (no leading zeros).
// Scanned by hand rather than matched by a pattern: a line may hold lone
// surrogates, which a pattern refuses to match while the reader reads on.
struct SectionDigits {
    qsizetype start = -1, length = 0;
    int number = -1;
};

SectionDigits sectionDigits(const QString &header)
{
    const auto space = [&](qsizetype i) { return i < header.size() && header[i].isSpace(); };
    qsizetype i = 0;
    while (space(i))
        ++i;
    if (i >= header.size() || header[i] != QLatin1Char('['))
        return {};
    ++i;
    while (space(i))
        ++i;
    if (i >= header.size() || (header[i] != QLatin1Char('r') && header[i] != QLatin1Char('R')))
        return {};
    const qsizetype start = ++i;
    while (i < header.size() && i - start < 9 && header[i] >= QLatin1Char('0') && header[i] <= QLatin1Char('9'))
        ++i;
    const qsizetype length = i - start;
    if (length == 0 || (length > 1 && header[start] == QLatin1Char('0')))
        return {};
    while (space(i))
        ++i;
    if (i >= header.size() || header[i] != QLatin1Char(']'))
        return {};
    return {start, length, header.mid(start, length).toInt()};
}

int sectionNumber(const QString &header)
{
    return sectionDigits(header).number;
}

QString unquoted(QString value)
{
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

bool isUtf16(common::TextEncoding encoding)
{
    return encoding == common::TextEncoding::Utf16LE || encoding == common::TextEncoding::Utf16BE;
}

} // namespace

UserCatalogue::UserCatalogue(const QString &path) : m_path(path)
{
    common::DataFileRead read;
    const QByteArray bytes = common::readDataFile(path, kMaxBytes, &read);
    switch (read.kind) {
    case common::FileKind::Missing:
        break;
    case common::FileKind::Folder:
    case common::FileKind::Other:
        m_state = State::NotAFile;
        break;
    case common::FileKind::Regular:
        if (!read.error.isEmpty()) {
            m_state = State::Unreadable;
            m_readError = read.error;
        } else if (!read.ok) {
            m_state = State::TooLarge;
        }
        break;
    }
    parse(bytes);
}

UserCatalogue::UserCatalogue(const QString &path, const QByteArray &bytes) : m_path(path)
{
    if (bytes.size() > kMaxBytes)
        m_state = State::TooLarge;
    parse(bytes);
}

QByteArray UserCatalogue::sectionBody(int section) const
{
    QByteArray body;
    if (readable(section))
        for (const int b : m_byNumber.value(section))
            for (const Line &line : m_blocks[b].lines)
                body += line.bytes + line.end;
    return body;
}

void UserCatalogue::parse(const QByteArray &bytes)
{
    m_blocks = {Block{}};
    m_isNew = bytes.isEmpty();
    m_layout = m_isNew ? common::TextLayout{common::TextEncoding::Utf8, 3} : common::textLayout(bytes);
    const bool wide = isUtf16(m_layout.encoding);
    const bool bigEndian = m_layout.encoding == common::TextEncoding::Utf16BE;
    const qsizetype unit = wide ? 2 : 1;
    const qsizetype start = m_isNew ? 0 : m_layout.markSize;
    const auto unitAt = [&](qsizetype i) -> char16_t {
        if (!wide)
            return char16_t(uchar(bytes[i]));
        return bigEndian ? char16_t(uchar(bytes[i]) << 8 | uchar(bytes[i + 1]))
                         : char16_t(uchar(bytes[i + 1]) << 8 | uchar(bytes[i]));
    };
    const qsizetype units = start + (bytes.size() - start) / unit * unit; // an odd last byte stays with its line
    qsizetype from = start;
    while (from < bytes.size()) {
        qsizetype at = from;
        while (at < units && unitAt(at) != u'\n' && unitAt(at) != u'\r')
            at += unit;
        if (at >= units)
            at = bytes.size();
        qsizetype after = at;
        if (at < bytes.size()) {
            after = at + unit;
            if (unitAt(at) == u'\r' && after < units && unitAt(after) == u'\n')
                after += unit;
        }
        Line line;
        line.bytes = bytes.sliced(from, at - from);
        line.end = bytes.sliced(at, after - at);
        line.text = common::decodeLine(line.bytes, m_layout.encoding, after == bytes.size() && line.end.isEmpty());
        if (m_lineEnd.isEmpty())
            m_lineEnd = line.end;
        from = after;
        // A header left unclosed ends the section before it, as the reader takes it.
        if (line.text.trimmed().startsWith(QLatin1Char('['))) {
            Block block;
            block.hasHeader = true;
            block.number = sectionNumber(line.text);
            block.header = std::move(line);
            m_blocks.append(std::move(block));
        } else {
            m_blocks.back().lines.append(std::move(line));
        }
    }
    if (m_lineEnd.isEmpty())
        common::encodeText(QStringLiteral("\n"), m_layout.encoding, &m_lineEnd);
    m_mark = m_isNew ? QByteArray("\xEF\xBB\xBF") : bytes.left(m_layout.markSize);
    reindex();
}

void UserCatalogue::reindex()
{
    m_byNumber.clear();
    for (int i = 0; i < m_blocks.size(); ++i)
        if (m_blocks[i].number >= 0)
            m_byNumber[m_blocks[i].number].append(i);
    m_last = -1;
}

bool UserCatalogue::makeLine(const QString &text, Line *line) const
{
    if (!common::encodeText(text, m_layout.encoding, &line->bytes))
        return false;
    line->end = m_lineEnd;
    line->text = text;
    return true;
}

qsizetype UserCatalogue::keyLine(const Block &block, const QString &key) const
{
    for (qsizetype i = 0; i < block.lines.size(); ++i) {
        const QString t = block.lines[i].text.trimmed();
        if (t.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        if (eq > 0 && t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString UserCatalogue::value(int section, const QString &key) const
{
    // Repeated headers read as one section: the first line of the key in any
    // of them gives its value.
    for (const int b : m_byNumber.value(section)) {
        const Block &block = m_blocks[b];
        if (const qsizetype i = keyLine(block, key); i >= 0) {
            const QString t = block.lines[i].text.trimmed();
            return unquoted(t.mid(t.indexOf(QLatin1Char('=')) + 1).trimmed());
        }
    }
    return {};
}

bool UserCatalogue::setValue(int section, const QString &key, const QString &value)
{
    for (const int b : m_byNumber.value(section)) {
        Block &block = m_blocks[b];
        if (const qsizetype i = keyLine(block, key); i >= 0) {
            // The key keeps its spelling and indent; only the value changes.
            const QString &old = block.lines[i].text;
            Line line;
            if (!makeLine(old.left(old.indexOf(QLatin1Char('=')) + 1) + encodeValue(value), &line))
                return false;
            line.end = block.lines[i].end;
            block.lines[i] = std::move(line);
            return true;
        }
    }
    Line line;
    if (!makeLine(key + QLatin1Char('=') + encodeValue(value), &line))
        return false;
    Block &first = m_blocks[m_byNumber.value(section).front()];
    if (first.header.end.isEmpty())
        first.header.end = m_lineEnd;
    first.lines.prepend(std::move(line));
    return true;
}

int UserCatalogue::lastSection() const
{
    if (m_last < 0) {
        int n = 0;
        while (m_byNumber.contains(n + 1) && !value(n + 1, QStringLiteral("name")).isEmpty())
            ++n;
        m_last = n;
    }
    return m_last;
}

bool UserCatalogue::readable(int section) const
{
    return section >= 1 && section <= lastSection();
}

int UserCatalogue::find(const QString &name, const QString &fileName, int hint) const
{
    const auto matches = [&](int section) {
        return value(section, QStringLiteral("name")) == name && value(section, QStringLiteral("filename")) == fileName;
    };
    if (readable(hint) && matches(hint))
        return hint;
    for (int section = 1; section <= lastSection(); ++section)
        if (matches(section))
            return section;
    return 0;
}

int UserCatalogue::add(const QString &name, const QString &fileName, Refusal *why)
{
    Refusal local;
    Refusal &refusal = why ? *why : local;
    refusal = Refusal::None;
    if (isReadOnly()) {
        refusal = Refusal::ReadOnly;
        return 0;
    }
    const int last = lastSection();
    if (last >= kMaxSections) {
        refusal = Refusal::Full;
        return 0;
    }
    Block block;
    block.hasHeader = true;
    block.number = last + 1;
    Line nameLine, fileLine, blank;
    if (!makeLine(QStringLiteral("[r%1]").arg(last + 1), &block.header) ||
        !makeLine(QStringLiteral("name=") + encodeValue(name), &nameLine) ||
        !makeLine(QStringLiteral("filename=") + encodeValue(fileName), &fileLine) || !makeLine(QString(), &blank)) {
        refusal = Refusal::NotEncodable;
        return 0;
    }
    block.lines << nameLine << fileLine << blank;
    // Right after the last section read; before any nameless section of the
    // new number, whose keys would otherwise come first and win.
    qsizetype at = m_blocks.size();
    if (last > 0)
        at = m_byNumber.value(last).front() + 1;
    else if (m_byNumber.contains(0))
        at = m_byNumber.value(0).front() + 1;
    if (m_byNumber.contains(last + 1))
        at = std::min<qsizetype>(at, m_byNumber.value(last + 1).front());
    const QList<Block> kept = m_blocks;
    Block &before = m_blocks[at - 1];
    Line &previous = before.lines.isEmpty() ? before.header : before.lines.back();
    if (before.hasHeader || !before.lines.isEmpty()) {
        if (previous.end.isEmpty())
            endLastLine(previous);
        if (at == m_blocks.size() && !previous.text.trimmed().isEmpty())
            before.lines.append(blank);
    }
    m_blocks.insert(at, std::move(block));
    if (!keepsReading()) {
        m_blocks = kept;
        refusal = Refusal::NotEncodable;
        return 0;
    }
    reindex();
    return last + 1;
}

bool UserCatalogue::rename(int section, const QString &name, Refusal *why)
{
    Refusal local;
    Refusal &refusal = why ? *why : local;
    refusal = isReadOnly()                                     ? Refusal::ReadOnly
              : !readable(section) || name.trimmed().isEmpty() ? Refusal::NoSuchSection
                                                               : Refusal::None;
    if (refusal != Refusal::None)
        return false;
    const QList<Block> kept = m_blocks;
    if (!setValue(section, QStringLiteral("name"), name) || !keepsReading()) {
        m_blocks = kept;
        refusal = Refusal::NotEncodable;
        return false;
    }
    m_last = -1;
    return true;
}

bool UserCatalogue::remove(int section, Refusal *why)
{
    Refusal local;
    Refusal &refusal = why ? *why : local;
    const int last = lastSection();
    refusal = isReadOnly() ? Refusal::ReadOnly : !readable(section) ? Refusal::NoSuchSection : Refusal::None;
    if (refusal != Refusal::None)
        return false;
    const QList<Block> kept = m_blocks;
    // Repeated headers of the section are read as part of it: all go.
    m_blocks.removeIf([section](const Block &block) { return block.number == section; });
    // The sections after it move down, so the catalogue does not end at the
    // gap; only the number in their header changes.
    for (Block &block : m_blocks) {
        if (block.number <= section || block.number > last)
            continue;
        --block.number;
        renumber(block.header, block.number);
    }
    if (!keepsReading()) {
        m_blocks = kept;
        refusal = Refusal::NotEncodable;
        return false;
    }
    reindex();
    return true;
}

void UserCatalogue::renumber(Line &header, int number) const
{
    const SectionDigits m = sectionDigits(header.text);
    const QString digits = QString::number(number);
    // The bytes before the number, in whichever encoding the line was read.
    QByteArray head, oldDigits, newDigits;
    common::encodeText(header.text.left(m.start), m_layout.encoding, &head);
    if (!header.bytes.startsWith(head))
        common::encodeText(header.text.left(m.start), common::TextEncoding::Windows1251, &head);
    common::encodeText(header.text.mid(m.start, m.length), m_layout.encoding, &oldDigits);
    common::encodeText(digits, m_layout.encoding, &newDigits);
    if (header.bytes.startsWith(head) && header.bytes.mid(head.size(), oldDigits.size()) == oldDigits) {
        header.bytes.replace(head.size(), oldDigits.size(), newDigits);
        header.text.replace(m.start, m.length, digits);
    } else {
        const QByteArray end = header.end;
        makeLine(QStringLiteral("[r%1]").arg(number), &header);
        header.end = end;
    }
}

void UserCatalogue::endLastLine(Line &line) const
{
    // Half a UTF-16 unit at the end would put every later line off its
    // units: it goes (it read as no character anyway).
    if (isUtf16(m_layout.encoding) && line.bytes.size() % 2 != 0) {
        line.bytes.chop(1);
        line.text = common::decodeLine(line.bytes, m_layout.encoding);
    }
    // A UTF-8 character cut off at the end of the file was dropped on
    // reading; no longer last, the line would read otherwise with it.
    for (int cut = 0; cut <= 3 && cut < line.bytes.size(); ++cut) {
        if (common::decodeLine(QByteArrayView(line.bytes).chopped(cut), m_layout.encoding) == line.text) {
            line.bytes.chop(cut);
            break;
        }
    }
    line.end = m_lineEnd;
}

bool UserCatalogue::keepsReading()
{
    // Without a byte order mark the file's encoding is judged from its lines:
    // an edit must not tip that judgement and change how the others read.
    const common::TextEncoding now = common::textLayout(bytes()).encoding;
    if (now == m_layout.encoding)
        return true;
    if (m_layout.encoding == common::TextEncoding::Utf8 && m_mark.isEmpty()) {
        m_mark = QByteArray("\xEF\xBB\xBF"); // UTF-8 from then on, each line read as before
        return true;
    }
    return false;
}

QString UserCatalogue::name(int section) const
{
    return readable(section) ? value(section, QStringLiteral("name")) : QString();
}

QString UserCatalogue::fileName(int section) const
{
    return readable(section) ? value(section, QStringLiteral("filename")) : QString();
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

QByteArray UserCatalogue::bytes() const
{
    QByteArray bytes = m_mark;
    for (const Block &block : m_blocks) {
        if (block.hasHeader)
            bytes += block.header.bytes + block.header.end;
        for (const Line &line : block.lines)
            bytes += line.bytes + line.end;
    }
    return bytes;
}

bool UserCatalogue::save(QString *error) const
{
    if (isReadOnly()) {
        if (error)
            *error = m_readError.isEmpty() ? QDir::toNativeSeparators(m_path) : m_readError;
        return false;
    }
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QDir::toNativeSeparators(folder);
        return false;
    }
    QSaveFile file(m_path);
    file.setDirectWriteFallback(false);
    const QByteArray all = bytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(all) != all.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

namespace usercatalogue {

namespace {

Result refused(Outcome outcome, const QString &detail = {})
{
    Result result;
    result.outcome = outcome;
    result.detail = detail;
    return result;
}

// Reads the catalogue under the lock, lets `edit` change it and writes it.
template <typename Edit> Result underLock(const QString &path, bool makeFolder, Edit edit)
{
    Result result;
    const QString folder = QFileInfo(path).absolutePath();
    if (makeFolder && !QDir().mkpath(folder))
        return refused(Outcome::WriteFailed, QDir::toNativeSeparators(folder));
    if (!QFileInfo(folder).isDir())
        return refused(Outcome::Gone);
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(kLockWaitMs)) {
        if (lock.error() == QLockFile::LockFailedError)
            return refused(Outcome::Busy);
        return refused(Outcome::WriteFailed, QDir::toNativeSeparators(path + QStringLiteral(".lock")));
    }
    UserCatalogue catalogue(path);
    switch (catalogue.state()) {
    case UserCatalogue::State::Ready:
        break;
    case UserCatalogue::State::TooLarge:
        return refused(Outcome::TooLarge);
    case UserCatalogue::State::NotAFile:
        return refused(Outcome::NotAFile);
    case UserCatalogue::State::Unreadable:
        return refused(Outcome::Unreadable, catalogue.readError());
    }
    UserCatalogue::Refusal refusal = UserCatalogue::Refusal::None;
    if (!edit(catalogue, &refusal, &result)) {
        switch (refusal) {
        case UserCatalogue::Refusal::Full:
            result.outcome = Outcome::Full;
            break;
        case UserCatalogue::Refusal::NotEncodable:
            result.outcome = Outcome::NotEncodable;
            break;
        case UserCatalogue::Refusal::ReadOnly:
            result.outcome = Outcome::TooLarge;
            break;
        case UserCatalogue::Refusal::None:
        case UserCatalogue::Refusal::NoSuchSection:
            result.outcome = Outcome::Gone;
            break;
        }
        return result;
    }
    if (!catalogue.save(&result.detail))
        result.outcome = Outcome::WriteFailed;
    return result;
}

} // namespace

Result add(const QString &path, const QString &name, const QString &fileName)
{
    return underLock(path, true, [&](UserCatalogue &catalogue, UserCatalogue::Refusal *why, Result *result) {
        result->section = catalogue.add(name, fileName, why);
        return result->section > 0;
    });
}

Result rename(const QString &path, const EntryKey &entry, const QString &name)
{
    return underLock(path, false, [&](UserCatalogue &catalogue, UserCatalogue::Refusal *why, Result *result) {
        result->section = catalogue.find(entry.name, entry.fileName, entry.section);
        return result->section > 0 && catalogue.rename(result->section, name, why);
    });
}

Result remove(const QString &path, const EntryKey &entry)
{
    return underLock(path, false, [&](UserCatalogue &catalogue, UserCatalogue::Refusal *why, Result *result) {
        result->section = catalogue.find(entry.name, entry.fileName, entry.section);
        result->fileName = catalogue.fileName(result->section);
        return result->section > 0 && catalogue.remove(result->section, why);
    });
}

} // namespace usercatalogue
