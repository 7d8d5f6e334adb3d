// Reading and saving puzzle files on Linux, without any toolkit.
//
// Both calls return the reason of a failure as one or more English sentences
// that end with a full stop, ready to be shown under "Could not open/save
// <path>."; an empty string means success. They never throw for a file
// system error, and they never write anywhere but the file named and,
// for a moment, a temporary file beside it.
#pragma once

#include <cstdint>
#include <string>

// Far above any puzzle file; refusing more keeps a wrong choice in a dialog
// from loading a huge file into memory.
constexpr std::uintmax_t largest_puzzle_file = 64 * 1024;
// A list of puzzles, one per line (.sdm), is read whole to choose from; 16
// MiB holds about 200 000 of them.
constexpr std::uintmax_t largest_puzzle_list = 16 * 1024 * 1024;

enum class puzzle_file_kind { puzzle, list };

// Reads the whole file at path into bytes and returns "", or returns why it
// is not a puzzle file and leaves bytes unspecified. Links are followed.
// Nothing but a regular file is opened, so a pipe or a device never blocks.
// The refusals, word for word:
//   "The file does not exist."                  (nothing there, or a folder
//                                                on the way is missing)
//   "It is a link to a file that does not exist."
//   "It is a folder, not a file."
//   "It is not a regular file."                 (pipe, socket, device)
//   "It is larger than 64 KiB, far too large for a puzzle file."
//   "It is larger than 16 MiB, far too large for a puzzle list."   (a list)
//   "It cannot be read: <system error>."        (permissions, link loop)
//   "It cannot be read."                        (the read itself failed)
//   "It is UTF-16 text; only ASCII or UTF-8 text can be opened."
//   "It is not a text file: it holds NUL bytes."
// Text is not checked further: a UTF-8 byte-order mark, line ends and any
// symbol are left to the caller.
std::string ReadPuzzleFile(const std::string& path, std::string& bytes,
                           puzzle_file_kind kind = puzzle_file_kind::puzzle);

// Makes the file at path hold exactly text, and returns "" or the reason it
// could not. On failure the file holds what it held before, byte for byte
// (barring the double failure below), and no temporary file is left.
//
// Links: a link, or a chain of links, is followed to the final file, which is
// written; the links stay links. A link to a missing file creates that file
// when its folder exists.
//
// The file keeps what makes it itself: its hard links, owner, group,
// permissions, ACLs and extended attributes stay as they were. When a new
// inode would carry all of that, the text goes to a temporary file
// ".sudoku-save-XXXXXX" in the same folder, is flushed to disk and renamed
// over the old file, so even a crash leaves the old or the new text whole.
// Otherwise (more than one link, any extended attribute, an owner or group
// the temporary file cannot take, a folder that refuses new entries) the
// file is written in place, keeping its inode; that needs the right to read
// and write it. The old bytes are read into memory first and put back if
// writing fails, so only a crash in the middle of the write can leave it
// part written.
//
// A missing file is created with permissions 0666 less the umask (or the
// folder's default ACL), through a temporary file as above.
//
// Refusals, word for word, besides the system's own error text followed by
// a full stop ("Operation not permitted.", "Not a directory.",
// "No such file or directory.", "Too many levels of symbolic links.", ...):
//   "It is a folder, not a file."               (also a link to a folder)
//   "It is not a regular file."                 (pipe, socket, device: a save
//                                                would replace them or block)
// When an in-place write fails and the old bytes cannot be put back either,
// the reason says so in a second sentence.
//
// A file size limit (RLIMIT_FSIZE) makes the write fail with "File too
// large."; the caller must ignore SIGXFSZ for that, or the process ends.
std::string WritePuzzleFile(const std::string& path, const std::string& text);
