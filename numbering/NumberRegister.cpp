// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberRegister.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace numbering {

namespace {

NumberRegister::StepHook g_hook = nullptr;

void reach(NumberRegister::Step step)
{
    if (g_hook)
        g_hook(step);
}

constexpr int kAttempts = 2000; // records others published meanwhile, or transient errors
constexpr qint64 kMaxRecordBytes = 65536;
constexpr qint64 kStaleTemporarySeconds = 24 * 3600;
const QString kMarkSuffix = QStringLiteral(".mark");

QString systemError(int code)
{
    return QString::fromLocal8Bit(strerror(code));
}

bool transient(int code)
{
    return code == EINTR || code == EBUSY || code == ESTALE || code == EAGAIN;
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

QString singleLine(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

QByteArray recordText(const Reservation &r, const QByteArray &nonce)
{
    QByteArray out;
    const auto line = [&](const char *key, const QString &value) {
        out += key;
        out += '=';
        out += singleLine(value).toUtf8();
        out += '\n';
    };
    line("first", QString::number(r.first));
    line("last", QString::number(r.last));
    line("form", r.form);
    line("title", r.formTitle);
    line("organisation", r.organisation);
    line("output", r.output);
    line("taken", r.takenAt.toString(Qt::ISODate));
    line("host", r.host);
    line("user", r.user);
    line("pid", QString::number(r.pid));
    out += "nonce=" + nonce + '\n';
    return out;
}

QHash<QByteArray, QString> keyValues(const QByteArray &bytes)
{
    QHash<QByteArray, QString> values;
    for (const QByteArray &line : bytes.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && !values.contains(line.left(eq)))
            values.insert(line.left(eq), QString::fromUtf8(line.mid(eq + 1)));
    }
    return values;
}

// A record as published; nullopt when it is damaged (no range, no nonce).
std::optional<Reservation> parseRecord(const QByteArray &bytes, const QString &series, int k)
{
    const QHash<QByteArray, QString> v = keyValues(bytes);
    bool firstOk = false, lastOk = false;
    Reservation r;
    r.series = series;
    r.record = k;
    r.first = v.value("first").toLongLong(&firstOk);
    r.last = v.value("last").toLongLong(&lastOk);
    if (!firstOk || !lastOk || r.first < 1 || r.last < r.first || v.value("nonce").isEmpty())
        return std::nullopt;
    r.form = v.value("form");
    r.formTitle = v.value("title");
    r.organisation = v.value("organisation");
    r.output = v.value("output");
    r.takenAt = QDateTime::fromString(v.value("taken"), Qt::ISODate);
    r.host = v.value("host");
    r.user = v.value("user");
    r.pid = v.value("pid").toLongLong();
    return r;
}

enum class ReadStatus { Ok, Missing, Failed };

// Reads a whole small file; a share that answers "busy" or "stale" is asked again.
ReadStatus readFile(const QString &path, QByteArray *bytes, int *code)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            *code = errno;
            if (*code == ENOENT)
                return ReadStatus::Missing;
            if (transient(*code)) {
                QThread::msleep(5);
                continue;
            }
            return ReadStatus::Failed;
        }
        QByteArray out;
        char buffer[4096];
        ssize_t n = 0;
        bool failed = false;
        while ((n = ::read(fd, buffer, sizeof buffer)) != 0) {
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                *code = errno;
                failed = true;
                break;
            }
            out.append(buffer, n);
            if (out.size() > kMaxRecordBytes) {
                *code = EFBIG;
                failed = true;
                break;
            }
        }
        ::close(fd);
        if (failed) {
            if (transient(*code)) {
                QThread::msleep(5);
                continue;
            }
            return ReadStatus::Failed;
        }
        *bytes = out;
        return ReadStatus::Ok;
    }
    return ReadStatus::Failed;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

