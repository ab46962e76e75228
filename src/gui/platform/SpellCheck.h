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

// The misspelt words of a text that overlap its part from `from` up to `to` (-1: the end), in order. A word is what
// the dictionary takes as one: a run of letters (with their combining marks) and of the characters the dictionary
// declares part of words (digits, for US English); an apostrophe belongs to it only between two letters, and soft
// hyphens only inside it (the dictionary is asked without them). A number, a word with a digit in it and a word too
// long for the dictionary are not checked. The dictionary is loaded once, on the first text there is to check; without
// one nothing is misspelt and nothing is said.
QList<TextRun> MisspeltWords(QStringView text, qsizetype from = 0, qsizetype to = -1);

// The dictionary's answers are cached; the cache is emptied rather than hold more than this many bytes (its keys and
// an estimate of each entry's own cost), so a pasted word list or typing in a long token cannot make it grow.
inline constexpr qsizetype SpellCacheBudget = 4 * 1024 * 1024;

// What the cache holds now, counted as for the budget.
qsizetype SpellCacheBytes();

} // namespace platform
