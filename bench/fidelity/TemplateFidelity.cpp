// SPDX-License-Identifier: GPL-3.0-or-later
// ledgerleaf-fidelity FOLDER [--render PATH] [--verbose]
//
// Prints every template of a folder as a blank form (ledgerleaf-render
// --blank --pdf) and checks that each static text lands in its own box: every
// memo with text and no expression, upright and shown, must have each of its
// words in the PDF's text (pdftotext -bbox) within its box widened by 1 mm on
// every side, on the first page that lays its band out. A memo whose band is
// never laid out, or whose words are cut or wrapped out of the box, fails.
//
// Says how many memos lie in their box and how many files are wholly
// faithful (every compared memo in its box). A file that does not load, or
// has no static text, is counted apart.

#include "BandStretch.h"
#include "BlankForm.h"
#include "PagePainter.h"
#include "ReportEngine.h"
#include "TemplateFormat.h"
#include "TemplateProblemText.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <optional>

namespace {

constexpr double kPointsPerPixel = 72.0 / 96.0;
constexpr double kToleranceMm = 1.0;
constexpr double kPointsPerMm = 72.0 / 25.4;

struct Word {
    QString text;
    QRectF box; // points
};

struct StaticMemo {
    QString name;
    QString text;
    int templatePage = 0;
    int band = -1; // -1: an object of the page itself
    int view = 0;
};

// The memos whose text prints as written.
QList<StaticMemo> staticMemos(const rpt::ReportTemplate &report)
{
    QList<StaticMemo> memos;
    const auto consider = [&](const rpt::View &view, int page, int band, int index) {
        if (view.kind != rpt::ViewKind::Memo || !view.visible || !view.printable || view.rotation % 360 != 0)
            return;
        if (view.text.trimmed().isEmpty() || (view.allowExpressions && view.text.contains(u'[')))
            return;
        if (view.allowHtmlTags && view.text.contains(u'<'))
            return;
        memos.append({view.name, view.text, page, band, index});
    };
    for (int p = 0; p < report.pages.size(); ++p) {
        const rpt::Page &page = report.pages.at(p);
        for (int v = 0; v < page.views.size(); ++v)
            consider(page.views.at(v), p, -1, v);
        for (int b = 0; b < page.bands.size(); ++b)
            for (int v = 0; v < page.bands.at(b).views.size(); ++v)
                consider(page.bands.at(b).views.at(v), p, b, v);
    }
    return memos;
}

QString unescaped(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// The words of each page of a PDF, as pdftotext -bbox finds them.
std::optional<QList<QList<Word>>> pdfWords(const QString &pdf, const QString &html)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, html});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return std::nullopt;
    QFile file(html);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    QList<QList<Word>> pages;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0) == QLatin1String("<page ")) {
            pages.append(QList<Word>());
            continue;
        }
        if (pages.isEmpty())
            continue;
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        pages.last().append({unescaped(match.captured(5)), QRectF(topLeft, bottomRight)});
    }
    return pages;
}

// Where each memo is drawn: on the first prepared page that lays its band
// (or its page) out, in points.
struct Placement {
    int page = -1;
    QRectF box;
};

Placement placementOf(const StaticMemo &memo, const rpt::PreparedReport &prepared)
{
    const rpt::ReportTemplate &report = *prepared.report;
    for (int i = 0; i < prepared.pages.size(); ++i) {
        const rpt::PreparedPage &placed = prepared.pages.at(i);
        const rpt::Page &page = report.pages.at(placed.templatePage);
        const QPointF origin = rpt::printableOrigin(page);
        if (memo.band < 0) {
            if (placed.templatePage != memo.templatePage)
                continue;
            const rpt::View &view = page.views.at(memo.view);
            const QRectF box = QRectF(origin + QPointF(view.left, view.top), QSizeF(view.width, view.height));
            return {i, QRectF(box.topLeft() * kPointsPerPixel, box.size() * kPointsPerPixel).normalized()};
        }
        for (const rpt::PlacedBand &instance : placed.bands) {
            const int source = instance.sourcePage >= 0 ? instance.sourcePage : placed.templatePage;
            if (source != memo.templatePage || instance.bandIndex != memo.band)
                continue;
            const rpt::Band &band = report.pages.at(source).bands.at(memo.band);
            rpt::ExpressionContext context;
            context.line = instance.line;
            const rpt::StretchedBand stretched = rpt::stretchBand(band, context);
            const rpt::View &view = band.views.at(memo.view);
            double top = view.top, height = view.height;
            if (memo.view < stretched.views.size()) {
                top = stretched.views.at(memo.view).top;
                height = stretched.views.at(memo.view).height;
            }
            const QRectF box(origin + QPointF(instance.left + view.left, instance.top + top),
                             QSizeF(view.width, height));
            return {i, QRectF(box.topLeft() * kPointsPerPixel, box.size() * kPointsPerPixel).normalized()};
        }
    }
    return {};
}

