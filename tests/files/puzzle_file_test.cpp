// Reading and saving puzzle files on the real file system: each refusal gives
// the reason the window shows, a save keeps what makes the file itself (its
// links, owner, mode and attributes), and a failed save leaves every byte as
// it was. Made for root, which can set immutable flags and owners; rows that
// need more than the process may do say so and are left out.
#include "puzzle_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- file system helpers

// What chattr +i / -i does: the immutable flag stops even root from changing
// an entry. False where the file system or the process's rights refuse it.
bool SetImmutable(const std::string& path, bool on) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok && ((flags & FS_IMMUTABLE_FL) != 0) != on) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

bool IsImmutable(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    const bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    close(fd);
    return ok && (flags & FS_IMMUTABLE_FL) != 0;
}

// A fresh folder, removed with all it holds; immutable flags set inside are
// cleared first, so a failed test leaves nothing behind.
class TempFolder {
public:
    TempFolder() {
        std::string name = (fs::temp_directory_path() / "puzzle-file-test-XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
        _path = name;
    }
    ~TempFolder() {
        std::error_code ec;
        SetImmutable(_path, false);
        for (auto it = fs::recursive_directory_iterator(_path, ec); !ec && it != fs::end(it); it.increment(ec)) {
            const std::string entry = it->path().string();
            if (IsImmutable(entry)) SetImmutable(entry, false);
        }
        fs::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const std::string& name = "") const { return (_path / name).string(); }

private:
    fs::path _path;
};

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<cannot be read>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct stat Stat(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) ADD_FAILURE() << path << ": " << std::strerror(errno);
    return st;
}

std::map<std::string, std::string> ExtendedAttributes(const std::string& path) {
    std::map<std::string, std::string> out;
    char names[4096];
    const ssize_t size = listxattr(path.c_str(), names, sizeof names);
    for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
        char value[4096];
        const ssize_t n = getxattr(path.c_str(), names + at, value, sizeof value);
        out[names + at] = n < 0 ? "<unreadable>" : std::string(value, static_cast<std::size_t>(n));
    }
    return out;
}

std::string Octal(mode_t mode) {
    std::ostringstream out;
    out << "0" << std::oct << mode;
    return out.str();
}

// Every entry under a folder, as a line that changes whenever its kind,
// bytes, link target, owner or mode do. Links are not followed.
std::set<std::string> Contents(const std::string& folder, const std::string& under = "") {
    std::set<std::string> out;
    for (const auto& entry : fs::directory_iterator(fs::path(folder) / under)) {
        const std::string name = (fs::path(under) / entry.path().filename()).string();
        const std::string path = entry.path().string();
        const struct stat st = Stat(path);
        std::string line = name + " " + std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " " + Octal(st.st_mode) + " ";
        if (S_ISLNK(st.st_mode))
            line += "-> " + fs::read_symlink(path).string();
        else if (S_ISREG(st.st_mode))
            line += "\"" + Bytes(path) + "\"";
        out.insert(line);
        if (S_ISDIR(st.st_mode)) out.merge(Contents(folder, name));
    }
    return out;
}

bool LeftTemporaryFile(const std::string& folder) {
    for (const std::string& line : Contents(folder))
        if (line.find(".sudoku-save-") != std::string::npos) return true;
    return false;
}

