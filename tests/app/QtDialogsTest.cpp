// The real dialogs behind the seam, answered from a timer as a user would answer them.
#include "Dialogs.h"
#include "PageSetupDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using tesvora::app::QtDialogs;
using tesvora::app::UnsavedAnswer;

// Each test queues its answer with whenOpen before making the blocking QtDialogs call. The
// zero-delay timer can only fire inside the modal loop that this call starts, so the answer always
// meets an open dialog.
class QtDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void saveDialogOffersTheTypesAndTakesTheSelectedOnesExtension_data();
    void saveDialogOffersTheTypesAndTakesTheSelectedOnesExtension();
    void unsavedQuestionOffersSaveDiscardAndCancel_data();
    void unsavedQuestionOffersSaveDiscardAndCancel();
    void pageSetupDialogShowsAndGivesTheChoice();
};

namespace {

// Every literal goes through fromUtf8, so the Chinese filter, title and button texts compare equal
// to what the dialogs show, whatever narrow charset the compiler uses.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The index into this list is what the test passes as the selected type and expects back as
// typeIndex. Each entry's extension lies between its first '.' and the closing ')'.
const QStringList kTypes { text("试卷文本 (*.doc)"), text("纯文本 (*.txt)"), text("Word 文档 (*.docx)"),
    text("PDF 文档 (*.pdf)") };

// Runs `answer` on the modal dialog of type T once it is open; closes any modal window left
// after a few seconds so that a test that went wrong fails instead of hanging.
template <typename T> void whenOpen(const std::function<void(T*)>& answer)
{
    // A zero-delay shot runs at the first turn of an event loop, which is the dialog's own modal
    // loop. If the modal widget is not a T, the answer is skipped and only the watchdog ends the
    // dialog.
    QTimer::singleShot(0, [answer] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()))
            answer(dialog);
    });
    // When the dialog was already answered, no modal widget is left by then and this does nothing.
    QTimer::singleShot(5000, [] {
        if (QWidget* stuck = QApplication::activeModalWidget())
            stuck->close();
    });
}

} // namespace

// A chosenType of -1 means the filter is left as proposed. For example, row two starts on .doc and
// moves down to Word, so the bare "卷" gets ".docx". Row three shows that a typed ".txt" wins over
// the chosen PDF filter.
void QtDialogsTest::saveDialogOffersTheTypesAndTakesTheSelectedOnesExtension_data()
{
    QTest::addColumn<int>("proposedType");
    QTest::addColumn<int>("chosenType");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("the proposed type kept") << 0 << -1 << text("卷") << text("卷.doc");
    QTest::newRow("Word chosen, no extension typed") << 0 << 2 << text("卷") << text("卷.docx");
    QTest::newRow("PDF chosen, .txt typed") << 1 << 3 << text("卷.txt") << text("卷.txt");
}

