// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputProblemText.h"
#include "PrepareProblemText.h"
#include "TemplateProblemText.h"
#include "frxResources.h"

#include <QTest>

#include <cerrno>
#include <memory>

using namespace rpt;
using Failure = common::FileReplacement::Failure;

// The words of a problem reading or saving a template: where it is, what
// it concerns, and the sentence from the text table.
class TestProblemText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { frxResources::instance().clear(); }
    void loadProblem_data();
    void loadProblem();
    void saveProblem_data();
    void saveProblem();
    void writeFailure_data();
    void writeFailure();
    void prepareProblem_data();
    void prepareProblem();
    void fromTheTextTable();
};

namespace {

LoadProblem problemAt(LoadError error, QStringList args, const QString &file, qint64 line, qint64 column)
{
    LoadProblem problem;
    problem.error = error;
    problem.args = std::move(args);
    problem.fileName = file;
    problem.line = line;
    problem.column = column;
    return problem;
}

} // namespace

void TestProblemText::loadProblem_data()
{
    QTest::addColumn<LoadProblem>("problem");
    QTest::addColumn<QString>("text");
    QTest::newRow("no place in the file")
        << problemAt(LoadError::CannotOpen, {QStringLiteral("No such file")}, QStringLiteral("/f/a.fr3"), 0, 0)
        << "/f/a.fr3: Cannot open the file: No such file";
    QTest::newRow("line and column") << problemAt(LoadError::TooDeep, {QStringLiteral("256")}, QStringLiteral("a.fr3"),
                                                  1, 780)
                                     << "a.fr3:1:780: Elements are nested deeper than 256 levels";
    QTest::newRow("line without a column")
        << problemAt(LoadError::UnknownEncoding, {QStringLiteral("klingon-8")}, QStringLiteral("a.fr3"), 1, 0)
        << "a.fr3:1: Unknown encoding klingon-8";
    LoadProblem named = problemAt(LoadError::NotWellFormed, {QStringLiteral("Premature end of document.")},
                                  QStringLiteral("a.fr3"), 10, 68);
    named.objectName = QStringLiteral("MasterData1");
    QTest::newRow("the object it concerns")
        << named << "a.fr3:10:68: MasterData1: The XML is broken: Premature end of document.";
    QTest::newRow("a marker in a value stays")
        << problemAt(LoadError::WrongRoot, {QStringLiteral("%1x")}, QStringLiteral("a.fr3"), 2, 1)
        << "a.fr3:2:1: The root element is %1x, not TfrxReport";
    QTest::newRow("loop of parents") << problemAt(
                                            LoadError::ParentLoop,
                                            {QStringLiteral("a.fr3"), QStringLiteral("b.fr3"), QStringLiteral("a.fr3")},
                                            QStringLiteral("a.fr3"), 2, 1)
                                     << "a.fr3:2:1: The parent templates go round in a loop: a.fr3 → b.fr3 → a.fr3";
    LoadProblem child = problemAt(LoadError::ParentUnreadable, {}, QStringLiteral("a.fr3"), 2, 1);
    child.cause = std::make_shared<LoadProblem>(
        problemAt(LoadError::ParentNotFound, {QStringLiteral("c.fr3")}, QStringLiteral("b.fr3"), 2, 1));
    QTest::newRow("the parent's own problem")
        << child << "a.fr3:2:1: b.fr3:2:1: The parent template c.fr3 is not found";
}

void TestProblemText::loadProblem()
{
    QFETCH(LoadProblem, problem);
    QFETCH(QString, text);
    QCOMPARE(loadProblemText(problem), text);
}

void TestProblemText::saveProblem_data()
{
    QTest::addColumn<SaveProblem>("problem");
    QTest::addColumn<QString>("text");
    SaveProblem refused;
    refused.error = SaveError::CannotReplace;
    refused.path = QStringLiteral("/f/a.fr3");
    refused.failure = Failure::NotRegular;
    QTest::newRow("not a regular file") << refused
                                        << "Cannot write /f/a.fr3: it is not a regular file (a pipe or a device)";
    refused.failure = Failure::Write;
    refused.systemError = EFBIG;
    QTest::newRow("too large for the disk") << refused << "Cannot write /f/a.fr3: the file is too large for this disk";
    SaveProblem unreadable;
    unreadable.error = SaveError::WouldNotReadBack;
    unreadable.path = QStringLiteral("/f/a.fr3");
    unreadable.readBack = problemAt(LoadError::NotWellFormed, {QStringLiteral("Expected '=', but got ' '.")},
                                    QStringLiteral("/f/a.fr3"), 3, 20);
    QTest::newRow("would not read back")
        << unreadable
        << "Cannot write /f/a.fr3: the written form would not read back (line 3: The XML is broken: Expected '=', but "
           "got ' '.)";
}

