// Runs part of a test as an ordinary user. Permissions do not stop root, and
// the tests run as root in CI, so a case of what a player may not read or
// write has to give up root to test anything there.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

// Runs body and returns what it returned. Not as root: here. As root: in a
// child process as the unprivileged user 65534, with folder (and the folders
// above it, up to the system's temp folder) made passable for that user and,
// when giveFolder is set, folder and everything in it handed to that user, so
// it can change what is inside. The child's failures do not reach the test:
// body reports what it saw in the text it returns.
std::string AsOrdinaryUser(const std::filesystem::path& folder, bool giveFolder,
                           const std::function<std::string()>& body);
