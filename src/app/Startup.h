#pragma once

#include <QStringList>

class QCoreApplication;

namespace tesvora::app {

// To be called before the application object exists: display scales between whole factors are
// taken down (150 % draws at 100 %), so the fixed-size window keeps fitting the screen.
void prepareDisplayScaling();

// Where Qt's translations are looked for, in order: Qt's own folder, then "translations" beside the
// program, where windeployqt puts them.
QStringList translationFolders();

// Installs Qt's Chinese translations of its own texts (context menus, file dialogs, message-box
// buttons) into `app`, whatever the system's locale, from the first of `folders` holding
// qtbase_zh_CN.qm or windeployqt's qt_zh_CN.qm. False when none does.
bool installChineseTranslations(QCoreApplication& app, const QStringList& folders = translationFolders());

} // namespace tesvora::app
