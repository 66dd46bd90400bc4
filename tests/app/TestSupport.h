#pragma once

#include "Dialogs.h"
#include "FileBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStringList>
#include <QTest>

#include <csignal>
#include <cstdint>
#include <optional>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace tesvora::app::test {

// Answers the window's dialogs instead of a user and remembers what was asked.
class FakeDialogs final : public Dialogs {
public:
    void showWarning(const QString& title, const QString& text) override
    {
        warnings.append(title + QLatin1Char('|') + text);
    }
    std::optional<SaveChoice> askSaveFile(
        const QString& title, const QString& proposedName, const QStringList& types, int selectedType) override
    {
        saveRequests.append({ title, proposedName, types, selectedType });
        return nextSave;
    }
    UnsavedAnswer askSaveChanges(const QString& text) override
    {
        unsavedQuestions.append(text);
        return nextUnsavedAnswer;
    }
    std::optional<paper::PageSetup> askPageSetup(const paper::PageSetup& current) override
    {
        pageSetupAsked.append(current);
        return nextPageSetup;
    }
    std::optional<QString> askFolderPath(const QString& current) override
    {
        folderRequests.append(current);
        return nextFolder;
    }
    // Lays the preview out on a PDF printer writing to previewFile, which a test can read back.
    void previewPrint(const QPageLayout& layout, const std::function<void(QPrinter&)>& paint) override
    {
        ++previews;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(previewFile);
        printer.setPageLayout(layout);
        paint(printer);
    }

    // One opening of a save dialog: what it was given.
    struct SaveRequest {
        QString title;
        QString proposedName;
        QStringList types;
        int selectedType;
    };

    std::optional<ColumnsChoice> askColumns(const ColumnsRequest& request) override
    {
        columnRequests.append(request);
        if (!nextColumns)
            return std::nullopt;
        // As the real dialog would: the roles go through the dialog's own choice lists.
        ColumnsDialog dialog(request);
        return answerColumns ? answerColumns(dialog) : dialog.choice();
    }

    std::optional<std::vector<bank::SectionRequest>> askTypeDraw(const TypeDrawRequest& request) override
    {
        typeDrawRequests.append(request);
        if (!answerTypeDraw)
            return std::nullopt;
        // As the real dialog would: the choices go through its boxes, held to what they allow.
        TypeDrawDialog dialog(request);
        if (!answerTypeDraw(dialog))
            return std::nullopt;
        return dialog.sections();
    }

    QStringList warnings;
    QList<TypeDrawRequest> typeDrawRequests;
    std::function<bool(TypeDrawDialog&)> answerTypeDraw; // sets the boxes; true for "加入试卷", false to cancel
    QList<ColumnsRequest> columnRequests;
    bool nextColumns = false; // OK (true) or cancel
    std::function<ColumnsChoice(ColumnsDialog&)> answerColumns; // sets the dialog's boxes and returns its choice
    QList<SaveRequest> saveRequests;
    std::optional<SaveChoice> nextSave;
    QStringList unsavedQuestions;
    UnsavedAnswer nextUnsavedAnswer = UnsavedAnswer::Cancel;
    QList<paper::PageSetup> pageSetupAsked;
    std::optional<paper::PageSetup> nextPageSetup;
    QStringList folderRequests;
    std::optional<QString> nextFolder;
    int previews = 0;
    QString previewFile;
};

inline QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

#ifdef _WIN32
// Windows has no per-process limit on a file's size: tests that stand a full disk in with it skip there.
inline constexpr bool kCanLimitFileSize = false;
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t) { }
};
#else
inline constexpr bool kCanLimitFileSize = true;

// Makes writes past `bytes` fail as on a full disk, even for root, while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit { bytes, m_old.rlim_max };
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old {};
    void (*m_oldHandler)(int);
};
#endif

// Creates the empty files and folders named in `paths` (a trailing "/" marks a folder) under `root`;
// false when one of them could not be made.
inline bool makeTree(const QString& root, const QStringList& paths)
{
    for (const QString& path : paths) {
        const QString full = root + QLatin1Char('/') + path;
        if (!QDir().mkpath(QFileInfo(full).path()))
            return false;
        if (path.endsWith(QLatin1Char('/')))
            continue;
        QFile file(full);
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

// Chooses `fileName` in `window`'s file list as a user does: a click, then a double-click.
inline void chooseInFileList(QWidget& window, const QString& fileName)
{
    auto* fileBox = window.findChild<FileBox*>(QString::fromUtf8("文件框1"));
    QVERIFY(fileBox);
    const auto found = fileBox->findItems(fileName, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    const QPoint centre = fileBox->visualItemRect(found.constFirst()).center();
    QTest::mouseClick(fileBox->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(fileBox->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace tesvora::app::test
