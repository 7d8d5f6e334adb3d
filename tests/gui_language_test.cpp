// The window in the user's language, started as the program starts it: CTest
// runs this program under LANG=de_DE.UTF-8, and main calls the same start-up
// function as the program before any window is built. A machine without the
// German locale fails here loudly rather than passing in English.
#include "gui_harness.h"

#include <wx/translation.h>
#include "sample_facts.h"
#include "translations.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/menu.h>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- menus as data

// Texts are compared as UTF-8, which GoogleTest prints as text.
std::string utf8(const wxString& text) { return text.utf8_string(); }

struct menu_entry {
    std::string menu;   // the menu's title, for failure messages
    std::string label;  // with its mnemonic and accelerator
    std::string help;
};

void collect(const wxMenu& menu, const wxString& title, std::vector<menu_entry>& out) {
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) continue;
        out.push_back({utf8(title), utf8(item->GetItemLabel()), utf8(item->GetHelp())});
        if (item->GetSubMenu()) collect(*item->GetSubMenu(), item->GetItemLabelText(), out);
    }
}

// Every item of every menu, the menu titles included.
std::vector<menu_entry> MenuEntries(const wxMenuBar& bar) {
    std::vector<menu_entry> entries;
    for (std::size_t k = 0; k < bar.GetMenuCount(); ++k) {
        entries.push_back({"the menu bar", utf8(bar.GetMenuLabel(k)), ""});
        collect(*bar.GetMenu(k), bar.GetMenuLabelText(k), entries);
    }
    return entries;
}


class LanguageTest : public WindowTest {
protected:
    void TearDown() override {
        WindowTest::TearDown();
        LoadTranslations();
    }
    std::string Status() const { return utf8(window->GetStatusBar()->GetStatusText()); }
    std::string Label(int id) const { return utf8(window->GetMenuBar()->FindItem(id)->GetItemLabel()); }
    std::string Help(int id) const { return utf8(window->GetMenuBar()->FindItem(id)->GetHelp()); }
};

// Collects what the toolkit logs, to show that nothing was said.
class LogRecorder : public wxLog {
public:
    std::vector<wxString> messages;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { messages.push_back(text); }
};

}  // namespace

// ---------------------------------------------------------------- menus

TEST_F(LanguageTest, MenusAreInGermanFromTheStart) {
    const std::string titles[] = {"&Datei", "&Bearbeiten", "&Ansicht", "&Hilfe"};
    ASSERT_EQ(std::size(titles), window->GetMenuBar()->GetMenuCount());
    for (std::size_t k = 0; k < std::size(titles); ++k)
        EXPECT_EQ(titles[k], utf8(window->GetMenuBar()->GetMenuLabel(k)));

    // Items of each kind: plain, with an accelerator, built from a table,
    // and named by the wx-free libraries.
    const struct {
        int id;
        const char* label;
        const char* help;
    } items[] = {
        {wxID_OPEN, "Ö&ffnen...\tCtrl+O", "Ein Spiel öffnen"},
        {wxID_UNDO, "&Rückgängig\tCtrl+Z", "Die letzte Aktion rückgängig machen"},
        {ID_CHECK_PUZZLE, "Rätsel &prüfen", "Die Lösungen des Rätsels ermitteln und die Ziffern mit ihnen vergleichen"},
        {ID_VIEW_OPTIONS[0], "&Kandidaten anzeigen", "Die Kandidaten jeder offenen Zelle anzeigen"},
        {ID_NEW_PUZZLE[0], "&Leicht", "Ein neues Rätsel der Stufe „leicht“ erstellen"},
        {ID_NEW_PUZZLE[4], "E&xtrem", "Ein neues Rätsel der Stufe „extrem“ erstellen"},
        {ID_TEST_FILES[0], "Leichtes Rätsel &1", "Eine Testdatei öffnen"},
    };
    for (const auto& item : items) {
        EXPECT_EQ(item.label, Label(item.id));
        EXPECT_EQ(item.help, Help(item.id));
    }
}

TEST_F(LanguageTest, EachMenuKeepsItsMnemonicsApart) { ExpectOwnMnemonics(*window->GetMenuBar()); }

// An item whose text reads the same in both languages was left unmarked.
TEST_F(LanguageTest, EveryMenuTextDiffersFromTheEnglishOne) {
    const std::vector<menu_entry> german = MenuEntries(*window->GetMenuBar());
    LoadTranslations("en");
    auto* english_window = new MainWindow(nullptr, wxID_ANY, MainWindow::title);
    const std::vector<menu_entry> english = MenuEntries(*english_window->GetMenuBar());
    english_window->Destroy();
    Settle();

    ASSERT_EQ(english.size(), german.size());
    for (std::size_t k = 0; k < german.size(); ++k) {
        SCOPED_TRACE(english[k].label);
        EXPECT_NE(english[k].label, german[k].label);
        if (!english[k].help.empty()) {
            EXPECT_NE(english[k].help, german[k].help);
        }
    }
}

