// SPDX-License-Identifier: GPL-3.0-or-later
#include "BlankForm.h"

#include "ReportEngine.h"
#include "RichTextDocument.h"
#include "StoredValues.h"

#include <QSet>

#include <algorithm>

namespace rpt {

namespace {

// One past the ']' that closes the expression opening at `open`, counting
// nested brackets and skipping quoted text; -1 when it never closes.
qsizetype balancedEnd(const QString &text, qsizetype open)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(']') && --depth == 0) {
            return i + 1;
        }
    }
    return -1;
}

bool provided(const QStringList &dataSets, const QString &name)
{
    return dataSets.contains(name, Qt::CaseInsensitive);
}

// Event handlers name procedures of the script: "OnBeforePrint" and the like.
bool isEventHandler(const RawAttribute &attribute)
{
    const QString &name = attribute.name;
    return name.size() > 2 && name.startsWith(QLatin1String("On")) && name.at(2).isUpper();
}

int removeEventHandlers(QList<RawAttribute> &attributes)
{
    return int(attributes.removeIf(isEventHandler));
}

QString attributeValue(const QList<RawAttribute> &attributes, QLatin1StringView name)
{
    for (const RawAttribute &attribute : attributes)
        if (attribute.name == name)
            return attribute.value;
    return {};
}

void removeAttributes(QList<RawAttribute> &attributes, std::initializer_list<QLatin1StringView> names)
{
    attributes.removeIf([&](const RawAttribute &attribute) {
        for (QLatin1StringView name : names)
            if (attribute.name == name)
                return true;
        return false;
    });
}

class BlankFormConversion {
public:
    BlankFormConversion(ReportTemplate &report, const QStringList &dataSets) : m_report(report), m_dataSets(dataSets) {}

    Notices run()
    {
        const bool dropScript = !isEmptyScript(m_report.scriptText);
        if (dropScript) {
            m_report.scriptText = ReportTemplate().scriptText;
            removeEventHandlers(m_report.extraAttributes);
            add(NoticeKind::ScriptDropped, {}, QString());
        }
        const auto convertViews = [&](QList<View> &views) {
            for (View &view : views) {
                if (dropScript)
                    removeEventHandlers(view.extraAttributes);
                convertView(view);
            }
        };
        for (Page &page : m_report.pages) {
            if (dropScript)
                removeEventHandlers(page.extraAttributes);
            convertViews(page.views);
            for (Band &band : page.bands) {
                if (dropScript)
                    removeEventHandlers(band.extraAttributes);
                convertBand(band);
                convertViews(band.views);
            }
        }
        removeDeclarations();
        return std::move(m_notices);
    }

private:
    void add(NoticeKind kind, QStringList args, const QString &objectName)
    {
        // A memo bound to a field often shows the same field in its text: one change, one notice.
        const QString key = QString::number(int(kind)) + QChar(0) + objectName + QChar(0) + args.join(QChar(0));
        if (m_said.contains(key))
            return;
        m_said.insert(key);
        Notice notice;
        notice.kind = kind;
        notice.args = std::move(args);
        notice.objectName = objectName;
        m_notices.append(std::move(notice));
    }

    void convertBand(Band &band)
    {
        // A data band bound to nothing and laid out no times was filled by
        // the program that printed it; a blank form shows what it holds once.
        if (band.dataSetName.isEmpty() && isDataBand(band.kind) && band.rowCount <= 0 && !band.views.isEmpty() &&
            attributeValue(band.extraAttributes, QLatin1StringView("DataSet")).isEmpty()) {
            band.rowCount = 1;
            add(NoticeKind::BandLaidOutOnce, {}, band.name);
            return;
        }
        if (band.dataSetName.isEmpty() || provided(m_dataSets, band.dataSetName))
            return;
        add(NoticeKind::DataSetUnbound, {band.dataSetName}, band.name);
        band.dataSetName.clear();
        removeAttributes(band.extraAttributes, {QLatin1StringView("DataSet")});
        if (isDataBand(band.kind) && band.rowCount <= 0)
            band.rowCount = 1;
    }

