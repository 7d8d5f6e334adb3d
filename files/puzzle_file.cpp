#include "puzzle_file.h"
#include "i18n.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>

namespace {

namespace fs = std::filesystem;
using i18n::tr;

std::string system_error(int error) { return std::string(std::strerror(error)) + "."; }

// ---------------------------------------------------------------- whole reads and writes

// Appends what is left of the file to bytes, stopping once it holds more
// than limit bytes. Returns 0 or the error.
int ReadAll(int fd, std::string& bytes, std::size_t limit) {
    char buffer[16384];
    while (bytes.size() <= limit) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) return 0;
        if (n > 0)
            bytes.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            return errno;
    }
    return 0;
}

// Writes all of data at offset 0. Returns 0 or the error.
int WriteAll(int fd, const std::string& data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = pwrite(fd, data.data() + written, data.size() - written, static_cast<off_t>(written));
        if (n > 0)
            written += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            return errno;
    }
    return 0;
}

// ---------------------------------------------------------------- where a save goes

struct Target {
    std::string path;  // the file itself, not a link to it
    int error = 0;
};

// Only the last part of a path needs following: a rename or an open goes
// through links to folders on its own, but would replace a link to a file.
Target FinalTarget(const std::string& path) {
    // The same number of links the system follows before it gives up.
    constexpr int most_links = 40;
    fs::path current = path;
    for (int links = 0; links <= most_links; ++links) {
        struct stat entry;
        if (lstat(current.c_str(), &entry) != 0) return {current.string(), errno == ENOENT ? 0 : errno};
        if (!S_ISLNK(entry.st_mode)) return {current.string(), 0};
        std::error_code ec;
        const fs::path named = fs::read_symlink(current, ec);
        if (ec) return {current.string(), ec.value()};
        current = named.is_absolute() ? named : current.parent_path() / named;
    }
    return {path, ELOOP};
}

// A rename would drop them: ACLs live among the extended attributes too.
bool HasExtendedAttributes(const std::string& path) {
    const ssize_t size = listxattr(path.c_str(), nullptr, 0);
    if (size < 0) return errno != ENOTSUP;
    return size > 0;
}

// ---------------------------------------------------------------- the two ways to save

// Creates a file of its own in folder; not named after the file saved, as a
// name near the length limit would leave no room for a suffix. Returns the
// descriptor, or -1 with errno set.
int CreateTemporary(const fs::path& folder, mode_t mode, std::string& name) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(6, ' ');
        for (char& ch : suffix) ch = letters[pick(random)];
        name = (folder / (".sudoku-save-" + suffix)).string();
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The rename is on disk only once the folder is; the new text is in place
// either way, so a failure here is no reason to report the save failed.
void SyncFolder(const fs::path& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Writes text to a temporary file beside path and renames it over path.
// old is the file replaced, or null for a new one. Returns 0 or the error;
// sets in_place_instead, leaving everything as it was, when the temporary
// file cannot be made or cannot take old's owner and group.
int ReplaceByRename(const std::string& path, const std::string& text, const struct stat* old,
                    bool& in_place_instead) {
    in_place_instead = false;
    const fs::path folder = fs::path(path).parent_path();
    std::string temp;
    // A new file gets the mode any new file gets here, default ACL included.
    const int fd = CreateTemporary(folder, old ? 0600 : 0666, temp);
    if (fd < 0) {
        const int error = errno;
        in_place_instead = old != nullptr;
        return error;
    }
    int error = 0;
    if (old) {
        struct stat made;
        if (fstat(fd, &made) != 0) {
            error = errno;
        } else if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
                   fchown(fd, old->st_uid, old->st_gid) != 0) {
            error = errno;
            in_place_instead = true;
        }
        // After the owner: changing it clears the set-id bits.
        if (error == 0 && fchmod(fd, old->st_mode & 07777) != 0) error = errno;
    }
    if (error == 0) error = WriteAll(fd, text);
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temp.c_str());
        return error;
    }
    SyncFolder(folder);
    return 0;
}

