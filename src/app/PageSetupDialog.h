#pragma once

#include "PageLayout.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace tesvora::app {

// The small "页面设置" dialog: A4 portrait or A3 landscape in two columns, and the binding line.
// Its controls carry object names ("A4纵向", "A3横向两栏", "密封线") tests can find.
class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    // A dialog showing `current`.
    explicit PageSetupDialog(const paper::PageSetup& current, QWidget* parent = nullptr);

    // The setup the controls show now.
    paper::PageSetup setup() const;

private:
    QRadioButton* m_a4;
    QRadioButton* m_a3;
    QCheckBox* m_bindingLine;
};

} // namespace tesvora::app
