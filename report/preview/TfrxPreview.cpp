#include "TfrxPreview.h"

namespace rpt {

TfrxPreview::TfrxPreview(QWidget *parent) : QAbstractScrollArea(parent) {}

void TfrxPreview::setPrepared(const PreparedReport &prepared)
{
    m_prepared = prepared;
    viewport()->update();
}

void TfrxPreview::setZoom(double zoom)
{
    m_zoom = zoom < 0.25 ? 0.25 : zoom;
    m_mode = TfrxZoomMode::zmDefault;
    viewport()->update();
}

void TfrxPreview::setZoomMode(TfrxZoomMode mode)
{
    m_mode = mode;
    viewport()->update();
}

} // namespace rpt
