// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ReportModel.h"

#include <QByteArray>

namespace rpt::format {

// The template as UTF-8 XML: two-space indent, known attributes in a fixed
// order (defaults left out unless the file stated them), kept attributes after
// them, kept elements where they stood.
QByteArray writeTemplateXml(const ReportTemplate &report);

} // namespace rpt::format
