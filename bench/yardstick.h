// A compact bitmask implementation of the engine's rules, used only as a
// yardstick for the engine's speed. It must give the same texts, pass counts
// and conflicts as the engine on every puzzle (the benchmark checks that), so
// it follows the same orders: each cell's group order, each group's cell
// order, the depth-first elimination cascade, one snapshot per hidden-single
// scan, columns then rows then boxes per pass, and rows then columns then
// boxes when checking.
#ifndef SUDOKU_BENCH_YARDSTICK_H
#define SUDOKU_BENCH_YARDSTICK_H

#include <cstdint>
#include <string>

namespace yardstick {

class board {
public:
    void Reset();
    void SetBoard(const std::string& text);
    bool Solve();
    // Empty when there is no conflict, else the engine's message.
    std::string Check() const;
    std::string Text() const;
    int Open() const;

private:
    void Set(int position, int value);
    bool FindUniqueValues(int group);

    // Bit v set for each candidate v (1..9); bit 0 marks a done cell.
    std::uint16_t _mask[81];
};

}  // namespace yardstick

#endif
