#pragma once

#include <QVector>

#include <initializer_list>

// A message that the program shows in a PromptDialog: its translation context and
// its source text. tst_promptfit checks each in every catalogue at 96 and 100 dpi.
struct PromptFitText
{
    const char *context;
    const char *source;
};

// Every prompt message, gathered from the tables that each part of the program keeps
// in a file promptfit_<area>.cpp of its own, beside tst_promptfit.cpp:
//   static const PromptFitTable rows({{"QLabel", "..."}, ...});
const QVector<PromptFitText> &promptFitTexts();

// Adds a part's rows to promptFitTexts(); one static instance per table file.
class PromptFitTable
{
public:
    explicit PromptFitTable(std::initializer_list<PromptFitText> rows);
};
