#include "QtTranslation.h"
#include "TApplication.h"
#include "UAbout.h"
#include "UMain.h"

#include <exception>

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    installQtTranslation(application);
    application.setWindowIcon(TFAbout::applicationIcon());
    TApplication::setDesktopFileName(QStringLiteral("org.ledgerleaf.Ledgerleaf"));
    try {
        TFMain window;
        FMain = &window;
        window.show();
        return application.exec();
    } catch (const std::exception &e) {
        TApplication::showException(QString::fromUtf8(e.what()));
    } catch (...) {
        TApplication::showException(QString());
    }
    return 0;
}
