/*
 * Lets the teacher choose, for each question type of a sheet, how many questions to draw and what
 * each one scores, and hands the choices back as section requests in the table's order. m_types
 * mirrors the table row for row, while each row's count and score live in spin boxes set as cell
 * widgets and are read back through countBox and scoreBox. Moving a row swaps the two entries of
 * m_types and rebuilds both rows with their values exchanged. Scores are kept in points in the
 * boxes and turned into tenths only by sections(), which updateTotal also sums for the line under
 * the table.
 */
#include "TypeDrawDialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace tesvora::app {

namespace {

enum Column { TypeColumn, AvailableColumn, CountColumn, ScoreColumn };

// A score box's value meaning "each question its score in the bank".
constexpr double kBankScore = 0.0;
// The score proposed for a type whose questions carry none.
constexpr double kDefaultScore = 1.0;

// Prints whole points without a decimal and the rest with one: 50 tenths gives "5", 25 gives
// "2.5".
QString scoreText(std::int64_t tenths)
{
    return tenths % 10 == 0 ? QString::number(tenths / 10) : QString::number(double(tenths) / 10.0, 'f', 1);
}

// A common score held in tenths becomes points, so 20 becomes 2.0. Without one, a bank-scored type
// proposes the bank sentinel 0 and any other type proposes 1.
double proposedScore(const TypeChoice& choice)
{
    if (choice.commonScore)
        return *choice.commonScore / 10.0;
    return choice.bankScores ? kBankScore : kDefaultScore;
}

// Rounds to the nearest tenth, so that floating error in a value such as 2.5 still yields exactly
// 25.
int tenths(double points)
{
    return int(std::lround(points * 10.0));
}

} // namespace

// One choice per census type, in census order; any score seen in the bank marks the type as
// bank-scored.
TypeDrawRequest typeDrawRequest(const QString& sheetName, const bank::TypeCensus& census)
{
    TypeDrawRequest request { sheetName, {} };
    for (const bank::TypeRows& type : census.types) {
        request.types.push_back({ QString::fromStdString(type.type), int(type.rows.size()), type.onPaper,
            type.commonScore(), !type.scoresSeen.empty() });
    }
    return request;
}

// Every row starts at a count of 0, so accepting an untouched dialog yields no sections.
TypeDrawDialog::TypeDrawDialog(const TypeDrawRequest& request, QWidget* parent)
    : QDialog(parent)
    , m_types(request.types)
{
    setObjectName(QStringLiteral("按题型抽题"));
    setWindowTitle(QString::fromUtf8("按题型抽题 — ") + request.sheetName);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(
        "每种题型填抽题数量和每题分值；0 题的题型不出现。试卷按下表的顺序分节，可用“上移”“下移”调整。")));
    m_table = new QTableWidget(int(m_types.size()), 4);
    m_table->setObjectName(QStringLiteral("题型表"));
    m_table->setHorizontalHeaderLabels({ QString::fromUtf8("题型"), QString::fromUtf8("可抽题数"),
        QString::fromUtf8("抽题数量"), QString::fromUtf8("每题分值") });
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int row = 0; row < int(m_types.size()); ++row)
        fillRow(row, m_types[std::size_t(row)], 0, proposedScore(m_types[std::size_t(row)]));
    layout->addWidget(m_table);
    auto* moves = new QHBoxLayout;
    // Up steps by -1 and down by 1. Neither button becomes the default, so Enter cannot move a
    // row.
    for (const auto& [name, by] : { std::pair { "上移", -1 }, std::pair { "下移", 1 } }) {
        auto* button = new QPushButton(QString::fromUtf8(name));
        button->setObjectName(QString::fromUtf8(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, by = by] { moveSelected(by); });
        moves->addWidget(button);
    }
    moves->addStretch();
    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("合计"));
    moves->addWidget(m_total);
    layout->addLayout(moves);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("加入试卷"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Run once here so the total line reads "共 0 题，满分 0 分" before any edit.
    updateTotal();
    resize(620, 360);
}

