#include "UAbout.h"

TFAbout::TFAbout(QWidget *owner) : QDialog(owner), TLForm(this)
{
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral("О программе"));
}
