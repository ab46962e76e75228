#include "platform/SpellCheck.h"

#include <QFileInfo>
#include <QHash>
#include <QString>

#include <hunspell.hxx>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace {

constexpr char AffixFile[] = "/usr/share/hunspell/en_US.aff";
constexpr char WordFile[] = "/usr/share/hunspell/en_US.dic";

// Hunspell refuses words of MAXWORDLEN bytes and more (it calls them misspelt): such a word is left unchecked.
constexpr qsizetype LongestCheckedWord = MAXWORDLEN - 1;

// A cached answer costs its key's UTF-16 bytes and about this much more: the hash entry and the string's header.
constexpr qsizetype CacheEntryCost = 64;

constexpr char16_t SoftHyphen = u'\u00AD';

bool IsApostrophe(char32_t c) {
    return c == U'\'' || c == U'\u2019';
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

    // Whether a character makes part of a word wherever it stands: a letter, or one the dictionary declares.
    bool isWordCharacter(char32_t c) const {
        return QChar::isLetter(c) ||
               std::find(wordCharacters_.cbegin(), wordCharacters_.cend(), c) != wordCharacters_.cend();
    }

    // Whether a UTF-16 unit may belong to a word: going back from inside a word over these finds its start (or a
    // character that starts none, which the scan then skips).
    bool isWordPart(QChar c) const {
        return c.isSurrogate() || c.isMark() || c == SoftHyphen || IsApostrophe(c.unicode()) ||
               isWordCharacter(c.unicode());
    }

    bool isCorrect(QStringView word) {
        QString key = word.toString();
        key.remove(SoftHyphen);
        // Each UTF-16 unit takes at least one UTF-8 byte. Not checked is not misspelt, and not worth keeping.
        if (key.size() > LongestCheckedWord)
            return true;
        if (auto found = cache_.constFind(key); found != cache_.cend())
            return found.value();
        const QByteArray bytes = key.toUtf8();
        if (bytes.size() > LongestCheckedWord)
            return true;
        const bool correct = hunspell_->spell(bytes.toStdString());
        const qsizetype cost = key.size() * qsizetype(sizeof(QChar)) + CacheEntryCost;
        if (cacheBytes_ + cost > SpellCacheBudget) {
            cache_.clear();
            cacheBytes_ = 0;
        }
        cache_.insert(key, correct);
        cacheBytes_ += cost;
        return correct;
    }

    qsizetype cacheBytes() const { return cacheBytes_; }

private:
    Dictionary() {
        const QString affix = QString::fromLatin1(AffixFile), words = QString::fromLatin1(WordFile);
        // Hunspell reports missing files on standard error; spell checking is a help, so say nothing instead.
        if (!QFileInfo(affix).isFile() || !QFileInfo(words).isFile())
            return;
        try {
            auto hunspell = std::make_unique<Hunspell>(AffixFile, WordFile);
            // Words go in as UTF-8; a damaged dictionary that knows no common word would mark everything.
            if (hunspell->get_dict_encoding() != "UTF-8" || !hunspell->spell(std::string("the")))
                return;
            // Apostrophes keep their own rule (between two letters only), even where the dictionary declares them.
            for (const w_char& c : hunspell->get_wordchars_utf16()) {
                const char32_t code = char32_t(c.h) << 8 | c.l;
                if (!IsApostrophe(code) && !QChar::isLetter(code))
                    wordCharacters_.push_back(code);
            }
            hunspell_ = std::move(hunspell);
        } catch (...) {
            // No dictionary: nothing is marked.
            wordCharacters_.clear();
        }
    }

    std::unique_ptr<Hunspell> hunspell_;
    std::vector<char32_t> wordCharacters_;
    QHash<QString, bool> cache_;
    qsizetype cacheBytes_ = 0;
};

} // namespace

QList<TextRun> MisspeltWords(QStringView text, qsizetype from, qsizetype to) {
    const qsizetype size = to < 0 ? text.size() : std::min(to, text.size());
    qsizetype i = std::clamp<qsizetype>(from, 0, size);
    if (i >= size)
        return {};
    Dictionary& dictionary = Dictionary::Instance();
    if (!dictionary.available())
        return {};
    // Start at the beginning of the word that overlaps `from`, if any: no word holds a character that is no part of
    // any word, so the scan from there finds the same words as one from the start of the text.
    while (i > 0 && dictionary.isWordPart(text[i - 1]))
        --i;
    QList<TextRun> misspelt;
    while (i < size) {
        qsizetype units = 0;
        char32_t c = CodePointAt(text, i, &units);
        if (!dictionary.isWordCharacter(c)) {
            i += units;
            continue;
        }
        const qsizetype start = i;
        bool hasLetter = QChar::isLetter(c);
        bool hasDigit = QChar::isDigit(c);
        // Whether the word so far ends in a letter (with its marks).
        bool afterLetter = hasLetter;
        i += units;
        while (i < text.size()) {
            c = CodePointAt(text, i, &units);
            if (QChar::isMark(c)) {
                i += units;
                continue;
            }
            if (dictionary.isWordCharacter(c)) {
                afterLetter = QChar::isLetter(c);
                hasLetter = hasLetter || afterLetter;
                hasDigit = hasDigit || QChar::isDigit(c);
                i += units;
                continue;
            }
            // An apostrophe belongs to the word only between two letters ("don't", not "'tis", "dogs'" or "90's");
            // soft hyphens only before more of the word ("war\u00ADrior").
            qsizetype next = i + units;
            if (c == SoftHyphen)
                while (next < text.size() && text[next] == SoftHyphen)
                    ++next;
            qsizetype nextUnits = 0;
            const char32_t following = next < text.size() ? CodePointAt(text, next, &nextUnits) : 0;
            if ((IsApostrophe(c) && afterLetter && QChar::isLetter(following)) ||
                (c == SoftHyphen && dictionary.isWordCharacter(following))) {
                i = next;
                continue;
            }
            break;
        }
        // A number is not a misspelling, and neither is a word with digits in it: prompts are full of sizes and
        // codes ("3D", "8k", "35mm") that no dictionary holds.
        if (hasLetter && !hasDigit && !dictionary.isCorrect(text.sliced(start, i - start)))
            misspelt.append({start, i - start});
    }
    return misspelt;
}

qsizetype SpellCacheBytes() {
    return Dictionary::Instance().cacheBytes();
}

} // namespace platform
