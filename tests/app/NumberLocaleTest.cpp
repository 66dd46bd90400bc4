#include "../TestPlatform.h"
#include "FileBox.h"
#include "MainWindow.h"
#include "PaperBox.h"
#include "PaperText.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

using tesvora::app::FileBox;
using tesvora::app::MainWindow;
using tesvora::app::PaperBox;
using tesvora::app::test::FakeDialogs;

// The window as a German user runs it: QApplication takes the decimal comma from the environment,
// and the bank's numbers and dates must still read as the spreadsheet shows them.
class NumberLocaleTest : public QObject {
    Q_OBJECT

private slots:
    void environmentHasADecimalComma();
    void paperShowsNumbersWithAPoint();
};

void NumberLocaleTest::environmentHasADecimalComma()
{
    // Without this the test below would prove nothing: locales-all provides de_DE.UTF-8.
    QCOMPARE(QString::fromLatin1(std::localeconv()->decimal_point), QStringLiteral(","));
}

void NumberLocaleTest::paperShowsNumbersWithAPoint()
{
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/banks");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(QStringLiteral(TESVORA_FIXTURES "/locale/decimals.xlsx"), folder + "/decimals.xlsx"));
    FakeDialogs dialogs;
    MainWindow window(folder, dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* fileBox = window.findChild<FileBox*>(QString::fromUtf8("文件框1"));
    QVERIFY(fileBox);
    const auto found = fileBox->findItems(QStringLiteral("decimals.xlsx"), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    const QPoint centre = fileBox->visualItemRect(found.constFirst()).center();
    QTest::mouseDClick(fileBox->viewport(), Qt::LeftButton, {}, centre);
    window.findChild<QLineEdit*>(QString::fromUtf8("编辑框题目数"))->setText(QStringLiteral("1"));
    QTest::mouseClick(window.findChild<QPushButton*>(QString::fromUtf8("按钮加题")), Qt::LeftButton);

    QCOMPARE(dialogs.warnings, QStringList());
    const QString paper
        = QString::fromStdString(window.findChild<PaperBox*>(QString::fromUtf8("编辑框1"))->paperText());
    QVERIFY2(
        paper.contains(QString::fromUtf8("\r\nA. 3.14\r\nB. 1.5\r\nC. 2024/3/15 13:45:30\r\n")), qPrintable(paper));
}

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Windows' C library does not read LC_ALL: the locale is set directly, after Qt has started.
    QApplication app(argc, argv);
    tesvora::testing_platform::useDecimalCommaLocale();
#else
    qputenv("LC_ALL", "de_DE.UTF-8");
    QApplication app(argc, argv);
#endif
    NumberLocaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "NumberLocaleTest.moc"
