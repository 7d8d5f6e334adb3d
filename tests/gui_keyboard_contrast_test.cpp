// Using the window without a mouse and without telling colours apart: the
// candidate popup from the keyboard, a mnemonic on every menu command, the
// high-contrast palette as drawn, and a buffer as dense as the screen.
#include "board_marks.h"
#include "gui_harness.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <map>
#include <string>

namespace {

class KeyboardTest : public WindowTest {
protected:
    KeyboardTest() {
        // A popup that stays open past its answer is closed, so that a lost
        // answer fails the test instead of hanging it.
        escape.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (!popup_opened) return;
            ADD_FAILURE() << "the popup was still open: closed with Escape";
            wxUIActionSimulator().Char(WXK_ESCAPE);
        });
    }

    // Presses key on the real keyboard with the window focused, the way a
    // user would, so that GTK delivers it and the popup gets its grab.
    void PressForPopup(int key, int modifiers, int downs) {
        AnswerNextPopup(downs);
        window->Raise();
        window->SetFocus();
        ASSERT_TRUE(PumpUntil([this] { return window->HasFocus(); })) << "the window never took the focus";
        escape.StartOnce(5000);
        wxUIActionSimulator().Char(key, modifiers);
    }

    void TearDown() override {
        escape.Stop();
        WindowTest::TearDown();
    }

    wxTimer escape;
};

}  // namespace

// ---------------------------------------------------------------- the popup from the keyboard

TEST_F(KeyboardTest, MenuKeyAndShiftF10OpenTheCursorCellsPopup) {
    struct press {
        const char* what;
        int key;
        int modifiers;
    };
    for (const press& p : {press{"Menu", WXK_MENU, wxMOD_NONE}, press{"Shift+F10", WXK_F10, wxMOD_SHIFT}}) {
        SCOPED_TRACE(p.what);
        Command(wxID_NEW);
        if (!probe->analyse) Command(ID_ANALYSE);
        probe->selected_cell = 0;
        Keys("235678");  // cells 6..8: {1, 4, 9}
        probe->selected_cell = 7;
        window->DrawNow();
        ASSERT_EQ('C', probe->board.GetCell(7));
        PressForPopup(p.key, p.modifiers, 2);
        ASSERT_TRUE(PumpUntil([this] { return probe->board.GetCell(7) != 'C'; }))
            << "the popup never delivered a choice";
        escape.Stop();
        EXPECT_TRUE(popup_opened);
        EXPECT_EQ('4', probe->board.GetCell(7)) << "the second of the cursor cell's {1, 4, 9}";
        EXPECT_EQ(8, probe->selected_cell);
    }
}

// ---------------------------------------------------------------- mnemonics

TEST_F(WindowTest, EveryMenuAndCommandHasAMnemonicOfItsOwnInItsMenu) {
    ASSERT_NE(nullptr, window->GetMenuBar());
    ExpectOwnMnemonics(*window->GetMenuBar());
}

// ---------------------------------------------------------------- high contrast

namespace {

std::string Rgb(const wxColour& c) {
    return std::to_string(int(c.Red())) + "," + std::to_string(int(c.Green())) + "," + std::to_string(int(c.Blue()));
}

wxColour Pixel(const wxImage& image, const wxPoint& p) {
    return {image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y)};
}

// Empty when the pictures are equal byte for byte, else where they first differ.
std::string Difference(const wxImage& a, const wxImage& b) {
    if (a.GetSize() != b.GetSize()) return "sizes differ";
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (Pixel(a, {x, y}) != Pixel(b, {x, y}))
                return "at " + std::to_string(x) + "," + std::to_string(y) + ": " + Rgb(Pixel(a, {x, y})) +
                       " then " + Rgb(Pixel(b, {x, y}));
    return "";
}

class HighContrastTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ResizeClient(450, 450);  // cells of 47 pixels
    }

    void Toggle(view_option option) { Command(ID_VIEW_OPTIONS[static_cast<std::size_t>(option)]); }
    wxImage Picture() const { return probe->buffer.ConvertToImage(); }
    // Where a cell's candidate count is written.
    wxRect CountArea(int position) const {
        const wxRect& r = probe->rects[position];
        wxMemoryDC dc(probe->buffer);
        const int n = probe->board._cells[position].Count();
        const wxSize extent = FaceFor(dc, dc.GetFont(), face_kind::count, probe->RectHeight).extents[static_cast<std::size_t>(n)];
        return {r.GetLeft() + probe->RectWidth - 2 - extent.GetWidth(),
                r.GetTop() + probe->RectHeight - 1 - extent.GetHeight(), extent.GetWidth(), extent.GetHeight()};
    }
    // The pixel of the area that differs most from fill.
    static wxColour Strongest(const wxImage& image, const wxRect& area, const wxColour& fill) {
        wxColour strongest = fill;
        double most = 1;
        for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
            for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
                if (ContrastRatio(Pixel(image, {x, y}), fill) > most) {
                    most = ContrastRatio(Pixel(image, {x, y}), fill);
                    strongest = Pixel(image, {x, y});
                }
        return strongest;
    }
    // Whether a drawn pixel shows ink, give or take the smoothing of its edges.
    static ::testing::AssertionResult Reaches(const wxColour& pixel, const wxColour& ink) {
        if (ContrastRatio(pixel, ink) < 1.1) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the strongest pixel is " << Rgb(pixel);
    }
    wxRect Inside(int position) const {
        const wxRect& r = probe->rects[position];
        return {r.GetLeft() + 1, r.GetTop() + 1, probe->RectWidth - 2, probe->RectHeight - 2};
    }
};

}  // namespace

