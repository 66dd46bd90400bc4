#pragma once

#include "PageLayout.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tesvora::app {

// What one press was given: the bank and the texts of the three setting boxes, or for a press by
// type the sheet and heading row it used and the sections it asked for.
struct PressBoxes {
    QString bankPath;
    QString sheet;
    QString heading;
    QString count;
    bool columnsSetByHand = false; // the column settings, not the headings, said what each column holds
    QString byType; // the sections of a press of "按题型抽题" as --by-type writes them; "" for "加入题目"
};

// How the paper was composed: the seed of its draws and shuffles, the presses and the choices.
struct PaperRecipe {
    quint64 seed = 0;
    bool shuffleOptions = false;
    int versions = 1;
    std::vector<PressBoxes> presses;
    paper::PageSetup pages; // of the Word and PDF files
};

// The arguments of `tesvora-cli` that compose the paper of `recipe` again into `output` (its
// versions beside it): "compose", "--seed", the seed, the choices (pages included) when set, "-o", `output`, then
// BANK SHEET HEADER COUNT for each press, the boxes' texts as they were typed ("--by-type", its
// sections and BANK SHEET HEADER for a press by type).
QStringList composeArguments(const PaperRecipe& recipe, const QString& output);

// Whether composeArguments composes the paper of `recipe` again: its presses are all of "加入题目",
// or it has one press only (the command does one press by type, and nothing else with it).
bool commandComposes(const PaperRecipe& recipe);

// `arguments` as one command line a POSIX shell reads back unchanged: each one that needs it in
// single quotes, the empty one as ''.
QString shellCommand(const QString& program, const QStringList& arguments);

// What "关于本卷" shows: the seed, the number of presses and the command that composes the paper
// again, with a note when a press used column settings, which the command does not carry; instead
// of the command, why there is none when commandComposes is false.
QString paperInfoText(const PaperRecipe& recipe);

} // namespace tesvora::app