    void convertView(View &view)
    {
        // A memo bound to a field shows the field's value; the binding is
        // an expression like any other.
        const QString field = attributeValue(view.extraAttributes, QLatin1StringView("DataField"));
        if (!field.isEmpty()) {
            QString dataSet = attributeValue(view.extraAttributes, QLatin1StringView("DataSetName"));
            if (dataSet.isEmpty())
                dataSet = attributeValue(view.extraAttributes, QLatin1StringView("DataSet"));
            add(NoticeKind::ExpressionEmptied, {QStringLiteral("[%1.\"%2\"]").arg(dataSet, field)}, view.name);
            removeAttributes(view.extraAttributes, {QLatin1StringView("DataField"), QLatin1StringView("DataSet"),
                                                    QLatin1StringView("DataSetName")});
        }
        if (view.kind == ViewKind::CheckBox) {
            // Ticked or not by a value the form does not have: left for the
            // hand to tick.
            const QString expression = attributeValue(view.extraAttributes, QLatin1StringView("Expression"));
            if (!expression.trimmed().isEmpty()) {
                add(NoticeKind::ExpressionEmptied, {expression}, view.name);
                removeAttributes(view.extraAttributes, {QLatin1StringView("Expression")});
            }
            if (field.isEmpty() && expression.trimmed().isEmpty())
                return;
            view.values.removeIf([](const KindValue &v) { return v.name == QLatin1String("Checked"); });
            view.values.append({QStringLiteral("Checked"), false});
            add(NoticeKind::CheckBoxUnchecked, {}, view.name);
            return;
        }
        if (view.kind == ViewKind::BarCode) {
            // A code drawn from a value the form does not have is left empty:
            // the code of its sample text would be a wrong code.
            const auto expression = std::find_if(view.values.begin(), view.values.end(), [](const KindValue &v) {
                return v.name == QLatin1String("Expression");
            });
            if (expression != view.values.end() && !expression->value.toString().trimmed().isEmpty() &&
                !constantValue(expression->value.toString())) {
                add(NoticeKind::ExpressionEmptied, {expression->value.toString()}, view.name);
                view.values.removeIf([](const KindValue &v) {
                    return v.name == QLatin1String("Expression") || v.name == QLatin1String("Text");
                });
                return;
            }
            for (KindValue &value : view.values) {
                if (value.name != QLatin1String("Text"))
                    continue;
                QStringList emptied;
                const QString text = blankMemoText(value.value.toString(), &emptied);
                if (emptied.isEmpty())
                    continue;
                value.value = text;
                for (QString &expression : emptied)
                    add(NoticeKind::ExpressionEmptied, {std::move(expression)}, view.name);
            }
            return;
        }
        if (view.kind == ViewKind::RichText) {
            convertRichText(view);
            return;
        }
        if (view.kind != ViewKind::Memo || !view.allowExpressions)
            return;
        QStringList emptied;
        QString text = blankMemoText(view.text, &emptied);
        if (emptied.isEmpty())
            return;
        view.text = std::move(text);
        for (QString &expression : emptied)
            add(NoticeKind::ExpressionEmptied, {std::move(expression)}, view.name);
    }

