// Print, Print Preview and Export Picture on the real window: the printed
// page read back pixel by pixel from a printout drawn into a bitmap, the
// sheet's contents taken from the window's state, the exported files read
// back, and the preview frame opened and closed.
#include "gui_harness.h"
#include "sample_facts.h"
#include "sheet_picture.h"

#include "logic.h"
#include "text_formats.h"

#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/print.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <regex>

namespace {

// ---------------------------------------------------------------- pixels

bool Dark(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128;
}

bool White(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

int DarkPixels(const wxImage& image, const wxRect& r) {
    int n = 0;
    for (int y = r.GetTop(); y <= r.GetBottom(); ++y)
        for (int x = r.GetLeft(); x <= r.GetRight(); ++x) n += Dark(image, x, y);
    return n;
}

// Pixels of r that are not pure white, as "(x,y)" for the first few.
std::string NotWhite(const wxImage& image, const wxRect& r) {
    std::string out;
    int n = 0;
    for (int y = r.GetTop(); y <= r.GetBottom(); ++y)
        for (int x = r.GetLeft(); x <= r.GetRight(); ++x)
            if (!White(image, x, y) && n++ < 5) out += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    return n == 0 ? "" : std::to_string(n) + " pixels, first " + out;
}

// The widths of the dark runs along row y, left to right.
std::vector<int> DarkRuns(const wxImage& image, int y) {
    std::vector<int> runs;
    int run = 0;
    for (int x = 0; x < image.GetWidth(); ++x) {
        if (Dark(image, x, y)) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0) runs.push_back(run);
    return runs;
}

// The third of a cell's inside where candidate d sits.
wxRect CandidatePlace(const wxRect& inside, int d) {
    const int col = (d - 1) % 3;
    const int row = (d - 1) / 3;
    const int left = inside.x + col * inside.width / 3;
    const int top = inside.y + row * inside.height / 3;
    return {left, top, inside.x + (col + 1) * inside.width / 3 - left, inside.y + (row + 1) * inside.height / 3 - top};
}

// A printout drawn into a bitmap page as a printer would be driven: the
// page's size in dots and a printer resolution far above the screen's.
wxImage PrintedPage(const sheet_picture& sheet, const wxSize& page) {
    wxBitmap bitmap(page, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxRED_BRUSH);  // the printout must paint its page itself
        dc.Clear();
        SheetPrintout printout(sheet);
        printout.SetDC(&dc);
        printout.SetPageSizePixels(page.x, page.y);
        printout.SetPaperRectPixels(wxRect(page));
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(300, 300);
        printout.SetPageSizeMM(page.x * 254 / 3000, page.y * 254 / 3000);
        EXPECT_TRUE(printout.OnPrintPage(1));
        printout.SetDC(nullptr);
    }
    return bitmap.ConvertToImage();
}

sheet_layout PageLayout(const wxSize& page) { return LayOutSheet(SheetPrintout::SheetArea(wxRect(page))); }

// ---------------------------------------------------------------- fixture

class PrintTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (probe->view[view_option::candidates]) Command(CandidatesId());
    }
    void TearDown() override {
        if (probe && probe->view[view_option::candidates]) Command(CandidatesId());
        WindowTest::TearDown();
    }
    static int CandidatesId() { return ID_VIEW_OPTIONS[static_cast<std::size_t>(view_option::candidates)]; }
    void Place(int position, int digit) {
        Press(CellCentre(position));
        ASSERT_EQ(position, probe->selected_cell);
        Key('0' + digit);
    }
    const shown_dialog& LastShown() const {
        static const shown_dialog none{"<no dialog>", ""};
        return modal_answers().Shown().empty() ? none : modal_answers().Shown().back();
    }
};

}  // namespace

// ---------------------------------------------------------------- the printed page

