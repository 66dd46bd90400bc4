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

bool installChineseTranslations(QCoreApplication& app)
{
    // Qt's own folder first, then a "translations" folder beside the program for a copied install.
    const QString folders[] = { QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QCoreApplication::applicationDirPath() + QStringLiteral("/translations") };
    for (const QString& folder : folders) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QStringLiteral("qtbase_zh_CN"), folder))
            return app.installTranslator(translator);
        delete translator;
    }
    return false;
}

} // namespace tesvora::app