// Creates path exclusively with the bytes, flushed; errno tells why not.
bool createExclusive(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(nativePath(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int code = errno;
    // NFS reports a failed write at close: it counts.
    if (::close(fd) != 0 || !written) {
        const int failure = written ? errno : code;
        ::unlink(nativePath(path).constData());
        errno = failure;
        return false;
    }
    return true;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QList<int> recordNumbers(const QString &folder)
{
    QList<int> numbers;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        bool ok = false;
        const int k = name.toInt(&ok);
        if (ok && k > 0 && name == QString::number(k))
            numbers.append(k);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void removeStaleTemporaries(const QString &folder)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QFileInfoList temporaries =
        QDir(folder).entryInfoList({QStringLiteral(".taking-*")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &info : temporaries)
        if (info.lastModified().secsTo(now) > kStaleTemporarySeconds)
            QFile::remove(info.filePath());
}

// The records 1..K of a series, read once and kept: records never change.
class SeriesView {
public:
    explicit SeriesView(QString folder, QString series) : m_folder(std::move(folder)), m_series(std::move(series)) {}

    // Brings the view up to the highest record listed (at least `atLeast`).
    bool update(int atLeast, QString *error)
    {
        const QList<int> listed = recordNumbers(m_folder);
        const int highest = std::max(atLeast, listed.isEmpty() ? 0 : listed.constLast());
        while (int(m_records.size()) < highest) {
            const int k = int(m_records.size()) + 1;
            QByteArray bytes;
            int code = 0;
            const QString path = m_folder + QLatin1Char('/') + QString::number(k);
            const ReadStatus status = readFile(path, &bytes, &code);
            if (status == ReadStatus::Missing) {
                *error = QStringLiteral("У реєстрі номерів %1 бракує запису %2 (його видалено?). Номери не видаються, "
                                        "доки реєстр не відновлено.")
                             .arg(m_folder)
                             .arg(k);
                return false;
            }
            if (status == ReadStatus::Failed) {
                *error = QStringLiteral("Не вдалося прочитати %1: %2").arg(path, systemError(code));
                return false;
            }
            const std::optional<Reservation> record = parseRecord(bytes, m_series, k);
            if (!record) {
                *error = QStringLiteral("Запис %1 реєстру номерів пошкоджено. Номери не видаються, доки його не "
                                        "перевірено.")
                             .arg(path);
                return false;
            }
            m_records.append(*record);
            m_bytes.append(bytes);
        }
        return true;
    }

    const QList<Reservation> &records() const { return m_records; }
    const QByteArray &bytesOf(int k) const { return m_bytes.at(k - 1); }

    qint64 nextFree() const
    {
        qint64 highest = 0;
        for (const Reservation &r : m_records)
            highest = std::max(highest, r.last);
        return highest + 1;
    }

    // The first record overlapping [first, last], or null.
    const Reservation *overlapping(qint64 first, qint64 last) const
    {
        for (const Reservation &r : m_records)
            if (r.first <= last && first <= r.last)
                return &r;
        return nullptr;
    }

private:
    QString m_folder, m_series;
    QList<Reservation> m_records;
    QList<QByteArray> m_bytes;
};

QString rangeText(qint64 first, qint64 last)
{
    return first == last ? QString::number(first) : QStringLiteral("%1–%2").arg(first).arg(last);
}

// Publishes the written temporary as record `record` with link(), the one
// step that is exclusive on every file system the register may be on.
// Returns 0 when the record is ours, else the error number (EEXIST: another
// desktop took that record first).
int publish(const QString &temporary, const QString &record, const QByteArray &text)
{
    int code = 0;
    for (int tries = 0;;) {
        if (::link(nativePath(temporary).constData(), nativePath(record).constData()) == 0)
            return 0;
        code = errno;
        if (!transient(code) || ++tries >= 50)
            break;
        QThread::msleep(5);
    }
    if (code == EEXIST) {
        // Ours after all when the link went through but its answer was lost (a retransmission).
        QByteArray there;
        int readCode = 0;
        if (readFile(record, &there, &readCode) == ReadStatus::Ok && there == text)
            return 0;
    }
    return code;
}

// Why a record could not be published, for an error number other than EEXIST.
QString publishFailureText(int code, const QString &registerFolder, const QString &folder)
{
    if (code == EPERM || code == EOPNOTSUPP || code == ENOSYS || code == EXDEV || code == EMLINK)
        return QStringLiteral("Тека %1 не підходить для реєстру номерів: її файлова система не має жорстких "
                              "посилань, без яких два комп'ютери можуть видати той самий номер (%2).")
            .arg(registerFolder, systemError(code));
    return QStringLiteral("Не вдалося записати до реєстру номерів у %1: %2").arg(folder, systemError(code));
}

// Who takes the numbers, and when.
void stamp(Reservation &details, const QString &series)
{
    details.series = series;
    details.takenAt = QDateTime::currentDateTimeUtc();
    details.host = QSysInfo::machineHostName();
    details.user = qEnvironmentVariable("USER");
    details.pid = qint64(::getpid());
    details.state = Reservation::State::Unconfirmed;
}

} // namespace

struct NumberRegister::Cache {
    QHash<QString, SeriesView> series;

    SeriesView &of(const QString &folder, const QString &name)
    {
        auto found = series.find(name);
        if (found == series.end())
            found = series.insert(name, SeriesView(folder + QLatin1Char('/') + name, name));
        return *found;
    }
};

NumberRegister::NumberRegister(QString folder) : m_cache(std::make_shared<Cache>()), m_folder(std::move(folder)) {}

void NumberRegister::setStepHook(StepHook hook)
{
    g_hook = hook;
}

QString NumberRegister::seriesName(const QString &organisation, const QString &form, const QString &period)
{
    // Lower case: a share that ignores case sees one name for what the program sees as one.
    // A lone "%" (no organisation) is no percent-encoding of a name.
    const auto part = [](const QString &text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text.trimmed().toLower(), QByteArray(), "~"));
    };
    QString name =
        (organisation.trimmed().isEmpty() ? QStringLiteral("%") : part(organisation)) + QLatin1Char('~') + part(form);
    if (!period.isEmpty())
        name += QLatin1Char('~') + part(period);
    return name;
}

std::optional<qint64> NumberRegister::nextFree(const QString &series, QString *error) const
{
    SeriesView &view = m_cache->of(m_folder, series);
    if (!view.update(0, error))
        return std::nullopt;
    return view.nextFree();
}

std::optional<Reservation> NumberRegister::reserve(const QString &series, qint64 first, qint64 count,
                                                   Reservation details, QString *error)
{
    if (count < 1 || first < 0) {
        *error = QStringLiteral("Немає номерів для видачі.");
        return std::nullopt;
    }
    const QString folder = m_folder + QLatin1Char('/') + series;
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Не вдалося створити теку реєстру номерів %1.").arg(folder);
        return std::nullopt;
    }
    removeStaleTemporaries(folder);
    stamp(details, series);

    SeriesView &view = m_cache->of(m_folder, series);
    int known = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!view.update(known, error))
            return std::nullopt;
        known = std::max(known, int(view.records().size()));
        const qint64 from = first > 0 ? first : view.nextFree();
        const qint64 to = from + count - 1;
        if (const Reservation *taken = view.overlapping(from, to)) {
            *error = QStringLiteral("Номери %1 уже видано (%2, %3). Наступний вільний номер: %4.")
                         .arg(rangeText(from, to), rangeText(taken->first, taken->last),
                              taken->takenAt.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")))
                         .arg(view.nextFree());
            return std::nullopt;
        }
        details.first = from;
        details.last = to;
        const QByteArray nonce = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        const QByteArray text = recordText(details, nonce);
        const QString temporary =
            folder + QStringLiteral("/.taking-%1-%2-%3")
                         .arg(details.host, QString::number(details.pid), QString::fromLatin1(nonce));
        if (!createExclusive(temporary, text)) {
            *error = QStringLiteral("Не вдалося записати до реєстру номерів у %1: %2").arg(folder, systemError(errno));
            return std::nullopt;
        }
        reach(Step::TemporaryWritten);
        reach(Step::TemporarySynced);
        const int k = known + 1;
        const QString record = folder + QLatin1Char('/') + QString::number(k);
        const int code = publish(temporary, record, text);
        ::unlink(nativePath(temporary).constData());
        if (code == 0) {
            syncFolder(folder);
            reach(Step::Linked);
            details.record = k;
            return details;
        }
        if (code == EEXIST)
            continue; // another desktop took K first: read it and try after it
        *error = publishFailureText(code, m_folder, folder);
        return std::nullopt;
    }
    *error = QStringLiteral("Реєстр номерів у %1 зайнятий: спробуйте ще раз.").arg(folder);
    return std::nullopt;
}

