// The save's main-thread cost: flushing the records and encoding the file, and decoding it at
// start-up, for a save of 50 containers of about 80 characters of JSON each.
#include "core/save/GlobalSave.h"
#include "core/save/NrbfReader.h"
#include "core/save/SaveFields.h"
#include "core/save/SaveFileCodec.h"
#include "core/save/SaveGraphBinder.h"
#include "core/save/SaveRecordType.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace curbside;

constexpr int CONTAINERS = 50;

struct BenchRecord : ISaveObject {
    int levelNumber = 0;
    int coins = 12345;
    int lives = 5;
    std::string name;
    bool on = true;
    void Flush() override {}
    CURBSIDE_SAVE_FIELDS(BenchRecord, levelNumber, coins, lives, name, on)
};

// live: every container holds a record requested in this run, so each flush re-encodes its
// JSON; otherwise the containers keep the texts they were loaded with.
GlobalSave MakeSave(bool live) {
    GlobalSave save;
    const auto& type = SaveRecordType::Of<BenchRecord>();
    for (int i = 0; i < CONTAINERS; ++i) {
        auto record = std::make_unique<BenchRecord>();
        record->levelNumber = i;
        record->name = "record number " + std::to_string(i) + " of fifty";
        std::string text;
        type.toJson(*record, text);
        auto container = live ? std::make_shared<SavedDataContainer>(i * 104729, std::move(record), type)
                              : std::make_shared<SavedDataContainer>(i * 104729, text, false);
        container->json = text;
        save.saveObjectsList.push_back(std::move(container));
    }
    save.Flush();
    return save;
}

// changing: every live record has a member changed before each flush, as if the whole game
// state had moved on.
void FlushAndEncode(benchmark::State& state, bool live, bool changing = false) {
    GlobalSave save = MakeSave(live);
    std::string bytes;
    for (auto _ : state) {
        for (const auto& container : save.saveObjectsList)
            if (changing) ++static_cast<BenchRecord*>(container->SaveObject())->coins;
        save.Flush();
        bytes.clear();
        SaveFileCodec::Encode(save, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_FlushEncode_StoredTexts(benchmark::State& state) {
    FlushAndEncode(state, false);
}
void BM_FlushEncode_LiveRecords(benchmark::State& state) {
    FlushAndEncode(state, true);
}
void BM_FlushEncode_ChangingRecords(benchmark::State& state) {
    FlushAndEncode(state, true, true);
}

void BM_Encode(benchmark::State& state) {
    GlobalSave save = MakeSave(true);
    std::string bytes;
    for (auto _ : state) {
        bytes.clear();
        SaveFileCodec::Encode(save, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_Decode(benchmark::State& state) {
    const std::string bytes = SaveFileCodec::Encode(MakeSave(true));
    std::string error;
    for (auto _ : state) {
        auto save = SaveFileCodec::Decode(bytes, error);
        benchmark::DoNotOptimize(save.get());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// The same save as another writer could give it (its class under another name): the layout
// reader declines it and the general reader takes it.
void BM_Decode_OtherWriter(benchmark::State& state) {
    std::string bytes = SaveFileCodec::Encode(MakeSave(true));
    const std::string name = SaveFileCodec::GLOBAL_SAVE_CLASS;
    bytes.replace(bytes.find(name), name.size(), std::string(name.size(), 'Z'));
    std::string error;
    for (auto _ : state) {
        auto save = SaveFileCodec::Decode(bytes, error);
        benchmark::DoNotOptimize(save.get());
    }
    if (!SaveFileCodec::Decode(bytes, error)) state.SkipWithError(error.c_str());
}

// The record pass alone, before anything is bound to the game's classes.
void BM_ReadRecords(benchmark::State& state) {
    const std::string bytes = SaveFileCodec::Encode(MakeSave(true));
    std::string error;
    NrbfGraph graph;
    for (auto _ : state) {
        NrbfReader::Read(bytes, graph, error);
        benchmark::DoNotOptimize(graph.objects.data());
    }
}

// The binding alone: the game's objects built from records read once (and freed again).
void BM_BindRecords(benchmark::State& state) {
    const std::string bytes = SaveFileCodec::Encode(MakeSave(true));
    std::string error;
    NrbfGraph graph;
    NrbfReader::Read(bytes, graph, error);
    for (auto _ : state) {
        auto save = SaveGraphBinder(graph, error).Bind();
        benchmark::DoNotOptimize(save.get());
    }
}

BENCHMARK(BM_FlushEncode_StoredTexts);
BENCHMARK(BM_ReadRecords);
BENCHMARK(BM_BindRecords);
BENCHMARK(BM_FlushEncode_LiveRecords);
BENCHMARK(BM_FlushEncode_ChangingRecords);
BENCHMARK(BM_Encode);
BENCHMARK(BM_Decode);
BENCHMARK(BM_Decode_OtherWriter);

}  // namespace

BENCHMARK_MAIN();
