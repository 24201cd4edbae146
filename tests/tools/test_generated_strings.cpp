// The generated strings table read back through the game's own reader: every
// row says something in every language, and a translation keeps what the game
// fills in, what the font can draw and what fits where the text is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/atlas.h"
#include "framework/core/data_file.h"
#include "framework/core/localized_strings.h"
#include "support/generated_data.h"
#include "toolbox/files.h"

namespace {

constexpr int kNumRows = 169;

// Every language's text of every id, English first.
std::vector<std::vector<std::string>> LoadAllLanguages() {
    Kestrix::Files::Init();
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "System");
    std::vector<std::vector<std::string>> texts(NUM_LANGUAGES);
    for (int lang = 0; lang < NUM_LANGUAGES; lang++) {
        LoadLocalizedStrings(lang);
        for (int id = 0; id <= kNumRows; id++) texts[size_t(lang)].push_back(GetLocalizedString(id));
    }
    DisposeLocalizedStrings();
    return texts;
}

const std::vector<std::vector<std::string>>& Texts() {
    static const auto texts = LoadAllLanguages();
    return texts;
}

std::vector<uint32_t> Codepoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (const char* p = text.c_str(); *p;) out.push_back(DecodeUTF8Codepoint(&p));
    return out;
}

// The font's advance of each codepoint it has, in atlas units.
std::map<uint32_t, float> FontAdvances() {
    std::ifstream in(GeneratedDataFolder() + "/Sprites/Font/font.txt");
    int count = 0;
    float lineHeight = 0;
    in >> count >> lineHeight;
    std::map<uint32_t, float> advances;
    for (int i = 0; i < count; i++) {
        uint32_t cp;
        int x, y, w, h;
        float xOffset, yOffset, advance, glyphLineHeight;
        in >> cp >> x >> y >> w >> h >> xOffset >> yOffset >> advance >> glyphLineHeight;
        advances[cp] = advance;
    }
    return advances;
}

// What the game fills in or lays out: '#' placeholders, printf conversions,
// tabs and line breaks, in order.
std::vector<std::string> Markers(const std::string& text) {
    static const std::regex marker(R"(#|%[-+ 0#]*[0-9]*(?:\.[0-9]+)?[a-zA-Z%]|\t|\n)");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

}  // namespace

TEST(GeneratedStrings, NoRowIsLeftAsAPlaceholder) {
    static const std::regex numbered(R"((Hint|Text) [0-9]+)");
    static const std::regex tagged(R"(^\[[a-z]{2}\] )");
    for (int lang = 0; lang < NUM_LANGUAGES; lang++) {
        int sameAsEnglish = 0;
        for (int id = 1; id <= kNumRows; id++) {
            const std::string& text = Texts()[size_t(lang)][size_t(id)];
            EXPECT_FALSE(std::regex_search(text, numbered)) << "language " << lang << " id " << id << ": " << text;
            EXPECT_FALSE(std::regex_search(text, tagged)) << "language " << lang << " id " << id << ": " << text;
            if (lang && text == Texts()[0][size_t(id)]) sameAsEnglish++;
        }
        // Numbers, "OK", "2x" and the like read the same everywhere; most rows do not.
        EXPECT_LT(sameAsEnglish, kNumRows / 5) << "language " << lang << " is mostly English";
    }
}

TEST(GeneratedStrings, EveryLanguageHasItsOwnNameAndRealWords) {
    struct Case {
        int lang;
        const char* name;     // string 87
        const char* resume;   // string 55
        const char* garden;   // string 77
        const char* december; // string 76
    };
    const Case cases[] = {
        {LANGUAGE_ENGLISH, "English", "Resume", "The Garden", "December"},
        {LANGUAGE_FRENCH, "Français", "Reprendre", "Le jardin", "décembre"},
        {LANGUAGE_GERMAN, "Deutsch", "Weiter", "Der Garten", "Dezember"},
        {LANGUAGE_SPANISH, "Español", "Continuar", "El jardín", "diciembre"},
        {LANGUAGE_ITALIAN, "Italiano", "Riprendi", "Il giardino", "dicembre"},
        {LANGUAGE_SWEDISH, "Svenska", "Fortsätt", "Trädgården", "december"},
        {LANGUAGE_DUTCH, "Nederlands", "Verder", "De tuin", "december"},
    };
    for (const Case& c : cases) {
        const auto& texts = Texts()[size_t(c.lang)];
        EXPECT_EQ(texts[87], c.name);
        EXPECT_EQ(texts[55], c.resume);
        EXPECT_EQ(texts[77], c.garden);
        EXPECT_EQ(texts[76], c.december);
    }
}

