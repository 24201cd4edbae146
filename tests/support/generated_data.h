// The placeholder Data folder for tests: the generator is run once per test
// program into a private temporary folder, removed when the program ends.
#pragma once
#include <string>

// Path of the generator program of this build.
std::string DatagenProgram();

// Runs the generator into `folder`; true when it succeeded.
bool RunDatagen(const std::string& folder);

// The generated folder of this test program (generated on first use).
const std::string& GeneratedDataFolder();
