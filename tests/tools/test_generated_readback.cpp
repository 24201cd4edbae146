// Every generated file read back through the game's own readers: each parses
// and holds what the generator wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/localized_strings.h"
#include "framework/startup.h"
#include "support/generated_data.h"
#include "toolbox/files.h"

namespace {

class GeneratedData : public ::testing::Test {
protected:
    void SetUp() override {
        Kestrix::Files::Init();
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "System");
    }
};

}  // namespace

TEST_F(GeneratedData, StringsLoadInEveryLanguage) {
    const char* const ownNames[] = {"English", "Français", "Deutsch", "Español", "Italiano", "Svenska", "Nederlands"};
    const char* const tags[] = {"", "[fr] ", "[de] ", "[es] ", "[it] ", "[sv] ", "[nl] "};
    for (int lang = 0; lang < NUM_LANGUAGES; lang++) {
        LoadLocalizedStrings(lang);
        for (int id = 1; id <= 169; id++) EXPECT_STRNE(GetLocalizedString(id), "") << "language " << lang << " id " << id;
        EXPECT_STREQ(GetLocalizedString(87), ownNames[lang]);
        EXPECT_EQ(std::string(GetLocalizedString(55)), std::string(tags[lang]) + "Resume");
        EXPECT_EQ(std::string(GetLocalizedString(77)), std::string(tags[lang]) + "The Garden");
        EXPECT_STREQ(GetLocalizedString(170), "");
    }
    LoadLocalizedStrings(LANGUAGE_ENGLISH);
    char buf[64];
    FormatLocalizedString(60, buf, sizeof(buf), "%d", 4);
    EXPECT_STREQ(buf, "Save before level 4?");
    DisposeLocalizedStrings();
}