void TestProblemText::saveProblem()
{
    QFETCH(SaveProblem, problem);
    QFETCH(QString, text);
    QCOMPARE(saveProblemText(problem), text);
}

void TestProblemText::writeFailure_data()
{
    QTest::addColumn<OutputResult>("result");
    QTest::addColumn<QString>("text");
    OutputResult result;
    result.error = OutputError::NoSuchPrinter;
    result.detail = QStringLiteral("Office");
    QTest::newRow("a printer: its name") << result << "Office";
    result.error = OutputError::CannotWrite;
    result.detail = QStringLiteral("/f/a.pdf");
    result.writeFailure = WriteFailure::Replacement;
    result.replacement = Failure::NoFolder;
    QTest::newRow("the file's folder is missing") << result << "/f/a.pdf: the folder does not exist";
    result.replacement = Failure::Write;
    result.systemError = ENOSPC;
    QTest::newRow("the disk is full") << result << "/f/a.pdf: the disk is full";
    result.detail = QStringLiteral("/f/pages");
    result.writeFailure = WriteFailure::FolderNotMade;
    QTest::newRow("the pages' folder not made") << result << "/f/pages: cannot create the folder";
    result.error = OutputError::DeviceFailed;
    result.detail = QStringLiteral("/f/pages/page-0001.png");
    result.writeFailure = WriteFailure::PageTooLarge;
    QTest::newRow("a page too large") << result << "/f/pages/page-0001.png: the page is too large to draw";
}

void TestProblemText::writeFailure()
{
    QFETCH(OutputResult, result);
    QFETCH(QString, text);
    QCOMPARE(writeFailureText(result), text);
}

void TestProblemText::prepareProblem_data()
{
    QTest::addColumn<PrepareProblem>("problem");
    QTest::addColumn<QString>("text");
    QTest::newRow("an object's expression")
        << PrepareProblem{PrepareError::UnknownExpression, {QStringLiteral("[Sum(%1)]")}, QStringLiteral("Memo1")}
        << "Memo1: unknown expression [Sum(%1)]";
    QTest::newRow("a band's data set") << PrepareProblem{PrepareError::MissingDataSet,
                                                         {QStringLiteral("Customers")},
                                                         QStringLiteral("MasterData1")}
                                       << "MasterData1: data set \"Customers\" does not exist";
    QTest::newRow("a limit, of no object") << PrepareProblem{PrepareError::TooManyPages, {QStringLiteral("100000")}, {}}
                                           << "more than 100000 pages; the rest is left out";
    QTest::newRow("no arguments") << PrepareProblem{PrepareError::ScriptNotSupported, {}, QStringLiteral("ScriptText")}
                                  << "ScriptText: scripts are not supported";
    QTest::newRow("out of memory, the form named")
        << PrepareProblem{PrepareError::OutOfMemory, {}, QStringLiteral("/f/a.fr3")}
        << "/f/a.fr3: not enough memory for this form; nothing was changed";
}

void TestProblemText::prepareProblem()
{
    QFETCH(PrepareProblem, problem);
    QFETCH(QString, text);
    QCOMPARE(prepareProblemText(problem), text);
}

// A loaded text file words the same problem: the format never chose the words.
void TestProblemText::fromTheTextTable()
{
    const LoadProblem problem =
        problemAt(LoadError::TooLarge, {QStringLiteral("64")}, QStringLiteral("huge.fr3"), 0, 0);
    QCOMPARE(loadProblemText(problem), QStringLiteral("huge.fr3: The file is larger than 64 MB"));
    frxResources::instance().LoadFromBytes(QStringLiteral("fmtTooLarge=Файл більший за %1 МБ\n").toUtf8());
    QCOMPARE(loadProblemText(problem), QStringLiteral("huge.fr3: Файл більший за 64 МБ"));
}

QTEST_APPLESS_MAIN(TestProblemText)
#include "tst_problemtext.moc"
