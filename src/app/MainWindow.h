#pragma once

#include "AnswerKey.h"
#include "ColumnsDialog.h"
#include "PageLayout.h"
#include "PaperInfo.h"
#include "WindowLayout.h"
#include "WrittenDocument.h"
#include "draw/DrawHistory.h"
#include "draw/Generator.h"
#include "draw/PaperVersions.h"
#include "draw/RandomEngine.h"

#include <QTimer>
#include <QWidget>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tesvora::app {

class Dialogs;
class LeftColumn;
struct FileType;

// The program's one window: the bank choice on the left, the paper on the right.
// It owns the values the operations share, bankFilePath and questionCounter.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // A window whose tree and list start in `bankFolder`; every modal dialog goes through `dialogs`.
    MainWindow(const QString& bankFolder, Dialogs& dialogs, QWidget* parent = nullptr);

    // The full path of the chosen bank file; "" until a name in the file list is double-clicked.
    QString bankFilePath() const { return m_bankFilePath; }

    // The number of the last question put on the paper; 0 at start.
    qint32 questionCounter() const { return m_questionCounter; }

    // Points the tree and the list at the bank folder, seeds the draws, switches on the look.
    void InitMainWindow();
    // Runs once as the window closes, before its controls go.
    void DisposeMainWindow();
    // Makes the file list follow the tree's directory.
    void SyncFileList();
    // Makes the tree's directory and the list's selected name the bank, and shows that path.
    void ChooseBank();
    // Asks for a folder typed in (a network share, another drive) and moves the tree and the list
    // there; says so, and moves nothing, when it is no folder.
    void GoToFolder();
    // Draws the questions the setting boxes ask for from the chosen bank and appends them to the
    // paper; a reason in a message box, and nothing changed, when the press cannot be done.
    void AddQuestions();
    // Opens "按题型抽题" on the chosen bank and sheet and appends the sections chosen there, their
    // headings numbered on from the sections since the last reset; a reason in a message box, and
    // nothing changed, when the types cannot be read or the press cannot be done.
    void DrawByType();

    // Takes every answer line off the paper in one edit, which one undo brings back; the answers
    // taken off still make the answer key until the next reset or press of "加入题目".
    void RemoveAnswers();
    // Starts a new paper: the reset text, the setting boxes "1", "1" and "5", numbering from 1 and
    // no row remembered as drawn; asks first when the paper holds unsaved changes.
    void ResetPaper();
    // Asks where to save the paper and in which format and writes it safely; a message naming the
    // file and the reason when that fails. True once the paper is in the file.
    bool SavePaper();
    // Saves the answer key of the paper, or of the answers "删除答案" took off; says so instead when
    // there is no answer.
    void ExportAnswerKey();
    // Shows the paper in the print preview, from which it is printed.
    void PrintPaper();
    // Shows the seed of the paper and the command line that composes it again, versions included.
    void ShowPaperInfo();
    // Asks for the pages of the Word and PDF files and of printing: A4 or A3 in two columns, with or
    // without the binding line. Kept for the run; A4 without it at start.
    void ChoosePageSetup();

    // The pages the Word and PDF files and the print preview use.
    paper::PageSetup pageSetup() const { return m_pageSetup; }

    // Whether the paper differs from what it was at start-up, at the last save or the last reset.
    bool hasUnsavedChanges() const;

    // Restarts the draws and the shuffles from `seed` and forgets the presses made so far, so that
    // a paper can be composed again question for question.
    void seedDraws(quint64 seed);

    // The seed the draws and shuffles of the paper started from at start-up, the last reset or seedDraws.
    quint64 paperSeed() const { return m_versions.seed(); }

    // Opens the column settings of the chosen bank and sheet; what is chosen holds for them until
    // another bank is chosen. A message instead when no bank is chosen or it cannot be read.
    void ChooseColumns();
    // Says in the layout line what a press will use, or why it cannot draw; empty without a bank.
    void refreshLayoutLine();
    // Makes the first save dialogs of the run open in `folder` (the user's Documents) instead of the
    // process's current folder; "" leaves the bare names.
    void proposeSavingIn(const QString& folder);

signals:
    // DisposeMainWindow has run.
    void disposed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setUpFrame();
    // Sizes and places the window inside its screen's free area: the layout's full size, centred,
    // where it fits; shorter or narrower, with the left column scrolling, where it does not.
    void fitToScreen();
    void connectEvents();
    void addShortcuts();
    void startNewPaperRecord();
    // Seeds the draws and shuffles of a new paper from the system's entropy.
    void startFreshSeed();
    // What a press asks for: the boxes, with the column settings of the sheet when there are some.
    bank::PressSettings pressSettings() const;
    void scheduleLayoutLine();
    void headingRowEdited();
    // Asks about unsaved changes before `what` throws the paper away; true when it may go on.
    bool mayDiscardPaper(const QString& what);
    // Asks for a file of one of `types` starting from `lastPath`, makes the bytes of each of
    // `documents` (one per version) and writes them together, all or none: to the chosen name for
    // one, with each version's letter before the extension for several. Remembers the confirmed
    // path in `lastPath`. True once written.
    bool saveDocuments(const std::vector<paper::WrittenDocument>& documents, const QList<FileType>& types,
        QString& lastPath, const QString& title);
    // Says that the file at `path` could not be saved and why; false.
    bool saveFailed(const QString& path, const QString& reason);
    // How many versions the versions choice asks for: 1 to 4.
    int versionCount() const;
    // The whole text of every version of `paper` (the paper box's text): `paper` itself for one;
    // for several, version A is `paper` titled "（A卷）" and the others its head with their own
    // questions, without answer lines when the paper has none.
    std::vector<std::string> versionTexts(const std::string& paper) const;
    // The answer key of every version, version A's from the answers "删除答案" took off when the
    // paper has none left; nothing when one has no answer.
    std::optional<std::vector<paper::AnswerKey>> versionKeys(const std::string& paper) const;

    QString m_bankFolder;
    Dialogs& m_dialogs;
    Controls m_controls;
    LeftColumn* m_leftColumn = nullptr;
    bool m_shownOnce = false;
    tesvora::bank::RandomEngine m_random;
    // Every press since start-up or the last reset, for the versions and for composing the paper again.
    tesvora::bank::PaperVersions m_versions;
    std::vector<PressBoxes> m_presses;
    // The rows on the paper since start-up or the last reset; a reset clears it.
    tesvora::bank::DrawHistory m_drawHistory;
    QString m_bankFilePath;
    // The column settings made for sheets of the chosen bank, by sheet number.
    std::map<int, ColumnsChoice> m_columnSettings;
    QTimer m_layoutTimer;
    qint32 m_questionCounter = 0;
    // The ordinal of the last section heading a press by type put on the paper since the last reset.
    int m_sectionOrdinal = 0;
    // The paper as last saved, or as it stood at start-up or the last reset.
    std::string m_savedPaper;
    // The names the save dialogs propose: the last confirmed path of this run.
    QString m_lastPaperPath;
    QString m_lastKeyPath;
    paper::PageSetup m_pageSetup;
    // The key of the answers "删除答案" took off, until the next reset or press of "加入题目".
    std::optional<paper::AnswerKey> m_keyTakenOff;
    bool m_disposed = false;
};

} // namespace tesvora::app
