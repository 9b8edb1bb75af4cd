// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One organisation whose books the user keeps: its short name (how the user
// picks it) and its details as key = value pairs in the order they were
// written. Keys the program does not know are kept as they are.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace organisations {

// The keys the program knows, in the order a new organisation is written.
// name (full name), code (ЄДРПОУ or РНОКПП), address, phone, iban, bank,
// head_position, head, accountant, cashier, storekeeper.
const QStringList &knownKeys();

struct Organisation {
    QString shortName;
    QList<std::pair<QString, QString>> entries; // key as written, value

    // Keys compare without regard to case; an absent key is an empty value.
    QString value(QStringView key) const;
    // Replaces the value where the key stands, else adds it at the end.
    void setValue(const QString &key, const QString &value);

    friend bool operator==(const Organisation &, const Organisation &) = default;
};

// The values a form prints for it: every key lower-case, the IBAN without
// the spaces it may be written with.
QHash<QString, QString> printedValues(const Organisation &organisation);

// Why the organisation cannot be kept as it is (a short name that is empty
// or has brackets or line breaks, a value with a line break, a code or IBAN
// that fails its check); empty when it is sound. Empty codes are allowed.
QString organisationProblem(const Organisation &organisation);

// The organisation of that short name (compared without regard to case), or -1.
qsizetype indexOfOrganisation(const QList<Organisation> &list, const QString &shortName);

} // namespace organisations
