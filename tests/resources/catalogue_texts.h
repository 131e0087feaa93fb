#pragma once

#include <QVector>

// A text of the program with what the English and the Chinese catalogue make of it
// (the source itself where a catalogue has no entry).
struct QuotedText
{
    const char *context;
    const char *source;
    const char *english;
    const char *chinese;
};

// Every text whose English and Chinese forms are fixed; each part of the program
// adds the rows of its own texts here.
const QVector<QuotedText> &quotedTexts();
