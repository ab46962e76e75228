#include "platform/Controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStringList>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

enum class Words { SpellingOff, Known, Unknown, MixedSpellingOff, MixedUnknown };

bool SpellingOn(Words words) {
    return words != Words::SpellingOff && words != Words::MixedSpellingOff;
}

// One paragraph of `count` words, about 7.5 bytes a word with its blank: words the dictionary knows, or made-up
// words of 4 to 10 letters, nearly none of which it knows (as in a text of another language). The area with the
// spelling off holds the made-up words too: the same text, without marks. In the mixed paragraphs every eighth word,
// the first among them, is in Hebrew letters: the paragraph runs from right to left with many changes of direction.
QString Paragraph(Words words, int count) {
    static const QStringList known{
        u"warrior"_s, u"forest"_s, u"silver"_s,   u"light"_s,    u"stands"_s,   u"under"_s,   u"golden"_s, u"evening"_s,
        u"clouds"_s,  u"river"_s,  u"mountain"_s, u"portrait"_s, u"detailed"_s, u"soft"_s,    u"shadow"_s, u"bright"_s,
        u"colors"_s,  u"gentle"_s, u"wind"_s,     u"ancient"_s,  u"castle"_s,   u"stone"_s,   u"tower"_s,  u"holding"_s,
        u"sword"_s,   u"shield"_s, u"wearing"_s,  u"leather"_s,  u"boots"_s,    u"smiling"_s, u"face"_s,   u"eyes"_s};
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += u' ';
        if (words != Words::Known) {
            const bool hebrew = (words == Words::MixedSpellingOff || words == Words::MixedUnknown) && i % 8 == 0;
            const std::uint32_t length = 4 + next(7);
            for (std::uint32_t k = 0; k < length; ++k)
                text +=
                    hebrew ? QChar(u'\u05D0' + static_cast<int>(next(27))) : QChar(u'a' + static_cast<int>(next(26)));
        } else {
            text += known[static_cast<qsizetype>(next(static_cast<std::uint32_t>(known.size())))];
        }
    }
    return text;
}

// A text area as the output window has it (250 high, at the given width), on screen, holding the text.
struct Area {
    platform::TextArea area;

    Area(Words words, int width, const QString& text) {
        area.resize(width, 250);
        area.setSpellChecking(SpellingOn(words));
        area.setPlainText(text);
        area.show();
        while (!area.windowHandle() || !area.windowHandle()->isExposed())
            QCoreApplication::processEvents();
        area.viewport()->repaint();
    }

    void report(benchmark::State& state) {
        state.counters["characters"] = static_cast<double>(area.document()->characterCount());
        state.counters["marks_on_screen"] = static_cast<double>(area.spellMarks().size());
    }
};

// Painting the whole area again, as a resize or an uncovering does.
void Repaint(benchmark::State& state, Words words, int width) {
    Area probe(words, width, Paragraph(words, 800));
    for (auto _ : state)
        probe.area.viewport()->repaint();
    probe.report(state);
}

// A key typed in the middle of the paragraph, each time followed by the painting it causes: a letter added to a
// word on screen, then taken away again.
void Type(benchmark::State& state, Words words, int width) {
    Area probe(words, width, Paragraph(words, 800));
    QTextCursor cursor = probe.area.textCursor();
    cursor.setPosition(probe.area.document()->characterCount() / 2);
    probe.area.setTextCursor(cursor);
    probe.area.ensureCursorVisible();
    bool add = true;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, add ? Qt::Key_X : Qt::Key_Backspace, Qt::NoModifier,
                        add ? u"x"_s : QString());
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, press.text());
        QApplication::sendEvent(&probe.area, &press);
        QApplication::sendEvent(&probe.area, &release);
        probe.area.viewport()->repaint();
        add = !add;
    }
    probe.report(state);
}

// Paging down through a 40 KB paragraph, back to the top at its end.
void PageDown(benchmark::State& state, Words words, int width) {
    Area probe(words, width, Paragraph(words, 5400));
    QScrollBar* bar = probe.area.verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() >= bar->maximum() ? bar->minimum() : bar->value() + bar->pageStep());
        probe.area.viewport()->repaint();
    }
    probe.report(state);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);

    const std::pair<Words, const char*> kinds[] = {{Words::SpellingOff, "spelling off"},
                                                   {Words::Known, "known words"},
                                                   {Words::Unknown, "unknown words"},
                                                   {Words::MixedSpellingOff, "mixed directions, spelling off"},
                                                   {Words::MixedUnknown, "mixed directions, unknown words"}};
    const std::pair<void (*)(benchmark::State&, Words, int), const char*> cases[] = {
        {Repaint, "Repaint"}, {Type, "Type"}, {PageDown, "PageDown"}};
    for (const auto& [run, name] : cases)
        for (const int width : {860, 1520})
            for (const auto& [words, kind] : kinds)
                benchmark::RegisterBenchmark(
                    (std::string(name) + '/' + std::to_string(width) + '/' + kind).c_str(),
                    [run = run, words = words, width](benchmark::State& state) { run(state, words, width); })
                    ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
