// Strange files, strange clipboard texts and saves the system refuses, on the
// real window: each is answered by a clear message or a sound load, and a
// refusal loses nothing.
#include "gui_harness.h"
#include "sample_facts.h"

#include <wx/clipbrd.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

const std::string easy = sample("Easy Board 4").board;

// Easy Board 4 as loaded with analysis off: every blank has nine candidates.
const std::string easy_givens = [] {
    std::string text = easy;
    std::replace(text.begin(), text.end(), ' ', 'I');
    return text;
}();

const std::string empty_board(81, 'I');

// The 81 symbols of Easy Board 4, blank as given, in nine rows ended by eol.
std::string EasyRows(const std::string& blank, const std::string& eol, const std::string& between = "") {
    std::string out;
    for (std::size_t i = 0; i < easy.size(); ++i) {
        if (i % 9 != 0) out += between;
        out += easy[i] == ' ' ? blank : std::string(1, easy[i]);
        if (i % 9 == 8) out += eol;
    }
    return out;
}

std::string Utf16(const std::string& ascii, bool little_endian) {
    std::string out = little_endian ? "\xff\xfe" : "\xfe\xff";
    for (char ch : ascii) out += little_endian ? std::string{ch, '\0'} : std::string{'\0', ch};
    return out;
}

// Sets or clears the immutable flag, which stops even root from replacing a
// file. False where the file system or the process's rights do not allow it.
bool SetImmutable(const std::string& path, bool on) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

class BadInputTest : public WindowTest {
protected:
    // A named file, several history entries and the cursor off its start:
    // something a refusal could lose.
    void SomethingToLose(const TempFolder& home) {
        Command(wxID_NEW);
        Keys("12");
        Command(SampleId("Easy Board 1"));
        Key(WXK_RIGHT);
        modal_answers().Expect(ChooseFile(home.Dir(), "current.txt"));
        Command(wxID_SAVEAS);
        ASSERT_EQ("Sudoku -- current.txt", window->GetTitle());
    }
    std::size_t BoxesShown() const { return modal_answers().Shown().size(); }
    const shown_dialog& LastShown() const {
        static const shown_dialog none{"<no dialog>", ""};
        return modal_answers().Shown().empty() ? none : modal_answers().Shown().back();
    }
    bool PasteEnabled() const {
        window->UpdateWindowUI();
        return window->GetMenuBar()->IsEnabled(wxID_PASTE);
    }
};

// ---------------------------------------------------------------- files

