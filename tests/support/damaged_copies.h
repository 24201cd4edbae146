// The copies the game keeps of a damaged file of the player's, and a folder
// the code under test cannot write to, for the tests of both.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The files "<name>.damaged-..." beside file, first kept first.
std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& file);

// The name the game gives the n-th copy of name kept today (n from 1).
std::string DamagedCopyName(const std::string& name, int n = 1);

// Runs body while folder cannot be written to and returns what it returned;
// under root body runs as an ordinary user (AsOrdinaryUser, ordinary_user.h).
std::string WithFolderReadOnly(const std::filesystem::path& folder, const std::function<std::string()>& body);

// The forms of a player's file that is there but cannot be read: bytes the
// user has no permission to read (see AsOrdinaryUser), a folder, a FIFO.
struct UnreadableFile {
    const char* what;
    const char* reason;  // as the game words it
    void (*make)(const std::filesystem::path& file, const std::string& bytes);
};
extern const UnreadableFile kUnreadableFiles[3];

// Empties the folder of file, puts the form there as file (with the bytes,
// where it holds any) and returns what it put (DescribeHostFile).
std::string PutUnreadableFile(const std::filesystem::path& file, const UnreadableFile& form, const std::string& bytes);

// What is at path, for comparing before and after: its type, its permission
// bits and, for a file, its bytes (read even when its mode forbids it).
std::string DescribeHostFile(const std::filesystem::path& path);