TEST_F(PrintTest, PrintedPageIsABlackGridOnWhiteWithBoldGivensAndACaption) {
    Command(SampleId("Hard Board 3"));
    const std::string& givens = probe->givens;
    // A digit placed by hand beside the same digit given.
    const int given_at = static_cast<int>(givens.find_first_of("123456789"));
    const int digit = givens[static_cast<std::size_t>(given_at)] - '0';
    const int placed_at = static_cast<int>(givens.find('.'));
    Place(placed_at, digit);
    sheet_picture sheet = window->Sheet();
    ASSERT_TRUE(sheet.givens[static_cast<std::size_t>(given_at)]);
    ASSERT_FALSE(sheet.givens[static_cast<std::size_t>(placed_at)]);
    ASSERT_EQ(digit, sheet.digits[static_cast<std::size_t>(placed_at)]);
    sheet.caption = "Hard Board 3";

    // Portrait and landscape paper at printer resolutions, and a small page.
    for (const wxSize page : {wxSize(2480, 3508), wxSize(3300, 2550), wxSize(400, 520)}) {
        SCOPED_TRACE(std::to_string(page.x) + "x" + std::to_string(page.y));
        const wxImage image = PrintedPage(sheet, page);
        const sheet_layout layout = PageLayout(page);
        const wxRect& grid = layout.grid;

        EXPECT_EQ("", NotWhite(image, wxRect(0, 0, page.x, grid.y))) << "above the grid";
        EXPECT_EQ("", NotWhite(image, wxRect(0, 0, grid.x, page.y))) << "left of the grid";
        EXPECT_EQ("", NotWhite(image, wxRect(grid.GetRight() + 1, 0, page.x - grid.GetRight() - 1, page.y)))
            << "right of the grid";
        EXPECT_EQ("", NotWhite(image, wxRect(0, layout.caption.GetBottom() + 1, page.x,
                                              page.y - layout.caption.GetBottom() - 1)))
            << "below the caption";
        EXPECT_GT(grid.x, page.x / 20) << "no margin";
        EXPECT_LE(std::abs(grid.x - (page.x - grid.GetRight() - 1)), 1) << "not centred across the page";

        // Along the top of the first row, clear of any digit: ten lines,
        // the border and the box lines thicker than the cell lines.
        const std::vector<int> runs = DarkRuns(image, layout.CellInside(0).y + 1);
        ASSERT_EQ(10u, runs.size());
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(layout.LineWidth(k), runs[static_cast<std::size_t>(k)]) << "line " << k;
            if (k % 3 != 0) {
                EXPECT_GT(runs[0], runs[static_cast<std::size_t>(k)]) << "line " << k;
            }
        }
        for (int i = 0; i < ncells; ++i) {
            const wxRect inside = layout.CellInside(i);
            if (sheet.digits[static_cast<std::size_t>(i)] == 0)
                EXPECT_EQ("", NotWhite(image, inside)) << "open cell " << i;
            else
                EXPECT_GT(DarkPixels(image, inside), 0) << "digit missing in cell " << i;
        }
        const int bold = DarkPixels(image, layout.CellInside(given_at));
        const int regular = DarkPixels(image, layout.CellInside(placed_at));
        EXPECT_GT(bold, regular * 11 / 10) << "the given " << digit << " is not heavier than the placed one";
        EXPECT_GT(DarkPixels(image, layout.caption), 0) << "the caption left no ink";
    }
    sheet.caption.clear();
    const wxImage no_caption = PrintedPage(sheet, wxSize(2480, 3508));
    EXPECT_EQ("", NotWhite(no_caption, PageLayout(wxSize(2480, 3508)).caption));
}

TEST_F(PrintTest, CandidatesArePrintedAtTheirPlacesOnlyWithShowCandidates) {
    Command(ID_ANALYSE);
    Command(SampleId("Hard Board 3"));
    const wxSize page(1240, 1754);
    const sheet_layout layout = PageLayout(page);
    ASSERT_FALSE(window->Sheet().candidates);
    const wxImage without = PrintedPage(window->Sheet(), page);
    for (int i = 0; i < ncells; ++i) {
        if (probe->board._cells[static_cast<std::size_t>(i)].Count() > 1) {
            EXPECT_EQ("", NotWhite(without, layout.CellInside(i))) << "cell " << i;
        }
    }

    Command(CandidatesId());
    const wxImage image = PrintedPage(window->Sheet(), page);
    int open_cells = 0;
    for (int i = 0; i < ncells; ++i) {
        const cell& c = probe->board._cells[static_cast<std::size_t>(i)];
        if (c.Count() == 1) continue;
        ++open_cells;
        for (int d = 1; d <= 9; ++d) {
            const wxRect place = CandidatePlace(layout.CellInside(i), d);
            if (c._values.Contains(d))
                EXPECT_GT(DarkPixels(image, place), 0) << "candidate " << d << " missing in cell " << i;
            else
                EXPECT_EQ("", NotWhite(image, place)) << "absent candidate " << d << " printed in cell " << i;
        }
    }
    EXPECT_GT(open_cells, 15);
}