TEST_F(BadInputTest, OpenAnswersEveryStrangeFileWithAMessageOrASoundLoad) {
    TempFolder home;
    TempFolder bad;        // the dialog's folder changes only on a load
    TempFolder elsewhere;  // what links point to
    using maker = std::function<void(const std::string& path)>;
    auto bytes = [](const std::string& content) -> maker {
        return [content](const std::string& path) { std::ofstream(path, std::ios::binary) << content; };
    };
    auto link_to = [](const std::string& target) -> maker {
        return [target](const std::string& path) { fs::create_symlink(target, path); };
    };
    fs::create_directory(elsewhere.Path("folder"));
    elsewhere.Write("easy.txt", EasyRows(".", "\n"));
    const std::string no_digit_past =
        "It holds a digit past the 81st cell, so it is not a puzzle file. Every symbol other than a space "
        "or a line break, a tab included, takes a cell.";

    const maker nothing = [](const std::string&) {};
    const maker folder = [](const std::string& path) { fs::create_directory(path); };
    const maker fifo = [](const std::string& path) { ASSERT_EQ(0, mkfifo(path.c_str(), 0644)); };

    const struct {
        std::string name;
        maker make;
        std::string loads;    // the board text it opens as, or
        std::string refused;  // the reason given
    } cases[] = {
        {"missing.txt", nothing, "", "The file does not exist."},
        {"folder", folder, "", "It is a folder, not a file."},
        // Opening a pipe could block for ever.
        {"fifo", fifo, "", "It is not a regular file."},
        {"big.txt", bytes(std::string(64 * 1024 + 1, '.')), "",
         "It is larger than 64 KiB, far too large for a puzzle file."},
        {"largest.txt", bytes(std::string(64 * 1024, '.')), empty_board, ""},
        {"digit-past-81.txt", bytes(std::string(80, '.') + "\n.5"), "", no_digit_past},
        // A text that looks like another program's form names it.
        {"list-with-a-short-line.txt", bytes(std::string(81, '.') + "\n5"), "",
         "Looks like a .sdm puzzle list, but the puzzle has 1 cells, not 81 (line 2)."},
        // Blank cells only: the spaces and line ends go, nothing is left to place.
        {"whitespace.txt", bytes(" \n\r\n  \n\n   "), empty_board, ""},
        {"letters.txt", bytes("There is no puzzle in here, only words.\n"), empty_board, ""},
        // No text holds NUL bytes: program files, pictures, padded files.
        {"binary.png", bytes(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20) + "12345"), "",
         "It is not a text file: it holds NUL bytes."},
        {"nul-padded.txt", bytes(EasyRows(".", "\n") + std::string(3, '\0')), "",
         "It is not a text file: it holds NUL bytes."},
        // The mark some editors put before UTF-8 text is not part of the board.
        {"bom.txt", bytes("\xef\xbb\xbf" + EasyRows(".", "\n")), easy_givens, ""},
        {"bom-only.txt", bytes("\xef\xbb\xbf"), empty_board, ""},
        {"bom-inside.txt", bytes("5\xef\xbb\xbf" "3"), "5III3" + std::string(76, 'I'), ""},
        // Read byte by byte, UTF-16 would put every digit in a wrong cell.
        {"utf16le.txt", bytes(Utf16(EasyRows(".", "\r\n"), true)), "",
         "It is UTF-16 text; only ASCII or UTF-8 text can be opened."},
        {"utf16be.txt", bytes(Utf16(EasyRows(".", "\n"), false)), "",
         "It is UTF-16 text; only ASCII or UTF-8 text can be opened."},
        {"utf16-no-bom.txt", bytes(Utf16(EasyRows(".", "\n"), true).substr(2)), "",
         "It is not a text file: it holds NUL bytes."},
        {"cr-only.txt", bytes(EasyRows(".", "\r")), easy_givens, ""},
        {"ten-megabytes.txt", bytes(std::string(10 * 1024 * 1024, '.')), "",
         "It is larger than 64 KiB, far too large for a puzzle file."},
        {"long-line.txt", bytes(EasyRows(".", "") + std::string(60000, '.')), easy_givens, ""},
        {"long-line-digit.txt", bytes(EasyRows(".", "") + std::string(60000, '.') + "7"), "", no_digit_past},
        // A tab is a symbol like any other, so a tab-separated grid is far too long.
        {"tabs.txt", bytes(EasyRows(".", "\n", "\t")), "", no_digit_past},
        // A non-ASCII blank takes one cell per byte.
        {"middle-dots.txt", bytes(EasyRows("\xc2\xb7", "\n")), "", no_digit_past},
        {"link-to-puzzle.txt", link_to(elsewhere.Path("easy.txt")), easy_givens, ""},
        {"link-to-folder.txt", link_to(elsewhere.Path("folder")), "", "It is a folder, not a file."},
        {"dangling-link.txt", link_to(elsewhere.Path("gone.txt")), "",
         "It is a link to a file that does not exist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SomethingToLose(home);
        const window_state before = window_state::Of(*window);
        const int cursor = probe->selected_cell;
        const std::size_t shown = BoxesShown();
        c.make(bad.Path(c.name));

        modal_answers().Expect(ChooseFile(bad.Dir(), c.name));
        if (!c.refused.empty()) modal_answers().Expect(Reply(wxID_OK));
        Command(wxID_OPEN);

        if (!c.refused.empty()) {
            ASSERT_EQ(shown + 2, BoxesShown());
            EXPECT_EQ("Open Error", LastShown().caption);
            const wxString head = "Could not open \"" + bad.FullPath(c.name) + "\".\n\n";
            EXPECT_EQ(head + c.refused, LastShown().message);
            EXPECT_EQ(before, window_state::Of(*window));
            EXPECT_EQ(cursor, probe->selected_cell);
        } else {
            EXPECT_EQ(shown + 1, BoxesShown()) << "a load with analysis off shows no box";
            EXPECT_EQ(c.loads, probe->board.Get("", ""));
            ASSERT_EQ(1u, probe->undo_stack().size());
            EXPECT_EQ(c.loads, probe->undo_stack()[0].text);
            EXPECT_EQ(0, probe->undo_pos());
            EXPECT_EQ("Sudoku -- " + c.name, window->GetTitle());
            EXPECT_EQ(c.name, probe->filename);
            EXPECT_EQ(bad.Dir(), probe->dirname);
        }
    }
    EXPECT_TRUE(fs::is_directory(elsewhere.Path("folder")));
    EXPECT_EQ(EasyRows(".", "\n"), Bytes(elsewhere.Path("easy.txt")));
}

