// SPDX-License-Identifier: GPL-3.0-or-later
// A rich-text object's document from outside: whatever its bytes, it is read
// with its runs in order inside its text, taking its expressions out leaves a
// document that reads, and it is drawn as a page would draw it.
#include "BlankForm.h"
#include "PagePainter.h"
#include "RichTextDocument.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void checkRuns(const rpt::RichTextDocument &document)
{
    qsizetype end = 0;
    for (const rpt::RichTextRun &run : document.runs) {
        if (run.start < end || run.length <= 0)
            fail("runs overlap or are empty");
        end = run.start + run.length;
    }
    if (end > document.text.size())
        fail("a run reaches past the text");
}

} // namespace

// Fonts are looked up through fontconfig, whose caches live as long as the
// process (as the test suite's suppressions say).
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libfreetype\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray rtf = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    const rpt::RichTextDocument document = rpt::readRichText(rtf);
    checkRuns(document);
    const QByteArray blank = rpt::rtfWithoutText(rtf, rpt::blankExpressionSpans(document.text));
    checkRuns(rpt::readRichText(blank));

    // Stored as a rich-text object keeps it, and drawn in a small box.
    QByteArray stream = "\x08RichEdit\x0A";
    char length[4];
    qToLittleEndian<quint32>(quint32(rtf.size()), length);
    stream.append(length, 4);
    stream += rtf;
    rpt::View view;
    view.kind = rpt::ViewKind::RichText;
    view.width = 60;
    view.height = 30;
    view.extraAttributes = {{QStringLiteral("PropData"), QString::fromLatin1(stream.toHex())}};
    QImage target(64, 34, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter painter(&target);
    rpt::paintView(painter, view, QPointF(2, 2), rpt::ExpressionContext{});
    return 0;
}