// Runs body in a child process, for a limit or an identity the test program
// must not take on itself; returns what body returned, or how the child died.
std::string InChild(const std::function<std::string()>& body) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return "<no pipe>";
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipe_ends[0]);
        const std::string out = body();
        const bool sent = write(pipe_ends[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        _exit(sent ? 0 : 1);
    }
    close(pipe_ends[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    close(pipe_ends[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return "<child killed by signal " + std::to_string(WTERMSIG(status)) + ">";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "<child failed>";
    return out;
}

class Umask {
public:
    explicit Umask(mode_t mask) : _old(umask(mask)) {}
    ~Umask() { umask(_old); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t _old;
};

// An access ACL as the kernel stores it: version 2, then (tag, permissions,
// id) entries in tag order. Owner rw, user 1234 r, group r, mask r, others
// nothing.
std::string AccessAcl() {
    const std::uint32_t no_id = 0xffffffff;
    const struct {
        std::uint16_t tag, permissions;
        std::uint32_t id;
    } entries[] = {{0x01, 6, no_id}, {0x02, 4, 1234}, {0x04, 4, no_id}, {0x10, 4, no_id}, {0x20, 0, no_id}};
    const std::uint32_t version = 2;
    std::string out(reinterpret_cast<const char*>(&version), sizeof version);
    out.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return out;
}

const std::string old_text = "old puzzle, 20 byte\n";
// Nine lines of nine spaced symbols: 162 bytes.
const std::string new_text = [] {
    std::string text;
    for (int row = 0; row < 9; ++row) text += "5 3 . . 7 . . . .\n";
    return text;
}();

// ---------------------------------------------------------------- reading

TEST(ReadPuzzleFile, AnswersEveryStrangeFileWithTheReasonTheWindowShows) {
    TempFolder folder;
    auto at = [&](const std::string& name) { return folder.Path(name); };
    fs::create_directory(at("folder"));
    Write(at("puzzle.txt"), new_text);
    const std::string largest(largest_puzzle_file, '.');
    const bool root = geteuid() == 0;
    const char no_such_file[] = "The file does not exist.";
    const char dangling[] = "It is a link to a file that does not exist.";
    const char is_folder[] = "It is a folder, not a file.";
    const char not_regular[] = "It is not a regular file.";
    const char too_large[] = "It is larger than 64 KiB, far too large for a puzzle file.";
    const char utf16[] = "It is UTF-16 text; only ASCII or UTF-8 text can be opened.";
    const char nul[] = "It is not a text file: it holds NUL bytes.";

    const struct {
        std::string name;
        std::function<void(const std::string& path)> make;
        std::string refused;  // the reason, or "" when it reads as bytes
        std::string bytes;
    } cases[] = {
        {"plain.txt", [](auto& p) { Write(p, new_text); }, "", new_text},
        {"empty.txt", [](auto& p) { Write(p, ""); }, "", ""},
        {"largest.txt", [&](auto& p) { Write(p, largest); }, "", largest},
        {"one-byte-more.txt", [&](auto& p) { Write(p, largest + "."); }, too_large, ""},
        {"missing.txt", [](auto&) {}, no_such_file, ""},
        {"gone/missing.txt", [](auto&) {}, no_such_file, ""},
        {"puzzle.txt/below-a-file.txt", [](auto&) {}, no_such_file, ""},
        {"dangling-link.txt", [&](auto& p) { fs::create_symlink(at("gone.txt"), p); }, dangling, ""},
        {"link-chain.txt",
         [&](auto& p) {
             fs::create_symlink("puzzle.txt", at("middle-link.txt"));
             fs::create_symlink("middle-link.txt", p);
         },
         "", new_text},
        {"loop.txt",
         [&](auto& p) {
             fs::create_symlink("loop-back.txt", p);
             fs::create_symlink("loop.txt", at("loop-back.txt"));
         },
         "It cannot be read: Too many levels of symbolic links.", ""},
        {"folder", [](auto&) {}, is_folder, ""},
        {"link-to-folder.txt", [&](auto& p) { fs::create_directory_symlink(at("folder"), p); }, is_folder, ""},
        {"fifo.txt", [](auto& p) { mkfifo(p.c_str(), 0644); }, not_regular, ""},
        {"link-to-device.txt", [](auto& p) { fs::create_symlink("/dev/zero", p); }, not_regular, ""},
        {"nul-padded.txt", [](auto& p) { Write(p, new_text + std::string(3, '\0')); }, nul, ""},
        {"utf16le.txt", [](auto& p) { Write(p, std::string("\xff\xfe" "5\0 \0" "3\0", 8)); }, utf16, ""},
        {"utf16be.txt", [](auto& p) { Write(p, std::string("\xfe\xff\0" "5\0 \0" "3", 8)); }, utf16, ""},
        {"utf16-no-mark.txt", [](auto& p) { Write(p, std::string("5\0 \0" "3\0", 6)); }, nul, ""},
        // Root reads whatever the mode says.
        {"mode-000.txt",
         [](auto& p) {
             Write(p, new_text);
             chmod(p.c_str(), 0);
         },
         root ? "" : "It cannot be read: Permission denied.", root ? new_text : ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(at(c.name));
        std::string bytes = "<untouched>";
        EXPECT_EQ(c.refused, ReadPuzzleFile(at(c.name), bytes));
        if (c.refused.empty()) {
            EXPECT_EQ(c.bytes, bytes);
        }
    }
}

TEST(ReadPuzzleFile, ReadsAListUpToItsOwnLimit) {
    TempFolder folder;
    const std::string puzzle_line = std::string(81, '.') + "\n";
    std::string largest;
    while (largest.size() + puzzle_line.size() <= largest_puzzle_list) largest += puzzle_line;
    largest.append(largest_puzzle_list - largest.size(), '\n');
    Write(folder.Path("largest.sdm"), largest);
    Write(folder.Path("one-byte-more.sdm"), largest + "\n");

    std::string bytes;
    EXPECT_EQ("", ReadPuzzleFile(folder.Path("largest.sdm"), bytes, puzzle_file_kind::list));
    EXPECT_EQ(largest, bytes);
    EXPECT_EQ("It is larger than 16 MiB, far too large for a puzzle list.",
              ReadPuzzleFile(folder.Path("one-byte-more.sdm"), bytes, puzzle_file_kind::list));
    EXPECT_EQ("It is larger than 64 KiB, far too large for a puzzle file.",
              ReadPuzzleFile(folder.Path("largest.sdm"), bytes));
}

// ---------------------------------------------------------------- saving: what stays

// Owner, group, mode, link count and extended attributes (ACLs among them):
// all a save must keep.
struct identity {
    uid_t uid;
    gid_t gid;
    mode_t mode;
    nlink_t links;
    std::map<std::string, std::string> attributes;

    static identity Of(const std::string& path) {
        const struct stat st = Stat(path);
        return {st.st_uid, st.st_gid, st.st_mode, st.st_nlink, ExtendedAttributes(path)};
    }
    bool operator==(const identity& o) const {
        return uid == o.uid && gid == o.gid && mode == o.mode && links == o.links && attributes == o.attributes;
    }
};

std::ostream& operator<<(std::ostream& out, const identity& id) {
    out << id.uid << ":" << id.gid << " mode " << Octal(id.mode) << ", " << id.links << " links";
    for (const auto& [name, value] : id.attributes) out << ", " << name << " (" << value.size() << " bytes)";
    return out;
}

TEST(WritePuzzleFile, SaveKeepsTheFilesLinksOwnerModeAndAttributes) {
    const struct {
        std::string name;
        // Sets the old file up; false when this process may not.
        std::function<bool(const std::string& file, const std::string& folder)> prepare;
        // What else must hold once the save is done.
        std::function<void(const std::string& file, const std::string& folder)> check;
    } cases[] = {
        {"an ordinary file keeps its mode", [](auto& file, auto&) { return chmod(file.c_str(), 0640) == 0; },
         [](auto&, auto&) {}},
        {"both names of a hard link show the new text",
         [](auto& file, auto& folder) { return link(file.c_str(), (folder + "/other-name.txt").c_str()) == 0; },
         [](auto& file, auto& folder) {
             EXPECT_EQ(new_text, Bytes(folder + "/other-name.txt"));
             EXPECT_EQ(Stat(file).st_ino, Stat(folder + "/other-name.txt").st_ino);
         }},
        {"a file of another user and group stays theirs",
         [](auto& file, auto&) { return chown(file.c_str(), 1234, 1234) == 0; }, [](auto&, auto&) {}},
        {"an extended attribute survives",
         [](auto& file, auto&) { return setxattr(file.c_str(), "user.test", "kept", 4, 0) == 0; },
         [](auto&, auto&) {}},
        {"an access ACL survives",
         [](auto& file, auto&) {
             const std::string acl = AccessAcl();
             return setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
         },
         [](auto&, auto&) {}},
        {"a folder that refuses new entries is left as it was",
         [](auto&, auto& folder) { return SetImmutable(folder, true); },
         [](auto&, auto& folder) {
             EXPECT_TRUE(IsImmutable(folder));
             EXPECT_EQ(1u, Contents(folder).size()) << "only game.txt";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = folder.Path("game.txt");
        Write(file, old_text);
        if (!c.prepare(file, folder.Path())) {
            std::cout << "[ LEFT OUT ] " << c.name << ": " << std::strerror(errno) << "\n";
            continue;
        }
        const identity before = identity::Of(file);
        const struct timespec folder_changed = Stat(folder.Path()).st_mtim;

        EXPECT_EQ("", WritePuzzleFile(file, new_text));
        EXPECT_EQ(new_text, Bytes(file));
        EXPECT_EQ(before, identity::Of(file));
        EXPECT_FALSE(LeftTemporaryFile(folder.Path())) << "no temporary file is left";
        c.check(file, folder.Path());
        if (IsImmutable(folder.Path())) {
            const struct timespec now = Stat(folder.Path()).st_mtim;
            EXPECT_TRUE(now.tv_sec == folder_changed.tv_sec && now.tv_nsec == folder_changed.tv_nsec)
                << "the immutable folder was changed";
        }
    }
}

// Anyone but root can make a temporary file in a shared folder but cannot
// give it to the old file's owner: the file is written where it is, or not
// at all.
TEST(WritePuzzleFile, ASaverWhoCannotGiveTheFileAwayWritesItInPlace) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make files of two other users";
    const struct {
        std::string name;
        mode_t mode;          // of the file, owned by 1235:1234; the saver is 1234:1234
        std::string refused;  // what the save says
    } cases[] = {
        {"the group may write it", 0664, ""},
        {"only its owner may write it", 0644, "Permission denied."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = folder.Path("game.txt");
        Write(file, old_text);
        ASSERT_EQ(0, chmod(folder.Path().c_str(), 0777));
        ASSERT_EQ(0, chown(file.c_str(), 1235, 1234));
        ASSERT_EQ(0, chmod(file.c_str(), c.mode));
        const identity before = identity::Of(file);

        const std::string reason = InChild([&] {
            if (setgroups(0, nullptr) != 0 || setgid(1234) != 0 || setuid(1234) != 0) return std::string("<setuid>");
            return WritePuzzleFile(file, new_text);
        });

        EXPECT_EQ(c.refused, reason);
        EXPECT_EQ(c.refused.empty() ? new_text : old_text, Bytes(file));
        EXPECT_EQ(before, identity::Of(file));
        EXPECT_FALSE(LeftTemporaryFile(folder.Path()));
    }
}

// ---------------------------------------------------------------- saving: new files and links

TEST(WritePuzzleFile, NewFilesAndLinkedFilesAreWrittenWhereTheLinksPoint) {
    const Umask mask(027);
    const struct {
        std::string name;
        // Makes what the save is given in folder; returns the name chosen.
        std::function<std::string(const TempFolder& folder)> make;
        std::string written;             // the file that must hold the text
        std::set<std::string> links;     // what must still be links afterwards
        bool created;                    // the file is new, so it gets 0666 less the umask
    } cases[] = {
        {"nothing there yet", [](auto&) { return "new.txt"; }, "new.txt", {}, true},
        {"a link to a missing file in another folder",
         [](auto& folder) {
             fs::create_directory(folder.Path("sub"));
             fs::create_symlink(folder.Path("sub/target.txt"), folder.Path("link.txt"));
             return "link.txt";
         },
         "sub/target.txt", {"link.txt"}, true},
        // Relative to the link's folder, not to the working folder.
        {"a relative link to a missing file",
         [](auto& folder) {
             fs::create_directories(folder.Path("a"));
             fs::create_directories(folder.Path("b"));
             fs::create_symlink("../b/target.txt", folder.Path("a/link.txt"));
             return "a/link.txt";
         },
         "b/target.txt", {"a/link.txt"}, true},
        {"a chain of links to a missing file",
         [](auto& folder) {
             fs::create_symlink("two.txt", folder.Path("one.txt"));
             fs::create_symlink(folder.Path("target.txt"), folder.Path("two.txt"));
             return "one.txt";
         },
         "target.txt", {"one.txt", "two.txt"}, true},
        {"a chain of links to an existing file",
         [](auto& folder) {
             Write(folder.Path("target.txt"), old_text);
             chmod(folder.Path("target.txt").c_str(), 0604);
             fs::create_symlink("two.txt", folder.Path("one.txt"));
             fs::create_symlink("target.txt", folder.Path("two.txt"));
             return "one.txt";
         },
         "target.txt", {"one.txt", "two.txt"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string chosen = c.make(folder);
        const mode_t old_mode = c.created ? 0 : Stat(folder.Path(c.written)).st_mode;

        EXPECT_EQ("", WritePuzzleFile(folder.Path(chosen), new_text));

        const struct stat written = Stat(folder.Path(c.written));
        EXPECT_TRUE(S_ISREG(written.st_mode));
        EXPECT_EQ(new_text, Bytes(folder.Path(c.written)));
        EXPECT_EQ(Octal(c.created ? (S_IFREG | 0640) : old_mode), Octal(written.st_mode));
        for (const std::string& link : c.links) EXPECT_TRUE(fs::is_symlink(folder.Path(link))) << link;
        EXPECT_FALSE(LeftTemporaryFile(folder.Path()));
    }
}

// ---------------------------------------------------------------- saving: refusals and failures

TEST(WritePuzzleFile, RefusalsChangeNothing) {
    const struct {
        std::string name;  // chosen in the folder, after make
        std::function<void(const TempFolder& folder)> make;
        std::string refused;
    } cases[] = {
        {"folder", [](auto& f) { fs::create_directory(f.Path("folder")); }, "It is a folder, not a file."},
        {"link-to-folder.txt",
         [](auto& f) {
             fs::create_directory(f.Path("folder"));
             fs::create_directory_symlink("folder", f.Path("link-to-folder.txt"));
         },
         "It is a folder, not a file."},
        {"fifo.txt", [](auto& f) { mkfifo(f.Path("fifo.txt").c_str(), 0644); }, "It is not a regular file."},
        {"link-to-device.txt", [](auto& f) { fs::create_symlink("/dev/null", f.Path("link-to-device.txt")); },
         "It is not a regular file."},
        {"gone/new.txt", [](auto&) {}, "No such file or directory."},
        {"dangling-link.txt", [](auto& f) { fs::create_symlink("gone/new.txt", f.Path("dangling-link.txt")); },
         "No such file or directory."},
        {"file.txt/new.txt", [](auto& f) { Write(f.Path("file.txt"), old_text); }, "Not a directory."},
        {"loop.txt",
         [](auto& f) {
             fs::create_symlink("loop-back.txt", f.Path("loop.txt"));
             fs::create_symlink("loop.txt", f.Path("loop-back.txt"));
         },
         "Too many levels of symbolic links."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        Write(folder.Path("other.txt"), old_text);
        c.make(folder);
        const std::set<std::string> before = Contents(folder.Path());
        EXPECT_EQ(c.refused, WritePuzzleFile(folder.Path(c.name), new_text));
        EXPECT_EQ(before, Contents(folder.Path()));
    }
    EXPECT_EQ("No such file or directory.", WritePuzzleFile("", new_text));
}

TEST(WritePuzzleFile, FailedSaveLeavesTheOldFileByteForByte) {
    {
        TempFolder probe;
        if (!SetImmutable(probe.Path(), true)) GTEST_SKIP() << "the immutable flag cannot be set here";
    }
    const struct {
        std::string name;
        std::function<bool(const TempFolder& folder)> make;  // game.txt exists; false when it cannot lock
        std::string refused;
    } cases[] = {
        // Replacing fails at the rename.
        {"the file cannot be replaced", [](auto& f) { return SetImmutable(f.Path("game.txt"), true); },
         "Operation not permitted."},
        // Neither a temporary file nor a write in place.
        {"neither the folder nor the file can change",
         [](auto& f) { return SetImmutable(f.Path("game.txt"), true) && SetImmutable(f.Path(), true); },
         "Operation not permitted."},
        // Written in place, which cannot open it.
        {"a hard-linked file cannot change",
         [](auto& f) {
             return link(f.Path("game.txt").c_str(), f.Path("other-name.txt").c_str()) == 0 &&
                    SetImmutable(f.Path("game.txt"), true);
         },
         "Operation not permitted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        Write(folder.Path("game.txt"), old_text);
        ASSERT_TRUE(c.make(folder));
        const std::set<std::string> before = Contents(folder.Path());
        EXPECT_EQ(c.refused, WritePuzzleFile(folder.Path("game.txt"), new_text));
        EXPECT_EQ(before, Contents(folder.Path()));
    }
}

// A file size limit stops writing part way, as a full disk would; on the
// in-place route after the old bytes were already overwritten.
TEST(WritePuzzleFile, WriteStoppedPartWayPutsTheOldBytesBack) {
    const rlim_t limit = 40;
    ASSERT_LT(old_text.size(), limit);
    ASSERT_GT(new_text.size(), limit);
    const struct {
        std::string name;
        std::function<void(const TempFolder& folder)> make;  // before a save to game.txt
    } cases[] = {
        {"replaced through a temporary file", [](auto& f) { Write(f.Path("game.txt"), old_text); }},
        {"written in place",
         [](auto& f) {
             Write(f.Path("game.txt"), old_text);
             fs::create_hard_link(f.Path("game.txt"), f.Path("other-name.txt"));
         }},
        {"written in place for its extended attribute",
         [](auto& f) {
             Write(f.Path("game.txt"), old_text);
             setxattr(f.Path("game.txt").c_str(), "user.test", "kept", 4, 0);
         }},
        {"a new file", [](auto&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.make(folder);
        const std::set<std::string> before = Contents(folder.Path());
        const std::string reason = InChild([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limited{limit, limit};
            if (setrlimit(RLIMIT_FSIZE, &limited) != 0) return std::string("<setrlimit>");
            return WritePuzzleFile(folder.Path("game.txt"), new_text);
        });
        EXPECT_EQ("File too large.", reason);
        EXPECT_EQ(before, Contents(folder.Path()));
    }
}

}  // namespace
