// Printable form of a four-character code.
#pragma once
#include <string>

#include "toolbox/types.h"

// Bytes other than ASCII letters, digits and the usual punctuation become replacement.
std::string FourCCString(FourCharCode code, char replacement = '?');
