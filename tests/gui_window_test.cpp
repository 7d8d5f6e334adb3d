#include "gui_harness.h"

TEST_F(WindowTest, StartsWithTitleEmptyBoardAndCursorOnTheFirstCell) {
    EXPECT_EQ("Sudoku", window->GetTitle());
    EXPECT_EQ(std::string(81, 'I'), BoardText());
    EXPECT_EQ(0, window->selected_cell);
    EXPECT_EQ(colors[10], CellColour(0));
    EXPECT_EQ(colors[9], CellColour(1));
}
