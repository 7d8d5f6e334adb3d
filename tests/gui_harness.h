// Drives the real MainWindow in a real X server: events go through the
// window's own event handling, state is read from its fields and pixels from
// the picture it drew, and modal boxes are answered by a hook that records
// them.
#ifndef SUDOKU_TESTS_GUI_HARNESS_H
#define SUDOKU_TESTS_GUI_HARNESS_H

#include "sudoku_ui.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

struct shown_dialog {
    wxString caption;
    wxString message;  // empty for dialogs other than message boxes
};

// Answers every modal dialog in place of a user. Each dialog takes the next
// queued answer; a dialog nobody expected fails the test and is cancelled, so
// that it can never block the run.
class ModalAnswers : public wxModalDialogHook {
public:
    using answer = std::function<int(wxDialog&)>;

    void Expect(answer reply) { _queue.push_back(std::move(reply)); }
    void Clear();
    bool AllUsed() const { return _queue.empty(); }
    const std::vector<shown_dialog>& Shown() const { return _shown; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    std::deque<answer> _queue;
    std::vector<shown_dialog> _shown;
};

ModalAnswers& modal_answers();

// Answers: press the button with this id.
ModalAnswers::answer Reply(int id);
// Answers a file dialog by choosing folder/name and confirming.
ModalAnswers::answer ChooseFile(const wxString& folder, const wxString& name);

// Runs the toolkit until pred holds or a generous deadline passes; returns
// pred's last value. Waits for the X server, never for a fixed time.
bool PumpUntil(const std::function<bool()>& pred, int deadline_ms = 5000);
// Lets pending events and one idle pass run.
void Settle();

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Key(int key_code);
    void Keys(const std::string& keys);  // each character as its key code
    // Left or right button press (and release) at a window point.
    void Press(const wxPoint& point, bool right = false);
    wxPoint CellCentre(int position) const;
    void Command(int id);
    // Resizes the client area and lets the idle-time rebuild happen.
    void ResizeClient(int width, int height);

    std::string BoardText() const { return window->board.Get("", ""); }
    wxColour BufferPixel(const wxPoint& point) const;
    wxColour CellColour(int position) const { return BufferPixel(CellCentre(position)); }

    MainWindow* window = nullptr;
};

// What the X server shows in the window's client area now, read back pixel by
// pixel; unlike `buffer` this shows whether a picture reached the screen.
class wxImage;
wxImage ClientAreaOnScreen(wxWindow& window);

#endif
