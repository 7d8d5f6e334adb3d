#include "gui_harness.h"
#include "mnemonics.h"

#include <wx/menu.h>
#include <wx/log.h>

#include <cstdlib>
#include <map>
#include "sample_facts.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <wx/clipbrd.h>
#include <wx/filename.h>

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>

// ---------------------------------------------------------------- modal boxes

void ModalAnswers::Clear() {
    _queue.clear();
    _shown.clear();
}

int ModalAnswers::Enter(wxDialog* dialog) {
    shown_dialog seen{dialog->GetTitle(), ""};
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) seen.message = box->GetMessage();
    _shown.push_back(seen);
    if (_queue.empty()) {
        if (_answer_all) return *_answer_all;
        ADD_FAILURE() << "unexpected dialog \"" << seen.caption << "\": " << seen.message;
        return wxID_CANCEL;
    }
    answer reply = std::move(_queue.front());
    _queue.pop_front();
    return reply(*dialog);
}

ModalAnswers& modal_answers() {
    static ModalAnswers* answers = [] {
        auto* hook = new ModalAnswers;
        hook->Register();
        return hook;
    }();
    return *answers;
}

void UseTestEnvironment() {
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    setenv("GDK_BACKEND", "x11", 1);
}

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void fail_on_assert(const wxString& file, int line, const wxString& func, const wxString& cond,
                    const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assert in " << func << ": " << cond << " " << msg;
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int RunWindowTests(int argc, char** argv, const window_test_steps& steps) {
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery runs at build time, where there is no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    UseTestEnvironment();
    if (steps.before_toolkit)
        if (const int status = steps.before_toolkit()) return status;
    if (!wxEntryStart(argc, argv)) return 2;
    wxSetAssertHandler(fail_on_assert);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    modal_answers();
    if (steps.after_toolkit) steps.after_toolkit();
    RegisterCommandIds();
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 3;
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

namespace {

void ExpectOwnMnemonics(const wxMenu& menu, const wxString& path) {
    std::map<wxUniChar, wxString> seen;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) continue;
        const wxString label = item->GetItemLabel();
        const wxUniChar key = MnemonicOf(label.BeforeFirst('\t'));
        EXPECT_NE(wxUniChar(0), key) << path << " > " << label << " has no mnemonic";
        if (key != wxUniChar(0) && !seen.emplace(key, label).second)
            ADD_FAILURE() << path << ": " << label << " and " << seen[key] << " share a mnemonic";
        if (item->IsSubMenu()) ExpectOwnMnemonics(*item->GetSubMenu(), path + " > " + label);
    }
}

}  // namespace

void ExpectOwnMnemonics(const wxMenuBar& bar) {
    std::map<wxUniChar, wxString> titles;
    for (std::size_t m = 0; m < bar.GetMenuCount(); ++m) {
        const wxString title = bar.GetMenuLabel(m);
        const wxUniChar key = MnemonicOf(title);
        EXPECT_NE(wxUniChar(0), key) << title << " has no mnemonic";
        EXPECT_TRUE(titles.emplace(key, title).second) << title << " shares its mnemonic with " << titles[key];
        ExpectOwnMnemonics(*bar.GetMenu(m), title);
    }
}

int SampleId(const std::string& name) {
    return ID_TEST_FILES[static_cast<std::size_t>(&sample(name) - sample_boards.data())];
}

ModalAnswers::answer Reply(int id) {
    return [id](wxDialog&) { return id; };
}

ModalAnswers::answer ChooseFile(const wxString& folder, const wxString& name, std::optional<int> filter) {
    return [folder, name, filter](wxDialog& dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(&dialog);
        if (!files) {
            ADD_FAILURE() << "expected a file dialog, got \"" << dialog.GetTitle() << "\"";
            return int(wxID_CANCEL);
        }
        if (filter) files->SetFilterIndex(*filter);
        files->SetDirectory(folder);
        files->SetFilename(name);
        return int(wxID_OK);
    };
}

// ---------------------------------------------------------------- pumping

bool PumpUntil(const std::function<bool()>& pred, int deadline_ms) {
    wxStopWatch watch;
    while (!pred()) {
        if (watch.Time() > deadline_ms) return pred();
        wxYield();
        wxTheApp->ProcessIdle();
        wxMicroSleep(200);
    }
    return true;
}

void Settle() {
    for (int i = 0; i < 3; ++i) {
        wxYield();
        wxTheApp->ProcessIdle();
    }
}

// ---------------------------------------------------------------- fixture

void WindowTest::SetUp() {
    modal_answers().Clear();
    window = new MainWindow(nullptr, wxID_ANY, MainWindow::title);
    probe = std::make_unique<WindowProbe>(*window);
    ASSERT_TRUE(PumpUntil([this] { return window->IsShownOnScreen(); }));
    Settle();
}

