#include "ProductVersion.h"

QString GetProductVersion()
{
    return QStringLiteral("0.7 бета");
}
