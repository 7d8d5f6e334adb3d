// The words the board's accessible object gives a screen reader, read from
// the real window's ATK object as the cursor walks every cell: they must name
// the cell and the candidates the status bar lists, and mark the givens.
#include "gui_harness.h"

#include <atk/atk.h>
#include <gtk/gtk.h>
#include <wx/statusbr.h>

#include <sstream>
#include <string>

namespace {

AtkObject* BoardObject(wxWindow& window) { return gtk_widget_get_accessible(window.GetConnectWidget()); }

std::string Description(wxWindow& window) {
    const char* text = atk_object_get_description(BoardObject(window));
    return text ? text : "<none>";
}

// What a reader must hear for a cell the status bar shows as "r3c5: 2 4 7".
std::string ExpectedWords(const std::string& status, bool given) {
    std::istringstream in(status);
    char r, c, colon;
    int row, column;
    in >> r >> row >> c >> column >> colon;
    std::string words = "Row " + std::to_string(row) + ", column " + std::to_string(column) + ", ";
    std::vector<std::string> values;
    for (std::string value; in >> value;) values.push_back(value);
    if (values.size() == 1) return words + values[0] + (given ? ", given" : "");
    if (values.empty()) return words + "empty, no candidates";
    words += "empty, candidates";
    for (const std::string& value : values) words += " " + value;
    return words;
}

}  // namespace

class AccessibilityTest : public WindowTest {
protected:
    std::string Status() const { return window->GetStatusBar()->GetStatusText().ToStdString(); }
};

TEST_F(AccessibilityTest, TheBoardIsAFocusableCanvasNamedSudokuBoard) {
    AtkObject* board = BoardObject(*window);
    EXPECT_EQ(ATK_ROLE_CANVAS, atk_object_get_role(board));
    EXPECT_STREQ("Sudoku board", atk_object_get_name(board));
    AtkStateSet* states = atk_object_ref_state_set(board);
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_FOCUSABLE));
    g_object_unref(states);
}

// Every cell of every sample, before and after Runtime Analysis: open cells,
// givens and the digits analysis places, and with the easy samples a solved
// board whose status bar says "Solved!" instead of the cell.
TEST_F(AccessibilityTest, EveryCellIsDescribedWithTheStatusBarsCandidates) {
    for (const sample_board& sample : sample_boards) {
        for (const bool analysed : {false, true}) {
            Command(SampleId(sample.name));
            if (analysed != probe->analyse) Command(ID_ANALYSE);
            for (int step = 0; step < ncells; ++step) {
                const int p = probe->selected_cell;
                const std::size_t k = static_cast<std::size_t>(p);
                const bool given = sample.board[k] >= '1' && sample.board[k] <= '9';
                std::string status = Status();
                if (status == "Solved!")
                    status = "r" + std::to_string(p / 9 + 1) + "c" + std::to_string(p % 9 + 1) + ": " +
                             std::to_string(probe->board._cells[k].Value());
                ASSERT_EQ(ExpectedWords(status, given), Description(*window))
                    << sample.name << (analysed ? " with analysis" : "") << ", status bar " << Status();
                Key(WXK_RIGHT);
            }
        }
    }
}