// Builds the row afresh, replacing any items or boxes it held. Values are set before the boxes are
// connected, so filling a row, as a swap does, does not rerun updateTotal.
void TypeDrawDialog::fillRow(int row, const TypeChoice& choice, int count, double score)
{
    auto* name = new QTableWidgetItem(choice.type);
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    m_table->setItem(row, TypeColumn, name);
    const QString left = choice.onPaper == 0
        ? QString::number(choice.available)
        : QString::fromUtf8("%1（卷面已有 %2）").arg(choice.available).arg(choice.onPaper);
    auto* available = new QTableWidgetItem(left);
    available->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    m_table->setItem(row, AvailableColumn, available);
    // The count can never pass what the type has left, so the press cannot be refused for it.
    auto* counts = new QSpinBox;
    counts->setRange(0, choice.available);
    counts->setValue(count);
    connect(counts, &QSpinBox::valueChanged, this, &TypeDrawDialog::updateTotal);
    m_table->setCellWidget(row, CountColumn, counts);
    auto* scores = new QDoubleSpinBox;
    scores->setDecimals(1);
    scores->setSingleStep(0.5);
    // Only bank-scored types can reach 0, which shows as "按题库分值". Any other type starts at 0.1,
    // and an empty special text leaves its number showing.
    scores->setRange(choice.bankScores ? kBankScore : 0.1, bank::kMaxScoreTenths / 10.0);
    scores->setSpecialValueText(choice.bankScores ? QString::fromUtf8("按题库分值") : QString());
    scores->setValue(score);
    connect(scores, &QDoubleSpinBox::valueChanged, this, &TypeDrawDialog::updateTotal);
    m_table->setCellWidget(row, ScoreColumn, scores);
}

QSpinBox* TypeDrawDialog::countBox(int row) const
{
    return qobject_cast<QSpinBox*>(m_table->cellWidget(row, CountColumn));
}

QDoubleSpinBox* TypeDrawDialog::scoreBox(int row) const
{
    return qobject_cast<QDoubleSpinBox*>(m_table->cellWidget(row, ScoreColumn));
}

int TypeDrawDialog::rowOf(const QString& type) const
{
    for (int row = 0; row < int(m_types.size()); ++row) {
        if (m_types[std::size_t(row)].type == type)
            return row;
    }
    return -1;
}

// Both rows' values are read before fillRow replaces their boxes.
void TypeDrawDialog::swapRows(int row, int other)
{
    const int count = countBox(row)->value();
    const double score = scoreBox(row)->value();
    const int otherCount = countBox(other)->value();
    const double otherScore = scoreBox(other)->value();
    std::swap(m_types[std::size_t(row)], m_types[std::size_t(other)]);
    fillRow(row, m_types[std::size_t(row)], otherCount, otherScore);
    fillRow(other, m_types[std::size_t(other)], count, score);
}

// currentRow is -1 when no row is selected. After a move the selection follows the row to its new
// place.
void TypeDrawDialog::moveSelected(int by)
{
    const int row = m_table->currentRow();
    if (row >= 0 && moveType(m_types[std::size_t(row)].type, by))
        m_table->setCurrentCell(row + by, TypeColumn);
}

// Returns false for an unknown type or for a move past the first or last row.
bool TypeDrawDialog::moveType(const QString& type, int by)
{
    const int row = rowOf(type);
    const int other = row + by;
    if (row < 0 || other < 0 || other >= int(m_types.size()))
        return false;
    swapRows(row, other);
    return true;
}

// setValue holds the values to each box's range: asking for 99 questions of a type with 12 left
// sets 12.
bool TypeDrawDialog::setSection(const QString& type, int count, double score)
{
    const int row = rowOf(type);
    if (row < 0)
        return false;
    countBox(row)->setValue(count);
    scoreBox(row)->setValue(score);
    return true;
}

QStringList TypeDrawDialog::typeOrder() const
{
    QStringList order;
    for (const TypeChoice& choice : m_types)
        order << choice.type;
    return order;
}

// A score box at 0, possible only for bank-scored types, gives no score; any other value is sent
// in tenths.
std::vector<bank::SectionRequest> TypeDrawDialog::sections() const
{
    std::vector<bank::SectionRequest> sections;
    for (int row = 0; row < int(m_types.size()); ++row) {
        const int count = countBox(row)->value();
        if (count == 0)
            continue;
        const double score = scoreBox(row)->value();
        sections.push_back({ m_types[std::size_t(row)].type.toStdString(), count,
            score == kBankScore ? std::nullopt : std::optional<int>(tenths(score)) });
    }
    return sections;
}

QString TypeDrawDialog::totalText() const
{
    return m_total->text();
}

// For example, 10 questions at 2.5 and 5 bank-scored ones make 250 tenths, shown as "共 15 题，满分 25
// 分，另有 5 题按题库分值计分". The sum is kept in 64 bits.
void TypeDrawDialog::updateTotal()
{
    int count = 0;
    int ownScores = 0; // questions scored as the bank has them, unknown until drawn
    std::int64_t total = 0;
    for (const bank::SectionRequest& section : sections()) {
        count += section.count;
        if (section.score)
            total += std::int64_t(section.count) * *section.score;
        else
            ownScores += section.count;
    }
    QString line = QString::fromUtf8("共 %1 题，满分 %2 分").arg(count).arg(scoreText(total));
    if (ownScores > 0)
        line += QString::fromUtf8("，另有 %1 题按题库分值计分").arg(ownScores);
    m_total->setText(line);
}

} // namespace tesvora::app
