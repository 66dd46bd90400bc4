#include "MainWindow.h"

#include "Dialogs.h"
#include "DirBox.h"
#include "EnterKey.h"
#include "FileBox.h"
#include "Look.h"
#include "PaperBox.h"
#include "SettingBox.h"
#include "WindowFit.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <random>

// The pictures are compiled into this static library, so they must be pulled in by name.
static void initResources()
{
    Q_INIT_RESOURCE(tesvora);
}

namespace tesvora::app {

MainWindow::MainWindow(const QString& bankFolder, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , m_bankFolder(bankFolder)
    , m_dialogs(dialogs)
{
    setUpFrame();
    m_controls = createControls(this);
    m_leftColumn = new LeftColumn(this);
    applyTabOrder(m_controls);
    connectEvents();
    addShortcuts();
    fitToScreen();
    InitMainWindow();
    startNewPaperRecord();
}

void MainWindow::setUpFrame()
{
    initResources();
    setWindowTitle(QString::fromUtf8("Tesvora1.2     By：Kelmaro"));
    setWindowIcon(QIcon(QStringLiteral(":/tesvora/icon.png")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void MainWindow::fitToScreen()
{
    // Until the window is shown the system may not say how thick its frame is; the layout's frame
    // is the least it takes.
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QMargins least = layoutFrame();
    const QMargins frame(std::max(known.left(), least.left()), std::max(known.top(), least.top()),
        std::max(known.right(), least.right()), std::max(known.bottom(), least.bottom()));
    const WindowFit fit = fitWindow(screen()->availableGeometry(), frame);
    applyFit(this, m_leftColumn, m_controls.paperBox, fit);
    move(fit.position);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown, the window knows its real frame: a thicker one than the layout's may need a smaller fit.
    if (!m_shownOnce) {
        m_shownOnce = true;
        fitToScreen();
    }
}

void MainWindow::connectEvents()
{
    // A window shortcut sees Esc whichever control has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(m_controls.dirBox, &DirBox::directoryChanged, this, &MainWindow::SyncFileList);
    connect(m_controls.dirBox, &DirBox::folderPathRequested, this, &MainWindow::GoToFolder);
    connect(m_controls.fileBox, &FileBox::nameDoubleClicked, this, &MainWindow::ChooseBank);
    connect(m_controls.addQuestionsButton, &QPushButton::clicked, this, &MainWindow::AddQuestions);
    connect(m_controls.removeAnswersButton, &QPushButton::clicked, this, &MainWindow::RemoveAnswers);
    connect(m_controls.resetButton, &QPushButton::clicked, this, &MainWindow::ResetPaper);
    connect(m_controls.saveButton, &QPushButton::clicked, this, &MainWindow::SavePaper);
    connect(m_controls.paperBox, &PaperBox::printRequested, this, &MainWindow::PrintPaper);
    connect(m_controls.paperBox, &PaperBox::exportKeyRequested, this, &MainWindow::ExportAnswerKey);
    connect(m_controls.paperBox, &PaperBox::paperInfoRequested, this, &MainWindow::ShowPaperInfo);
    connect(m_controls.paperBox, &PaperBox::pageSetupRequested, this, &MainWindow::ChoosePageSetup);
    connect(m_controls.columnsButton, &QPushButton::clicked, this, &MainWindow::ChooseColumns);
    connect(m_controls.typesButton, &QPushButton::clicked, this, &MainWindow::DrawByType);
    connect(m_controls.sheetBox, &QLineEdit::textChanged, this, &MainWindow::scheduleLayoutLine);
    connect(m_controls.headerRowBox, &QLineEdit::textEdited, this, &MainWindow::headingRowEdited);
    m_layoutTimer.setSingleShot(true);
    m_layoutTimer.setInterval(300);
    connect(&m_layoutTimer, &QTimer::timeout, this, &MainWindow::refreshLayoutLine);
}

void MainWindow::addShortcuts()
{
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, m_controls.saveButton, &QPushButton::click);
    for (QPushButton* button : findChildren<QPushButton*>())
        pressOnEnter(button);
    auto* print = new QShortcut(QKeySequence::Print, this);
    connect(print, &QShortcut::activated, this, &MainWindow::PrintPaper);
    m_controls.saveButton->setToolTip(
        QString::fromUtf8("保存试卷（%1）").arg(save->key().toString(QKeySequence::NativeText)));
}

void MainWindow::startNewPaperRecord()
{
    m_lastPaperPath = QString::fromUtf8("考试题.doc");
    m_lastKeyPath = QString::fromUtf8("参考答案.txt");
    m_savedPaper = m_controls.paperBox->paperText();
    // The work starts in the file list.
    m_controls.fileBox->setFocus();
}

void MainWindow::InitMainWindow()
{
    m_controls.dirBox->setDirectory(m_bankFolder);
    m_controls.fileBox->setDirectory(m_bankFolder);
    startFreshSeed();
    applyThemedLook();
}

void MainWindow::startFreshSeed()
{
    // From the system's entropy: two windows started together still draw differently.
    std::random_device entropy;
    seedDraws((std::uint64_t(entropy()) << 32) ^ entropy());
}

void MainWindow::DisposeMainWindow()
{
    // Nothing to release yet: every press of "加入题目" ends its own bank connection.
    m_disposed = true;
    emit disposed();
}

void MainWindow::SyncFileList()
{
    m_controls.fileBox->setDirectory(m_controls.dirBox->directory());
}

void MainWindow::ChooseBank()
{
    QString directory = m_controls.dirBox->directory();
    if (!directory.endsWith(QDir::separator()))
        directory += QDir::separator();
    m_bankFilePath = directory + m_controls.fileBox->selectedName();
    m_controls.fileNameLabel->setText(QString::fromUtf8("被选择题库：") + m_bankFilePath);
    m_controls.fileNameLabel->setToolTip(QDir::toNativeSeparators(m_bankFilePath));
    m_columnSettings.clear();
    refreshLayoutLine();
}

void MainWindow::GoToFolder()
{
    const auto path = m_dialogs.askFolderPath(m_controls.dirBox->directory());
    if (!path)
        return;
    if (!QFileInfo(*path).isDir()) {
        m_dialogs.showWarning(QString::fromUtf8("信息："), QString::fromUtf8("找不到文件夹：\n%1").arg(*path));
        return;
    }
    m_controls.dirBox->setDirectory(QFileInfo(*path).absoluteFilePath());
    SyncFileList();
}

void MainWindow::proposeSavingIn(const QString& folder)
{
    if (folder.isEmpty())
        return;
    m_lastPaperPath = folder + QString::fromUtf8("/考试题.doc");
    m_lastKeyPath = folder + QString::fromUtf8("/参考答案.txt");
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!mayDiscardPaper(QString::fromUtf8("关闭"))) {
        event->ignore();
        return;
    }
    if (!m_disposed)
        DisposeMainWindow();
    event->accept();
}

} // namespace tesvora::app
