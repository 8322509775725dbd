// Reading a skeleton file of many bones, slots and keyed bones: the time must grow with the size
// of the file, not with its square (a damaged or hostile file of 100,000 bones once took 13 s).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/animation/skeleton_data.h"

namespace {
// A chain of `bones` bones; with `drawn`, also a slot on every bone and one animation keying every bone.
std::string ManyBones(int bones, bool drawn) {
    std::string text = "{\"bones\":[{\"name\":\"b0\"}";
    for (int i = 1; i < bones; ++i)
        text += ",{\"name\":\"b" + std::to_string(i) + "\",\"parent\":\"b" + std::to_string(i - 1) + "\",\"x\":1}";
    if (!drawn) return text + "]}";
    text += "],\"slots\":[";
    for (int i = 0; i < bones; ++i)
        text += std::string(i ? "," : "") + "{\"name\":\"s" + std::to_string(i) + "\",\"bone\":\"b" +
                std::to_string(i) + "\"}";
    text += "],\"animations\":{\"wave\":{\"bones\":{";
    for (int i = 0; i < bones; ++i)
        text += std::string(i ? "," : "") + "\"b" + std::to_string(i) + "\":{\"rotate\":[[0,0],[1,10]]}";
    text += "}}}}";
    return text;
}

void Parse(benchmark::State& state, bool drawn) {
    const std::string text = ManyBones(static_cast<int>(state.range(0)), drawn);
    for (auto _ : state) {
        std::string error;
        auto data = SkeletonData::Parse("Many", text, &error);
        if (!data) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(data);
    }
    state.SetComplexityN(state.range(0));
}
void BM_SkeletonBones(benchmark::State& state) { Parse(state, false); }
void BM_SkeletonBonesSlotsAndKeys(benchmark::State& state) { Parse(state, true); }
BENCHMARK(BM_SkeletonBones)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SkeletonBonesSlotsAndKeys)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
}  // namespace

BENCHMARK_MAIN();
