// SPDX-License-Identifier: GPL-3.0-or-later
// ledgerleaf-screenshots: pictures of the program's windows for its manual
// and its software-centre entry, made without a display.
//   ledgerleaf-screenshots PROGRAM_FOLDER OUT_FOLDER [--size WxH] [--font-size POINTS]
// The windows run on Qt's offscreen platform, with a screen of the size
// given, in Ukrainian, on the program folder's own catalogue and forms.

#include "DesignerWindow.h"
#include "ProgramFolder.h"
#include "QtTranslation.h"
#include "TApplication.h"
#include "TfrxReport.h"
#include "UMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <cstdio>

namespace {

struct Shot {
    QString name;
    QSize size;
};

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

bool save(QWidget *window, const QString &folder, const QString &name, QList<Shot> *shots)
{
    QCoreApplication::processEvents();
    // A maximised window as the screen shows it, its frame's edge included.
    QScreen *screen = window->screen();
    const QImage image = (window->isMaximized() && screen ? screen->grabWindow(0) : window->grab())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (image.isNull() || !image.save(path, "PNG")) {
        err() << "ledgerleaf-screenshots: cannot write " << path << Qt::endl;
        return false;
    }
    shots->append({name, image.size()});
    return true;
}

// Waits for the event loop to settle: preparation and painting are queued.
void settle(int milliseconds = 300)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QSize screen(1280, 800);
    double fontSize = 0;
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--size")) {
            const QStringList parts = arguments[i + 1].split(QLatin1Char('x'));
            screen = QSize(parts.value(0).toInt(), parts.value(1).toInt());
            arguments.remove(i, 2);
            --i;
        } else if (arguments[i] == QLatin1String("--font-size")) {
            fontSize = arguments[i + 1].toDouble();
            arguments.remove(i, 2);
            --i;
        }
    }
    if (arguments.size() != 2 || screen.isEmpty()) {
        std::fputs("usage: ledgerleaf-screenshots PROGRAM_FOLDER OUT_FOLDER [--size WxH] [--font-size POINTS]\n",
                   stderr);
        return 1;
    }
    const QString programFolder = arguments[0];
    const QString out = arguments[1];

    // A screen of the size asked for, a Ukrainian user, nothing of this
    // machine's user: their forms, settings and language stay out.
    QTemporaryDir scratch;
    if (!scratch.isValid() || !QDir().mkpath(out)) {
        std::fputs("ledgerleaf-screenshots: no room for the scratch files or the output folder\n", stderr);
        return 1;
    }
    const QString screens = scratch.filePath(QStringLiteral("screens.json"));
    {
        QFile file(screens);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(QStringLiteral(R"({"screens": [{"name": "shot", "x": 0, "y": 0, "width": %1, "height": %2,
                                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(screen.width())
                       .arg(screen.height())
                       .toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).toLocal8Bit());
    qputenv("LANG", "uk_UA.UTF-8");
    qputenv("LC_ALL", "uk_UA.UTF-8");
    qputenv("XDG_CONFIG_HOME", scratch.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", scratch.filePath(QStringLiteral("data")).toLocal8Bit());
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));

    TApplication application(argc, argv);
    common::setProgramFolder(programFolder);
    common::setUserFolder(scratch.filePath(QStringLiteral("user")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath(QStringLiteral("settings")));
    installQtTranslation(application);
    if (fontSize > 0) {
        QFont font = QApplication::font();
        font.setPointSizeF(fontSize);
        QApplication::setFont(font);
    }

    QList<Shot> shots;
    bool ok = true;
    TFMain window;
    window.show();
    settle();
    // The cash receipt order, two copies: the first form a user opens.
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("Tree"));
    if (!tree || !window.selectEntry(QStringLiteral("Прибутковий касовий ордер (КО-1)"), QStringLiteral("ko1.fr3"))) {
        err() << "ledgerleaf-screenshots: the catalogue in " << programFolder << " has no КО-1" << Qt::endl;
        return 1;
    }
    tree->expandAll();
    settle();
    ok = save(&window, out, QStringLiteral("main-window"), &shots) && ok;

    // The designer on the same form, a text selected.
    auto *report = window.findChild<rpt::TfrxReport *>(QStringLiteral("Report"));
    QTimer::singleShot(0, &window, [&] {
        auto *designer = report ? qobject_cast<rpt::DesignerWindow *>(report->DesignerWindow()) : nullptr;
        if (!designer) {
            ok = false;
            return;
        }
        settle();
        rpt::DesignerDocument *document = designer->document();
        const auto &pages = document->report().pages;
        for (int b = 0; !pages.isEmpty() && b < pages[0].bands.size(); ++b)
            for (int v = 0; v < pages[0].bands[b].views.size(); ++v)
                if (pages[0].bands[b].views[v].kind == rpt::ViewKind::Memo &&
                    pages[0].bands[b].views[v].text.size() > 20 && document->selection().isEmpty())
                    document->setSelection({rpt::ObjectRef::forView(0, b, v)});
        settle();
        ok = save(designer, out, QStringLiteral("designer"), &shots) && ok;
        document->setClean();
        designer->close();
    });
    if (auto *design = window.findChild<QAction *>(QStringLiteral("ADocDesign")))
        design->trigger();
    settle();

    for (const Shot &shot : std::as_const(shots))
        QTextStream(stdout) << shot.name << ".png " << shot.size.width() << 'x' << shot.size.height() << Qt::endl;
    window.close();
    return ok && shots.size() == 2 ? 0 : 1;
}
