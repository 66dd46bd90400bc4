#include "Dialogs.h"
#include "MainWindow.h"
#include "Startup.h"

#include <QApplication>
#include <QDir>

#include <clocale>

int main(int argc, char** argv)
{
    tesvora::app::prepareDisplayScaling();
    QApplication app(argc, argv);
    tesvora::app::installChineseTranslations(app);
    // QApplication took the user's locale; numbers are read and written with a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    const QString programDir = QCoreApplication::applicationDirPath();
    QDir::setCurrent(programDir);
    tesvora::app::QtDialogs dialogs;
    tesvora::app::MainWindow window(programDir + QDir::separator() + QString::fromUtf8("Excel格式"), dialogs);
    window.show();
    app.exec();
    return 0;
}