TEST_F(LanguageTest, ALanguageWithoutACatalogIsEnglishWithoutAWord) {
    LogRecorder recorder;
    wxLog* before = wxLog::SetActiveTarget(&recorder);
    LoadTranslations("sw");
    auto* other = new MainWindow(nullptr, wxID_ANY, MainWindow::title);
    wxLog::FlushActive();
    wxLog::SetActiveTarget(before);

    EXPECT_EQ("&File", utf8(other->GetMenuBar()->GetMenuLabel(0)));
    EXPECT_EQ("&Open...\tCtrl+O", utf8(other->GetMenuBar()->FindItem(wxID_OPEN)->GetItemLabel()));
    EXPECT_EQ("Make a new easy puzzle", utf8(other->GetMenuBar()->FindItem(ID_NEW_PUZZLE[0])->GetHelp()));
    other->Destroy();
    Settle();
    for (const wxString& message : recorder.messages) ADD_FAILURE() << "logged: " << utf8(message);
}

// The patterns must stay as they are, or the dialogs would list other files.
// The names the English libraries give, which the window translates where it
// shows them: a technique, level or sample added without its catalog entry
// would stay English.
TEST_F(LanguageTest, EveryNameFromTheLibrariesHasACatalogEntry) {
    std::vector<std::string> names;
    for (const auto& t : logic::techniques()) names.push_back(t.name);
    for (int k = 0; k < logic::level_count; ++k) names.push_back(logic::level_name(static_cast<logic::level>(k)));
    for (const auto& s : sample_boards) names.push_back(s.name);
    for (const std::string& name : names)
        EXPECT_NE(nullptr, wxTranslations::Get()->GetTranslatedString(name, "sudoku")) << name;
}

TEST_F(LanguageTest, FileDialogFiltersTranslateOnlyTheirDescriptions) {
    const struct {
        int command;
        wxString english;
    } dialogs[] = {{wxID_OPEN, MainWindow::open_wildcard}, {wxID_SAVEAS, MainWindow::save_wildcard}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(utf8(d.english));
        wxString shown;
        modal_answers().Expect([&shown](wxDialog& dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(&dialog)) shown = files->GetWildcard();
            return int(wxID_CANCEL);
        });
        Command(d.command);
        const wxArrayString english = wxSplit(d.english, '|', '\0');
        const wxArrayString german = wxSplit(shown, '|', '\0');
        ASSERT_EQ(english.size(), german.size()) << utf8(shown);
        for (std::size_t k = 0; k < english.size(); k += 2) {
            EXPECT_NE(utf8(english[k]), utf8(german[k])) << "a description left in English";
            EXPECT_EQ(utf8(english[k + 1]), utf8(german[k + 1])) << "a pattern changed";
        }
    }
}

// ---------------------------------------------------------------- the status bar and boxes

TEST_F(LanguageTest, HintNamesTechniqueAndPlacesInGerman) {
    Command(SampleId("Hard Board 1"));
    Command(ID_HINT);
    EXPECT_EQ("Tipp: Versteckter Einer — sehen Sie sich Block 3 an.", Status());
}

TEST_F(LanguageTest, SecondHintExplainsTheStepInGerman) {
    Command(SampleId("Hard Board 1"));
    Command(ID_HINT);
    Command(ID_HINT);
    EXPECT_EQ("In Block 3 passt 3 nur in r3c8.", Status());
}

TEST_F(LanguageTest, CheckPuzzleCountsWrongDigitsInGermanPluralForms) {
    const sample_board& hard = sample("Hard Board 1");
    // Open cells of Hard Board 1: r1c1 is 4, r1c2 is 2, r1c5 is 9.
    const struct {
        std::vector<std::pair<int, int>> typed;
        const char* verdict;
    } cases[] = {
        {{{0, 4}}, "Alle anderen Ziffern stimmen mit der Lösung überein."},
        {{{0, 4}, {1, 5}}, "1 Ziffer stimmt nicht mit der Lösung überein; sie ist markiert."},
        {{{4, 1}, {0, 4}, {1, 5}}, "2 Ziffern stimmen nicht mit der Lösung überein; sie sind markiert."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verdict);
        window->SetBoard(hard.board);
        for (const auto& [position, digit] : c.typed) {
            probe->selected_cell = position;
            Key('0' + digit);
        }
        const shown_dialog box = CheckPuzzle();
        EXPECT_EQ("Rätsel prüfen", utf8(box.caption));
        EXPECT_EQ(std::string("Dieses Rätsel hat genau eine Lösung.\n") + c.verdict, utf8(box.message));
    }
}

// ---------------------------------------------------------------- main

namespace {

// The German locale must exist and be the one asked for: without it the
// toolkit still picks German from LANGUAGE, but reads no text beyond ASCII.
bool GermanLocaleInUse() {
    const char* locale = std::setlocale(LC_ALL, "");
    if (!locale) {
        std::cerr << "gui_language_test: the locale LANG=" << (std::getenv("LANG") ? std::getenv("LANG") : "")
                  << " asks for is not installed; make it with: localedef -i de_DE -f UTF-8 de_DE.UTF-8\n";
        return false;
    }
    if (std::string(std::setlocale(LC_MESSAGES, nullptr)).rfind("de_", 0) != 0) {
        std::cerr << "gui_language_test: run it with LANG=de_DE.UTF-8 (as CTest does), not in "
                  << std::setlocale(LC_MESSAGES, nullptr) << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    window_test_steps steps;
    steps.before_toolkit = [] {
        // The language a German desktop hands the program.
        setenv("LANG", "de_DE.UTF-8", 1);
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        setenv("LANGUAGE", "de", 1);
        return GermanLocaleInUse() ? 0 : 4;
    };
    steps.after_toolkit = [] { UseUserLanguage(); };
    return RunWindowTests(argc, argv, steps);
}