// ---------------------------------------------------------------- what the sheet holds

TEST_F(PrintTest, SheetShowsTheCurrentPositionWithTheCandidatesTheWindowShows) {
    Command(ID_ANALYSE);
    Command(SampleId("Hard Board 3"));
    Command(CandidatesId());
    auto same_as_window = [this](const sheet_picture& sheet) {
        for (int i = 0; i < ncells; ++i) {
            const cell& c = probe->board._cells[static_cast<std::size_t>(i)];
            EXPECT_EQ(c.Count() == 1 ? c.Value() : 0, sheet.digits[static_cast<std::size_t>(i)]) << "cell " << i;
            EXPECT_EQ(c.Count() == 1 ? 0 : c._values.Mask(), (*sheet.candidates)[static_cast<std::size_t>(i)])
                << "cell " << i;
        }
    };
    const sheet_picture loaded = window->Sheet();
    ASSERT_TRUE(loaded.candidates);
    same_as_window(loaded);

    // A struck candidate leaves the sheet as it leaves the board.
    int open = 0;
    while (probe->board._cells[static_cast<std::size_t>(open)].Count() < 3) ++open;
    const int struck = probe->board._cells[static_cast<std::size_t>(open)]._values[0];
    Press(CellCentre(open));
    window->ToggleStrike(struck);
    const sheet_picture after_strike = window->Sheet();
    EXPECT_FALSE((*after_strike.candidates)[static_cast<std::size_t>(open)] >> struck & 1u);
    same_as_window(after_strike);

    // Undo goes back to the position before the strike, and so does the sheet.
    Command(wxID_UNDO);
    same_as_window(window->Sheet());
    EXPECT_EQ(loaded.digits, window->Sheet().digits);
    EXPECT_EQ(*loaded.candidates, *window->Sheet().candidates);
    EXPECT_EQ(loaded.givens, window->Sheet().givens);
}

TEST_F(PrintTest, CaptionNamesTheFileOrTheMadePuzzlesLevelAndRating) {
    const std::string made_text = sample("Hard Board 2").board;
    probe->make_puzzle = [made_text](logic::level, const std::function<bool()>&) {
        return std::optional<std::string>(made_text);
    };
    const wxString level_caption =
        wxString::Format("Hard puzzle, rating %.1f", logic::rate(GivensOf(made_text)).difficulty);

    EXPECT_EQ("", window->Sheet().caption) << "a fresh window";
    Command(ID_NEW_PUZZLE[static_cast<std::size_t>(logic::level::hard)]);
    EXPECT_EQ(level_caption, window->Sheet().caption);
    Place(static_cast<int>(probe->givens.find('.')), 1);
    EXPECT_EQ(level_caption, window->Sheet().caption) << "after a move";
    Command(ID_RESTART);
    EXPECT_EQ(level_caption, window->Sheet().caption) << "after Restart";

    Command(SampleId("Easy Board 1"));
    EXPECT_EQ("", window->Sheet().caption) << "after loading a sample";
    Command(wxID_UNDO);
    EXPECT_EQ(level_caption, window->Sheet().caption) << "undone back to the made puzzle";
    Place(static_cast<int>(probe->givens.find('.')), 2);
    Command(ID_LOCK_GIVENS);
    EXPECT_EQ("", window->Sheet().caption) << "other givens locked in";

    Command(ID_NEW_PUZZLE[static_cast<std::size_t>(logic::level::hard)]);
    Command(wxID_NEW);
    EXPECT_EQ("", window->Sheet().caption) << "after New";

    TempFolder folder;
    folder.Write("saved game.txt", GivensOf(sample("Easy Board 2").board) + "\n");
    modal_answers().Expect(ChooseFile(folder.Dir(), "saved game.txt"));
    Command(wxID_OPEN);
    EXPECT_EQ("saved game.txt", window->Sheet().caption);
}

