#pragma once

#include <QList>
#include <QStringView>

// Spell checking of English text against the system's US English Hunspell dictionary, whatever the locale: the
// prompts are written for generators that read English. Marks only: no suggestions, no personal word list.
namespace platform {

// A run of text: its start and length, in UTF-16 units.
struct TextRun {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The misspelt words of a text that overlap its part from `from` up to `to` (-1: the end), in order. A word is a
// run of letters (with their combining marks), apostrophes inside it included; a word too long for the dictionary
// is not checked. The dictionary is loaded once, on the first word there is to check; without one nothing is
// misspelt and nothing is said.
QList<TextRun> MisspeltWords(QStringView text, qsizetype from = 0, qsizetype to = -1);

} // namespace platform
