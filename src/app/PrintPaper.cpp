// "打印…": the paper laid out as in its PDF, shown in Qt's print preview.
#include "MainWindow.h"

#include "Dialogs.h"
#include "PaperBox.h"
#include "PaperPages.h"

#include <QPrinter>

namespace tesvora::app {

void MainWindow::PrintPaper()
{
    const std::string paper = m_controls.paperBox->paperText();
    // The teacher may pick other paper in the dialog; the pages follow the printer's layout.
    m_dialogs.previewPrint(
        print::paperPageLayout(), [&paper](QPrinter& printer) { print::paintPaper(paper, printer); });
}

} // namespace tesvora::app