// ---------------------------------------------------------------- Export Picture

namespace {

// Whether every element opened in text is closed in order.
std::string TagMismatch(const std::string& text) {
    std::vector<std::string> open;
    static const std::regex tag(R"(<(/?)([A-Za-z_][\w:.-]*)[^>]*?(/?)>)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[3].length() > 0) continue;  // <empty/>
        if (m[1].length() == 0) {
            open.push_back(m[2]);
        } else if (open.empty() || open.back() != m[2]) {
            return "</" + m[2].str() + "> closes " + (open.empty() ? "nothing" : "<" + open.back() + ">");
        } else {
            open.pop_back();
        }
    }
    return open.empty() ? "" : "<" + open.back() + "> never closed";
}

wxImage ReadPng(const std::string& bytes) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    image.LoadFile(in, wxBITMAP_TYPE_PNG);
    return image;
}

}  // namespace

TEST_F(PrintTest, ExportWritesPngOrSvgByTheTypedExtensionOrElseTheChosenFilter) {
    Command(SampleId("Hard Board 3"));
    // What the export should hold, drawn straight from the sheet.
    wxBitmap expected_bitmap(picture_width, picture_height, 24);
    {
        wxMemoryDC dc(expected_bitmap);
        DrawPicture(dc, window->Sheet());
    }
    const wxImage expected = expected_bitmap.ConvertToImage();
    int placed = 0;
    for (const cell& c : probe->board._cells) placed += c.Count() == 1;

    struct row {
        const char* typed;
        int filter;  // 0 PNG, 1 SVG
        const char* written;
    };
    for (const row& r : {row{"board.png", 1, "board.png"}, row{"board.svg", 0, "board.svg"},
                         row{"Board.SVG", 0, "Board.SVG"}, row{"board", 0, "board.png"},
                         row{"board", 1, "board.svg"}, row{"board.v2", 1, "board.v2.svg"}}) {
        SCOPED_TRACE(std::string(r.typed) + " with filter " + std::to_string(r.filter));
        TempFolder folder;
        const window_state before = window_state::Of(*window);
        modal_answers().Expect(ChooseFile(folder.Dir(), r.typed, r.filter));
        Command(ID_EXPORT_PICTURE);
        EXPECT_EQ(std::set<std::string>{r.written}, folder.Names());
        EXPECT_EQ(before, window_state::Of(*window)) << "exporting changed the window";
        const std::string bytes = Bytes(folder.Path(r.written));
        if (wxString(r.written).Lower().EndsWith(".png")) {
            const wxImage image = ReadPng(bytes);
            ASSERT_TRUE(image.IsOk()) << "not a PNG: " << bytes.substr(0, 16);
            EXPECT_EQ(wxSize(picture_width, picture_height), image.GetSize());
            EXPECT_TRUE(White(image, 0, 0));
            EXPECT_TRUE(White(image, picture_width - 1, picture_height - 1));
            int differing = 0;
            for (int y = 0; y < picture_height; ++y)
                for (int x = 0; x < picture_width; ++x)
                    differing += image.GetRed(x, y) != expected.GetRed(x, y) ||
                                 image.GetGreen(x, y) != expected.GetGreen(x, y) ||
                                 image.GetBlue(x, y) != expected.GetBlue(x, y);
            EXPECT_EQ(0, differing) << "the PNG is not the sheet as drawn";
        } else {
            EXPECT_EQ(0u, bytes.rfind("<?xml", 0)) << bytes.substr(0, 40);
            EXPECT_NE(std::string::npos, bytes.find("<svg")) << "no svg element";
            EXPECT_EQ("", TagMismatch(bytes));
            int digits_as_text = 0;
            for (int d = 1; d <= 9; ++d) {
                const std::string text = ">" + std::to_string(d) + "</text>";
                for (auto at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + 1))
                    ++digits_as_text;
            }
            EXPECT_EQ(placed, digits_as_text) << "one text element per placed digit";
        }
    }
}

