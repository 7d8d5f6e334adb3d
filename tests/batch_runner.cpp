#include "batch_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <iterator>
#include <sstream>

extern char** environ;

namespace {

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

run_result run_batch(const std::vector<std::string>& args, const std::string& input) {
    const scratch io;
    const std::string in = io.Write("stdin", input);
    const std::string out = io.Path("stdout");
    const std::string err = io.Path("stderr");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> words{SUDOKU_BATCH_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    run_result r;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, SUDOKU_BATCH_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " SUDOKU_BATCH_PATH);
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    if (WIFEXITED(wait_status)) r.status = WEXITSTATUS(wait_status);
    r.out = read_all(out);
    r.err = read_all(err);
    return r;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::vector<std::vector<std::string>> records(const std::string& out) {
    std::vector<std::vector<std::string>> all;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) all.push_back(split(line, '\t'));
    return all;
}