// ---------------------------------------------------------------- clipboard

TEST_F(BadInputTest, PasteAnswersEveryStrangeTextWithItsBoxOrASoundLoad) {
    const wxString paste_error = "The contents of the clipboard was not a text string of 81 characters.";
    auto easy_with = [](const wxString& blank) {
        wxString text;
        for (char ch : easy) text += ch == ' ' ? blank : wxString(ch);
        return text;
    };
    wxString junk;  // control characters and replacement characters around two digits
    junk += '7';
    for (int i = 1; i < 80; ++i) {
        const int code = i % 2 ? 1 + i % 8 : 0xfffd;  // 0x01..0x08, never a line end
        junk += wxUniChar(code);
    }
    junk += '3';
    wxString with_nul = wxString(easy.substr(0, 40)) + wxString(wxUniChar(0)) + wxString(easy.substr(41));
    wxString rtl_marked = wxString(wxUniChar(0x202b)) + easy_with(wxString::FromUTF8("\xd7\xa1")) +
                          wxString(wxUniChar(0x202c));
    const std::string solution =
        "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
    std::string ten_rows;
    for (int row = 0; row < 10; ++row) ten_rows += "123456789\n";

    const struct {
        const char* what;
        wxString text;
        std::string loads;  // the board text pasted, or empty for the Paste Error box
        // A text that looks like another program's form is refused with the
        // form's reason instead of the box's usual text.
        const char* refusal = nullptr;
    } cases[] = {
        {"empty", "", ""},
        {"only line ends, tabs and spaces", "  \n\t\r\n   \n", ""},
        {"81 spaces: 81 blanks", wxString(' ', 81), empty_board},
        {"a solution without its last digit", solution.substr(0, 80), ""},
        {"a solution with one digit more", solution + "9", ""},
        // The toolkit hands over text only up to a NUL: 40 characters here.
        {"81 with a NUL among them", with_nul, ""},
        {"81 of control and replacement characters with two digits", junk, "7" + std::string(79, 'I') + "3"},
        {"emoji for blanks, one character each", easy_with(wxString::FromUTF8("\xf0\x9f\x98\x80")), easy_givens},
        {"Hebrew letters for blanks", easy_with(wxString::FromUTF8("\xd7\xa1")), easy_givens},
        {"right-to-left marks around the puzzle", rtl_marked, ""},
        {"a megabyte of text", wxString('x', 1024 * 1024), ""},
        {"the puzzle in a megabyte of spaces", easy_with(".") + wxString(' ', 1024 * 1024), easy_givens},
        {"ten rows of nine digits", ten_rows, "", "Looks like a SadMan .sdk file, but it has more than 9 rows (line 10)."},
        {"tabs between the cells", EasyRows(".", "\n", "\t"), ""},
        {"CR-only line ends", EasyRows(".", "\r"), easy_givens},
    };
    TempFolder home;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SomethingToLose(home);
        const window_state before = window_state::Of(*window);
        const int cursor = probe->selected_cell;
        const std::size_t shown = BoxesShown();

        PutOnClipboard(c.text);
        ASSERT_TRUE(PasteEnabled());
        if (c.loads.empty()) modal_answers().Expect(Reply(wxID_OK));
        Command(wxID_PASTE);

        if (c.loads.empty()) {
            ASSERT_EQ(shown + 1, BoxesShown());
            EXPECT_EQ("Paste Error", LastShown().caption);
            EXPECT_EQ(c.refusal ? wxString(c.refusal) : paste_error, LastShown().message);
            EXPECT_EQ(before, window_state::Of(*window));
            EXPECT_EQ(cursor, probe->selected_cell);
        } else {
            EXPECT_EQ(shown, BoxesShown());
            EXPECT_EQ(c.loads, probe->board.Get("", ""));
            window_state after = before;
            after.board = c.loads;
            after.history.push_back(c.loads);
            after.cursors.push_back(probe->selected_cell);
            after.undo_pos = before.undo_pos + 1;
            EXPECT_EQ(after, window_state::Of(*window));
        }
    }
}

