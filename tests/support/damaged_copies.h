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

// Runs body while folder cannot be written to and returns what it returned.
// Permissions do not stop root, so under root body runs in a child process
// as the unprivileged user 65534 (the folder's parents made passable for it);
// otherwise here, with the folder's write permission taken away.
std::string WithFolderReadOnly(const std::filesystem::path& folder, const std::function<std::string()>& body);
