#include "i18n.h"

#include <cctype>
#include <utility>

namespace i18n {

namespace {

translator& installed() {
    static translator t;
    return t;
}

}  // namespace

void install(translator t) { installed() = std::move(t); }

std::string tr(const char* msgid) {
    const translator& t = installed();
    return t.singular ? t.singular(msgid) : std::string(msgid);
}

std::string trn(const char* singular, const char* plural, unsigned long count) {
    const translator& t = installed();
    if (t.plural) return t.plural(singular, plural, count);
    return count == 1 ? singular : plural;
}

std::string format_text(std::string_view pattern, const std::string* args, std::size_t arg_count) {
    std::string out;
    std::size_t next = 0;
    std::size_t k = 0;
    while (k < pattern.size()) {
        const std::size_t percent = pattern.find('%', k);
        out += pattern.substr(k, percent == std::string_view::npos ? percent : percent - k);
        if (percent == std::string_view::npos) break;
        std::size_t end = percent + 1;
        if (end < pattern.size() && pattern[end] == '%') {
            out += '%';
            k = end + 1;
            continue;
        }
        std::size_t index = next;
        bool positional = false;
        std::size_t number = 0;
        std::size_t digits_end = end;
        while (digits_end < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[digits_end])))
            number = number * 10 + static_cast<std::size_t>(pattern[digits_end++] - '0');
        if (digits_end > end && digits_end < pattern.size() && pattern[digits_end] == '$' && number > 0) {
            index = number - 1;
            end = digits_end + 1;
            positional = true;
        }
        if (end < pattern.size() && (pattern[end] == 's' || pattern[end] == 'd') && index < arg_count) {
            out += args[index];
            if (!positional) ++next;
            k = end + 1;
        } else {
            out += '%';
            k = percent + 1;
        }
    }
    return out;
}

}  // namespace i18n
