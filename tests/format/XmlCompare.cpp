// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlCompare.h"

#include <QLocale>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace xmlcompare {

namespace {

void readElement(QXmlStreamReader &xml, Node &node)
{
    node.tag = xml.qualifiedName().toString();
    for (const QXmlStreamAttribute &attribute : xml.attributes())
        node.attributes.append({attribute.qualifiedName().toString(), attribute.value().toString()});
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            Node child;
            readElement(xml, child);
            node.children.append(child);
        } else if (token == QXmlStreamReader::Characters) {
            node.text += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            break;
        }
    }
    node.text = node.text.trimmed();
}

std::optional<double> asNumber(QString text)
{
    text = text.trimmed();
    if (!text.contains(QLatin1Char('.')) && text.count(QLatin1Char(',')) == 1)
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool sameValue(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const auto x = asNumber(a), y = asNumber(b);
    if (x && y)
        return std::abs(*x - *y) <= 1e-5 * std::max(1.0, std::abs(*x));
    const QStringList booleans{QStringLiteral("true"), QStringLiteral("false")};
    if (booleans.contains(a.toLower()) && booleans.contains(b.toLower()))
        return a.compare(b, Qt::CaseInsensitive) == 0;
    return false;
}

QString compare(const Node &a, const Node &b, const QString &path)
{
    const QString here = path + QLatin1Char('/') + a.tag;
    if (a.tag != b.tag)
        return QStringLiteral("%1: element %2 became %3").arg(path, a.tag, b.tag);
    for (const auto &[name, value] : a.attributes) {
        auto it = std::find_if(b.attributes.begin(), b.attributes.end(),
                               [&name = name](const auto &p) { return p.first == name; });
        if (it == b.attributes.end())
            return QStringLiteral("%1: attribute %2 lost").arg(here, name);
        if (!sameValue(value, it->second))
            return QStringLiteral("%1: %2=\"%3\" became \"%4\"").arg(here, name, value, it->second);
    }
    for (const auto &[name, value] : b.attributes)
        if (std::none_of(a.attributes.begin(), a.attributes.end(),
                         [&name = name](const auto &p) { return p.first == name; }))
            return QStringLiteral("%1: attribute %2=\"%3\" added").arg(here, name, value);
    if (a.text != b.text)
        return QStringLiteral("%1: text \"%2\" became \"%3\"").arg(here, a.text, b.text);
    for (qsizetype i = 0; i < std::min(a.children.size(), b.children.size()); ++i) {
        const QString d = compare(a.children.at(i), b.children.at(i), here);
        if (!d.isEmpty())
            return d;
    }
    if (a.children.size() != b.children.size())
        return QStringLiteral("%1: %2 child elements became %3")
            .arg(here)
            .arg(a.children.size())
            .arg(b.children.size());
    return {};
}

} // namespace

bool parse(const QByteArray &bytes, Node *root, QString *error)
{
    QXmlStreamReader xml(bytes);
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
    }
    if (xml.tokenType() == QXmlStreamReader::StartElement)
        readElement(xml, *root);
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError()) {
        *error = QStringLiteral("%1:%2: %3").arg(xml.lineNumber()).arg(xml.columnNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}

QString difference(const QByteArray &expected, const QByteArray &actual)
{
    Node a, b;
    QString error;
    if (!parse(expected, &a, &error))
        return QStringLiteral("expected document: ") + error;
    if (!parse(actual, &b, &error))
        return QStringLiteral("written document: ") + error;
    return compare(a, b, QString());
}

} // namespace xmlcompare
