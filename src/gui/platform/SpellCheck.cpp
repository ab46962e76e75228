#include "platform/SpellCheck.h"

#include <QFileInfo>
#include <QHash>
#include <QString>

#include <hunspell.hxx>

#include <algorithm>
#include <memory>
#include <string>

namespace platform {

namespace {

constexpr char AffixFile[] = "/usr/share/hunspell/en_US.aff";
constexpr char WordFile[] = "/usr/share/hunspell/en_US.dic";

// Hunspell refuses words of MAXWORDLEN bytes and more (it calls them misspelt): such a word is left unchecked.
constexpr qsizetype LongestCheckedWord = MAXWORDLEN - 1;

// Many distinct words (a pasted word list) must not make the cache grow without end.
constexpr qsizetype CacheLimit = 100000;

bool IsApostrophe(char32_t c) {
    return c == U'\'' || c == U'\u2019';
}

// Whether a UTF-16 unit may belong to a word: going back from inside a word over these finds its start (or a
// non-letter, which the scan then skips).
bool IsWordPart(QChar c) {
    return c.isLetter() || c.isMark() || c.isSurrogate() || IsApostrophe(c.unicode());
}

// The code point at i and the number of UTF-16 units it takes; a lone surrogate stands for itself.
char32_t CodePointAt(QStringView text, qsizetype i, qsizetype* units) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *units = 1;
    return c.unicode();
}

// The dictionary, loaded on first use, once per run, on the thread that uses it (the UI thread).
class Dictionary {
public:
    static Dictionary& Instance() {
        static Dictionary dictionary;
        return dictionary;
    }

    bool available() const { return hunspell_ != nullptr; }

    bool isCorrect(QStringView word) {
        const QString key = word.toString();
        if (auto found = cache_.constFind(key); found != cache_.cend())
            return found.value();
        const QByteArray bytes = key.toUtf8();
        // Not checked is not misspelt.
        const bool correct = bytes.size() > LongestCheckedWord || hunspell_->spell(bytes.toStdString());
        if (cache_.size() >= CacheLimit)
            cache_.clear();
        cache_.insert(key, correct);
        return correct;
    }

private:
    Dictionary() {
        const QString affix = QString::fromLatin1(AffixFile), words = QString::fromLatin1(WordFile);
        // Hunspell reports missing files on standard error; spell checking is a help, so say nothing instead.
        if (!QFileInfo(affix).isFile() || !QFileInfo(words).isFile())
            return;
        try {
            auto hunspell = std::make_unique<Hunspell>(AffixFile, WordFile);
            // Words go in as UTF-8; a damaged dictionary that knows no common word would mark everything.
            if (hunspell->get_dict_encoding() == "UTF-8" && hunspell->spell(std::string("the")))
                hunspell_ = std::move(hunspell);
        } catch (...) {
            // No dictionary: nothing is marked.
        }
    }

    std::unique_ptr<Hunspell> hunspell_;
    QHash<QString, bool> cache_;
};

} // namespace

QList<TextRun> MisspeltWords(QStringView text, qsizetype from, qsizetype to) {
    QList<TextRun> misspelt;
    Dictionary* dictionary = nullptr;
    const qsizetype size = to < 0 ? text.size() : std::min(to, text.size());
    // Start at the beginning of the word that overlaps `from`, if any; a word ends at the first character that is
    // no letter, mark or inner apostrophe, so going back over letters, marks and apostrophes finds its start.
    qsizetype i = std::clamp<qsizetype>(from, 0, size);
    while (i > 0 && IsWordPart(text[i - 1]))
        --i;
    while (i < size) {
        qsizetype units = 0;
        if (!QChar::isLetter(CodePointAt(text, i, &units))) {
            i += units;
            continue;
        }
        const qsizetype start = i;
        i += units;
        while (i < text.size()) {
            const char32_t c = CodePointAt(text, i, &units);
            if (QChar::isLetter(c) || QChar::isMark(c)) {
                i += units;
                continue;
            }
            // An apostrophe belongs to the word only between two letters ("don't", not "'tis" or "dogs'").
            qsizetype next = 0;
            if (IsApostrophe(c) && i + units < text.size() && QChar::isLetter(CodePointAt(text, i + units, &next))) {
                i += units + next;
                continue;
            }
            break;
        }
        if (!dictionary) {
            dictionary = &Dictionary::Instance();
            if (!dictionary->available())
                return {};
        }
        if (!dictionary->isCorrect(text.sliced(start, i - start)))
            misspelt.append({start, i - start});
    }
    return misspelt;
}

} // namespace platform
