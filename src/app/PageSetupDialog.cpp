#include "PageSetupDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tesvora::app {

namespace {

template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

} // namespace

PageSetupDialog::PageSetupDialog(const paper::PageSetup& current, QWidget* parent)
    : QDialog(parent)
    , m_a4(named(new QRadioButton(QString::fromUtf8("A4 纵向（默认）")), "A4纵向"))
    , m_a3(named(new QRadioButton(QString::fromUtf8("A3 横向，分两栏（常用的试卷格式）")), "A3横向两栏"))
    , m_bindingLine(
          named(new QCheckBox(QString::fromUtf8("密封线（左边留出装订处，写上学校、班级、姓名、考号）")), "密封线"))
{
    setWindowTitle(QString::fromUtf8("页面设置"));
    auto* paperGroup = new QGroupBox(QString::fromUtf8("纸张（Word、PDF 和打印）"));
    auto* paperLayout = new QVBoxLayout(paperGroup);
    paperLayout->addWidget(m_a4);
    paperLayout->addWidget(m_a3);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paperGroup);
    layout->addWidget(m_bindingLine);
    layout->addWidget(buttons);
    (current.size == paper::PageSize::A3Landscape ? m_a3 : m_a4)->setChecked(true);
    m_bindingLine->setChecked(current.bindingLine);
}

paper::PageSetup PageSetupDialog::setup() const
{
    return { m_a3->isChecked() ? paper::PageSize::A3Landscape : paper::PageSize::A4Portrait,
        m_bindingLine->isChecked() };
}

} // namespace tesvora::app
