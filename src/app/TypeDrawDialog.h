#pragma once

#include "draw/Scores.h"
#include "draw/TypePress.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QTableWidget;

namespace tesvora::app {

// One type the sheet holds, as the per-type dialog lists it.
struct TypeChoice {
    QString type; // merged: 单选题, 多选题, …, or as the bank writes it
    int available = 0; // the questions not yet on the paper
    int onPaper = 0; // the questions already on the paper since the last reset
    std::optional<int> commonScore; // in tenths, when every question of the type carries that score
    bool bankScores = false; // whether its questions carry scores in the bank
};

// What the per-type dialog is opened with: the sheet and its types in the order to propose.
struct TypeDrawRequest {
    QString sheetName;
    std::vector<TypeChoice> types;
};

// The choices of the dialog from what the sheet's census found.
TypeDrawRequest typeDrawRequest(const QString& sheetName, const bank::TypeCensus& census);

// "按题型抽题": a row per type with its questions, how many to draw (0 to what it has left) and each
// one's score, the rows in the order the sections will have; the total below as the user types.
class TypeDrawDialog : public QDialog {
    Q_OBJECT
public:
    explicit TypeDrawDialog(const TypeDrawRequest& request, QWidget* parent = nullptr);

    // The sections as the dialog shows them now, in its order, types with a count of 0 left out;
    // a score of nothing takes each question's score from the bank.
    std::vector<bank::SectionRequest> sections() const;
    // Sets the count and score (in points; 0 for the bank's scores) of the row of `type`; false
    // when the dialog has no such type. Counts and scores are held to what the boxes allow.
    bool setSection(const QString& type, int count, double score);
    // Moves the row of `type` one place up (`by` -1) or down (1); false when it cannot move.
    bool moveType(const QString& type, int by);
    // The types in the dialog's order.
    QStringList typeOrder() const;
    // The line under the table: "共 25 题，满分 50 分".
    QString totalText() const;

private:
    void fillRow(int row, const TypeChoice& choice, int count, double score);
    void moveSelected(int by);
    void swapRows(int row, int other);
    void updateTotal();
    int rowOf(const QString& type) const;
    QSpinBox* countBox(int row) const;
    QDoubleSpinBox* scoreBox(int row) const;

    std::vector<TypeChoice> m_types; // in the table's order
    QTableWidget* m_table = nullptr;
    QLabel* m_total = nullptr;
};

} // namespace tesvora::app
