// Times reading other programs' puzzle texts: a .sdm list as large as Open
// takes (16 MiB, about 200 000 puzzles), one pencil-mark grid, and writing a
// captioned grid, as Save As with candidates does.
//
// Usage: formats_bench [benchmark flags] [COLLECTION]
#include "foreign_formats.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::string collection_path = SUDOKU_BENCH_COLLECTION;

std::vector<std::string> puzzles() {
    std::vector<std::string> out;
    std::ifstream in(collection_path);
    for (std::string line; std::getline(in, line);)
        if (line.size() >= 81 && line[0] != '#') out.push_back(line.substr(0, 81));
    return out;
}

// The collection repeated up to the largest list Open reads.
std::string largest_list() {
    const auto lines = puzzles();
    std::string text;
    for (std::size_t k = 0; text.size() + 82 <= 16u * 1024 * 1024; ++k) text += lines[k % lines.size()] + "\n";
    return text;
}

void ReadLargestList(benchmark::State& state) {
    const std::string text = largest_list();
    std::size_t count = 0;
    for (auto _ : state) count = ReadForeign(text, "sdm").puzzles.size();
    state.counters["puzzles"] = static_cast<double>(count);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadLargestList)->Unit(benchmark::kMillisecond);

loaded_puzzle first_puzzle() {
    loaded_puzzle p;
    p.givens = p.placed = puzzles().front();
    for (char& ch : p.givens)
        if (ch == '0') ch = '.';
    p.placed = p.givens;
    return p;
}

void WriteCaptionedGrid(benchmark::State& state) {
    const loaded_puzzle p = first_puzzle();
    for (auto _ : state) benchmark::DoNotOptimize(PencilGridTextFor(p, pencil_captions::givens_and_digits));
}
BENCHMARK(WriteCaptionedGrid)->Unit(benchmark::kMicrosecond);

void ReadCaptionedGrid(benchmark::State& state) {
    const std::string text = PencilGridTextFor(first_puzzle(), pencil_captions::givens_and_digits);
    for (auto _ : state) benchmark::DoNotOptimize(ReadForeign(text, "txt"));
}
BENCHMARK(ReadCaptionedGrid)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 1) collection_path = argv[1];
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