void QtDialogsTest::saveDialogOffersTheTypesAndTakesTheSelectedOnesExtension()
{
    QFETCH(int, proposedType);
    QFETCH(int, chosenType);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString proposed
        = folder.filePath(text("考试题.") + kTypes[proposedType].section(QLatin1Char('.'), 1).chopped(1));
    QStringList offered;
    QString selected, shownName, shownFolder;
    // These captures are filled while askSaveFile blocks, before any QCOMPARE below reads them.
    whenOpen<QFileDialog>([&](QFileDialog* dialog) {
        offered = dialog->nameFilters();
        selected = dialog->selectedNameFilter();
        // The object-name lookups find the line edit and combo of Qt's widget-based file dialog.
        shownName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        shownFolder = dialog->directory().absolutePath();
        if (chosenType >= 0) {
            // As a user picks a type, with the arrow keys on the closed list of types.
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            // The loop steps one index per key toward the target, e.g. from 0 to 2 it sends Down
            // twice. Each step changes the combo's index, and with it the selected name filter, as
            // a user's keys would.
            for (int at = types->currentIndex(); at != chosenType; at += at < chosenType ? 1 : -1)
                QTest::keyClick(types, at < chosenType ? Qt::Key_Down : Qt::Key_Up);
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(typed);
        // Return accepts the dialog and ends its modal loop, which lets askSaveFile return.
        QTest::keyClick(name, Qt::Key_Return);
    });
    const auto choice = QtDialogs().askSaveFile(QString(), proposed, kTypes, proposedType);
    QCOMPARE(offered, kTypes);
    QCOMPARE(selected, kTypes[proposedType]);
    QCOMPARE(shownName, QFileInfo(proposed).fileName());
    // Both sides go through absolute paths, so the folder check does not depend on how the
    // temporary path is spelled.
    QCOMPARE(shownFolder, QFileInfo(folder.path()).absoluteFilePath());
    QVERIFY(choice.has_value());
    QCOMPARE(choice->path, folder.filePath(saved));
    // The returned index follows the filter the user ended on, or the proposed one when none was
    // chosen.
    QCOMPARE(choice->typeIndex, chosenType >= 0 ? chosenType : proposedType);
}

void QtDialogsTest::unsavedQuestionOffersSaveDiscardAndCancel_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<int>("answer");
    QTest::newRow("保存") << text("保存") << int(UnsavedAnswer::Save);
    QTest::newRow("不保存") << text("不保存") << int(UnsavedAnswer::Discard);
    QTest::newRow("取消") << text("取消") << int(UnsavedAnswer::Cancel);
    // "Esc" is not a button text. It tells the answer to press Escape, which must also come back
    // as Cancel.
    QTest::newRow("Esc") << text("Esc") << int(UnsavedAnswer::Cancel);
}

void QtDialogsTest::unsavedQuestionOffersSaveDiscardAndCancel()
{
    QFETCH(QString, pressed);
    QFETCH(int, answer);
    QStringList buttons;
    QString title;
    whenOpen<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        if (pressed == text("Esc")) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        // Clicking a matching button closes the box, so askSaveChanges returns that button's
        // answer.
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == pressed)
                button->click();
        }
    });
    QCOMPARE(int(QtDialogs().askSaveChanges(text("要保存吗？"))), answer);
    QCOMPARE(title, text("信息："));
    // Both lists are sorted, so only the set of texts is checked and not the order the box lays
    // them out in.
    buttons.sort();
    QStringList expected { text("保存"), text("不保存"), text("取消") };
    expected.sort();
    QCOMPARE(buttons, expected);
}

void QtDialogsTest::pageSetupDialogShowsAndGivesTheChoice()
{
    using tesvora::paper::PageSetup;
    using tesvora::paper::PageSize;
    // One QtDialogs instance serves both calls below.
    QtDialogs dialogs;
    // The dialog opens on the current setup; the teacher picks A4 and the binding line, then OK.
    whenOpen<tesvora::app::PageSetupDialog>([](tesvora::app::PageSetupDialog* dialog) {
        // A failed QVERIFY here returns from the lambda only. That leaves the dialog open until
        // the watchdog closes it.
        QVERIFY(dialog->findChild<QRadioButton*>(text("A3横向两栏"))->isChecked());
        QVERIFY(!dialog->findChild<QCheckBox*>(text("密封线"))->isChecked());
        dialog->findChild<QRadioButton*>(text("A4纵向"))->click();
        dialog->findChild<QCheckBox*>(text("密封线"))->click();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    const auto chosen = dialogs.askPageSetup({ PageSize::A3Landscape, false });
    QCOMPARE(chosen, std::optional(PageSetup { PageSize::A4Portrait, true }));
    // Cancel gives nothing, whatever was clicked before it.
    whenOpen<tesvora::app::PageSetupDialog>([](tesvora::app::PageSetupDialog* dialog) {
        dialog->findChild<QRadioButton*>(text("A3横向两栏"))->click();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    // The cancel answer first changes a radio button, proving the click is discarded and nothing
    // is returned.
    QCOMPARE(dialogs.askPageSetup({}), std::optional<PageSetup>());
}

QTEST_MAIN(QtDialogsTest)
#include "QtDialogsTest.moc"
