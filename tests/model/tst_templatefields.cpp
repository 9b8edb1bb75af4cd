// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateFields.h"

#include <QTest>

using namespace rpt;

// The descriptions of the report's, a page's and a band's own attributes:
// each field holds its own value, and the inspector names only fields there are.
class TestTemplateFields : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachFieldHoldsItsOwnValue_data();
    void eachFieldHoldsItsOwnValue();
    void inspectedFieldsAreDescribed_data();
    void inspectedFieldsAreDescribed();
};

namespace {

enum class Element { Report, Page, Band };

// A value of the field's type other than its default, within its range.
QVariant otherValue(ValueType type, const QVariant &def, double minimum, const QList<ValueChoice> &choices)
{
    switch (type) {
    case ValueType::Text:
    case ValueType::MemoText:
        return QString(def.toString() + QStringLiteral("x"));
    case ValueType::Number:
        return def.toDouble() + 1.5;
    case ValueType::Integer:
        return def.toInt() + 1 >= minimum ? def.toInt() + 1 : int(minimum);
    case ValueType::Boolean:
        return !def.toBool();
    case ValueType::Enumeration:
        for (const ValueChoice &choice : choices)
            if (choice.value != def.toInt())
                return choice.value;
        break;
    default:
        break;
    }
    return {};
}

// Sets one field to another value and lists the fields whose value changed.
template <typename O> QStringList changedBy(const ElementDescription<O> &description, const QString &name)
{
    O object;
    const FieldDescription<O> *field = description.field(name);
    const QVariant value = otherValue(field->type, field->defaultValue, field->minimum, field->choices);
    if (!value.isValid() || !field->accepts(value))
        return {QStringLiteral("no other value for ") + name};
    const O before = object;
    field->store(object, value);
    QStringList changed;
    for (const FieldDescription<O> &f : description.fields)
        if (f.value(object) != f.value(before))
            changed << QString::fromLatin1(f.name);
    if (field->value(object) != value)
        changed << QStringLiteral("%1 reads back %2").arg(name, field->value(object).toString());
    return changed;
}

template <typename O> void addRows(Element element, const char *tag, const ElementDescription<O> &description)
{
    for (const FieldDescription<O> &field : description.fields)
        QTest::addRow("%s.%s", tag, field.name) << int(element) << QString::fromLatin1(field.name);
}

} // namespace

void TestTemplateFields::eachFieldHoldsItsOwnValue_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("name");
    addRows(Element::Report, "report", reportDescription());
    addRows(Element::Page, "page", pageDescription());
    addRows(Element::Band, "band", bandDescription());
}

void TestTemplateFields::eachFieldHoldsItsOwnValue()
{
    QFETCH(int, element);
    QFETCH(QString, name);
    QStringList changed;
    switch (Element(element)) {
    case Element::Report:
        changed = changedBy(reportDescription(), name);
        break;
    case Element::Page:
        changed = changedBy(pageDescription(), name);
        break;
    case Element::Band:
        changed = changedBy(bandDescription(), name);
        break;
    }
    QCOMPARE(changed, QStringList{name});
}

void TestTemplateFields::inspectedFieldsAreDescribed_data()
{
    QTest::addColumn<bool>("described");
    for (const QString &name : pageDescription().inspected)
        QTest::addRow("page.%s", qPrintable(name)) << (pageDescription().field(name) != nullptr);
    for (const QString &name : bandDescription().inspected)
        QTest::addRow("band.%s", qPrintable(name)) << (bandDescription().field(name) != nullptr);
}

void TestTemplateFields::inspectedFieldsAreDescribed()
{
    QFETCH(bool, described);
    QVERIFY(described);
}

QTEST_APPLESS_MAIN(TestTemplateFields)
#include "tst_templatefields.moc"
