// The placeholder Data folder for tests: the one the build generated, or, when
// build/Data is a folder of someone's own, a private generated copy removed
// when the program ends.
#pragma once
#include <string>

// Path of the generator program of this build.
std::string DatagenProgram();

// Runs the generator into `folder`; true when it succeeded.
bool RunDatagen(const std::string& folder);

// The generated folder the tests read.
const std::string& GeneratedDataFolder();
