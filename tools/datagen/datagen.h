// The placeholder data generator: each Write* routine fills one folder of the
// Data tree. Output is deterministic: identical bytes on every run.
#pragma once
#include <string>

namespace datagen {

// Host path of a file below the Data folder; `colonPath` is ":Folder:File".
std::string DataPath(const std::string& root, const std::string& colonPath);

void WriteSkeletons(const std::string& root);
void WriteSystem(const std::string& root);

}  // namespace datagen
