#include "PaperInfo.h"

#include <QRegularExpression>

#include <algorithm>

namespace tesvora::app {

QStringList composeArguments(const PaperRecipe& recipe, const QString& output)
{
    QStringList arguments { QStringLiteral("compose"), QStringLiteral("--seed"), QString::number(recipe.seed) };
    if (recipe.shuffleOptions)
        arguments << QStringLiteral("--shuffle-options");
    if (recipe.versions > 1)
        arguments << QStringLiteral("--versions") << QString::number(recipe.versions);
    if (recipe.pages.size == paper::PageSize::A3Landscape)
        arguments << QStringLiteral("--page") << QStringLiteral("a3");
    if (recipe.pages.bindingLine)
        arguments << QStringLiteral("--binding-line");
    arguments << QStringLiteral("-o") << output;
    for (const PressBoxes& press : recipe.presses) {
        if (!press.byType.isEmpty())
            arguments << QStringLiteral("--by-type") << press.byType << press.bankPath << press.sheet << press.heading;
        else
            arguments << press.bankPath << press.sheet << press.heading << press.count;
    }
    return arguments;
}

bool commandComposes(const PaperRecipe& recipe)
{
    const auto byType = std::count_if(
        recipe.presses.begin(), recipe.presses.end(), [](const PressBoxes& press) { return !press.byType.isEmpty(); });
    return byType == 0 || recipe.presses.size() == 1;
}

QString shellCommand(const QString& program, const QStringList& arguments)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=+-]+$"));
    QStringList words { program };
    for (QString argument : arguments) {
        if (!plain.match(argument).hasMatch())
            argument
                = QLatin1Char('\'') + argument.replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
        words << argument;
    }
    return words.join(QLatin1Char(' '));
}

QString paperInfoText(const PaperRecipe& recipe)
{
    QString info = QString::fromUtf8("本卷种子：%1\n").arg(recipe.seed);
    if (recipe.presses.empty())
        return info + QString::fromUtf8("本卷还没有加入题目。");
    info += QString::fromUtf8("自开始或上次重置以来加入题目 %1 次。用同样的种子和设置，命令行可以重新生成同样的试卷")
                .arg(recipe.presses.size());
    if (!commandComposes(recipe))
        return info + QString::fromUtf8("。命令行只能重新生成只有一次“按题型抽题”或只用“加入题目”的试卷。");
    const bool byHand = std::any_of(
        recipe.presses.begin(), recipe.presses.end(), [](const PressBoxes& press) { return press.columnsSetByHand; });
    if (byHand)
        info += QString::fromUtf8("（用了“列设置”的加题，命令还须加上 --columns 说明各列）");
    info += recipe.versions > 1 ? QString::fromUtf8("和各卷：\n\n") : QString::fromUtf8("：\n\n");
    return info
        + shellCommand(QStringLiteral("tesvora-cli"), composeArguments(recipe, QString::fromUtf8("考试题.docx")));
}

} // namespace tesvora::app
