/*
 * Gathers the rows of every static PromptFitTable into one function-local vector, so registration
 * does not depend on static initialisation order.
 */
#include "promptfit_table.h"

namespace {

QVector<PromptFitText> &allTexts()
{
    static QVector<PromptFitText> texts;
    return texts;
}

} // namespace

PromptFitTable::PromptFitTable(std::initializer_list<PromptFitText> rows)
{
    allTexts().append(QVector<PromptFitText>(rows));
}

const QVector<PromptFitText> &promptFitTexts()
{
    return allTexts();
}
