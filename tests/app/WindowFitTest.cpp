// The window on the screens schools have, each described to the offscreen platform by the
// configuration its test run names (screen-*.json): it opens inside the area the taskbar leaves,
// and every control can be reached.
#include "WindowFit.h"
#include "MainWindow.h"
#include "Startup.h"
#include "TestSupport.h"
#include "WindowLayout.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using tesvora::app::MainWindow;
using tesvora::app::test::text;

class WindowFitTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void frameAndTitleBarStayInTheAvailableArea();
    void everyControlCanBeScrolledIntoView_data();
    void everyControlCanBeScrolledIntoView();
    void tabBringsEachControlIntoView();
    void keepsTheLayoutWholeWhereItFits();

private:
    QRect available() const { return m_window->screen()->availableGeometry(); }
    QScrollArea* column() const { return m_window->findChild<QScrollArea*>(text("左栏")); }
    // `widget`'s rectangle on the screen.
    static QRect onScreen(const QWidget* widget) { return { widget->mapToGlobal(QPoint(0, 0)), widget->size() }; }

    std::unique_ptr<QTemporaryDir> m_root;
    tesvora::app::test::FakeDialogs m_dialogs;
    std::unique_ptr<MainWindow> m_window;
};

namespace {

// Every control of the left half, by its layout name.
const char* const kLeftControls[]
    = { "标签6", "按钮去答案", "图片框1", "按钮保存", "标签5", "按钮重置", "标签4", "编辑框表格", "标签3", "标签2",
          "编辑框表头", "标签1", "文件框1", "目录框1", "分组框1", "标签文件名", "按钮加题", "标签题目数",
          "编辑框题目数", "标签列识别", "按钮列设置", "按钮按题型", "勾选打乱选项", "标签试卷版本", "选择试卷版本" };

const char* const kTabOrder[] = { "编辑框1", "编辑框题目数", "按钮加题", "目录框1", "文件框1", "编辑框表头",
    "编辑框表格", "按钮重置", "按钮保存", "按钮去答案", "按钮列设置", "按钮按题型", "勾选打乱选项", "选择试卷版本" };

} // namespace

void WindowFitTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_window = std::make_unique<MainWindow>(m_root->path(), m_dialogs);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(column());
}

void WindowFitTest::cleanup()
{
    m_window.reset();
    m_root.reset();
}

void WindowFitTest::frameAndTitleBarStayInTheAvailableArea()
{
    qInfo().noquote() << m_window->screen()->name() << "available" << available() << "client" << m_window->size();
    // The frame as the system draws it, and as the layout drew it where that is thicker.
    const QMargins frame = tesvora::app::layoutFrame();
    const QRect layoutFrame(m_window->pos(), m_window->size().grownBy(frame));
    QVERIFY2(available().contains(m_window->frameGeometry()),
        qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                       .arg(m_window->frameGeometry().x())
                       .arg(m_window->frameGeometry().y())
                       .arg(m_window->frameGeometry().width())
                       .arg(m_window->frameGeometry().height())));
    QVERIFY(available().contains(layoutFrame));
    QVERIFY(m_window->pos().y() >= available().top());
    // The paper box stays a place to work in, right of the column and inside the window.
    const QRect paper = m_window->findChild<QPlainTextEdit*>(text("编辑框1"))->geometry();
    QVERIFY(QRect(QPoint(0, 0), m_window->size()).contains(paper));
    QCOMPARE(paper.left(), column()->geometry().right() + 1);
    QVERIFY2(
        paper.height() >= m_window->height() - 26 && paper.width() >= 560, qPrintable(QString::number(paper.width())));
}

void WindowFitTest::everyControlCanBeScrolledIntoView_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : kLeftControls)
        QTest::newRow(name) << text(name);
}

void WindowFitTest::everyControlCanBeScrolledIntoView()
{
    QFETCH(QString, name);
    auto* control = m_window->findChild<QWidget*>(name);
    QVERIFY(control);
    column()->ensureWidgetVisible(control, 0, 0);
    const QRect shown = onScreen(column()->viewport());
    QVERIFY2(shown.contains(onScreen(control)), qPrintable(name));
    QVERIFY(available().contains(onScreen(control)));
}

void WindowFitTest::tabBringsEachControlIntoView()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto* first = m_window->findChild<QWidget*>(text(kTabOrder[0]));
    first->setFocus();
    for (std::size_t i = 1; i < std::size(kTabOrder); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        QCOMPARE(focused->objectName(), text(kTabOrder[i]));
        const QRect shown = onScreen(column()->viewport());
        QVERIFY2(shown.contains(onScreen(focused)), kTabOrder[i]);
    }
}

void WindowFitTest::keepsTheLayoutWholeWhereItFits()
{
    const bool fits = available().height() >= tesvora::app::kFrameHeight;
    QCOMPARE(m_window->height() == tesvora::app::kClientHeight, fits);
    QCOMPARE(column()->verticalScrollBar()->isVisible(), !fits);
    QVERIFY(!column()->horizontalScrollBar()->isVisible());
    // Scrolled to its end, the column shows the red hint line at the bottom of the layout.
    column()->verticalScrollBar()->setValue(column()->verticalScrollBar()->maximum());
    const QRect hint = onScreen(m_window->findChild<QWidget*>(text("标签6")));
    QVERIFY(onScreen(column()->viewport()).contains(hint));
}

int main(int argc, char** argv)
{
    tesvora::app::prepareDisplayScaling();
    QApplication app(argc, argv);
    WindowFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowFitTest.moc"
