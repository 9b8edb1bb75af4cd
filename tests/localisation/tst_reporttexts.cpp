// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"
#include "ObjectKinds.h"
#include "TemplateFields.h"
#include "TextCodec.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Every text id the report component asks its text table for has a
// Ukrainian text in the shipped lang/ukrainian.frc, with the same %1, %2 ...
// markers as the built-in text: those its sources name, and those the
// descriptions of the object kinds, the pages and the bands name (each one a row).
class TestReportTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyIdHasAText();
    void markersMatchBuiltIn();
    void describedTexts_data();
    void describedTexts();

private:
    struct Use {
        QString file;
        QString builtIn;
    };
    static QHash<QString, QString> shippedTexts();
    static QMap<QString, Use> idsInSources();
    static QStringList markers(const QString &text);
};

QHash<QString, QString> TestReportTexts::shippedTexts()
{
    QFile file(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/lang/ukrainian.frc"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, QString> texts;
    const QString all = common::decodeDataFile(file.readAll());
    for (QString line : all.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || line.startsWith(QLatin1Char(';')))
            continue;
        const QString id = line.left(eq).trimmed();
        if (!texts.contains(id))
            texts.insert(id, line.mid(eq + 1));
    }
    return texts;
}

QMap<QString, TestReportTexts::Use> TestReportTexts::idsInSources()
{
    // frxResources::Get(QStringLiteral("id"), QStringLiteral("built-in")) and
    // frxResources::instance().text(...) alike.
    static const QRegularExpression call(QStringLiteral(
        R"re(frxResources\s*::\s*(?:Get|instance\s*\(\s*\)\s*\.\s*text)\s*\(\s*QStringLiteral\s*\(\s*"([^"]+)"\s*\))re"
        R"re((?:\s*,\s*QStringLiteral\s*\(\s*"((?:[^"\\]|\\.)*)")?)re"));
    static const QRegularExpression forwarder(QStringLiteral(
        R"re(QString\s+(\w+)\s*\(\s*const\s+char\s*\*\s*\w+\s*,\s*const\s+char\s*\*\s*\w+\s*\)\s*\{[^}]*frxResources\s*::\s*Get)re"));
    QMap<QString, Use> ids;
    QDirIterator it(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/report"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("/frxResources.h")))
            continue; // its usage example
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const QString relative = path.mid(qsizetype(qstrlen(LEDGERLEAF_SOURCE_DIR)) + 1);
        for (const QRegularExpressionMatch &m : call.globalMatch(text)) {
            if (!ids.contains(m.captured(1)))
                ids.insert(m.captured(1), {relative, m.captured(2)});
        }
        // A file-local helper that forwards (id, text) to the table:
        //     QString R(const char *id, const char *text) { return frxResources::Get(...); }
        // and its calls R("id", "text").
        for (const QRegularExpressionMatch &helper : forwarder.globalMatch(text)) {
            const QRegularExpression use(
                QStringLiteral(R"re(\b%1\s*\(\s*"([^"]+)"\s*,\s*"((?:[^"\\]|\\.)*)")re").arg(helper.captured(1)));
            for (const QRegularExpressionMatch &m : use.globalMatch(text)) {
                if (!ids.contains(m.captured(1)))
                    ids.insert(m.captured(1), {relative, m.captured(2)});
            }
        }
    }
    return ids;
}

void TestReportTexts::everyIdHasAText()
{
    const QHash<QString, QString> texts = shippedTexts();
    QVERIFY2(!texts.isEmpty(), "data/lang/ukrainian.frc is missing or empty");
    const QMap<QString, Use> ids = idsInSources();
    QVERIFY(!ids.isEmpty());
    QStringList missing;
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        if (texts.value(it.key()).trimmed().isEmpty())
            missing << it.key() + QStringLiteral(" (") + it->file + QLatin1Char(')');
    }
    QVERIFY2(
        missing.isEmpty(),
        qPrintable(
            QStringLiteral("%1 ids without a text: %2").arg(missing.size()).arg(missing.join(QStringLiteral(", ")))));
}

void TestReportTexts::markersMatchBuiltIn()
{
    const QHash<QString, QString> texts = shippedTexts();
    const QMap<QString, Use> ids = idsInSources();
    QStringList wrong;
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        if (it->builtIn.isEmpty() || !texts.contains(it.key()))
            continue;
        if (markers(it->builtIn) != markers(texts.value(it.key())))
            wrong << it.key();
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("markers differ: ") + wrong.join(QStringLiteral(", "))));
}

