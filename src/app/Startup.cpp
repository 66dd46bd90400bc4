#include "Startup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tesvora::app {

void prepareDisplayScaling()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
}

QStringList translationFolders()
{
    return { QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QCoreApplication::applicationDirPath() + QStringLiteral("/translations") };
}

bool installChineseTranslations(QCoreApplication& app, const QStringList& folders)
{
    // Qt's own file for its base module, or the catalogue windeployqt makes beside the program,
    // which names the same texts under qt_zh_CN.
    const QString names[] = { QStringLiteral("qtbase_zh_CN"), QStringLiteral("qt_zh_CN") };
    for (const QString& folder : folders) {
        for (const QString& name : names) {
            auto* translator = new QTranslator(&app);
            if (translator->load(name, folder))
                return app.installTranslator(translator);
            delete translator;
        }
    }
    return false;
}

} // namespace tesvora::app
