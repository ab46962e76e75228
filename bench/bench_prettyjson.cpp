#include "prompt/PrettyJson.h"
#include "prompt/PromptBuilder.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Prompt documents, as Generate makes them, gathered in one compact array of at least the given size.
// Values vary and carry escapes, commas and colons, so the string tracking is exercised as well.
QString CompactInput(qsizetype minimumSize) {
    QString text = u"["_s;
    for (int i = 0; text.size() < minimumSize; ++i) {
        const QString n = QString::number(i);
        vesmira::PromptValues v;
        v.style = u"Anime cinematic "_s + n;
        v.race = u"Elf"_s;
        v.gender = (i % 2) ? u"Female"_s : QString();
        v.age = u"Adult"_s;
        v.profession = u"Scientist (futuristic)"_s;
        v.accessories = u"Ring, Scarf, Watch"_s;
        v.face = u"say \"cheese\" #"_s + n;
        v.hairStyle = u"Bob cut"_s;
        v.hairColor = u"back\\slash"_s;
        v.eyeColor = u"Hazel"_s;
        v.bodyPose = u"Cross-legged yoga pose"_s;
        v.handPose = u"Hand holding a cup/tea"_s;
        v.attireGeneral = u"Robes"_s;
        v.attireHead = u"None"_s;
        v.footwear = u"Sandals"_s;
        v.environment = u"Room: 2, floor: {3}"_s;
        v.rendering = u"High detail, global illumination"_s;
        v.negative = u"No blur, no noise, no artifacts"_s;
        if (i > 0) {
            text += u',';
        }
        text += QString::fromStdString(vesmira::PromptJson(v).dump());
    }
    text += u']';
    return text;
}

void BM_PrettyJSON(benchmark::State& state) {
    const QString input = CompactInput(state.range(0));
    for (auto _ : state) {
        QString output = vesmira::PrettyJSON(input);
        benchmark::DoNotOptimize(output.constData());
    }
    // The input is ASCII, so its length in characters is its size in UTF-8 bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
    state.counters["input_chars"] = static_cast<double>(input.size());
}

} // namespace

BENCHMARK(BM_PrettyJSON)->Arg(600)->Arg(4 << 20)->Arg(32 << 20)->Unit(benchmark::kMillisecond);
