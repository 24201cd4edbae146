// Skeleton files: the resources of a ".skeleton" resource fork (bones, the
// bone-relative positions of the skinned points, animations with their events
// and the keyframes of every joint), all big-endian.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fw {

constexpr int kSkeletonFileVersion = 0x0110;

struct SkeletonBone {
    int32_t parent;  // -1 for the root
    std::string name;
    std::array<float, 3> offset;  // from the parent joint
    std::vector<uint16_t> points;   // decomposed point indices bound to this joint
    std::vector<uint16_t> normals;  // decomposed normal indices bound to this joint
};

struct SkeletonKeyframe {
    int32_t tick;
    int32_t accelerationMode;
    std::array<float, 3> coord, rotation, scale;
};

struct SkeletonEvent {
    int16_t time;
    uint8_t type, value;
};

struct SkeletonAnim {
    std::string name;
    std::vector<SkeletonEvent> events;
    std::vector<std::vector<SkeletonKeyframe>> keyframes;  // one list per joint
};

struct SkeletonFile {
    std::vector<SkeletonBone> bones;
    std::vector<std::array<float, 3>> relPoints;  // per decomposed point, in its joint's space
    std::vector<SkeletonAnim> anims;
};

struct SkeletonResource {
    char type[5];
    int16_t id;
    std::vector<uint8_t> data;
};

// Throws std::invalid_argument when an animation's keyframe lists do not match
// the joints, or a count does not fit its field.
std::vector<SkeletonResource> SkeletonResources(const SkeletonFile& file);

}  // namespace fw
