// Drives the real MainWindow in a real X server: events go through the
// window's own event handling, state is read from its fields (through
// WindowProbe) and pixels from
// the picture it drew, and modal boxes are answered by a hook that records
// them.
#ifndef SUDOKU_TESTS_GUI_HARNESS_H
#define SUDOKU_TESTS_GUI_HARNESS_H

#include "sudoku_ui.h"
#include "window_probe.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <deque>
#include <functional>
#include <optional>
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
    // For runs that cannot know which boxes come: once the queue is empty,
    // every dialog is recorded and answered with this id instead of failing.
    // Nothing (the default) restores the strict behaviour.
    void AnswerAll(std::optional<int> id) { _answer_all = id; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    std::deque<answer> _queue;
    std::vector<shown_dialog> _shown;
    std::optional<int> _answer_all;
};

ModalAnswers& modal_answers();

// The environment every window test runs in, set by the test programs
// themselves before the toolkit starts (CTest cannot pass several variables
// to discovered tests): no accessibility bridge, settings in memory rather
// than the user's, and X11 for the input tools.
void UseTestEnvironment();

// A window test program's main: the toolkit started without its event
// loop, every toolkit assert a test failure, then the tests. before_toolkit
// runs after the test environment is set and may end the run with a
// non-zero status; after_toolkit runs before any window is built.
struct window_test_steps {
    std::function<int()> before_toolkit;
    std::function<void()> after_toolkit;
};
int RunWindowTests(int argc, char** argv, const window_test_steps& steps = {});

// Every menu title and every item of every menu, submenus included, has a
// mnemonic that no other title or item of its own menu has.
void ExpectOwnMnemonics(const wxMenuBar& bar);

// The File menu command that loads the sample of this name.
int SampleId(const std::string& name);

// Answers: press the button with this id.
ModalAnswers::answer Reply(int id);
// Answers a file dialog by choosing folder/name, and the file type of that
// filter index when one is given, and confirming.
ModalAnswers::answer ChooseFile(const wxString& folder, const wxString& name, std::optional<int> filter = {});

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
    // Right-clicks the cell with the real mouse and, once the popup is on
    // screen, picks the item that many Down presses reach. The popup runs
    // its own loop, so the caller waits for the result; popup_opened says
    // whether it showed.
    void PickFromRealPopup(int position, int downs);
    // Picks that item of the next popup once it is on screen.
    void AnswerNextPopup(int downs);
    bool popup_opened = false;
    void Command(int id);
    // Runs Check Puzzle and returns its box, answered with OK; "<no box>"
    // when none showed.
    shown_dialog CheckPuzzle();
    // Resizes the client area and lets the idle-time rebuild happen.
    void ResizeClient(int width, int height);

    std::string BoardText() const { return probe->board.Get("", ""); }
    wxColour BufferPixel(const wxPoint& point) const;
    wxColour CellColour(int position) const { return BufferPixel(CellCentre(position)); }

    MainWindow* window = nullptr;
    std::unique_ptr<WindowProbe> probe;  // into window's private state
};

// What the X server shows in the window's client area now, read back pixel by
// pixel; unlike `buffer` this shows whether a picture reached the screen.
class wxImage;
wxImage ClientAreaOnScreen(wxWindow& window);

// ---------------------------------------------------------------- files, clipboard and state

#include <filesystem>
#include <iosfwd>
#include <set>

// A folder of its own for each test, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    wxString Dir() const { return wxString(_path.c_str()); }
    std::string Path(const std::string& name) const { return (_path / name).string(); }
    wxString FullPath(const std::string& name) const { return wxString(Path(name).c_str()); }
    void Write(const std::string& name, const std::string& bytes) const;
    std::set<std::string> Names() const;

private:
    std::filesystem::path _path;
};

// The bytes of a file, or a marker when it cannot be read as one.
std::string Bytes(const std::string& path);

// Puts text on the clipboard as this program's own offer.
void PutOnClipboard(const wxString& text);
// The clipboard's text, or a marker when it holds none.
wxString ClipboardText();

// Everything a command that changes nothing must leave as it was.
struct window_state {
    std::string board;
    std::vector<std::string> history;
    std::vector<int> cursors;
    int undo_pos;
    wxString title;
    wxString filename;
    wxString dirname;

    static window_state Of(MainWindow& window);
    bool operator==(const window_state& o) const;
};
std::ostream& operator<<(std::ostream& out, const window_state& s);

#endif
