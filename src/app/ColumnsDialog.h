#pragma once

#include "draw/ColumnRoles.h"

#include <QDialog>
#include <QStringList>

#include <optional>
#include <vector>

class QComboBox;
class QSpinBox;
class QTableWidget;

namespace tesvora::app {

// What the column settings are opened with: the sheet's first rows and the roles a press would use.
struct ColumnsRequest {
    QString sheetName;
    int firstRow = 1; // the sheet row of rows[0]
    std::vector<QStringList> rows; // the cell texts of the first rows, column 1 first
    int columnCount = 0;
    int headingRow = 1; // 0 for none
    int lastRow = 0;
    std::vector<bank::ColumnRole> roles; // element c - 1 is column c
};

// The settings the user confirmed.
struct ColumnsChoice {
    int headingRow = 1;
    std::vector<bank::ColumnRole> roles;
};

// The column settings: the sheet's first rows in a table with a choice of role above each column,
// and the heading row; OK gives the roles and heading row chosen.
class ColumnsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColumnsDialog(const ColumnsRequest& request, QWidget* parent = nullptr);

    // The roles and heading row as the dialog shows them now.
    ColumnsChoice choice() const;

private:
    void fillTable(const ColumnsRequest& request);
    QComboBox* roleBox(bank::ColumnRole role);

    QTableWidget* m_table = nullptr;
    QSpinBox* m_headingRow = nullptr;
    std::vector<QComboBox*> m_roleBoxes;
};

} // namespace tesvora::app
