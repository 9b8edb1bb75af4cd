// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the main window adds around its preview for finding one's way in
// long forms: the page counter in the top panel, page thumbnails beside the
// preview (off at start), the find bar over it, and zoom and find commands
// that work from anywhere in the window. The zoom list always shows the
// zoom in effect.

#include <QObject>

class QAction;
class QBoxLayout;
class QComboBox;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolButton;
class QWidget;

namespace rpt {
class TfrxFindBar;
class TfrxPageCounter;
class TfrxPreview;
class TfrxThumbnails;
} // namespace rpt

class PreviewTools : public QObject {
    Q_OBJECT
public:
    // Puts the counter and the thumbnails button into `topPanel` after the
    // zoom list, and the preview with its panel and find bar into `area`.
    PreviewTools(QMainWindow *window, rpt::TfrxPreview *preview, QComboBox *zoomList, QBoxLayout *topPanel,
                 QBoxLayout *area);
    // The "View" menu, placed before `before` in the menu bar.
    void addMenu(QMenuBar *menuBar, QAction *before);
    // The component's texts again (after they were loaded).
    void retranslate();

    rpt::TfrxPageCounter *PageCounter = nullptr;
    rpt::TfrxThumbnails *Thumbnails = nullptr;
    rpt::TfrxFindBar *FindBar = nullptr;
    QToolButton *btnThumbnails = nullptr;
    QMenu *MView = nullptr;
    QAction *AThumbnails = nullptr;
    QAction *AFind = nullptr;
    QAction *AFindNext = nullptr;
    QAction *AFindPrevious = nullptr;
    QAction *AZoomIn = nullptr;
    QAction *AZoomOut = nullptr;
    QAction *AZoomActual = nullptr;

    // The zoom list's text for a zoom: "47%".
    static QString zoomText(double zoom);

private:
    void showZoom();

    rpt::TfrxPreview *m_preview;
    QComboBox *m_zoomList;
    int m_standardItems = 0;
};
