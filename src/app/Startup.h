#pragma once

class QCoreApplication;

namespace tesvora::app {

// To be called before the application object exists: display scales between whole factors are
// taken down (150 % draws at 100 %), so the fixed-size window keeps fitting the screen.
void prepareDisplayScaling();

// Installs Qt's Chinese translations of its own texts (context menus, file dialogs, message-box
// buttons) into `app`, whatever the system's locale. False when Qt's translation files are missing.
bool installChineseTranslations(QCoreApplication& app);

} // namespace tesvora::app
