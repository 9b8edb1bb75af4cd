// SPDX-License-Identifier: GPL-3.0-or-later
#include "CupsJobs_p.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QScopeGuard>

#include <cups/cups.h>
#include <sys/socket.h>

#include <atomic>
#include <iterator>
#include <memory>
#include <type_traits>

namespace rpt::cups {

namespace {

// libcups with what it brings (TLS, Kerberos, service discovery) takes about
// 5 MB once loaded, so it is loaded when a queue is first asked about:
// writing a PDF or pictures never pays for it. Its functions keep the types
// of its header.
struct Libcups {
    decltype(&::cupsAddOption) cupsAddOption = nullptr;
    decltype(&::cupsCancelJob2) cupsCancelJob2 = nullptr;
    decltype(&::cupsCopyDestInfo) cupsCopyDestInfo = nullptr;
    decltype(&::cupsCreateJob) cupsCreateJob = nullptr;
    decltype(&::cupsFindDestSupported) cupsFindDestSupported = nullptr;
    decltype(&::cupsFinishDocument) cupsFinishDocument = nullptr;
    decltype(&::cupsFreeDestInfo) cupsFreeDestInfo = nullptr;
    decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
    decltype(&::cupsFreeOptions) cupsFreeOptions = nullptr;
    decltype(&::cupsCopyDest) cupsCopyDest = nullptr;
    decltype(&::cupsGetDest) cupsGetDest = nullptr;
    decltype(&::cupsGetDests2) cupsGetDests2 = nullptr;
    decltype(&::cupsGetDestMediaByIndex) cupsGetDestMediaByIndex = nullptr;
    decltype(&::cupsGetDestMediaCount) cupsGetDestMediaCount = nullptr;
    decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
    decltype(&::cupsLocalizeDestMedia) cupsLocalizeDestMedia = nullptr;
    decltype(&::cupsLocalizeDestValue) cupsLocalizeDestValue = nullptr;
    decltype(&::cupsStartDocument) cupsStartDocument = nullptr;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
    decltype(&::ippGetCount) ippGetCount = nullptr;
    decltype(&::ippGetString) ippGetString = nullptr;
    decltype(&::cupsDoRequest) cupsDoRequest = nullptr;
    decltype(&::cupsEncryption) cupsEncryption = nullptr;
    decltype(&::cupsLastError) cupsLastError = nullptr;
    decltype(&::cupsServer) cupsServer = nullptr;
    decltype(&::cupsUser) cupsUser = nullptr;
    decltype(&::httpClose) httpClose = nullptr;
    decltype(&::httpConnect2) httpConnect2 = nullptr;
    decltype(&::httpSetTimeout) httpSetTimeout = nullptr;
    decltype(&::ippAddString) ippAddString = nullptr;
    decltype(&::ippAddStrings) ippAddStrings = nullptr;
    decltype(&::ippDelete) ippDelete = nullptr;
    decltype(&::ippFindAttribute) ippFindAttribute = nullptr;
    decltype(&::ippGetInteger) ippGetInteger = nullptr;
    decltype(&::ippNewRequest) ippNewRequest = nullptr;
    decltype(&::ippPort) ippPort = nullptr;
    bool loaded = false;
};

const Libcups &libcups()
{
    static const Libcups api = [] {
        Libcups api;
        QLibrary library(QStringLiteral("cups"), 2);
        if (!library.load())
            return api;
        bool all = true;
        const auto resolve = [&](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            all = all && function;
        };
        resolve(api.cupsAddOption, "cupsAddOption");
        resolve(api.cupsCancelJob2, "cupsCancelJob2");
        resolve(api.cupsCopyDestInfo, "cupsCopyDestInfo");
        resolve(api.cupsCreateJob, "cupsCreateJob");
        resolve(api.cupsFindDestSupported, "cupsFindDestSupported");
        resolve(api.cupsFinishDocument, "cupsFinishDocument");
        resolve(api.cupsFreeDestInfo, "cupsFreeDestInfo");
        resolve(api.cupsFreeDests, "cupsFreeDests");
        resolve(api.cupsFreeOptions, "cupsFreeOptions");
        resolve(api.cupsCopyDest, "cupsCopyDest");
        resolve(api.cupsGetDest, "cupsGetDest");
        resolve(api.cupsGetDests2, "cupsGetDests2");
        resolve(api.cupsGetDestMediaByIndex, "cupsGetDestMediaByIndex");
        resolve(api.cupsGetDestMediaCount, "cupsGetDestMediaCount");
        resolve(api.cupsLastErrorString, "cupsLastErrorString");
        resolve(api.cupsLocalizeDestMedia, "cupsLocalizeDestMedia");
        resolve(api.cupsLocalizeDestValue, "cupsLocalizeDestValue");
        resolve(api.cupsStartDocument, "cupsStartDocument");
        resolve(api.cupsWriteRequestData, "cupsWriteRequestData");
        resolve(api.ippGetCount, "ippGetCount");
        resolve(api.ippGetString, "ippGetString");
        resolve(api.cupsDoRequest, "cupsDoRequest");
        resolve(api.cupsEncryption, "cupsEncryption");
        resolve(api.cupsLastError, "cupsLastError");
        resolve(api.cupsServer, "cupsServer");
        resolve(api.cupsUser, "cupsUser");
        resolve(api.httpClose, "httpClose");
        resolve(api.httpConnect2, "httpConnect2");
        resolve(api.httpSetTimeout, "httpSetTimeout");
        resolve(api.ippAddString, "ippAddString");
        resolve(api.ippAddStrings, "ippAddStrings");
        resolve(api.ippDelete, "ippDelete");
        resolve(api.ippFindAttribute, "ippFindAttribute");
        resolve(api.ippGetInteger, "ippGetInteger");
        resolve(api.ippNewRequest, "ippNewRequest");
        resolve(api.ippPort, "ippPort");
        api.loaded = all;
        return api; // the library stays loaded: QLibrary does not unload on destruction
    }();
    return api;
}

// CUPS names a queue and its instance apart ("name/instance").
QByteArray queueName(const QString &printer)
{
    return printer.section(QLatin1Char('/'), 0, 0).toUtf8();
}

QByteArray instanceName(const QString &printer)
{
    return printer.section(QLatin1Char('/'), 1).toUtf8();
}

struct DestFree {
    void operator()(cups_dest_t *dest) const { libcups().cupsFreeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;

struct InfoFree {
    void operator()(cups_dinfo_t *info) const { libcups().cupsFreeDestInfo(info); }
};
using InfoPtr = std::unique_ptr<cups_dinfo_t, InfoFree>;

struct HttpClose {
    void operator()(http_t *http) const { libcups().httpClose(http); }
};
using HttpPtr = std::unique_ptr<http_t, HttpClose>;

struct IppFree {
    void operator()(ipp_t *ipp) const { libcups().ippDelete(ipp); }
};
using IppPtr = std::unique_ptr<ipp_t, IppFree>;

std::atomic<int> g_answerMs{kSpoolerAnswerSeconds * 1000};

DestPtr namedDest(Connection &connection, const QString &printer)
{
    if (printer.isEmpty() || !connection)
        return {};
    // Not cupsGetNamedDest: it asks for the default queue on a connection of
    // its own, which waits a minute for a spooler that does not answer.
    const QByteArray instance = instanceName(printer);
    cups_dest_t *dests = nullptr;
    const int count = libcups().cupsGetDests2(connection.http(), &dests);
    const cups_dest_t *found = libcups().cupsGetDest(queueName(printer).constData(),
                                                     instance.isEmpty() ? nullptr : instance.constData(), count, dests);
    cups_dest_t *copy = nullptr;
    if (found)
        libcups().cupsCopyDest(const_cast<cups_dest_t *>(found), 0, &copy);
    libcups().cupsFreeDests(count, dests);
    return DestPtr(copy);
}

bool succeeded(ipp_status_t status)
{
    return status <= IPP_STATUS_OK_CONFLICTING;
}

QString lastError()
{
    if (!libcups().loaded)
        return QStringLiteral("the printing system (libcups) is not available");
    return QString::fromUtf8(libcups().cupsLastErrorString());
}

} // namespace

void setAnswerTimeout(int milliseconds)
{
    g_answerMs = std::max(1, milliseconds);
}

int answerTimeout()
{
    return g_answerMs;
}

Connection::Connection()
{
    if (!libcups().loaded)
        return;
    const int ms = answerTimeout();
    QElapsedTimer clock;
    clock.start();
    m_http = libcups().httpConnect2(libcups().cupsServer(), libcups().ippPort(), nullptr, AF_UNSPEC,
                                    libcups().cupsEncryption(), 1, ms, nullptr);
    if (!m_http) {
        m_silent = clock.elapsed() >= ms;
        return;
    }
    // Every wait for the spooler ends after the answer time: a daemon that
    // is stopped (not gone) accepts the connection and never answers.
    libcups().httpSetTimeout(m_http, ms / 1000.0, &Connection::giveUp, this);
}

Connection::~Connection()
{
    if (m_http)
        libcups().httpClose(m_http);
}

int Connection::giveUp(http_t *http, void *self)
{
    // Silent once is silent: the requests libcups makes after this one (it
    // asks several questions for one list) give up at once, so that the
    // whole question takes the answer time, not a multiple of it.
    static_cast<Connection *>(self)->m_silent = true;
    libcups().httpSetTimeout(http, 0.01, &Connection::giveUp, self);
    return 0;
}

bool queueExists(const QString &printer, bool *silent)
{
    Connection connection;
    const bool exists = bool(namedDest(connection, printer));
    if (silent)
        *silent = connection.silent();
    return exists;
}

QStringList queueNames(QString *defaultQueue, bool *silent)
{
    QStringList names;
    Connection connection;
    if (connection) {
        cups_dest_t *dests = nullptr;
        const int count = libcups().cupsGetDests2(connection.http(), &dests);
        for (int i = 0; i < count; ++i) {
            QString name = QString::fromUtf8(dests[i].name);
            if (dests[i].instance)
                name += QLatin1Char('/') + QString::fromUtf8(dests[i].instance);
            if (dests[i].is_default && defaultQueue)
                *defaultQueue = name;
            names.append(name);
        }
        libcups().cupsFreeDests(count, dests);
    }
    if (silent)
        *silent = connection.silent();
    return names;
}

PrinterAbilities queueAbilities(const QString &printer, bool *silent)
{
    PrinterAbilities abilities;
    Connection connection;
    const auto tell = qScopeGuard([&] {
        if (silent)
            *silent = connection.silent();
    });
    http_t *const http = connection.http();
    const DestPtr dest = namedDest(connection, printer);
    if (!dest)
        return abilities;
    const InfoPtr info(libcups().cupsCopyDestInfo(http, dest.get()));
    if (!info)
        return abilities;
    if (ipp_attribute_t *sides = libcups().cupsFindDestSupported(http, dest.get(), info.get(), CUPS_SIDES)) {
        for (int i = 0; i < libcups().ippGetCount(sides); ++i)
            abilities.twoSided =
                abilities.twoSided || qstrcmp(libcups().ippGetString(sides, i, nullptr), CUPS_SIDES_ONE_SIDED);
    }
    const int mediaCount = libcups().cupsGetDestMediaCount(http, dest.get(), info.get(), 0);
    for (int i = 0; i < mediaCount; ++i) {
        cups_size_t size;
        if (!libcups().cupsGetDestMediaByIndex(http, dest.get(), info.get(), i, 0, &size))
            continue;
        const char *shown = libcups().cupsLocalizeDestMedia(CUPS_HTTP_DEFAULT, dest.get(), info.get(), 0, &size);
        // A printer without names of its own gets back nothing or the keyword itself.
        const bool named = shown && *shown && qstrcmp(shown, size.media) != 0;
        abilities.media.append({QString::fromUtf8(size.media), named ? QString::fromUtf8(shown) : QString()});
    }
    if (ipp_attribute_t *sources = libcups().cupsFindDestSupported(http, dest.get(), info.get(), CUPS_MEDIA_SOURCE)) {
        for (int i = 0; i < libcups().ippGetCount(sources); ++i) {
            const char *value = libcups().ippGetString(sources, i, nullptr);
            if (!value)
                continue;
            const char *shown =
                libcups().cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_SOURCE, value);
            const bool named = shown && *shown && qstrcmp(shown, value) != 0;
            abilities.sources.append({QString::fromUtf8(value), named ? QString::fromUtf8(shown) : QString()});
        }
    }
    return abilities;
}

JobStatus jobStatus(const QString &printer, int jobId, int timeoutMs)
{
    Q_UNUSED(printer); // a job's number names it on its spooler
    JobStatus status;
    if (!libcups().loaded) {
        status.error = lastError();
        return status;
    }
    // A connection of its own: the question may come from any thread, and a
    // spooler that does not answer is given up on after the timeout.
    const HttpPtr http(libcups().httpConnect2(libcups().cupsServer(), libcups().ippPort(), nullptr, AF_UNSPEC,
                                              libcups().cupsEncryption(), 1, timeoutMs, nullptr));
    if (!http) {
        status.error = lastError();
        return status;
    }
    libcups().httpSetTimeout(http.get(), timeoutMs / 1000.0, nullptr, nullptr);
    ipp_t *request = libcups().ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(jobId);
    libcups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    libcups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                           libcups().cupsUser());
    static const char *const wanted[] = {"job-state", "job-state-reasons", "job-state-message",
                                         "job-printer-state-message", "job-printer-state-reasons"};
    libcups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(wanted)),
                            nullptr, wanted);
    const IppPtr response(libcups().cupsDoRequest(http.get(), request, "/")); // takes the request
    if (!response || !succeeded(libcups().cupsLastError())) {
        status.error = lastError();
        return status;
    }
    const auto strings = [&](const char *name) {
        QStringList values;
        if (ipp_attribute_t *attribute = libcups().ippFindAttribute(response.get(), name, IPP_TAG_ZERO))
            for (int i = 0; i < libcups().ippGetCount(attribute); ++i)
                if (const char *value = libcups().ippGetString(attribute, i, nullptr))
                    values << QString::fromUtf8(value);
        return values;
    };
    switch (ipp_attribute_t *state = libcups().ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
            state ? libcups().ippGetInteger(state, 0) : 0) {
    case IPP_JSTATE_PENDING:
        status.state = JobState::Pending;
        break;
    case IPP_JSTATE_HELD:
        status.state = JobState::Held;
        break;
    case IPP_JSTATE_PROCESSING:
        status.state = JobState::Processing;
        break;
    case IPP_JSTATE_STOPPED:
        status.state = JobState::Stopped;
        break;
    case IPP_JSTATE_CANCELED:
        status.state = JobState::Canceled;
        break;
    case IPP_JSTATE_ABORTED:
        status.state = JobState::Aborted;
        break;
    case IPP_JSTATE_COMPLETED:
        status.state = JobState::Completed;
        break;
    default:
        status.error = QStringLiteral("job %1: no state").arg(jobId);
        return status;
    }
    status.reasons = strings("job-state-reasons") + strings("job-printer-state-reasons");
    const QStringList printerSaid = strings("job-printer-state-message");
    const QStringList spoolerSaid = strings("job-state-message");
    status.message = !printerSaid.isEmpty() && !printerSaid.first().trimmed().isEmpty() ? printerSaid.first()
                     : !spoolerSaid.isEmpty()                                           ? spoolerSaid.first()
                                                                                        : QString();
    return status;
}

