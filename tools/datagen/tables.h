// The declarative tables of the placeholder data set: one table per kind of
// file. Adding an item, an animation, a sprite or a sound is one line in the
// matching table (the .cpp files named after each table).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace datagen {

// ---- Skeletons (skeleton_table.cpp) ----

// How a placeholder animation ends: looping forever, or stopping after its
// last keyframe so that gameplay waiting for the end of the animation goes on.
enum class AnimEnd { Loop, Stop };

struct AnimSpec {
    AnimEnd end;
    std::vector<int> flags;  // SETFLAG events half-way through, for actions gameplay times by them
};

// A creature's own build: one primitive per joint, skinned to that joint so
// that each part moves with the joint that animates it, in the plan's colours.
enum class PartShape { Box, Cylinder, Ellipsoid };

struct BodyPart {
    int parent;                    // joint index, -1 for the root
    std::array<float, 3> offset;   // the joint from its parent joint
    PartShape shape;
    std::array<float, 3> size;     // full sizes; a cylinder: radius, height, unused; an ellipsoid: half-axes
    std::array<float, 3> centre;   // the primitive from its joint
    int colour;                    // index into the plan's palette
    // A leaf joint's turn about x in every keyframe: its part is built turned
    // the same way, so the creature at rest skins back to its mesh.
    float restTurnX = 0;
};

// A further box on a joint, for what one part cannot show (eyes, stripes).
struct BodyDetail {
    int joint;
    std::array<float, 3> centre;  // from the joint
    std::array<float, 3> size;
    int colour;
};

// One keyframe of a planned joint: its tick in the 30-tick cycle, its turn
// about x, y and z, and its uniform scale.
struct PartKey {
    int tick;
    std::array<float, 3> turn;
    float scale = 1;
};

// A joint's three keyframes, as every generated animation has them: at
// tick 0, at a tick of the plan's choosing, and at the cycle's end.
using PartKeys = std::array<PartKey, 3>;

struct BodyPlan {
    // One geometry per colour, in this order; at least two, since levels
    // sphere-map geometry 0 or 1 of some creatures.
    std::vector<std::array<float, 4>> palette;
    std::vector<BodyPart> parts;  // one per joint, in joint order
    std::vector<BodyDetail> details = {};
    // The keyframes of a joint in an animation, for a plan whose moves are
    // its own; none sways it.
    PartKeys (*keys)(int anim, int joint) = nullptr;
};

struct SkeletonSpec {
    const char* name;       // ":Skeletons:<name>.skeleton"
    const char* modelName;  // ":Skeletons:<modelName>.qv3d"
    int numJoints;
    std::vector<AnimSpec> anims;
    const BodyPlan* body = nullptr;  // none: boxes on a binary tree
};

// The creatures built to a plan of their own (body_plans.cpp).
const BodyPlan& SnakeHeadBody();
const BodyPlan& SoldierBody();
const BodyPlan& TobbleToyBody();
const BodyPlan& SnailBody();
const BodyPlan& MothBody();
const BodyPlan& ComputerBugBody();
const BodyPlan& DragonFlyBody();
const BodyPlan& FrogBody();
const BodyPlan& AntBody();
const BodyPlan& HouseFlyBody();
const BodyPlan& FleaBody();
const BodyPlan& TickBody();
const BodyPlan& RoachBody();
const BodyPlan& ChipmunkBody();
const BodyPlan& BumbleBeeBody();
const BodyPlan& FishBody();
const BodyPlan& GnomeBody();
const BodyPlan& EvilPlantBody();
const BodyPlan& BuddyBugBody();

// The items built on a skeleton (item_bodies.cpp), each with its own moves,
// and the mouse a sprung trap holds.
const BodyPlan& CheckpointBody();
const BodyPlan& MouseTrapBody();
const BodyPlan& MouseBody();
const BodyPlan& HoboBagBody();

const std::vector<SkeletonSpec>& SkeletonTable();

// ---- Models (model_table.cpp) ----

