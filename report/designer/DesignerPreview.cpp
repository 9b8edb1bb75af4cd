// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignerPreview.h"

#include "BandStretch.h"
#include "KeyboardOrder.h"
#include "PagePainter.h"
#include "PrepareProblemText.h"
#include "TfrxPreview.h"
#include "frxResources.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace rpt {

QList<DataSetInfo> previewDataSets(const ReportTemplate &report, const QList<DataSetInfo> &given,
                                   std::optional<int> copies)
{
    QList<DataSetInfo> sets = given;
    if (copies) {
        if (sets.isEmpty())
            sets.append({QStringLiteral("DataSet"), *copies});
        for (DataSetInfo &set : sets)
            set.recordCount = *copies;
    }
    for (const Page &page : report.pages)
        for (const Band &band : page.bands) {
            if (band.dataSetName.isEmpty())
                continue;
            const bool known = std::any_of(sets.begin(), sets.end(),
                                           [&](const DataSetInfo &set) { return set.name == band.dataSetName; });
            if (!known)
                sets.append({band.dataSetName, copies.value_or(1)});
        }
    return sets;
}

PreparedReport prepareForPreview(const ReportTemplate &report, const QList<DataSetInfo> &dataSets,
                                 QList<PrepareProblem> *problems)
{
    PrepareOptions options;
    options.dataSets = dataSets;
    options.stretchedHeight = stretchedBandHeight;
    options.drawsEmpty = barCodeDrawsEmpty;
    options.drawingLosses = drawingLosses;
    return prepareReport(std::make_shared<const ReportTemplate>(report), options, problems);
}

DesignerPreview::DesignerPreview(const ReportTemplate &report, const QList<DataSetInfo> &dataSets, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DesignerPreview"));
    setWindowTitle(frxResources::Get(QStringLiteral("dsgPreviewTitle"), QStringLiteral("Preview")));
    setSizeGripEnabled(true);

    QList<PrepareProblem> problems;
    m_prepared = prepareForPreview(report, dataSets, &problems);
    for (const PrepareProblem &problem : problems)
        m_problems.append(prepareProblemText(problem));

    m_preview = new TfrxPreview(this);
    m_preview->setObjectName(QStringLiteral("DesignerPreviewPages"));
    m_preview->setPrepared(m_prepared);
    m_preview->setZoomMode(TfrxZoomMode::zmWholePage);

    auto *bar = new QHBoxLayout;
    const auto button = [&](const QString &name, const QString &text) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    QToolButton *whole = button(QStringLiteral("PrvWholePageB"),
                                frxResources::Get(QStringLiteral("dsgPrvWholePage"), QStringLiteral("Whole page")));
    QToolButton *width = button(QStringLiteral("PrvPageWidthB"),
                                frxResources::Get(QStringLiteral("dsgPrvPageWidth"), QStringLiteral("Page width")));
    QToolButton *actual = button(QStringLiteral("PrvActualSizeB"),
                                 frxResources::Get(QStringLiteral("dsgPrvActual"), QStringLiteral("100%")));
    connect(whole, &QToolButton::clicked, this, [this] { m_preview->setZoomMode(TfrxZoomMode::zmWholePage); });
    connect(width, &QToolButton::clicked, this, [this] { m_preview->setZoomMode(TfrxZoomMode::zmPageWidth); });
    connect(actual, &QToolButton::clicked, this, [this] { m_preview->setZoom(1); });
    bar->addStretch();
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("PrvStatus"));
    bar->addWidget(m_status);
    const auto showPage = [this](int page) {
        m_status->setText(frxResources::Get(QStringLiteral("dsgPrvPageOf"), QStringLiteral("Page %1 of %2"))
                              .arg(m_preview->pageCount() ? page + 1 : 0)
                              .arg(m_preview->pageCount()));
    };
    connect(m_preview, &TfrxPreview::currentPageChanged, this, showPage);
    showPage(m_preview->currentPage());

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    if (!m_problems.isEmpty()) {
        // Shown in the window, not in a box of its own: the preview still opens.
        auto *problemsLabel = new QLabel(m_problems.join(QLatin1Char('\n')), this);
        problemsLabel->setObjectName(QStringLiteral("PrvProblems"));
        problemsLabel->setWordWrap(true);
        problemsLabel->setStyleSheet(QStringLiteral("color: #a00000;"));
        layout->addWidget(problemsLabel);
    }
    layout->addWidget(m_preview, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    rpt::setTabOrder({this}); // as laid out: the bar, the pages, the buttons
    // As large as suits a page, but never beyond the screen it opens on.
    const QScreen *screen = parent ? parent->screen() : this->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    resize(qMin(820, room.width() * 9 / 10), qMin(900, room.height() * 9 / 10));
}

DesignerPreview::~DesignerPreview() = default;

void DesignerPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once laid out at its size, start at the top of the first page.
    QTimer::singleShot(0, m_preview, [preview = m_preview] { preview->scrollToPage(0); });
}

} // namespace rpt
