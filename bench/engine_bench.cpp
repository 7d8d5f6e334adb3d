// Times loading plus solving to the end (Solve until it returns false) with
// the engine and with the bitmask yardstick, per sample board and over a
// collection of generated puzzles, and prints the engine/yardstick ratio.
//
// Usage: engine_bench [benchmark flags] [COLLECTION]
#include "sudoku.h"
#include "yardstick.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

struct outcome {
    std::string loaded, solved, conflict;
    int passes = 0, open = 0;

    bool operator==(const outcome& o) const {
        return loaded == o.loaded && solved == o.solved && conflict == o.conflict &&
               passes == o.passes && open == o.open;
    }
};

outcome run_engine(board& b, const std::string& text) {
    outcome r;
    b.Reset();
    b.SetBoard(text);
    r.loaded = b.Get("", "");
    while (b.Solve()) ++r.passes;
    r.solved = b.Get("", "");
    for (const cell& c : b._cells) r.open += c.Count() > 1;
    try {
        b.Check();
    } catch (const conflict_error& e) {
        r.conflict = e.what();
    }
    return r;
}

outcome run_yardstick(yardstick::board& b, const std::string& text) {
    outcome r;
    b.Reset();
    b.SetBoard(text);
    r.loaded = b.Text();
    while (b.Solve()) ++r.passes;
    r.solved = b.Text();
    r.open = b.Open();
    r.conflict = b.Check();
    return r;
}

// A benchmark is only worth its figure if it computes the right thing: the
// engine must reach every sample's stated texts, and the yardstick must agree
// with the engine on every puzzle timed.
bool results_agree(const std::vector<std::string>& collection) {
    board e;
    e.Analyse(true);
    yardstick::board y;
    bool ok = true;
    for (const sample_board& s : sample_boards) {
        const outcome r = run_engine(e, s.board);
        if (r.loaded != s.scanned || r.solved != s.solution) {
            std::cerr << "engine misses the stated result of " << s.name << "\n";
            ok = false;
        }
        if (!(run_yardstick(y, s.board) == r)) {
            std::cerr << "yardstick disagrees with the engine on " << s.name << "\n";
            ok = false;
        }
    }
    for (std::size_t i = 0; i < collection.size(); ++i) {
        if (!(run_yardstick(y, collection[i]) == run_engine(e, collection[i]))) {
            std::cerr << "yardstick disagrees with the engine on collection line " << i + 1
                      << "\n";
            ok = false;
        }
    }
    return ok;
}

template <class Board>
void prepare(Board& b) {
    if constexpr (std::is_same_v<Board, board>) b.Analyse(true);
}

// Each iteration handles one puzzle, cycling through puzzles; the iteration
// count is fixed to whole rounds so every puzzle weighs the same.
template <class Board>
void solve_all(benchmark::State& state, const std::vector<std::string>* puzzles) {
    Board b;
    prepare(b);
    std::size_t i = 0;
    for (auto _ : state) {
        b.Reset();
        b.SetBoard((*puzzles)[i]);
        while (b.Solve()) {
        }
        benchmark::DoNotOptimize(b);
        if (++i == puzzles->size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

// Keeps each benchmark's time per puzzle (the median when repeated) to print
// the comparison after the usual report. CPU time rather than wall time, so
// that other load on a small machine does not count against either side.
class summary_reporter : public benchmark::ConsoleReporter {
public:
    summary_reporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name = run.run_name.function_name;
            if (!median && medians.count(name)) continue;
            times[name] = run.GetAdjustedCPUTime() *
                          benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                          benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (median) medians.insert(name);
        }
    }

    void Summary(const std::vector<std::string>& labels) const {
        std::printf("\n%-26s %12s %15s %7s\n", "puzzles (us per puzzle)", "engine", "yardstick",
                    "ratio");
        for (const std::string& label : labels) {
            const auto e = times.find("engine/" + label);
            const auto y = times.find("yardstick/" + label);
            if (e == times.end() || y == times.end()) continue;
            std::printf("%-26s %12.2f %15.2f %7.2f\n", label.c_str(), e->second, y->second,
                        e->second / y->second);
        }
    }

private:
    std::map<std::string, double> times;
    std::set<std::string> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 2) {
        std::cerr << "usage: engine_bench [benchmark flags] [COLLECTION]\n";
        return 2;
    }
    const std::string path = argc == 2 ? argv[1] : SUDOKU_BENCH_COLLECTION;
    std::vector<std::string> collection;
    {
        std::ifstream in(path);
        if (!in) {
            std::cerr << "engine_bench: cannot open collection '" << path << "'\n";
            return 2;
        }
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) collection.push_back(line);
    }
    if (collection.empty()) {
        std::cerr << "engine_bench: collection '" << path << "' is empty\n";
        return 2;
    }
    if (!results_agree(collection)) return 1;

    // Kept alive for the whole run: the benchmarks point into them.
    std::vector<std::vector<std::string>> samples;
    std::vector<std::string> labels;
    for (const sample_board& s : sample_boards) {
        samples.push_back({s.board});
        labels.push_back(s.name);
    }
    labels.push_back("qqwing collection");

    const benchmark::IterationCount rounds = 20;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        benchmark::RegisterBenchmark(("engine/" + labels[i]).c_str(), solve_all<board>, &samples[i])
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("yardstick/" + labels[i]).c_str(), solve_all<yardstick::board>,
                                     &samples[i])
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("engine/qqwing collection", solve_all<board>, &collection)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(rounds * static_cast<benchmark::IterationCount>(collection.size()));
    benchmark::RegisterBenchmark("yardstick/qqwing collection", solve_all<yardstick::board>,
                                 &collection)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(rounds * static_cast<benchmark::IterationCount>(collection.size()));

    summary_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Summary(labels);
    std::printf("collection: %s (%zu puzzles)\n", path.c_str(), collection.size());
    benchmark::Shutdown();
    return 0;
}