TEST_F(HighContrastTest, DrawsInThePalettesColoursWithCountsAndOffRestoresThePictureExactly) {
    Command(ID_ANALYSE);
    Command(SampleId("Hard Board 3"));
    const std::string text = BoardText();
    const int open = static_cast<int>(text.find_first_of("BCDEFGHI"));
    // Entered past the window's checks: only the picture matters here.
    probe->board.SetCell(open, *probe->board._cells[open]._values.begin());
    const int entered = open;
    const int given = static_cast<int>(probe->givens.find_first_of("123456789"));
    probe->selected_cell = 40;
    window->InitBuffer();
    const wxImage plain = Picture();

    Toggle(view_option::high_contrast);
    const palette& colours = HighContrastPalette();
    const wxImage image = Picture();
    EXPECT_EQ(Rgb(colours.background), Rgb(Pixel(image, probe->rects[2].GetTopRight() + wxPoint(2, 0))))
        << "the gap between boxes";
    const wxColour cursor = colours.fills[probe->board._cells[40].Count() == 1 ? solved_cursor_fill : cursor_fill];
    EXPECT_EQ(Rgb(cursor), Rgb(Pixel(image, probe->rects[40].GetTopLeft() + wxPoint(2, 2))));
    std::map<int, wxImage> count_pictures;  // by count, from cells of the plain fill
    for (int i = 0; i < 81; ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const int n = probe->board._cells[i].Count();
        const wxColour fill = i == 40 ? cursor : colours.fills[static_cast<std::size_t>(n)];
        EXPECT_EQ(Rgb(fill), Rgb(Pixel(image, probe->rects[i].GetTopLeft() + wxPoint(2, 2))));
        if (n == 1) {
            const wxColour ink = i == 40 ? colours.cursor_digit : i == given ? colours.given : colours.digit;
            if (i == 40 || i == given || i == entered) {
                EXPECT_TRUE(Reaches(Strongest(image, Inside(i), fill), ink)) << "digit ink " << Rgb(ink);
            }
            continue;
        }
        const wxRect area = CountArea(i);
        EXPECT_GE(ContrastRatio(Strongest(image, area, fill), fill), 4.5) << "the count's ink";
        if (i == 40) continue;
        const wxImage count = image.GetSubImage(area);
        auto [same, fresh] = count_pictures.emplace(n, count);
        if (!fresh) {
            EXPECT_EQ("", Difference(same->second, count)) << "another cell of count " << n;
        }
    }
    EXPECT_GE(count_pictures.size(), 3u);
    for (const auto& [n, picture] : count_pictures)
        for (const auto& [m, other] : count_pictures)
            if (n < m && picture.GetSize() == other.GetSize()) {
                EXPECT_NE("", Difference(picture, other)) << "counts " << n << " and " << m << " look alike";
            }

    // With the candidates shown they are the count, and the corner stays
    // candidate 9's: a cell without a 9 keeps it blank.
    Toggle(view_option::candidates);
    const wxImage with_candidates = Picture();
    int checked = 0;
    for (int i = 0; i < 81; ++i) {
        const cell& c = probe->board._cells[i];
        if (c.Count() == 1 || c._values.Contains(9) || i == 40) continue;
        const wxColour& fill = colours.fills[static_cast<std::size_t>(c.Count())];
        EXPECT_EQ(fill, Strongest(with_candidates, CountArea(i), fill)) << "a count over the candidates of cell " << i;
        ++checked;
    }
    EXPECT_GT(checked, 0);
    Toggle(view_option::candidates);

    Toggle(view_option::high_contrast);
    EXPECT_EQ("", Difference(plain, Picture())) << "switching off leaves a trace";
}

// ---------------------------------------------------------------- pixel density

// Run once as it comes and once more under GDK_SCALE=2 (see CMakeLists.txt):
// a buffer of the window's logical size at its content scale factor holds
// a device pixel for every screen pixel, so nothing is scaled up blurred.
TEST_F(WindowTest, BufferIsAsDenseAsTheScreen) {
    const double scale = window->GetContentScaleFactor();
    wxString asked;
    if (wxGetEnv("GDK_SCALE", &asked) && asked == "2") {
        EXPECT_EQ(2.0, scale) << "GDK_SCALE=2 did not reach the window";
    }
    Command(ID_VIEW_OPTIONS[static_cast<std::size_t>(view_option::candidates)]);
    EXPECT_EQ(scale, probe->buffer.GetScaleFactor());
    EXPECT_EQ(window->GetClientSize(), probe->buffer.GetLogicalSize());
    EXPECT_EQ(window->GetClientSize() * scale, probe->buffer.GetSize());
    EXPECT_EQ(window->GetClientSize() * scale, probe->buffer.ConvertToImage().GetSize());
}
