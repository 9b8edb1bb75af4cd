// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A spooler that does not answer: a local socket that takes connections and
// never reads them, as a stopped (not dead) cupsd does. Give path() to the
// program as CUPS_SERVER.

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class SilentSpooler {
public:
    SilentSpooler()
    {
        // Short: a socket's name is limited to about 100 bytes.
        m_path = m_dir.path() + QStringLiteral("/s");
        const QByteArray name = QFile::encodeName(m_path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (!m_dir.isValid() || size_t(name.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_socket >= 0 && (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
                              ::listen(m_socket, 64) != 0)) {
            ::close(m_socket);
            m_socket = -1;
        }
    }
    ~SilentSpooler()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    SilentSpooler(const SilentSpooler &) = delete;
    SilentSpooler &operator=(const SilentSpooler &) = delete;

    bool isListening() const { return m_socket >= 0; }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir{QStringLiteral("/tmp/llspool.XXXXXX")};
    QString m_path;
    int m_socket = -1;
};
