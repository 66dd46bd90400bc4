#include "Dialogs.h"
#include "Folders.h"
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
    // Under Program Files a teacher may not write beside the program: the banks then live in Documents.
    const QString besideProgram = programDir + QString::fromUtf8("/Excel格式");
    const QString documents = tesvora::app::documentsFolder();
    const QString inDocuments = documents.isEmpty()
        ? QString()
        : documents + QLatin1Char('/') + QString::fromUtf8(tesvora::app::kDocumentsBankFolder);
    tesvora::app::QtDialogs dialogs;
    tesvora::app::MainWindow window(
        tesvora::app::prepareBankFolder(besideProgram, tesvora::app::canWriteIn(besideProgram), inDocuments), dialogs);
    window.proposeSavingIn(documents);
    window.show();
    app.exec();
    return 0;
}
