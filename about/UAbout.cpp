// SPDX-License-Identifier: GPL-3.0-or-later
#include "UAbout.h"

#include "AboutSettings.h"
#include "Contrast.h"
#include "LinkOpening.h"
#include "ProductVersion.h"
#include "ProgramFolder.h"

#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

TFAbout::Opener &opener()
{
    static TFAbout::Opener open = common::openExternal;
    return open;
}

QFont fontOf(const char *family, int points, bool bold)
{
    QFont font;
    font.setFamilies({QString::fromLatin1(family), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, common::readableOn(colour, palette.color(QPalette::Window)));
    label->setPalette(palette);
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setFont(fontOf("Tahoma", 8, true));
    return label;
}

} // namespace

TFAbout::TFAbout(QWidget *owner) : QDialog(owner), TLForm(this)
{
    buildWindow();
    // The texts of the language file from the start, not only on activation.
    FormActivate();
}

void TFAbout::buildWindow()
{
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral("О программе"));
    // A dialog border without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(419, 161);
    setFont(fontOf("MS Sans Serif", 8, false));
    setWindowIcon(applicationIcon());

    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(0, 0, 418, 130);

    Image2 = new QLabel(GroupBox2);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(applicationIcon().pixmap(32, 32));
    Image2->setAccessibleName(QStringLiteral("Емблема програми"));
    Image2->setGeometry(10, 12, 32, 32);

    LabName = makeLabel(GroupBox2, "LabName", QStringLiteral("Ledgerleaf"), QRect(50, 4, 215, 44));
    LabName->setFont(fontOf("Tahoma", 24, true));
    setTextColour(LabName, QColor(0x67, 0x67, 0x67)); // 6776679

    LabRaz = makeLabel(GroupBox2, "LabRaz", about::makerCredit(), QRect(10, 52, 205, 40), Qt::AlignLeft | Qt::AlignTop);
    LabRaz->setFont(fontOf("Tahoma", 10, true));
    LabRaz->setWordWrap(true);

    Label2 = makeLabel(GroupBox2, "Label2", about::developerEmail(), QRect(10, 104, 205, 16));

    LabMesto = makeLabel(GroupBox2, "LabMesto", about::makerLocation(), QRect(266, 12, 142, 16),
                         Qt::AlignRight | Qt::AlignVCenter);
    Label1 = makeLabel(GroupBox2, "Label1", about::supportEmail(), QRect(216, 56, 192, 16),
                       Qt::AlignRight | Qt::AlignVCenter);
    LabObnov = makeLabel(GroupBox2, "LabObnov", QStringLiteral("Обновления на сайте"), QRect(216, 80, 192, 16),
                         Qt::AlignRight | Qt::AlignVCenter);
    Label7 =
        makeLabel(GroupBox2, "Label7", about::webPage(), QRect(216, 104, 192, 16), Qt::AlignRight | Qt::AlignVCenter);

    for (QLabel *link : {Label1, Label2, Label7}) {
        setTextColour(link, linkStartColour());
        link->setCursor(Qt::PointingHandCursor);
        link->setAttribute(Qt::WA_Hover);
        link->installEventFilter(this);
        // Reachable by Tab and opened with Enter or Space, like a button.
        link->setFocusPolicy(Qt::StrongFocus);
        link->setAccessibleName(link->text());
    }

    LabVer = makeLabel(this, "LabVer", QStringLiteral("Версия"), QRect(8, 138, 60, 16));
    LabVer->setFont(font());
    MesVer = makeLabel(this, "MesVer", QString(), QRect(70, 138, 180, 16));
    MesVer->setFont(font());

    ButClose = new QPushButton(QStringLiteral("Выход"), this);
    ButClose->setObjectName(QStringLiteral("ButClose"));
    ButClose->setGeometry(336, 134, 75, 24);
    ButClose->setDefault(true);
    connect(ButClose, &QPushButton::clicked, this, &TFAbout::ButCloseClick);
    // As the box reads: the support address, the developer's, the web page, then Close.
    setTabOrder(Label1, Label2);
    setTabOrder(Label2, Label7);
    setTabOrder(Label7, ButClose);
}

TFAbout::Opener TFAbout::setOpener(Opener open)
{
    Opener previous = std::move(opener());
    opener() = open ? std::move(open) : Opener(common::openExternal);
    return previous;
}

QIcon TFAbout::applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/ledgerleaf-%1.png").arg(size), QSize(size, size));
    return icon;
}

QString TFAbout::supportMailTarget()
{
    return QStringLiteral("mailto:") + about::supportEmail() + QStringLiteral("?subject=") + about::mailSubject();
}

QString TFAbout::developerMailTarget()
{
    return QStringLiteral("mailto:") + about::developerEmail() + QStringLiteral("?subject=") + about::mailSubject();
}

QString TFAbout::webPageTarget()
{
    return about::webPage();
}

QColor TFAbout::linkStartColour() const
{
    // The system colour of active window captions.
    return palette().color(QPalette::Active, QPalette::Highlight);
}

QColor TFAbout::linkHoverColour()
{
    return QColor(0, 0, 255);
}

QColor TFAbout::linkVisitedColour()
{
    return QColor(0, 0, 128);
}

bool TFAbout::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TFAbout::FormActivate()
{
    LoadLanguage(QStringLiteral("ukr.lng"), QStringLiteral("FAbout"));
    MesVer->setText(GetProductVersion());
}

bool TFAbout::eventFilter(QObject *watched, QEvent *event)
{
    auto *link = qobject_cast<QLabel *>(watched);
    if (link && (link == Label1 || link == Label2 || link == Label7)) {
        switch (event->type()) {
        case QEvent::Enter:
            LinkMouseEnter(link);
            break;
        case QEvent::Leave:
            LinkMouseLeave(link);
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            // The focused link is underlined: the keyboard user sees where Enter goes.
            QFont font = link->font();
            font.setUnderline(event->type() == QEvent::FocusIn);
            link->setFont(font);
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                activateLink(link);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && link->rect().contains(mouse->position().toPoint())) {
                activateLink(link);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFAbout::activateLink(const QLabel *link)
{
    if (link == Label1)
        Label1Click();
    else if (link == Label2)
        Label2Click();
    else
        Label7Click();
}

void TFAbout::openLink(const QString &target)
{
    if (!opener()(target))
        showLinkNotOpened(this, target);
}

void TFAbout::Label1Click()
{
    openLink(supportMailTarget());
}

void TFAbout::Label2Click()
{
    openLink(developerMailTarget());
}

void TFAbout::Label7Click()
{
    openLink(webPageTarget());
}

void TFAbout::LinkMouseEnter(QLabel *link)
{
    setTextColour(link, linkHoverColour());
}

void TFAbout::LinkMouseLeave(QLabel *link)
{
    setTextColour(link, linkVisitedColour());
}

void TFAbout::ButCloseClick()
{
    close();
}