Job::Job(const QString &printer, const QString &title, const JobOptions &options) : m_queue(queueName(printer))
{
    if (!libcups().loaded || !m_connection) {
        m_error = lastError();
        return;
    }
    cups_option_t *encoded = nullptr;
    int count = 0;
    for (const auto &[name, value] : options)
        count = libcups().cupsAddOption(name.constData(), value.constData(), count, &encoded);
    m_id =
        libcups().cupsCreateJob(m_connection.http(), m_queue.constData(), title.toUtf8().constData(), count, encoded);
    libcups().cupsFreeOptions(count, encoded);
    if (m_id <= 0) {
        m_id = 0;
        m_error = lastError();
    }
}

Job::~Job()
{
    if (m_id > 0 && !m_done)
        cancel();
}

bool Job::send(const QString &fileName)
{
    if (m_id <= 0 || m_done)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    const QByteArray document = QFileInfo(fileName).fileName().toUtf8();
    if (libcups().cupsStartDocument(m_connection.http(), m_queue.constData(), m_id, document.constData(),
                                    CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
        m_error = lastError();
        return false;
    }
    bool written = true;
    char buffer[64 * 1024];
    for (qint64 n; written && (n = file.read(buffer, sizeof buffer)) > 0;)
        written = libcups().cupsWriteRequestData(m_connection.http(), buffer, size_t(n)) == HTTP_STATUS_CONTINUE;
    written = written && file.atEnd();
    // The request is finished either way; a short document is then withdrawn.
    const bool finished = succeeded(libcups().cupsFinishDocument(m_connection.http(), m_queue.constData()));
    if (!written || !finished) {
        m_error = file.error() != QFileDevice::NoError ? file.errorString() : lastError();
        return false;
    }
    m_done = true;
    return true;
}

bool Job::cancel()
{
    if (m_id <= 0 || m_done)
        return false;
    m_done = true;
    if (succeeded(libcups().cupsCancelJob2(m_connection.http(), m_queue.constData(), m_id, 0)))
        return true;
    m_error = lastError();
    return false;
}

} // namespace rpt::cups
