#include "CupsJobs_p.h"

#include <QFile>
#include <QFileInfo>

#include <cups/cups.h>

#include <memory>

namespace rpt::cups {

namespace {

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
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;

struct InfoFree {
    void operator()(cups_dinfo_t *info) const { cupsFreeDestInfo(info); }
};
using InfoPtr = std::unique_ptr<cups_dinfo_t, InfoFree>;

DestPtr namedDest(const QString &printer)
{
    if (printer.isEmpty())
        return {};
    const QByteArray instance = instanceName(printer);
    return DestPtr(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queueName(printer).constData(),
                                    instance.isEmpty() ? nullptr : instance.constData()));
}

bool succeeded(ipp_status_t status)
{
    return status <= IPP_STATUS_OK_CONFLICTING;
}

QString lastError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

} // namespace

bool queueExists(const QString &printer)
{
    return bool(namedDest(printer));
}

PrinterAbilities queueAbilities(const QString &printer)
{
    PrinterAbilities abilities;
    const DestPtr dest = namedDest(printer);
    if (!dest)
        return abilities;
    const InfoPtr info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        return abilities;
    if (ipp_attribute_t *sides = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_SIDES)) {
        for (int i = 0; i < ippGetCount(sides); ++i)
            abilities.twoSided = abilities.twoSided || qstrcmp(ippGetString(sides, i, nullptr), CUPS_SIDES_ONE_SIDED);
    }
    const int mediaCount = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest.get(), info.get(), 0);
    for (int i = 0; i < mediaCount; ++i) {
        cups_size_t size;
        if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest.get(), info.get(), i, 0, &size))
            continue;
        const char *shown = cupsLocalizeDestMedia(CUPS_HTTP_DEFAULT, dest.get(), info.get(), 0, &size);
        abilities.media.append({QString::fromUtf8(size.media), QString::fromUtf8(shown ? shown : size.media)});
    }
    if (ipp_attribute_t *sources =
            cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_SOURCE)) {
        for (int i = 0; i < ippGetCount(sources); ++i) {
            const char *value = ippGetString(sources, i, nullptr);
            if (!value)
                continue;
            const char *shown =
                cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_SOURCE, value);
            abilities.sources.append({QString::fromUtf8(value), QString::fromUtf8(shown ? shown : value)});
        }
    }
    return abilities;
}

Job::Job(const QString &printer, const QString &title, const JobOptions &options) : m_queue(queueName(printer))
{
    cups_option_t *encoded = nullptr;
    int count = 0;
    for (const auto &[name, value] : options)
        count = cupsAddOption(name.constData(), value.constData(), count, &encoded);
    m_id = cupsCreateJob(CUPS_HTTP_DEFAULT, m_queue.constData(), title.toUtf8().constData(), count, encoded);
    cupsFreeOptions(count, encoded);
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
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, m_queue.constData(), m_id, document.constData(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
        m_error = lastError();
        return false;
    }
    bool written = true;
    char buffer[64 * 1024];
    for (qint64 n; written && (n = file.read(buffer, sizeof buffer)) > 0;)
        written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer, size_t(n)) == HTTP_STATUS_CONTINUE;
    written = written && file.atEnd();
    // The request is finished either way; a short document is then withdrawn.
    const bool finished = succeeded(cupsFinishDocument(CUPS_HTTP_DEFAULT, m_queue.constData()));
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
    if (succeeded(cupsCancelJob2(CUPS_HTTP_DEFAULT, m_queue.constData(), m_id, 0)))
        return true;
    m_error = lastError();
    return false;
}

} // namespace rpt::cups
