// Runs the built sudoku-batch as a separate process, as a pipeline would,
// and reads back what it wrote.
#ifndef SUDOKU_TESTS_BATCH_RUNNER_H
#define SUDOKU_TESTS_BATCH_RUNNER_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

// A private scratch folder, removed with everything in it.
class scratch {
public:
    scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "batch_test.XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _dir = pattern;
    }
    ~scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }
    scratch(const scratch&) = delete;
    scratch& operator=(const scratch&) = delete;

    std::string Write(const std::string& name, const std::string& content) const {
        const std::filesystem::path path = _dir / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    std::string Path(const std::string& name) const { return (_dir / name).string(); }

private:
    std::filesystem::path _dir;
};

struct run_result {
    int status = -1;  // exit status, or -1 when the tool did not exit normally
    std::string out;
    std::string err;
};

// Runs the tool with args, input as its standard input.
run_result run_batch(const std::vector<std::string>& args, const std::string& input = "");

std::vector<std::string> split(const std::string& text, char separator);

// The output's lines, each split into its tab-separated fields.
std::vector<std::vector<std::string>> records(const std::string& out);

#endif
