// The window on a 1920 × 1080 screen at 150 % display scaling, which the offscreen platform
// stands in for through the screen its test sets up (screen-150-percent.json).
#include "MainWindow.h"
#include "Startup.h"
#include "TestSupport.h"
#include "WindowLayout.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using tesvora::app::MainWindow;

class DisplayScalingTest : public QObject {
    Q_OBJECT

private slots:
    void theWholeWindowFitsTheScreen()
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->geometry().size() * screen->devicePixelRatio(), QSize(1920, 1080));
        QTemporaryDir root;
        tesvora::app::test::FakeDialogs dialogs;
        MainWindow window(root.path(), dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // 1.5 is taken down to 1: at 1.5 the screen would be 1280 × 720 and the window would not fit.
        QCOMPARE(screen->devicePixelRatio(), 1.0);
        const QRect frame(window.pos(), QSize(tesvora::app::kFrameWidth, tesvora::app::kFrameHeight));
        QVERIFY2(screen->availableGeometry().contains(frame),
            qPrintable(QStringLiteral("%1x%2")
                           .arg(screen->availableGeometry().width())
                           .arg(screen->availableGeometry().height())));
    }
};

int main(int argc, char** argv)
{
    tesvora::app::prepareDisplayScaling();
    QApplication app(argc, argv);
    DisplayScalingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DisplayScalingTest.moc"