// Whether every word of the memo's text is on its page inside its box.
bool inBox(const StaticMemo &memo, const Placement &placement, const QList<QList<Word>> &pages)
{
    if (placement.page < 0 || placement.page >= pages.size())
        return false;
    const double tolerance = kToleranceMm * kPointsPerMm;
    const QRectF allowed = placement.box.adjusted(-tolerance, -tolerance, tolerance, tolerance);
    const QList<Word> &words = pages.at(placement.page);
    const QStringList tokens = memo.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        bool found = false;
        for (const Word &word : words) {
            const qsizetype at = word.text.indexOf(token);
            if (at < 0 || !word.box.intersects(allowed))
                continue;
            // The token's own part of a word that runs on into a neighbour's text.
            const double perChar = word.box.width() / std::max<qsizetype>(1, word.text.size());
            const QRectF part(word.box.left() + perChar * at, word.box.top(), perChar * token.size(),
                              word.box.height());
            if (allowed.contains(part.adjusted(0.01, 0.01, -0.01, -0.01))) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString renderer = QCoreApplication::applicationDirPath() + QStringLiteral("/ledgerleaf-render");
    bool verbose = false;
    QString folder;
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--render") && i + 1 < arguments.size())
            renderer = arguments.at(++i);
        else if (arguments.at(i) == QLatin1String("--verbose"))
            verbose = true;
        else
            folder = arguments.at(i);
    }
    if (folder.isEmpty()) {
        err << "usage: ledgerleaf-fidelity FOLDER [--render PATH] [--verbose]" << Qt::endl;
        return 1;
    }
    QTemporaryDir scratch;
    QStringList files;
    for (QDirIterator it(folder, {QStringLiteral("*.fr3"), QStringLiteral("*.FR3")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next();
    files.sort();

    int unreadable = 0, withoutText = 0, compared = 0, faithful = 0;
    qint64 memos = 0, memosInBox = 0;
    for (const QString &path : std::as_const(files)) {
        rpt::ReportTemplate report;
        rpt::LoadProblem problem;
        if (!rpt::readTemplateFile(path, &report, &problem)) {
            ++unreadable;
            if (verbose)
                out << path << ": not read: " << rpt::loadProblemText(problem) << Qt::endl;
            continue;
        }
        const QList<StaticMemo> expected = staticMemos(report);
        if (expected.isEmpty()) {
            ++withoutText;
            continue;
        }
        ++compared;
        memos += expected.size();

        rpt::convertToBlankForm(report);
        rpt::PrepareOptions options;
        options.dataSets.append({QStringLiteral("DataSet"), 1});
        options.stretchedHeight = rpt::stretchedBandHeight;
        options.drawsEmpty = rpt::barCodeDrawsEmpty;
        QList<rpt::PrepareProblem> problems;
        const rpt::PreparedReport prepared =
            rpt::prepareReport(std::make_shared<const rpt::ReportTemplate>(std::move(report)), options, &problems);

        const QString pdf = scratch.filePath(QStringLiteral("page.pdf"));
        QFile::remove(pdf);
        QProcess render;
        render.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        render.start(renderer, {path, QStringLiteral("--blank"), QStringLiteral("--pdf"), pdf});
        const bool rendered = render.waitForFinished(300000) && render.exitCode() == 0;
        const auto pages = rendered ? pdfWords(pdf, scratch.filePath(QStringLiteral("page.html")))
                                    : std::optional<QList<QList<Word>>>();
        QStringList lost;
        int inside = 0;
        for (const StaticMemo &memo : expected) {
            if (pages && problems.isEmpty() && inBox(memo, placementOf(memo, prepared), *pages))
                ++inside;
            else
                lost << QStringLiteral("%1 \"%2\"")
                            .arg(memo.name, QString(memo.text).replace(u'\n', u' ').replace(u'\r', u' ').left(60));
        }
        memosInBox += inside;
        if (lost.isEmpty())
            ++faithful;
        if (verbose) {
            out << path << ": " << inside << " of " << expected.size() << " in their box";
            if (!rendered)
                out << " (not printed)";
            out << Qt::endl;
            for (const QString &memo : std::as_const(lost))
                out << "    out: " << memo << Qt::endl;
        }
    }
    out << "files: " << files.size() << ", not read " << unreadable << ", without static text " << withoutText
        << ", compared " << compared << Qt::endl;
    out << "static memos in their box: " << memosInBox << " of " << memos << " ("
        << QString::number(memos ? 100.0 * double(memosInBox) / double(memos) : 0, 'f', 1) << " %)" << Qt::endl;
    out << "files wholly faithful: " << faithful << " of " << compared << " ("
        << QString::number(compared ? 100.0 * faithful / compared : 0, 'f', 1) << " %)" << Qt::endl;
    return 0;
}
