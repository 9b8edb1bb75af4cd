// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrxReport.h"

#include "DesignerDocument.h"
#include "DesignerPreviewLauncher.h"
#include "DesignerWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QWindow>

namespace rpt {

// Runs one designer session for a report: the window that was active is
// disabled while the designer is open, then enabled and focused again.
class DesignerLauncher : public QObject {
public:
    explicit DesignerLauncher(TfrxReport &report) : m_report(report) {}

    // Whether the template was saved during the session.
    bool run()
    {
        QPointer<QWidget> owner = QApplication::activeWindow();
        if (!owner && m_report.m_preview)
            owner = m_report.m_preview->window();
        DesignerWindow window(*m_report.m_template, m_report.m_fileName, m_report.m_designer);
        if (m_report.m_fileName.isEmpty() && (!m_report.m_designer || m_report.m_designer->InitialDir.isEmpty())) {
            // Save As starts where forms are kept beside the program, when there is such a folder.
            const QString rep = QCoreApplication::applicationDirPath() + QStringLiteral("/rep");
            if (QFileInfo(rep).isDir())
                window.setInitialDir(rep);
        }
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.setNotices(m_report.m_loadNotices);
        if (auto *tools = window.previewLauncher()) {
            // The designer's preview prepares with the report's data sets.
            QList<DataSetInfo> dataSets;
            for (const auto &dataSet : m_report.m_dataSets)
                if (dataSet)
                    dataSets.append({dataSet->UserName, dataSet->RangeEndCount});
            tools->setDataSets(dataSets);
        }
        bool saved = false;
        connect(window.document(), &DesignerDocument::saved, this, [&saved] { saved = true; });
        m_report.m_designerWindow = &window;
        if (owner)
            owner->setEnabled(false);

        QEventLoop loop;
        window.installEventFilter(this);
        m_loop = &loop;
        if (owner && owner->window()->windowHandle()) {
            // Kept above the waiting window by the window system, without
            // being its child (a child would be disabled with it). Window
            // systems keep only dialog-type windows above their parent.
            window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
            window.winId();
            window.windowHandle()->setTransientParent(owner->window()->windowHandle());
        }
        // On the main window's whole screen when that is maximised.
        if (owner && owner->window()->isMaximized())
            window.showMaximized();
        else
            window.show();
        window.activateWindow();
        if (m_report.m_designer)
            Q_EMIT m_report.m_designer->OnShow(&window);
        if (window.isVisible())
            loop.exec();
        m_loop = nullptr;

        m_report.setTemplate(window.resultTemplate());
        m_report.m_fileName = window.document()->fileName();
        m_report.m_designerWindow = nullptr;
        if (owner) {
            owner->setEnabled(true);
            owner->activateWindow();
            owner->setFocus();
        }
        return saved;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Minimising sends a spontaneous hide: only closing ends the session.
        if (event->type() == QEvent::Hide && !event->spontaneous() && m_loop &&
            watched == m_report.m_designerWindow.data())
            m_loop->quit();
        return QObject::eventFilter(watched, event);
    }

private:
    TfrxReport &m_report;
    QEventLoop *m_loop = nullptr;
};

bool TfrxReport::DesignReport()
{
    if (m_designerWindow)
        return false;
    DesignerLauncher launcher(*this);
    return launcher.run();
}

} // namespace rpt