// Overwrites the file itself, keeping its inode and all that hangs on it,
// and puts the old bytes back if any step fails.
std::string WriteInPlace(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return system_error(errno);
    struct stat opened;
    std::string old;
    int error = fstat(fd, &opened) != 0 ? errno : 0;
    if (error == 0 && !S_ISREG(opened.st_mode)) {
        close(fd);
        return tr("It is not a regular file.");
    }
    if (error == 0) error = ReadAll(fd, old, std::numeric_limits<std::size_t>::max());
    if (error != 0) {
        close(fd);
        return system_error(error);
    }
    // Written over the old bytes and cut to length afterwards, not truncated
    // first: the part the old file covered needs no new disk blocks, so a
    // full disk cannot stop the old bytes from going back.
    error = WriteAll(fd, text);
    if (error == 0 && ftruncate(fd, static_cast<off_t>(text.size())) != 0) error = errno;
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (error == 0) {
        // fsync has put the text on disk; close cannot lose it any more.
        close(fd);
        return "";
    }
    int restore_error = WriteAll(fd, old);
    if (restore_error == 0 && ftruncate(fd, static_cast<off_t>(old.size())) != 0) restore_error = errno;
    if (restore_error == 0 && fsync(fd) != 0) restore_error = errno;
    close(fd);
    std::string reason = system_error(error);
    if (restore_error != 0)
        reason = i18n::format(tr("%1$s Its old contents could not be put back either: %2$s"), reason,
                              system_error(restore_error));
    return reason;
}

}  // namespace

// ---------------------------------------------------------------- the calls

std::string ReadPuzzleFile(const std::string& path, std::string& bytes, puzzle_file_kind kind) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found)
        return fs::is_symlink(fs::symlink_status(path, ec)) ? tr("It is a link to a file that does not exist.")
                                                            : tr("The file does not exist.");
    if (!fs::exists(status)) return i18n::format(tr("It cannot be read: %s"), system_error(ec.value()));
    if (fs::is_directory(status)) return tr("It is a folder, not a file.");
    // Opening a pipe or a device could block or never end.
    if (!fs::is_regular_file(status)) return tr("It is not a regular file.");
    // O_NONBLOCK: a pipe put in the file's place since cannot hold up the open.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return i18n::format(tr("It cannot be read: %s"), system_error(errno));
    struct stat opened;
    if (fstat(fd, &opened) != 0) {
        const int error = errno;
        close(fd);
        return i18n::format(tr("It cannot be read: %s"), system_error(error));
    }
    if (!S_ISREG(opened.st_mode)) {
        close(fd);
        return tr("It is not a regular file.");
    }
    const bool list = kind == puzzle_file_kind::list;
    const std::uintmax_t limit = list ? largest_puzzle_list : largest_puzzle_file;
    const std::string too_large = list ? tr("It is larger than 16 MiB, far too large for a puzzle list.")
                                       : tr("It is larger than 64 KiB, far too large for a puzzle file.");
    if (static_cast<std::uintmax_t>(opened.st_size) > limit) {
        close(fd);
        return too_large;
    }
    bytes.clear();
    const int error = ReadAll(fd, bytes, static_cast<std::size_t>(limit));
    close(fd);
    if (error != 0) return tr("It cannot be read.");
    if (bytes.size() > limit) return too_large;
    // No text file holds a NUL byte. Read byte by byte, UTF-16 text would put
    // its digits in the wrong cells.
    if (bytes.find('\0') != std::string::npos) {
        const bool utf16 = bytes.rfind("\xff\xfe", 0) == 0 || bytes.rfind("\xfe\xff", 0) == 0;
        return utf16 ? tr("It is UTF-16 text; only ASCII or UTF-8 text can be opened.")
                     : tr("It is not a text file: it holds NUL bytes.");
    }
    return "";
}

std::string WritePuzzleFile(const std::string& chosen_path, const std::string& text) {
    if (chosen_path.empty()) return system_error(ENOENT);
    const Target target = FinalTarget(chosen_path);
    if (target.error != 0) return system_error(target.error);
    const std::string& path = target.path;
    bool in_place_instead = false;
    struct stat old;
    if (stat(path.c_str(), &old) != 0) {
        if (errno != ENOENT) return system_error(errno);
        const int error = ReplaceByRename(path, text, nullptr, in_place_instead);
        return error == 0 ? "" : system_error(error);
    }
    if (S_ISDIR(old.st_mode)) return tr("It is a folder, not a file.");
    // Renaming over a pipe or a device would replace it with a plain file.
    if (!S_ISREG(old.st_mode)) return tr("It is not a regular file.");
    if (old.st_nlink == 1 && !HasExtendedAttributes(path)) {
        const int error = ReplaceByRename(path, text, &old, in_place_instead);
        if (!in_place_instead) return error == 0 ? "" : system_error(error);
    }
    return WriteInPlace(path, text);
}
