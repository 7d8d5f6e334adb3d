// New puzzles made by the generator, and Restart.
#include "sudoku_ui.h"

#include <wx/progdlg.h>

#include <atomic>
#include <chrono>
#include <future>
#include <random>

namespace {

// Long enough for most puzzles, short enough that the window never stops
// answering for longer than the eye notices.
constexpr std::chrono::milliseconds first_wait(30);
constexpr std::chrono::milliseconds pulse_every(30);

std::uint64_t fresh_seed() {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (std::uint64_t{device()} << 32 ^ device()) ^ now;
}

}  // namespace

std::optional<std::string> RunWithProgress(wxWindow* parent, const wxString& caption, const wxString& message,
                                           const progress_work& work) {
    std::atomic<bool> cancelled{false};
    auto keep_going = [&cancelled] { return !cancelled.load(); };
    auto result = std::async(std::launch::async, [&work, keep_going] { return work(keep_going); });
    if (result.wait_for(first_wait) == std::future_status::ready) return result.get();

    wxProgressDialog dialog(caption, message, 100, parent, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
    // Pulsing lets the window answer; the first one comes at once.
    if (!dialog.Pulse()) cancelled = true;
    while (result.wait_for(pulse_every) != std::future_status::ready)
        if (!cancelled && !dialog.Pulse()) cancelled = true;
    std::optional<std::string> made = result.get();
    if (cancelled) return std::nullopt;
    return made;
}

void MainWindow::OnNewPuzzle(wxCommandEvent& event) {
    const auto level = static_cast<logic::level>(event.GetId() - ID_NEW_PUZZLE.front());
    const auto puzzle = RunWithProgress(
        this, _("New Puzzle"),
        wxString::Format(_("Making a new %s puzzle..."), wxGetTranslation(logic::level_name(level))),
        [this, level](const std::function<bool()>& keep_going) { return make_puzzle(level, keep_going); });
    if (!puzzle) return;
    // Loaded as Open loads a file, but with no file behind it.
    struck = {};
    LoadBoard(*puzzle);
    givens = GivensOf(*puzzle);
    made = made_puzzle{level, givens};
    filename.clear();
    save_as = save_form::own;
    SetTitle(title);
    AfterChange(history_step::restart, board_check::report);
}

void MainWindow::OnRestart(wxCommandEvent&) {
    if (!HasDigit(givens)) return;
    struck = {};
    LoadBoard(givens);
    AfterChange(history_step::record, board_check::none);
}

MainWindow::puzzle_maker MainWindow::GeneratorWithFreshSeeds() {
    return [](logic::level level, const std::function<bool()>& keep_going) {
        return logic::generate(level, logic::symmetry::rotational, fresh_seed(), keep_going);
    };
}
