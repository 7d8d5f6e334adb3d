// The libraries' sentences in another language: hint explanations, the
// refusals of other programs' formats and the reasons a file cannot be
// read all go through the installed translator, whose patterns may put the
// parts in their own order; without a translator they stay English.
#include "foreign_formats.h"
#include "i18n.h"
#include "logic.h"
#include "puzzle_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- fake translators

// Upper case for every letter of a message, its placeholders kept, so that
// any English word left in a sentence shows as lower case.
std::string Shout(const char* msgid) {
    std::string out;
    for (const char* p = msgid; *p; ++p) {
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        if (*p != '%') continue;
        while (p[1] && (std::isdigit(static_cast<unsigned char>(p[1])) || p[1] == '$')) out += *++p;
        if (p[1]) out += *++p;
    }
    return out;
}

// Translations for a few messages, each with its parts reordered; every
// other message shouted. Remembers the counts the plural forms were asked for.
class FakeTranslator {
public:
    FakeTranslator(std::initializer_list<std::pair<const std::string, std::string>> known = {}) : _known(known) {
        i18n::install({[this](const char* msgid) { return Lookup(msgid); },
                       [this](const char* singular, const char* plural, unsigned long count) {
                           counts[singular] = count;
                           return Lookup(count == 1 ? singular : plural);
                       }});
    }
    ~FakeTranslator() { i18n::install({}); }
    FakeTranslator(const FakeTranslator&) = delete;
    FakeTranslator& operator=(const FakeTranslator&) = delete;

    std::map<std::string, unsigned long> counts;

private:
    std::string Lookup(const char* msgid) const {
        const auto found = _known.find(msgid);
        return found == _known.end() ? Shout(msgid) : found->second;
    }
    std::map<std::string, std::string> _known;
};

// The text with its cell names ("r5c6") taken out: those are notation, the
// same in every language.
std::string WithoutCellNames(const std::string& text) {
    static const std::regex cell("r[1-9]c[1-9]");
    return std::regex_replace(text, cell, "");
}

bool HasLowerCase(const std::string& text) {
    for (char ch : text)
        if (std::islower(static_cast<unsigned char>(ch))) return true;
    return false;
}

// Every step of the logical paths of a spread of hard puzzles.
const std::vector<logic::step>& SampleSteps() {
    static const std::vector<logic::step> steps = [] {
        std::vector<logic::step> all;
        std::ifstream in(SUDOKU_TEST_DATA "/top1465.txt");
        std::string line;
        for (int k = 0; std::getline(in, line); ++k) {
            if (line.size() < 81 || k % 25 != 0) continue;
            std::vector<logic::step> path;
            logic::rate(line, &path);
            all.insert(all.end(), path.begin(), path.end());
        }
        return all;
    }();
    return steps;
}

}  // namespace

// ---------------------------------------------------------------- the pattern filler

TEST(PatternFormat, FillsPlaceholdersByPositionOrInTurn) {
    const struct {
        const char* pattern;
        std::string expected;
    } cases[] = {
        {"In %1$s, %2$s fits only in %3$s.", "In box 5, 7 fits only in r5c6."},
        {"%3$s: %2$s (%1$s)", "r5c6: 7 (box 5)"},
        {"%1$s and %1$s", "box 5 and box 5"},
        {"%s, %s", "box 5, 7"},
        {"%d%% of %2$d", "box 5% of 7"},
        {"no placeholder", "no placeholder"},
        {"%4$s stays, %x stays, 100%", "%4$s stays, %x stays, 100%"},
        {"%s %s %s %s", "box 5 7 r5c6 %s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, i18n::format(c.pattern, "box 5", 7, "r5c6")) << "pattern " << c.pattern;
}

// ---------------------------------------------------------------- hint sentences

TEST(TranslatedExplanations, TakeTheTranslationsOrderOfParts) {
    FakeTranslator german{{"In %1$s, %2$d fits only in %3$s.", "%3$s nimmt %2$d, die einzige Stelle in %1$s."},
                          {"box %d", "Block %d"}};
    logic::step single;
    single.kind = logic::technique::hidden_single;
    single.placed = {{23, 7}};
    single.cells = {23};
    single.houses = {logic::box_house(1)};
    EXPECT_EQ("r3c6 nimmt 7, die einzige Stelle in Block 2.", logic::explain(single));
}

TEST(TranslatedExplanations, LeaveNoEnglishWordInAnySentence) {
    FakeTranslator shouting;
    ASSERT_GT(SampleSteps().size(), 1000u);
    for (const logic::step& s : SampleSteps()) {
        const std::string sentence = logic::explain(s);
        EXPECT_FALSE(HasLowerCase(WithoutCellNames(sentence)))
            << logic::info(s.kind).name << " leaves English words: " << sentence;
    }
}

TEST(TranslatedExplanations, AreEnglishWithoutATranslatorAndWithAnIdentityOne) {
    logic::step single;
    single.kind = logic::technique::hidden_single;
    single.placed = {{23, 7}};
    single.cells = {23};
    single.houses = {logic::box_house(1)};
    EXPECT_EQ("In box 2, 7 fits only in r3c6.", logic::explain(single));

    std::vector<std::string> english;
    for (const logic::step& s : SampleSteps()) english.push_back(logic::explain(s));
    i18n::install({[](const char* msgid) { return std::string(msgid); },
                   [](const char* singular, const char* plural, unsigned long count) {
                       return std::string(count == 1 ? singular : plural);
                   }});
    for (std::size_t k = 0; k < english.size(); ++k) ASSERT_EQ(english[k], logic::explain(SampleSteps()[k]));
    i18n::install({});
}

// ---------------------------------------------------------------- format refusals and file reasons

TEST(TranslatedRefusals, ReorderTheirPartsAndCountThroughPluralForms) {
    std::string bad_symbol(81, '.');
    bad_symbol[8] = 'x';
    const std::string eight_rows =
        "123456789\n456789123\n789123456\n234567891\n567891234\n891234567\n"
        "345678912\n678912345\n";
    EXPECT_EQ("Looks like a .sdm puzzle list, but 'x' is not a digit or a blank (line 1, column 9).",
              ReadSdm(bad_symbol).error);
    {
        FakeTranslator translated{{"Looks like %1$s, but %2$s (line %3$d, column %4$d).", "%3$d:%4$d: %2$s [%1$s]"}};
        EXPECT_EQ("1:9: 'x' IS NOT A DIGIT OR A BLANK [A .SDM PUZZLE LIST]", ReadSdm(bad_symbol).error);
        EXPECT_EQ("LOOKS LIKE A SADMAN .SDK FILE, BUT IT HAS 8 ROWS, NOT 9 (LINE 8).", ReadSdk(eight_rows).error);
        EXPECT_EQ(8u, translated.counts["it has %d rows, not 9"]);
    }
    EXPECT_EQ("Looks like a SadMan .sdk file, but it has 8 rows, not 9 (line 8).", ReadSdk(eight_rows).error);
}

TEST(TranslatedFileReasons, ComeThroughTheTranslator) {
    const std::string folder = testing::TempDir();
    const std::string missing = folder + "/no such puzzle.txt";
    std::string bytes;
    EXPECT_EQ("The file does not exist.", ReadPuzzleFile(missing, bytes));
    FakeTranslator german{{"The file does not exist.", "Die Datei existiert nicht."}};
    EXPECT_EQ("Die Datei existiert nicht.", ReadPuzzleFile(missing, bytes));
    EXPECT_EQ("IT IS A FOLDER, NOT A FILE.", ReadPuzzleFile(folder, bytes));
}