// ---------------------------------------------------------------- saving

// Makes a file impossible to replace for as long as it lives: the immutable
// flag stops even root; without the right to set it, a folder without write
// permission stops anyone else.
class Unreplaceable {
public:
    Unreplaceable(const std::string& folder, const std::string& file) : _folder(folder), _file(file) {
        if (SetImmutable(file, true)) {
            reason = "Operation not permitted.";
        } else if (geteuid() != 0 && chmod(folder.c_str(), 0555) == 0 && chmod(file.c_str(), 0444) == 0) {
            // A writable file is saved in place even in a locked folder.
            reason = "Permission denied.";
            _folder_locked = true;
        }
    }
    ~Unreplaceable() {
        if (_folder_locked) {
            chmod(_file.c_str(), 0644);
            chmod(_folder.c_str(), 0755);
        } else if (!reason.empty())
            SetImmutable(_file, false);
    }
    Unreplaceable(const Unreplaceable&) = delete;
    Unreplaceable& operator=(const Unreplaceable&) = delete;

    std::string reason;  // what the failed save says; empty when nothing works here

private:
    std::string _folder;
    std::string _file;
    bool _folder_locked = false;
};

TEST_F(BadInputTest, SaveOverAFileThatCannotBeReplacedKeepsIt) {
    TempFolder folder;
    modal_answers().Expect(ChooseFile(folder.Dir(), "game.txt"));
    Command(wxID_SAVEAS);
    const std::string old_bytes = Bytes(folder.Path("game.txt"));
    Command(SampleId("Easy Board 4"));
    Key(WXK_DOWN);
    const window_state before = window_state::Of(*window);
    {
        Unreplaceable lock(folder.Path(""), folder.Path("game.txt"));
        if (lock.reason.empty()) GTEST_SKIP() << "no way to protect a file here";
        modal_answers().Expect(Reply(wxID_OK));
        Command(wxID_SAVE);
        EXPECT_EQ("Save Error", LastShown().caption);
        EXPECT_EQ("Could not save \"" + folder.FullPath("game.txt") + "\".\n\n" + lock.reason,
                  LastShown().message);
    }
    EXPECT_EQ(old_bytes, Bytes(folder.Path("game.txt")));
    EXPECT_EQ(std::set<std::string>{"game.txt"}, folder.Names()) << "no temporary file is left";
    EXPECT_EQ(before, window_state::Of(*window));
}

