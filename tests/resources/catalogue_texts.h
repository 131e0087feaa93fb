#pragma once

#include <QVector>

#include <initializer_list>

// A text of the program with what the English and the Chinese catalogue make of it
// (the source itself where a catalogue has no entry).
struct QuotedText
{
    const char *context;
    const char *source;
    const char *english;
    const char *chinese;
};

// Every text whose English and Chinese forms are fixed, gathered from the tables
// that each part of the program keeps in a file catalogue_<area>.cpp of its own.
const QVector<QuotedText> &quotedTexts();

// Adds a part's rows to quotedTexts(); one static instance per table file:
//   static const QuotedTextTable table({{"QLabel", "...", "...", "..."}, ...});
class QuotedTextTable
{
public:
    explicit QuotedTextTable(std::initializer_list<QuotedText> rows);
};
