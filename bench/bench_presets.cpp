#include "presets/PresetDocument.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

namespace {

constexpr int UnknownKeys = 100000;

// A saved preset with 100,000 keys of its own added after the nineteen: about 1.7 MB, 17 bytes a key.
QByteArray ManyKeysDocument() {
    QByteArray bytes = vesmira::PresetBytes(vesmira::PresetValues());
    bytes.chop(1);
    for (int i = 0; i < UnknownKeys; ++i) {
        bytes += ",\"u" + QByteArray::number(i).rightJustified(6, '0') + "\":\"abcd\"";
    }
    bytes += '}';
    return bytes;
}

// One text as long as the document above, in one field.
QByteArray OneTextDocument(qsizetype size) {
    const QByteArray start = "{\"style\":\"";
    const QByteArray end = "\"}";
    return start + QByteArray(size - start.size() - end.size(), 'a') + end;
}

void Load(benchmark::State& state, const QByteArray& bytes) {
    for (auto _ : state) {
        vesmira::PresetValues values = vesmira::ParsePreset(bytes);
        benchmark::DoNotOptimize(values);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void BM_LoadPresetManyKeys(benchmark::State& state) {
    Load(state, ManyKeysDocument());
}

void BM_LoadPresetOneText(benchmark::State& state) {
    Load(state, OneTextDocument(ManyKeysDocument().size()));
}

} // namespace

BENCHMARK(BM_LoadPresetManyKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPresetOneText)->Unit(benchmark::kMillisecond);