namespace {

bool mark(const QString &folder, const Reservation &reservation, const QByteArray &text, QString *error)
{
    const QString path = folder + QLatin1Char('/') + reservation.series + QLatin1Char('/') +
                         QString::number(reservation.record) + kMarkSuffix;
    if (createExclusive(path, text) || errno == EEXIST) {
        reach(NumberRegister::Step::Marked);
        return true;
    }
    *error = QStringLiteral("Не вдалося позначити номери %1 у реєстрі: %2")
                 .arg(rangeText(reservation.first, reservation.last), systemError(errno));
    return false;
}

} // namespace

bool NumberRegister::confirm(const Reservation &reservation, QString *error)
{
    return mark(m_folder, reservation, "printed\n", error);
}

bool NumberRegister::markSpoiled(const Reservation &reservation, const QString &note, QString *error)
{
    return mark(m_folder, reservation, "spoiled\nnote=" + singleLine(note).toUtf8() + '\n', error);
}

QList<Reservation> NumberRegister::log(const QString &series, QString *error) const
{
    QStringList names;
    if (!series.isEmpty())
        names = {series};
    else
        names = QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QList<Reservation> out;
    for (const QString &name : std::as_const(names)) {
        const QString folder = m_folder + QLatin1Char('/') + name;
        SeriesView &view = m_cache->of(m_folder, name);
        if (!view.update(0, error))
            return out;
        for (Reservation r : view.records()) {
            QByteArray markText;
            int code = 0;
            if (readFile(folder + QLatin1Char('/') + QString::number(r.record) + kMarkSuffix, &markText, &code) ==
                ReadStatus::Ok) {
                if (markText.startsWith("printed"))
                    r.state = Reservation::State::Printed;
                else if (markText.startsWith("spoiled")) {
                    r.state = Reservation::State::Spoiled;
                    r.note = keyValues(markText).value("note");
                }
            }
            out.append(r);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Reservation &a, const Reservation &b) { return a.takenAt < b.takenAt; });
    return out;
}

} // namespace numbering
