// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Compares two XML documents element by element and attribute by attribute:
// attribute order does not matter, numbers are compared as numbers, "True"
// and "true" are the same, character data is compared without surrounding
// blanks. Returns an empty string when equal, else where they differ.

#include <QByteArray>
#include <QList>
#include <QString>

namespace xmlcompare {

struct Node {
    QString tag;
    QList<std::pair<QString, QString>> attributes;
    QString text;
    QList<Node> children;
};

// Parses a document (any encoding QXmlStreamReader knows); error text on failure.
bool parse(const QByteArray &bytes, Node *root, QString *error);

QString difference(const QByteArray &expected, const QByteArray &actual);

} // namespace xmlcompare