struct ModelFileSpec {
    const char* path;      // ":Models:<name>.qv3d"
    int numModels;         // top-level models in the file
    uint32_t seed;         // picks the shapes and colours
    float minSize, maxSize;  // extent of a model in world units
    std::vector<int> texturedModels;  // models that carry a texture (sphere-mapped or textured by the game)
    std::vector<int> skyModels;       // sky domes: a big shell seen from inside
    // Models of a fixed extent: the small things the hero carries.
    std::vector<std::pair<int, float>> fixedSizes = {};
    // The levels clear the screen and cover the lower half with ground, so
    // their skies stop just under the horizon; a screen's sky is a whole
    // sphere, as some screens draw without clearing.
    bool skyAboveGroundOnly = false;
};

const std::vector<ModelFileSpec>& ModelFileTable();

struct Model;

// A model built to a shape of its own instead of the generic block: the
// builder (model_builders.h) of model `index` of the file `path`.
struct ModelArtSpec {
    const char* path;
    int index;
    Model (*build)();
};

const std::vector<ModelArtSpec>& ModelArtTable();

// ---- Sprites (sprite_table.cpp) ----

// Pixel size of one sprite of a series; the game shapes its quads by it.
struct SpriteSize {
    int index;
    int width, height;
};

struct SpriteSeriesSpec {
    const char* folder;  // ":Sprites:<folder>:%03d.tga"
    int count;
    std::vector<SpriteSize> sizes = {};  // sprites not listed are square
};

const std::vector<SpriteSeriesSpec>& SpriteSeriesTable();

class Canvas;

// A sprite drawn as a picture: the painter (sprite_painters.h) and the
// picture's edge in pixels.
struct SpriteArtSpec {
    const char* folder;
    int index;
    int size;
    void (*paint)(Canvas&);
};

const std::vector<SpriteArtSpec>& SpriteArtTable();

// ---- Sounds (sound_table.cpp) ----

enum class SoundEncoding { Aiff16, AifcIma4, AifcMace3, AifcUlaw, AifcAlaw, AifcSowt };

// What an effect sounds like (sound_synth.cpp): the kind of sound, its length
// in seconds and its pitch in Hz (a start and an end pitch where it glides).
enum class SoundShape {
    Tone,     // a plain fading tone, pitched by the effect number
    Chirp,    // a rising sweep: a jump, a launch
    Drop,     // a falling whistle
    Thud,     // a low knock: a landing, a step
    Splash,   // a burst of noise with droplets
    Hiss,     // steady noise: spray, running water
    Smack,    // a hard short hit: a kick, a slap
    Squish,   // a wet, low squelch
    Buzz,     // wings: a sawtooth with a fast flutter
    Motor,    // a steady whine with a pulse: propellers, motors, servos
    Boom,     // an explosion
    Crackle,  // a run of pops
    Chime,    // a bell
    Fanfare,  // a rising arpeggio: power-ups and bonuses
    Creak,    // a slow stick-slip groan
    Shatter,  // breaking glass
    Snap,     // a click with a ring: traps, switches
    Boing,    // a wobbling spring
    Zap,      // a falling square sweep: shots, lasers
    Whoosh,   // a swell of air: throws, swipes
    Speech,   // a voice-over line: babbled syllables at the speaker's pitch
};

struct SoundRecipe {
    SoundShape shape = SoundShape::Tone;
    float seconds = 0;  // 0: the shape's own length
    float pitch = 0;    // 0: the shape's own pitch
    float pitchTo = 0;  // glides end here; 0: the shape's own glide
};

struct SoundSpec {
    const char* bank;
    const char* name;
    bool song;
    SoundRecipe recipe = {};  // effects only; a row without one plays a tone
};

// The 160 effects in effect-number order.
const std::vector<SoundSpec>& SoundTable();
// Spreads the effects over the encodings so every codec is played.
SoundEncoding EncodingForEffect(int effectNum);

// ---- Terrains (terrain_table.cpp) ----

// Where the items of a row go: scattered over the map away from the start,
// on the ponds (things that float), just ahead of the start, in the
// player's first view, or inside the level's marked area.
enum class Place { Anywhere, OnWater, AheadOfStart, InMarkedArea };

// `count` items of one type.
struct ItemSpec {
    int type;
    int count;
    std::array<uint8_t, 4> parm;
    Place place = Place::Anywhere;
};

