// A long random run of user actions on the real window: keys, presses
// anywhere, popup choices, strikes, hints, every command, random clipboard
// texts and resizes down to nothing, with every box answered. After each
// action the window must still hold a sound board, a sound history and a
// picture of that board with its view options, hint and marks.
//
// New Puzzle takes its puzzles from a fixed maker that hands out the samples'
// givens (or cancels now and then): the real generator draws fresh seeds, so
// a run with it could not be replayed, and its harder levels take seconds.
//
// SUDOKU_STORM_ACTIONS sets the length and SUDOKU_STORM_SEED the run; a
// failure names both and the action's index, so the same run can be replayed.
//
// What the window must hold and show after each action is told by the
// model in storm_model.h; this file drives the run.
#include "gui_harness.h"
#include "logic.h"
#include "storm_model.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/config.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define SUDOKU_STORM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define SUDOKU_STORM_SANITIZED 1
#endif
#endif

namespace {

namespace fs = std::filesystem;

// A sanitizer ends the process without returning to the test: the death
// callback still says where the run was.
char storm_position[160] = "";
[[maybe_unused]] void ReportPosition() { std::fprintf(stderr, "\nevent storm stopped at %s\n", storm_position); }

unsigned long EnvNumber(const char* name, unsigned long fallback) {
    const char* value = std::getenv(name);
    if (!value || !*value) return fallback;
    char* end = nullptr;
    const unsigned long n = std::strtoul(value, &end, 10);
    if (*end != '\0') {
        ADD_FAILURE() << name << "=" << value << " is not a number; using " << fallback;
        return fallback;
    }
    return n;
}

// Sized to keep the run inside ./test.sh short in the sanitizer build.
constexpr unsigned long default_actions = 700;
constexpr unsigned long default_seed = 20261214;

const std::vector<int> keys = {
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9',
    WXK_UP, WXK_DOWN, WXK_LEFT, WXK_RIGHT, WXK_TAB, WXK_RETURN, WXK_SPACE, WXK_DELETE,
    'A', 'I', 'Q', 'Z', 'a', 'z', '+', '_', '.', WXK_BACK, WXK_ESCAPE, WXK_HOME, WXK_END, WXK_INSERT,
    WXK_PAGEUP, WXK_F1, WXK_NUMPAD0, WXK_NUMPAD1, WXK_NUMPAD5, WXK_NUMPAD9, WXK_NUMPAD_ENTER,
    WXK_NUMPAD_DELETE, WXK_NUMPAD_UP, WXK_NUMPAD_RIGHT, WXK_NUMPAD_TAB, WXK_NUMPAD_SPACE,
};

const std::set<wxString> expected_boxes = {"Bad Board", "Paste Error", "About Sudoku", "Open Error",
                                           "Save Error", "Check Puzzle"};

// Relative frequencies: mostly entry, every command often enough to meet
// every state the entry reaches.
const std::vector<std::pair<action, int>> weights = {
    {action::key, 300}, {action::press, 120}, {action::right_press, 40}, {action::popup, 100},
    {action::undo, 70}, {action::redo, 50}, {action::new_board, 12}, {action::analyse, 40},
    {action::solve, 15}, {action::sample, 35}, {action::copy, 20}, {action::paste, 50},
    {action::resize, 25}, {action::about, 2}, {action::save_as, 3}, {action::save, 3}, {action::open, 4},
    {action::new_puzzle, 6}, {action::restart, 8}, {action::view_option, 20}, {action::lock_givens, 6},
    {action::hint, 45}, {action::check_puzzle, 4}, {action::back_to_right, 10}, {action::strike_key, 45},
    {action::strike_popup, 25},
};

class StormTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        modal_answers().AnswerAll(wxID_OK);
        // View options would otherwise be written to the user's own file.
        ASSERT_EQ(nullptr, wxConfigBase::Get(false));
        model.emplace(window, probe.get());
        probe->make_puzzle = [this](logic::level, const std::function<bool()>&) { return model->next_puzzle; };
        folder = fs::temp_directory_path() / ("sudoku-storm-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        modal_answers().AnswerAll(std::nullopt);
        modal_answers().Clear();
        WindowTest::TearDown();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    wxString RandomClipboardText();
    // Runs one action; `what` says which, with its arguments.
    void Act(action a, std::string& what);
    void KeyWithControl(int key);

    std::mt19937 random;
    fs::path folder;
    std::optional<StormModel> model;
};

void StormTest::KeyWithControl(int key) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.SetControlDown(true);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

wxString StormTest::RandomClipboardText() {
    static const std::string symbols = "123456789ABCDEFGHI";
    static const std::string loose = "123456789 ._0xX|-+\n\r\t";
    static const wchar_t* const non_ascii[] = {L"\u00b7", L"\u25cb", L"\u4e00", L"\U0001F600", L"\u00e9",
                                               L"\u0661", L"\ufeff"};
    wxString text;
    switch (Uniform(0, 7)) {
        case 0: {  // what Copy writes
            std::string board_text;
            for (int i = 0; i < ncells; ++i) board_text += symbols[Uniform(0, symbols.size() - 1)];
            return ClipboardTextFor(board_text);
        }
        case 1:  // an 81-character line
            for (int i = 0; i < ncells; ++i) text += Uniform(0, 2) == 0 ? wxUniChar('1' + Uniform(0, 8)) : wxUniChar(' ');
            return text;
        case 2:  // junk of any length
            for (int i = Uniform(0, 300); i > 0; --i) text += wxUniChar(Uniform(1, 127));
            return text;
        case 3:  // non-ASCII characters among digits and blanks
            for (int i = 0; i < ncells + Uniform(-2, 2); ++i)
                text += Uniform(0, 3) == 0 ? wxString(non_ascii[Uniform(0, 6)]) : wxString(wxUniChar('0' + Uniform(0, 9)));
            return text;
        case 4:  // near the right length, with the characters the clean-up removes
            for (int i = ncells + Uniform(-3, 12); i > 0; --i) text += loose[Uniform(0, loose.size() - 1)];
            return text;
        case 5:  // a sample with a character more or less
        {
            text = sample_boards[Uniform(0, sample_boards.size() - 1)].board;
            if (Uniform(0, 1) == 0) text += ' ';
            else text.RemoveLast();
            return text;
        }
        case 6:  // a sample as it is
            return sample_boards[Uniform(0, sample_boards.size() - 1)].board;
        default:
            return Uniform(0, 1) ? wxString() : wxString('\n', Uniform(1, 90));
    }
}

void StormTest::Act(action a, std::string& what) {
    what = Name(a);
    switch (a) {
        case action::key: {
            const int key = keys[Uniform(0, keys.size() - 1)];
            what += " " + std::to_string(key);
            model->last_key = key;
            Key(key);
            break;
        }
        case action::press:
        case action::right_press: {
            const wxSize size = window->GetClientSize();
            const wxPoint point(Uniform(-20, size.x + 20), Uniform(-20, size.y + 20));
            what += " at " + std::to_string(point.x) + "," + std::to_string(point.y);
            model->last_point = point;
            Press(point, a == action::right_press);
            break;
        }
        case action::popup: {
            window->MakeMenu(&probe->board._cells[probe->selected_cell]);
            const int id = Uniform(100, 108);
            what += " " + std::to_string(id);
            model->last_value = id - 99;
            Command(id);
            break;
        }
        case action::undo: Command(wxID_UNDO); break;
        case action::redo: Command(wxID_REDO); break;
        case action::new_board: Command(wxID_NEW); break;
        case action::analyse: Command(ID_ANALYSE); break;
        case action::solve: Command(ID_SOLVE); break;
        case action::sample: {
            const int k = Uniform(0, sample_boards.size() - 1);
            what += std::string(" ") + sample_boards[k].name;
            Command(ID_TEST_FILES[k]);
            break;
        }
        case action::copy: Command(wxID_COPY); break;
        case action::paste: {
            const wxString text = RandomClipboardText();
            what += " of " + Describe(text);
            {
                wxClipboardLocker lock;
                if (!lock) {
                    what += " (clipboard would not open)";
                    break;
                }
                wxTheClipboard->SetData(new wxTextDataObject(text));
            }
            Command(wxID_PASTE);
            break;
        }
        case action::resize: {
            const int choice = Uniform(0, 3);
            const wxSize asked = choice == 0   ? wxSize(Uniform(0, 1) * Uniform(0, 400), Uniform(0, 1) * Uniform(0, 400))
                                 : choice == 1 ? wxSize(Uniform(0, 40), Uniform(0, 40))
                                 : choice == 2 ? wxSize(300, 250)
                                               : wxSize(Uniform(0, 700), Uniform(0, 700));
            what += " to " + std::to_string(asked.x) + "x" + std::to_string(asked.y);
            window->SetClientSize(asked);
            // The toolkit may keep a larger size (the menu bar needs some width).
            PumpUntil([&] { return window->GetClientSize() == asked; }, 100);
            Settle();
            break;
        }
        case action::about: Command(wxID_ABOUT); break;
        case action::save_as:
        case action::save:
        case action::open: {
            // Another name now and then, so that Open also meets a missing file.
            const std::string name = Uniform(0, 3) ? "storm.txt" : "other.txt";
            what += " " + name;
            modal_answers().Expect(ChooseFile(folder.string(), name));
            Command(a == action::open ? wxID_OPEN : a == action::save ? wxID_SAVE : wxID_SAVEAS);
            break;
        }
        case action::new_puzzle: {
            const int level = Uniform(0, logic::level_count - 1);
            const int k = Uniform(0, sample_boards.size());
            std::optional<std::string>& next_puzzle = model->next_puzzle;
            next_puzzle.reset();
            if (k < static_cast<int>(sample_boards.size())) {
                next_puzzle = sample_boards[k].board;
                std::replace(next_puzzle->begin(), next_puzzle->end(), ' ', '.');
            }
            what += std::string(" ") + logic::level_name(static_cast<logic::level>(level)) + " giving " +
                    (next_puzzle ? sample_boards[k].name : "nothing");
            Command(ID_NEW_PUZZLE[level]);
            break;
        }
        case action::restart: Command(ID_RESTART); break;
        case action::view_option: {
            const int k = Uniform(0, view_option_count - 1);
            what += " " + std::to_string(k);
            model->last_value = k;
            Command(ID_VIEW_OPTIONS[k]);
            break;
        }
        case action::lock_givens: Command(ID_LOCK_GIVENS); break;
        case action::hint:
            what += " at level " + std::to_string(probe->hint_level);
            Command(ID_HINT);
            break;
        case action::check_puzzle: Command(ID_CHECK_PUZZLE); break;
        case action::back_to_right: Command(ID_BACK_TO_RIGHT); break;
        case action::strike_key:
        case action::strike_popup: {
            model->last_value = Uniform(1, 9);
            what += " " + std::to_string(model->last_value);
            if (a == action::strike_key) KeyWithControl('0' + model->last_value);
            else Command(MainWindow::strike_items + model->last_value - 1);
            break;
        }
    }
}


TEST_F(StormTest, RandomActionsKeepBoardHistoryAndPictureSound) {
    const unsigned long actions = EnvNumber("SUDOKU_STORM_ACTIONS", default_actions);
    const unsigned long seed = EnvNumber("SUDOKU_STORM_SEED", default_seed);
    std::printf("event storm: %lu actions, seed %lu\n", actions, seed);
    random.seed(static_cast<std::mt19937::result_type>(seed));
#ifdef SUDOKU_STORM_SANITIZED
    __sanitizer_set_death_callback(ReportPosition);
#endif

    std::vector<action> table;
    std::vector<int> table_weights;
    for (const auto& [a, weight] : weights) {
        table.push_back(a);
        table_weights.push_back(weight);
    }
    std::discrete_distribution<int> pick(table_weights.begin(), table_weights.end());

    std::map<wxString, unsigned long> boxes;
    std::map<std::string, unsigned long> done;
    for (unsigned long index = 0; index < actions; ++index) {
        const action a = table[pick(random)];
        const cell& at_cursor = probe->board._cells[probe->selected_cell];
        const before_action before{probe->board.Get("", ""), probe->undo_stack().size(), probe->undo_pos(),
                                   window->CanUndo(), window->CanRedo(), probe->selected_cell,
                                   probe->analyse, at_cursor.Count(), at_cursor._values.Mask(),
                                   probe->givens, probe->struck, probe->hint_level, probe->view.on, probe->rects};
        std::snprintf(storm_position, sizeof storm_position, "action %lu (%s), seed %lu", index, Name(a), seed);

        std::string what;
        Act(a, what);
        wxYield();
        wxTheApp->ProcessIdle();

        const std::string replay = "action " + std::to_string(index) + " (" + what + "); replay with SUDOKU_STORM_SEED=" +
                                   std::to_string(seed) + " SUDOKU_STORM_ACTIONS=" + std::to_string(index + 1);
        for (const shown_dialog& shown : modal_answers().Shown()) {
            ++boxes[shown.caption];
            if (!expected_boxes.count(shown.caption) && !shown.message.empty())
                ADD_FAILURE() << "box \"" << shown.caption << "\": " << shown.message;
        }
        const long checks = std::count_if(modal_answers().Shown().begin(), modal_answers().Shown().end(),
                                          [](const shown_dialog& s) { return s.caption == "Check Puzzle"; });
        if (checks != (a == action::check_puzzle ? 1 : 0)) ADD_FAILURE() << checks << " Check Puzzle boxes";
        if (a == action::hint && before.hint_level == 2)
            for (const shown_dialog& shown : modal_answers().Shown())
                if (shown.caption == "Bad Board") ADD_FAILURE() << "an applied hint made a bad board: " << shown.message;
        modal_answers().Clear();
        const std::string broken = model->Broken(a, before);
        if (!broken.empty()) ADD_FAILURE() << broken;
        if (HasFailure()) {
            ADD_FAILURE() << "the storm broke at " << replay;
            break;
        }
        ++done[Name(a)];
    }

    std::printf("event storm: done");
    for (const auto& [name, count] : done) std::printf(" %s %lu,", name.c_str(), count);
    std::printf("\nevent storm: %lu pictures checked cell by cell\nevent storm: boxes", model->pictures_checked);
    for (const auto& [caption, count] : boxes) std::printf(" \"%s\" %lu,", caption.utf8_str().data(), count);
    std::printf("\n");
}

}  // namespace
