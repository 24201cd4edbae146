#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "datagen/datagen.h"
#include "datagen/level_maps.h"
#include "datagen/paint.h"
#include "datagen/scene_sprites.h"
#include "datagen/tables.h"
#include "writers/tga.h"

namespace datagen {

namespace {

// Particles and environment maps are drawn by a rule; every other sprite
// has a picture of its own.
enum class Look { Picture, Blob, Environment };

Look LookOf(const char* folder) {
    if (std::strcmp(folder, "Particle") == 0) return Look::Blob;
    if (std::strcmp(folder, "SphereMap") == 0) return Look::Environment;
    return Look::Picture;
}

uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Particles: a soft round blob fading to clear. Environment maps: what a
// shiny thing reflects, added over its own colour: a faint sky above a dark
// ground with a small bright highlight, lightly tinted by the map's colour, so
// the thing keeps its colour under the shine.
fw::TgaImage SpriteImage(Look look, const std::array<float, 4>& c, int width, int height) {
    fw::TgaImage img{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const float u = (float(x) + 0.5f) / float(width) * 2 - 1, v = (float(y) + 0.5f) / float(height) * 2 - 1;
            const float r = std::sqrt(u * u + v * v);
            float rgb[3] = {c[0], c[1], c[2]}, a = 1;
            if (look == Look::Blob) {
                for (float& k : rgb) k = k + (1 - k) * std::max(0.0f, 1 - 2 * r);
                a = std::max(0.0f, 1 - r) * std::max(0.0f, 1 - r);
            } else {
                const float sky = v < 0 ? 0.22f - 0.1f * v : 0.06f;
                const float highlight = std::max(0.0f, 1 - std::hypot(u + 0.35f, v + 0.4f) / 0.3f);
                const float skyTint[3] = {0.8f, 0.9f, 1};
                for (int k = 0; k < 3; k++)
                    rgb[k] = (sky * skyTint[k] + 0.08f * c[size_t(k)]) * std::max(0.0f, 1.2f - r) +
                             0.7f * highlight * highlight;
            }
            uint8_t* px = &img.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            px[0] = Byte(rgb[0]);
            px[1] = Byte(rgb[1]);
            px[2] = Byte(rgb[2]);
            px[3] = Byte(a);
        }
    return img;
}

std::vector<uint8_t> EncodeSpriteTga(const fw::TgaImage& image) {
    fw::TgaOptions options;
    options.imageType = 2;
    options.bpp = 32;
    return fw::EncodeTga(image, options);
}

const SpriteArtSpec* ArtFor(const char* folder, int index) {
    for (const SpriteArtSpec& art : SpriteArtTable())
        if (art.index == index && std::strcmp(art.folder, folder) == 0) return &art;
    return nullptr;
}

const SceneSpriteArt* SceneArtFor(const char* folder, int index) {
    for (const SceneSpriteArt& art : SceneSpriteArtTable())
        if (art.index == index && std::strcmp(art.folder, folder) == 0) return &art;
    return nullptr;
}

}  // namespace

void WriteSprites(const std::string& root) {
    int colour = 0;
    for (const SpriteSeriesSpec& series : SpriteSeriesTable()) {
        const Look look = LookOf(series.folder);
        const int side = look == Look::Environment ? 128 : 64;
        for (int i = 0; i < series.count; i++, colour++) {
            if (IsLevelMapSprite(series.folder, i)) continue;  // drawn with the level's terrain
            int width = side, height = side;
            bool sized = false;
            for (const SpriteSize& size : series.sizes) {
                if (size.index != i) continue;
                width = size.width;
                height = size.height;
                sized = true;
            }
            char path[96];
            std::snprintf(path, sizeof(path), ":Sprites:%s:%03d.tga", series.folder, i);
            fw::TgaImage image;
            if (const SpriteArtSpec* art = ArtFor(series.folder, i)) {
                // A size the series gives wins: the game shapes the sprite's quad by it.
                Canvas canvas(sized ? width : art->size, sized ? height : art->size);
                art->paint(canvas);
                image = canvas.Image();
            } else if (const SceneSpriteArt* scene = SceneArtFor(series.folder, i)) {
                Canvas canvas(sized ? width : scene->width, sized ? height : scene->height);
                scene->paint(canvas);
                image = canvas.Image();
            } else if (look != Look::Picture) {
                image = SpriteImage(look, DistinctColour(colour), width, height);
            } else {
                std::fprintf(stderr, "datagen: no picture for %s\n", path);
                std::exit(1);
            }
            WriteDataFile(root, path, EncodeSpriteTga(image));
        }
    }
}

}  // namespace datagen
