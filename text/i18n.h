// The sentences of the toolkit-free libraries (logic, text, files) in the
// user's language. Every sentence is written in English as a message id;
// the window installs a translator that looks it up in its catalogs, and a
// program that installs none (the batch tool, the tests) reads English.
//
// Sentences are whole patterns with gettext-style placeholders, so that a
// translation can put the parts in its own order:
//     format(tr("In %1$s, %2$s fits only in %3$s."), house, digit, cell)
#ifndef SUDOKU_TEXT_I18N_H
#define SUDOKU_TEXT_I18N_H

#include <functional>
#include <string>
#include <string_view>

namespace i18n {

// Looks up a message id, or a singular/plural pair for a count. Each may be
// left empty, which keeps those messages English.
struct translator {
    std::function<std::string(const char* msgid)> singular;
    std::function<std::string(const char* msgid, const char* plural, unsigned long count)> plural;
};

// Replaces the process-wide translator; an empty one restores English.
// Install it once at start, before any other thread asks for a sentence.
void install(translator t);

// The translation of msgid, or msgid itself.
std::string tr(const char* msgid);
// The translation of the form for count, or singular for 1 and plural
// otherwise.
std::string trn(const char* singular, const char* plural, unsigned long count);

// Fills a pattern's placeholders: "%N$s" and "%N$d" take argument N
// (counted from 1), "%s" and "%d" the next one, "%%" is a percent sign.
// A placeholder without its argument is left as written.
std::string format_text(std::string_view pattern, const std::string* args, std::size_t arg_count);

inline std::string as_text(const std::string& s) { return s; }
inline std::string as_text(const char* s) { return s; }
inline std::string as_text(int n) { return std::to_string(n); }
inline std::string as_text(unsigned long n) { return std::to_string(n); }

template <class... Args>
std::string format(std::string_view pattern, const Args&... args) {
    const std::string texts[] = {as_text(args)..., std::string()};
    return format_text(pattern, texts, sizeof...(Args));
}

}  // namespace i18n

#endif