TEST_F(PrintTest, ExportThatCannotWriteShowsAnErrorBoxAndLeavesNoFile) {
    Command(SampleId("Easy Board 1"));
    TempFolder folder;
    std::filesystem::create_directory(folder.Path("taken.png"));
    std::filesystem::create_directory(folder.Path("gone"));
    struct row {
        std::string folder;
        const char* name;
        const char* reason;
    };
    // "gone" is removed while the dialog is open, after it was chosen.
    for (const row& r : {row{folder.Path("gone"), "board.png", "No such file or directory."},
                         row{folder.Path("gone"), "board.svg", "No such file or directory."},
                         row{folder.Path(""), "taken.png", "It is a folder, not a file."}}) {
        SCOPED_TRACE(r.folder + " " + r.name);
        const ModalAnswers::answer choose = ChooseFile(r.folder, r.name);
        modal_answers().Expect([choose, gone = folder.Path("gone")](wxDialog& dialog) {
            const int answer = choose(dialog);
            std::filesystem::remove_all(gone);
            return answer;
        });
        modal_answers().Expect(Reply(wxID_OK));
        Command(ID_EXPORT_PICTURE);
        EXPECT_EQ("Export Error", LastShown().caption);
        const wxString path = wxString(r.folder) + (r.folder.back() == '/' ? "" : "/") + r.name;
        EXPECT_TRUE(LastShown().message.Contains("Could not export \"" + path + "\"")) << LastShown().message;
        EXPECT_TRUE(LastShown().message.Contains(r.reason)) << LastShown().message;
        std::filesystem::create_directory(folder.Path("gone"));
    }
    std::filesystem::remove_all(folder.Path("gone"));
    EXPECT_EQ(std::set<std::string>{"taken.png"}, folder.Names()) << "a file or a temporary file was left";
}

TEST_F(PrintTest, ExportAsksBeforeReplacingTheFileItsAppendedExtensionNames) {
    Command(SampleId("Easy Board 1"));
    TempFolder folder;
    folder.Write("board.png", "old");
    modal_answers().Expect(ChooseFile(folder.Dir(), "board", 0));
    modal_answers().Expect(Reply(wxID_NO));
    Command(ID_EXPORT_PICTURE);
    EXPECT_EQ("Export Picture", LastShown().caption);
    EXPECT_EQ("old", Bytes(folder.Path("board.png")));
    modal_answers().Expect(ChooseFile(folder.Dir(), "board", 0));
    modal_answers().Expect(Reply(wxID_YES));
    Command(ID_EXPORT_PICTURE);
    EXPECT_TRUE(ReadPng(Bytes(folder.Path("board.png"))).IsOk());
}

// ---------------------------------------------------------------- Print Preview

TEST_F(PrintTest, PrintPreviewShowsThePageAndClosesCleanly) {
    Command(SampleId("Hard Board 3"));
    Command(wxID_PREVIEW);
    wxPreviewFrame* frame = nullptr;
    for (wxWindow* top : wxTopLevelWindows)
        if (auto* preview = dynamic_cast<wxPreviewFrame*>(top)) frame = preview;
    ASSERT_NE(nullptr, frame) << "no preview frame";
    EXPECT_FALSE(window->IsEnabled()) << "the board can be changed under the preview";
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(nullptr, status);
    EXPECT_TRUE(PumpUntil([status] { return status->GetStatusText() == "Page 1 of 1"; }))
        << "the page was not rendered: status \"" << status->GetStatusText() << "\"";
    wxPrintPreviewBase* preview = frame->GetControlBar()->GetPrintPreview();
    wxWindow* canvas = preview->GetCanvas();
    ASSERT_NE(nullptr, canvas);
    EXPECT_TRUE(PumpUntil([canvas] {
        const wxImage shown = ClientAreaOnScreen(*canvas);
        int dark = 0;
        for (int y = 0; y < shown.GetHeight(); y += 2)
            for (int x = 0; x < shown.GetWidth(); x += 2) dark += Dark(shown, x, y);
        return dark > 200;
    })) << "the preview shows no grid";

    frame->Close();
    Settle();
    EXPECT_TRUE(std::none_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(),
                             [](wxWindow* top) { return dynamic_cast<wxPreviewFrame*>(top) != nullptr; }))
        << "the preview frame is still there";
    EXPECT_TRUE(window->IsEnabled()) << "the window stays disabled after the preview";
}