void WindowTest::TearDown() {
    EXPECT_TRUE(modal_answers().AllUsed()) << "an expected dialog never appeared";
    probe.reset();
    window->Destroy();
    Settle();
}

void WindowTest::Key(int key_code) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key_code;
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

void WindowTest::Keys(const std::string& keys) {
    for (char ch : keys) Key(ch);
}

void WindowTest::Press(const wxPoint& point, bool right) {
    const std::vector<wxEventType> types =
        right ? std::vector<wxEventType>{wxEVT_RIGHT_DOWN} : std::vector<wxEventType>{wxEVT_LEFT_DOWN, wxEVT_LEFT_UP};
    for (wxEventType type : types) {
        wxMouseEvent event(type);
        event.SetPosition(point);
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
    }
}

wxPoint WindowTest::CellCentre(int position) const {
    const wxRect& r = probe->rects[position];
    return {r.GetLeft() + r.GetWidth() / 2, r.GetTop() + r.GetHeight() / 2};
}

void WindowTest::PickFromRealPopup(int position, int downs) {
    AnswerNextPopup(downs);
    wxUIActionSimulator mouse;
    ASSERT_TRUE(mouse.MouseMove(window->ClientToScreen(CellCentre(position))));
    ASSERT_TRUE(mouse.MouseClick(wxMOUSE_BTN_RIGHT));
}

void WindowTest::AnswerNextPopup(int downs) {
    window->Move(0, 0);
    Settle();
    popup_opened = false;
    window->Bind(wxEVT_MENU_OPEN, [this, downs](wxMenuEvent& event) {
        event.Skip();
        if (!event.IsPopup() || popup_opened) return;
        popup_opened = true;
        window->CallAfter([downs] {
            wxUIActionSimulator keys;
            for (int k = 0; k < downs; ++k) keys.Char(WXK_DOWN);
            keys.Char(WXK_RETURN);
        });
    });
}

void WindowTest::Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

shown_dialog WindowTest::CheckPuzzle() {
    modal_answers().Expect(Reply(wxID_OK));
    const std::size_t before = modal_answers().Shown().size();
    Command(ID_CHECK_PUZZLE);
    if (modal_answers().Shown().size() != before + 1) return {"<no box>", ""};
    return modal_answers().Shown().back();
}

void WindowTest::ResizeClient(int width, int height) {
    window->SetClientSize(width, height);
    ASSERT_TRUE(PumpUntil([&] { return window->GetClientSize() == wxSize(width, height); }))
        << "client size stayed " << window->GetClientSize().x << "x" << window->GetClientSize().y;
    Settle();
}

wxColour WindowTest::BufferPixel(const wxPoint& point) const {
    const wxImage image = probe->buffer.ConvertToImage();
    return {image.GetRed(point.x, point.y), image.GetGreen(point.x, point.y),
            image.GetBlue(point.x, point.y)};
}

wxImage ClientAreaOnScreen(wxWindow& window) {
    const wxSize size = window.GetClientSize();
    wxBitmap shot(std::max(size.x, 1), std::max(size.y, 1));
    {
        wxClientDC screen(&window);
        wxMemoryDC copy(shot);
        copy.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    }
    return shot.ConvertToImage();
}

// ---------------------------------------------------------------- files, clipboard and state

TempFolder::TempFolder() {
    std::string pattern = std::string(wxFileName::GetTempDir().fn_str()) + "/sudoku-gui-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
}

std::set<std::string> TempFolder::Names() const {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(_path, ec))
        names.insert(entry.path().filename().string());
    return names;
}

std::string Bytes(const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) return "<not a file>";
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutOnClipboard(const wxString& text) {
    wxClipboardLocker lock;
    ASSERT_FALSE(!lock);
    wxTheClipboard->SetData(new wxTextDataObject(text));
}

wxString ClipboardText() {
    wxClipboardLocker lock;
    if (!lock) return "<clipboard closed>";
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data)) return "<no text>";
    return data.GetText();
}

window_state window_state::Of(MainWindow& window) {
    const WindowProbe w(window);
    window_state s{w.board.Get("", ""), {}, {}, w.undo_pos(), window.GetTitle(), w.filename, w.dirname};
    for (const history_entry& entry : w.undo_stack()) {
        s.history.push_back(entry.text);
        s.cursors.push_back(entry.cursor);
    }
    return s;
}

bool window_state::operator==(const window_state& o) const {
    return board == o.board && history == o.history && cursors == o.cursors && undo_pos == o.undo_pos &&
           title == o.title && filename == o.filename && dirname == o.dirname;
}

std::ostream& operator<<(std::ostream& out, const window_state& s) {
    out << "board " << s.board << ", " << s.history.size() << " entries, undo_pos " << s.undo_pos << ", title \""
        << s.title << "\", filename \"" << s.filename << "\", dirname \"" << s.dirname << "\"";
    return out;
}