QStringList TestReportTexts::markers(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%\\d+"));
    QStringList found;
    for (const QRegularExpressionMatch &m : marker.globalMatch(text))
        found << m.captured(0);
    found.sort();
    found.removeDuplicates();
    return found;
}

void TestReportTexts::describedTexts_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("builtIn");
    QSet<QString> seen;
    // A text the user reads; `needed`: the description must name one.
    auto row = [&](const QString &where, const char *key, const char *builtIn, bool needed) {
        if (!key && !needed)
            return; // a text never shown
        const QString id = QString::fromLatin1(key);
        if (!id.isEmpty() && seen.contains(id))
            return;
        seen.insert(id);
        QTest::addRow("%s: %s", qPrintable(where),
                      key       ? key
                      : builtIn ? builtIn
                                : "(nothing)")
            << id << QString::fromUtf8(builtIn);
    };
    // The page's and the bands' own fields the inspector shows.
    const auto fields = [&](const QString &element, const auto &description) {
        for (const auto &field : description.fields) {
            const QString where = element + QLatin1Char('.') + QString::fromLatin1(field.name);
            const bool shown = description.inspected.contains(QString::fromLatin1(field.name));
            row(where, field.labelKey, field.label, shown);
            if (shown)
                for (const rpt::ValueChoice &choice : field.choices)
                    row(where + QLatin1Char('=') + QString::number(choice.value), choice.textKey, choice.text, true);
        }
    };
    fields(QStringLiteral("TfrxReport"), rpt::reportDescription());
    fields(QStringLiteral("TfrxReportPage"), rpt::pageDescription());
    fields(QStringLiteral("band"), rpt::bandDescription());
    for (const rpt::KindDescription &kind : rpt::objectKinds()) {
        const QString name = kind.element;
        row(name, kind.textKey, kind.text, true);
        row(name + QStringLiteral(" command"), kind.commandKey, kind.command, kind.insertable);
        row(name + QStringLiteral(" undo"), kind.undoKey, kind.undo, kind.insertable);
        for (const rpt::AttributeDescription &attribute : kind.attributes) {
            const QString where = name + QLatin1Char('.') + QString::fromLatin1(attribute.name);
            row(where, attribute.labelKey, attribute.label,
                kind.inspected.contains(QString::fromLatin1(attribute.name)));
            for (const rpt::ValueChoice &choice : attribute.choices)
                row(where + QLatin1Char('=') + QString::number(choice.value), choice.textKey, choice.text, true);
        }
    }
}

void TestReportTexts::describedTexts()
{
    QFETCH(QString, id);
    QFETCH(QString, builtIn);
    if (id.isEmpty()) {
        // Without a key only a number or a sign may stand: it reads the same in every language.
        static const QRegularExpression letter(QStringLiteral("\\p{L}"));
        QVERIFY2(!builtIn.isEmpty(), "the description names no text");
        QVERIFY2(!builtIn.contains(letter), "a text in words without a text key");
        return;
    }
    static const QHash<QString, QString> texts = shippedTexts();
    QVERIFY2(!texts.isEmpty(), "data/lang/ukrainian.frc is missing or empty");
    const QString text = texts.value(id);
    QVERIFY2(!text.trimmed().isEmpty(), qPrintable(QStringLiteral("no Ukrainian text for ") + id));
    QCOMPARE(markers(text), markers(builtIn));
}

QTEST_APPLESS_MAIN(TestReportTexts)
#include "tst_reporttexts.moc"
