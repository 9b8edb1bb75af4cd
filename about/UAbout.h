#pragma once

#include "LangUtil.h"

#include <QDialog>

// The About box: product name, version, maker and links.
class TFAbout : public QDialog, public TLForm {
    Q_OBJECT
public:
    explicit TFAbout(QWidget *owner);
};
