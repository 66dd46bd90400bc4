#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tesvora::app {

// What one press of "加入题目" was given: the bank and the texts of the three setting boxes.
struct PressBoxes {
    QString bankPath;
    QString sheet;
    QString heading;
    QString count;
    bool columnsSetByHand = false; // the column settings, not the headings, said what each column holds
};

// How the paper was composed: the seed of its draws and shuffles, the presses and the choices.
struct PaperRecipe {
    quint64 seed = 0;
    bool shuffleOptions = false;
    int versions = 1;
    std::vector<PressBoxes> presses;
};

// The arguments of `tesvora-cli` that compose the paper of `recipe` again into `output` (its
// versions beside it): "compose", "--seed", the seed, the choices when set, "-o", `output`, then
// BANK SHEET HEADER COUNT for each press, the boxes' texts as they were typed.
QStringList composeArguments(const PaperRecipe& recipe, const QString& output);

// `arguments` as one command line a POSIX shell reads back unchanged: each one that needs it in
// single quotes, the empty one as ''.
QString shellCommand(const QString& program, const QStringList& arguments);

// What "关于本卷" shows: the seed, the number of presses and the command that composes the paper
// again, with a note when a press used column settings, which the command does not carry.
QString paperInfoText(const PaperRecipe& recipe);

} // namespace tesvora::app