TEST(GeneratedStrings, TranslationsKeepWhatTheGameFillsIn) {
    for (int id = 1; id <= kNumRows; id++) {
        const auto english = Markers(Texts()[0][size_t(id)]);
        for (int lang = 1; lang < NUM_LANGUAGES; lang++)
            EXPECT_EQ(Markers(Texts()[size_t(lang)][size_t(id)]), english) << "language " << lang << " id " << id;
    }

    // The save screen's subtitle takes the next level's number at its '#'.
    LoadLocalizedStrings(LANGUAGE_GERMAN);
    char buffer[64];
    FormatLocalizedString(60, buffer, sizeof(buffer), "%d", 4);
    EXPECT_STREQ(buffer, "Vor Level 4 speichern?");
    DisposeLocalizedStrings();
}

TEST(GeneratedStrings, EveryCharacterIsInTheFontAtlas) {
    const auto advances = FontAdvances();
    ASSERT_FALSE(advances.empty());
    for (int lang = 0; lang < NUM_LANGUAGES; lang++)
        for (int id = 1; id <= kNumRows; id++)
            for (uint32_t cp : Codepoints(Texts()[size_t(lang)][size_t(id)]))
                EXPECT_TRUE(advances.count(cp)) << "U+" << std::hex << cp << " in language " << std::dec << lang
                                                << " id " << id;
}

TEST(GeneratedStrings, TextsFitWhereTheyAreShown) {
    const auto advances = FontAdvances();
    auto width = [&](const std::string& text, float scale) {
        float w = 0;
        for (uint32_t cp : Codepoints(text)) {
            auto it = advances.find(cp);
            if (it != advances.end()) w += it->second;
        }
        return w * scale;
    };
    struct Area {
        const char* what;
        int firstId, lastId;
        const char* suffix;  // what the menu adds after the text
        float scale, room;   // text scale and pixels up to the panel's edge or the next column
    };
    const Area areas[] = {
        // The help panel's text starts 80 in from its left edge and the panel is 530 wide.
        {"help message", 1, 53, "", 0.24f, 440},
        // Cycler and binding labels end before the value column, 190 to the right.
        {"settings label", 94, 94, ":", 0.3f, 185},
        {"settings label", 97, 99, ":", 0.3f, 185},
        {"settings label", 102, 102, ":", 0.3f, 185},
        {"settings label", 104, 104, ":", 0.3f, 185},
        {"settings label", 106, 107, ":", 0.3f, 185},
        {"settings label", 111, 111, ":", 0.3f, 185},
        {"settings label", 115, 115, ":", 0.3f, 185},
        {"settings label", 137, 137, ":", 0.3f, 185},
        {"settings label", 142, 142, ":", 0.3f, 185},
        {"settings label", 146, 146, ":", 0.3f, 185},
        {"need label", 156, 169, ":", 0.3f, 185},
        // The notices after the settings are a label row from the menus' left edge.
        {"notice", 105, 105, "", 0.3f, 480},
        {"notice", 114, 114, "", 0.3f, 480},
        // A key binding's cell sits between the two binding columns, 110 apart.
        {"empty binding", 118, 118, "", 0.3f, 105},
    };
    for (const Area& a : areas)
        for (int lang = 0; lang < NUM_LANGUAGES; lang++)
            for (int id = a.firstId; id <= a.lastId; id++) {
                const std::string shown = Texts()[size_t(lang)][size_t(id)] + a.suffix;
                EXPECT_LE(width(shown, a.scale), a.room) << a.what << " " << id << " in language " << lang << ": "
                                                         << shown;
            }

    // The mouse binding name is "%s %d" of string 121 in a 16-byte buffer.
    for (int lang = 0; lang < NUM_LANGUAGES; lang++)
        EXPECT_LE(Texts()[size_t(lang)][121].size() + 3, 15u) << "language " << lang;
}
