// "打印…": the paper laid out as in its PDF, shown in Qt's print preview.
#include "MainWindow.h"

#include "Dialogs.h"
#include "PaperBox.h"
#include "PaperPages.h"

#include <QPrinter>

namespace tesvora::app {

void MainWindow::PrintPaper()
{
    const paper::WrittenDocument document = paper::paperDocument(m_controls.paperBox->paperText(), m_pageSetup);
    const paper::PageSetup setup = m_pageSetup;
    // The teacher may pick other paper in the dialog; the pages follow the printer's layout.
    m_dialogs.previewPrint(print::paperPageLayout(setup),
        [&document, setup](QPrinter& printer) { print::paintBlocks(document.blocks, printer, setup); });
}

} // namespace tesvora::app
