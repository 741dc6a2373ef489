// bordro: the desktop program.
#include "ui/shell/main_window.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("KEVRA"));
    QApplication::setApplicationName(QStringLiteral("ISCI"));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    ui::TFRMMENU window;
    if (!window.start())
        return 1;
    window.show();
    return app.exec();
}
