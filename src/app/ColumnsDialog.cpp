#include "ColumnsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesvora::app {

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

const std::vector<bank::ColumnRole>& choices()
{
    static const std::vector<bank::ColumnRole> all = bank::roleChoices();
    return all;
}

} // namespace

ColumnsDialog::ColumnsDialog(const ColumnsRequest& request, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("列设置"));
    setWindowTitle(QString::fromUtf8("列设置 — ") + request.sheetName);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QString::fromUtf8("请为每一列选择它放的是什么；不需要的列选“不用”。题干和答案两列必须有。")));
    auto* form = new QFormLayout;
    m_headingRow = new QSpinBox;
    m_headingRow->setObjectName(QStringLiteral("表头行"));
    m_headingRow->setRange(0, std::max(request.lastRow, 1));
    m_headingRow->setSpecialValueText(QString::fromUtf8("无表头"));
    m_headingRow->setValue(request.headingRow);
    form->addRow(QString::fromUtf8("表头所在行："), m_headingRow);
    layout->addLayout(form);
    m_table = new QTableWidget;
    m_table->setObjectName(QStringLiteral("表格预览"));
    fillTable(request);
    layout->addWidget(m_table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(900, 480);
}

QComboBox* ColumnsDialog::roleBox(bank::ColumnRole role)
{
    auto* box = new QComboBox;
    for (const bank::ColumnRole& choice : choices())
        box->addItem(fromUtf8(bank::roleLabel(choice)));
    const auto at = std::find(choices().begin(), choices().end(), role);
    box->setCurrentIndex(at == choices().end() ? 0 : int(at - choices().begin()));
    return box;
}

void ColumnsDialog::fillTable(const ColumnsRequest& request)
{
    // Row 0 of the table holds the role choices; the sheet's rows follow, numbered as in the sheet.
    m_table->setColumnCount(request.columnCount);
    m_table->setRowCount(int(request.rows.size()) + 1);
    QStringList rowNames { QString::fromUtf8("作用") };
    for (std::size_t i = 0; i < request.rows.size(); ++i)
        rowNames << QString::number(request.firstRow + int(i));
    m_table->setVerticalHeaderLabels(rowNames);
    for (int column = 0; column < request.columnCount; ++column) {
        m_table->setHorizontalHeaderItem(column, new QTableWidgetItem(fromUtf8(bank::columnName(column + 1))));
        const bank::ColumnRole role
            = std::size_t(column) < request.roles.size() ? request.roles[column] : bank::ColumnRole {};
        m_roleBoxes.push_back(roleBox(role));
        m_roleBoxes.back()->setObjectName(QStringLiteral("作用%1").arg(fromUtf8(bank::columnName(column + 1))));
        m_table->setCellWidget(0, column, m_roleBoxes.back());
        for (std::size_t row = 0; row < request.rows.size(); ++row) {
            const QString text = column < request.rows[row].size() ? request.rows[row][column] : QString();
            auto* item = new QTableWidgetItem(text.left(60));
            item->setFlags(Qt::ItemIsEnabled);
            item->setToolTip(text);
            m_table->setItem(int(row) + 1, column, item);
        }
    }
    m_table->horizontalHeader()->setDefaultSectionSize(120);
}

ColumnsChoice ColumnsDialog::choice() const
{
    ColumnsChoice chosen { m_headingRow->value(), {} };
    for (const QComboBox* box : m_roleBoxes)
        chosen.roles.push_back(choices().at(std::size_t(std::max(box->currentIndex(), 0))));
    return chosen;
}

} // namespace tesvora::app
