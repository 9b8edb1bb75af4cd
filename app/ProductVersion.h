#pragma once

#include <QString>

// The product version of the running program: "0" when it carries no version
// information, the empty text when the information holds no product version.
QString GetProductVersion();