TEST_F(BadInputTest, SaveThatTheSystemRefusesKeepsEveryFileAsItWas) {
    TempFolder folder;
    TempFolder elsewhere;
    modal_answers().Expect(ChooseFile(folder.Dir(), "game.txt"));
    Command(wxID_SAVEAS);
    const std::string old_bytes = Bytes(folder.Path("game.txt"));
    Command(SampleId("Easy Board 4"));
    Key(WXK_DOWN);

    // Chooses the name in Save As, expecting the Save Error box.
    auto refused_save_as = [&](const TempFolder& where, const std::string& name, const std::string& reason) {
        const window_state before = window_state::Of(*window);
        modal_answers().Expect(ChooseFile(where.Dir(), name));
        modal_answers().Expect(Reply(wxID_OK));
        Command(wxID_SAVEAS);
        EXPECT_EQ("Save Error", LastShown().caption);
        EXPECT_EQ("Could not save \"" + where.FullPath(name) + "\".\n\n" + reason, LastShown().message);
        EXPECT_EQ(before, window_state::Of(*window));
        EXPECT_EQ(old_bytes, Bytes(folder.Path("game.txt")));
    };

    {
        SCOPED_TRACE("a named pipe would be replaced by a plain file");
        ASSERT_EQ(0, mkfifo(elsewhere.Path("pipe.txt").c_str(), 0644));
        refused_save_as(elsewhere, "pipe.txt", "It is not a regular file.");
        EXPECT_TRUE(fs::is_fifo(elsewhere.Path("pipe.txt")));
        EXPECT_EQ(std::set<std::string>{"pipe.txt"}, elsewhere.Names());
    }
    {
        SCOPED_TRACE("Save As onto a folder");
        fs::create_directory(folder.Path("sub.txt"));
        refused_save_as(folder, "sub.txt", "It is a folder, not a file.");
        EXPECT_TRUE(fs::is_directory(folder.Path("sub.txt")));
        EXPECT_EQ((std::set<std::string>{"game.txt", "sub.txt"}), folder.Names());
    }
    {
        SCOPED_TRACE("a link to a folder would be replaced by a plain file");
        fs::create_directory(elsewhere.Path("sub"));
        fs::create_directory_symlink(elsewhere.Path("sub"), elsewhere.Path("sub-link.txt"));
        refused_save_as(elsewhere, "sub-link.txt", "It is a folder, not a file.");
        EXPECT_TRUE(fs::is_symlink(elsewhere.Path("sub-link.txt")));
        EXPECT_TRUE(fs::is_empty(elsewhere.Path("sub")));
    }
    {
        SCOPED_TRACE("the folder replaced by a file of its name");
        TempFolder parent;
        fs::create_directory(parent.Path("games"));
        const std::string games = parent.Path("games");
        modal_answers().Expect(ChooseFile(wxString(games.c_str()), "lost.txt"));
        Command(wxID_SAVEAS);
        const std::string lost_bytes = Bytes(parent.Path("games/lost.txt"));
        ASSERT_NE("<not a file>", lost_bytes);
        fs::remove_all(games);
        parent.Write("games", lost_bytes);
        const window_state before = window_state::Of(*window);

        modal_answers().Expect(Reply(wxID_OK));
        Command(wxID_SAVE);
        EXPECT_EQ("Save Error", LastShown().caption);
        EXPECT_EQ("Could not save \"" + parent.FullPath("games/lost.txt") + "\".\n\nNot a directory.",
                  LastShown().message);
        EXPECT_EQ(lost_bytes, Bytes(games)) << "the file in the folder's place is untouched";
        EXPECT_EQ(std::set<std::string>{"games"}, parent.Names());
        EXPECT_EQ(before, window_state::Of(*window));
    }
}

TEST_F(BadInputTest, SaveWritesThroughALinkAndUnderTheLongestName) {
    TempFolder folder;
    TempFolder elsewhere;
    elsewhere.Write("real.txt", "old contents");
    fs::create_symlink(elsewhere.Path("real.txt"), folder.Path("link.txt"));
    Command(SampleId("Easy Board 4"));
    const std::string board_file = [this] { return probe->board.Get(); }();

    modal_answers().Expect(ChooseFile(folder.Dir(), "link.txt"));
    Command(wxID_SAVEAS);
    EXPECT_EQ(1u, modal_answers().Shown().size()) << "no error";
    EXPECT_TRUE(fs::is_symlink(folder.Path("link.txt"))) << "the link stays a link";
    EXPECT_EQ(board_file, Bytes(elsewhere.Path("real.txt"))) << "the file it names holds the board";
    EXPECT_EQ(std::set<std::string>{"real.txt"}, elsewhere.Names());
    EXPECT_EQ("Sudoku -- link.txt", window->GetTitle());

    // 255 bytes is the longest name a folder entry takes here; the save must
    // not need a longer one for its temporary file.
    const std::string longest = std::string(251, 'a') + ".txt";
    modal_answers().Expect(ChooseFile(folder.Dir(), longest));
    Command(wxID_SAVEAS);
    EXPECT_EQ(2u, modal_answers().Shown().size()) << LastShown().message;
    EXPECT_EQ(board_file, Bytes(folder.Path(longest)));
    EXPECT_EQ((std::set<std::string>{"link.txt", longest}), folder.Names());
}

}  // namespace