// One item at a fixed offset from the start, in tiles (+z is ahead of the
// player on foot; the balsa plane starts toward -z), so that a run can walk to it.
struct PlacedItemSpec {
    int type;
    float dxTiles, dzTiles;
    std::array<uint8_t, 4> parm;
    // A flat-topped step of the ground this high (in the file's heights)
    // above the item's foot on its -x side: its top from three to six tiles
    // out and two tiles either side, a wall down to the item a tile nearer and
    // a ramp two tiles long beyond. From its top the hero jumps onto what he
    // cannot reach from flat ground (the hive's ledge).
    float stepHeight = 0;
};

// `count` items of one type spaced evenly along a spline.
struct SplineItemSpec {
    int type;
    int count;
    std::array<uint8_t, 4> parm;
};

// A closed loop round a spot of the map; its points start on the +x side of
// the loop and run round toward +z.
struct SplineSpec {
    int radiusTiles;
    std::vector<SplineItemSpec> items;
    // Round a spot at this offset from the start, in tiles, instead of a random one.
    bool byStart = false;
    float dxTiles = 0, dzTiles = 0;
    // Points a tile along the loop; a race track wants about one a world unit.
    int pointsPerTile = 4;
    // A stair of flat-topped shelves round the loop, from which the hero
    // reaches what hangs high over it (the clover hangers, one every
    // `shelfStepPoints` points, each 100 below the one before): one step to
    // each stretch of that many points, centred on its hanger, the first
    // `shelfHeight` above the ground at the loop's first point and each next
    // one `shelfStepDrop` lower. Only for a loop by the start.
    float shelfHeight = 0;
    int shelfStepPoints = 1;
    float shelfStepDrop = 0;
};

// A straight run of nubs, one every two tiles.
struct FenceSpec {
    int type;
    int lengthTiles;
};

// A band across the whole map, between two depths (fractions of the map's
// depth from the start's edge), fenced by line markers in the order the
// sidewalk's snake area reads them: 0, 1, 3 and 4 are crossed going in
// (inside each edge), 2 and 5 going out (outside each edge).
struct MarkedArea {
    float nearDepth = 0, farDepth = 0;  // equal: no area
};

// A round pond in a dip of the ground; its surface follows the hot spot.
struct WaterSpec {
    int type;
    int radiusTiles;
};

struct TerrainSpec {
    const char* path;          // ":Terrain:<name>.ter"
    int superTilesWide, superTilesDeep;
    float tileSize;            // world units per tile (the heights' unit)
    float hillHeight;
    std::array<float, 3> groundColour;
    uint32_t seed;
    std::vector<ItemSpec> items;  // the start (type 0) and the exit (27) are added by the generator
    std::vector<SplineSpec> splines;
    std::vector<FenceSpec> fences;
    std::vector<WaterSpec> water;
    int lineMarkers;           // across the far end, for the levels finished by crossing one
    bool levelExit = true;     // the title screen's terrain has none
    std::vector<PlacedItemSpec> nearStart = {};
    MarkedArea area = {};      // its markers come before the finish markers
    float startDepth = 0.2f;   // how far into the depth the player starts
    bool exitItem = true;      // false where the level ends by its own goal alone
    // Added to every height. The park's fog thins as the ground under the
    // player rises, so its ground stands high enough for the way and the
    // hive to show from the start.
    float baseHeight = 0;
};

const std::vector<TerrainSpec>& TerrainTable();

// ---- Tunnels (tunnel_table.cpp) ----

struct TunnelItemKind {
    int type;       // level model number
    float scale;
    int firstPoint, every;  // placed every `every` spline points from `firstPoint`
};

struct TunnelSpec {
    const char* path;  // ":Tunnels:<name>.tun"
    int numSplinePoints;
    int numSections;
    float radius;
    std::array<float, 4> colour;
    std::vector<TunnelItemKind> items;
    uint32_t seed;
    // A trough open at the top (the gutter) instead of a closed pipe.
    bool openChannel = false;
};

const std::vector<TunnelSpec>& TunnelTable();

// ---- Strings (strings_table.cpp) ----

// The game's languages, in the column order its strings reader expects.
constexpr int kNumLanguages = 7;

// Every string id 1..169 in id order, each with its text in every language.
const std::vector<std::vector<std::string>>& StringRows();

}  // namespace datagen
