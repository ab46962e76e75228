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

// One text in one field, the whole document the given size.
QByteArray OneTextDocument(qsizetype size) {
    const QByteArray start = "{\"style\":\"";
    const QByteArray end = "\"}";
    return start + QByteArray(size - start.size() - end.size(), 'a') + end;
}

// The same size in accessory names of one letter each: four bytes an item.
QByteArray AccessoryArrayDocument(qsizetype size) {
    const QByteArray start = "{\"accessories\":[";
    const QByteArray end = "\"a\"]}";
    const qsizetype items = (size - start.size() - end.size()) / 4;
    return start + QByteArray("\"a\",").repeated(items) + end;
}

// A text that never ends: the whole file is read before the fault shows.
QByteArray EndlessTextDocument(qsizetype size) {
    const QByteArray start = "{\"style\":\"";
    return start + QByteArray(size - start.size(), 'a');
}

constexpr qsizetype ShapeSize = 20 * 1024 * 1024;

void Load(benchmark::State& state, const QByteArray& bytes, bool loads = true) {
    for (auto _ : state) {
        try {
            vesmira::PresetValues values = vesmira::ParsePreset(bytes);
            benchmark::DoNotOptimize(values);
            if (!loads) {
                state.SkipWithError("the document loaded");
                break;
            }
        } catch (const vesmira::PresetError&) {
            if (loads) {
                state.SkipWithError("the document did not load");
                break;
            }
        }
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

// The shapes of a large file side by side: the cost should follow the size, not the shape.
void BM_LoadShapeOneText(benchmark::State& state) {
    Load(state, OneTextDocument(ShapeSize));
}

void BM_LoadShapeAccessoryArray(benchmark::State& state) {
    Load(state, AccessoryArrayDocument(ShapeSize));
}

void BM_LoadShapeEndlessText(benchmark::State& state) {
    Load(state, EndlessTextDocument(ShapeSize), false);
}

} // namespace

BENCHMARK(BM_LoadPresetManyKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPresetOneText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadShapeOneText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadShapeAccessoryArray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadShapeEndlessText)->Unit(benchmark::kMillisecond);