    // Expressions in a rich text's document go as they do from a memo's
    // text; the formatting around them stays.
    void convertRichText(View &view)
    {
        if (attributeValue(view.extraAttributes, QLatin1StringView("AllowExpressions"))
                .compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return;
        const QByteArray data = storedData(view);
        QByteArrayView rtf = storedValue(data, "RichEdit");
        const bool whole = rtf.isEmpty() && data.startsWith("{\\rtf");
        if (whole)
            rtf = data;
        const QString text = readRichText(rtf).text;
        const QList<std::pair<qsizetype, qsizetype>> spans = blankExpressionSpans(text);
        if (spans.isEmpty())
            return;
        const QByteArray blank = rtfWithoutText(rtf, spans);
        setStoredData(view, whole ? blank : withStoredValue(data, "RichEdit", blank));
        for (const auto &[open, end] : spans)
            add(NoticeKind::ExpressionEmptied, {text.sliced(open, end - open)}, view.name);
    }

    // <Datasets> items and data pages that declare data sets the report does
    // not provide.
    void removeDeclarations()
    {
        // The report's own data set, named on the report element.
        QString own = attributeValue(m_report.extraAttributes, QLatin1StringView("DataSetName"));
        if (own.isEmpty())
            own = attributeValue(m_report.extraAttributes, QLatin1StringView("DataSet"));
        if (!own.isEmpty() && !provided(m_dataSets, own)) {
            add(NoticeKind::DataSetRemoved, {own}, own);
            removeAttributes(m_report.extraAttributes,
                             {QLatin1StringView("DataSet"), QLatin1StringView("DataSetName")});
        }
        QList<RawElement> &elements = m_report.extraElements;
        for (qsizetype i = 0; i < elements.size();) {
            RawElement &element = elements[i];
            if (element.tag == QLatin1String("Datasets")) {
                element.children.removeIf([&](const RawElement &item) {
                    QString name = attributeValue(item.attributes, QLatin1StringView("DataSetName"));
                    if (name.isEmpty())
                        name = attributeValue(item.attributes, QLatin1StringView("DataSet"));
                    if (provided(m_dataSets, name))
                        return false;
                    add(NoticeKind::DataSetRemoved, {name}, name);
                    return true;
                });
            } else if (element.tag == QLatin1String("TfrxDataPage")) {
                // Queries, tables and connections: what the data came from.
                for (const RawElement &component : std::as_const(element.children)) {
                    const QString name = attributeValue(component.attributes, QLatin1StringView("Name"));
                    QString userName = attributeValue(component.attributes, QLatin1StringView("UserName"));
                    if (userName.isEmpty())
                        userName = name;
                    if (!provided(m_dataSets, userName))
                        add(NoticeKind::DataSetRemoved, {userName}, name);
                }
                elements.removeAt(i);
                continue;
            }
            ++i;
        }
    }

    ReportTemplate &m_report;
    const QStringList &m_dataSets;
    Notices m_notices;
    QSet<QString> m_said;
};

} // namespace

QList<std::pair<qsizetype, qsizetype>> blankExpressionSpans(const QString &text)
{
    QList<std::pair<qsizetype, qsizetype>> spans;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(QLatin1Char('['), from);
        if (open < 0)
            break;
        qsizetype end = balancedEnd(text, open);
        if (end < 0) {
            // Not balanced: the engine's own rule, up to the first ']'.
            const qsizetype close = text.indexOf(QLatin1Char(']'), open + 1);
            // Never closed: what it meant is not known, so it goes to the end.
            end = close < 0 ? text.size() : close + 1;
        }
        const bool closed = text.at(end - 1) == QLatin1Char(']') && end - open >= 2;
        const QStringView inner = closed ? QStringView(text).sliced(open + 1, end - open - 2) : QStringView();
        if (!closed || !isKnownExpression(inner))
            spans.append({open, end});
        from = end;
    }
    return spans;
}

QString blankMemoText(const QString &text, QStringList *emptied)
{
    const QList<std::pair<qsizetype, qsizetype>> spans = blankExpressionSpans(text);
    if (spans.isEmpty())
        return text;
    QString out;
    qsizetype done = 0;
    for (const auto &[open, end] : spans) {
        out += QStringView(text).sliced(done, open - done);
        if (emptied)
            emptied->append(text.sliced(open, end - open));
        done = end;
    }
    out += QStringView(text).sliced(done);
    return out;
}

Notices convertToBlankForm(ReportTemplate &report, const QStringList &dataSets)
{
    return BlankFormConversion(report, dataSets).run();
}

} // namespace rpt
