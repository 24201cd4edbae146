/*
 * Turns a skeleton description into a flat list of typed, numbered resources. The header comes
 * first, then the resources of each bone, the relative points and the resources of each animation.
 * Ids start at 1000 and follow list positions, so the order of bones and animations is part of the
 * result. Each body is built in its own buffer and moved into the list by Add.
 */
#include "writers/skeleton.h"

#include <cstring>
#include <stdexcept>

#include "writers/bytes.h"

namespace fw {

namespace {

void Add(std::vector<SkeletonResource>& out, const char* type, int id, Bytes&& b) {
    SkeletonResource r;
    // Copies four characters and the terminator, so type must be a four-character literal.
    std::memcpy(r.type, type, 5);
    r.id = int16_t(id);
    r.data = std::move(b.data);
    out.push_back(std::move(r));
}

// Writes a length-prefixed string that fills exactly size bytes, cutting longer names. With size
// 32, "Hip" takes one length byte, 3 characters and 28 zeros; at most 31 characters survive.
void FixedName(Bytes& b, const std::string& name, size_t size) {
    std::string s = name.substr(0, size - 1);
    b.pstr(s);
    b.zeros(size - 1 - s.size());
}

}  // namespace

std::vector<SkeletonResource> SkeletonResources(const SkeletonFile& file) {
    const size_t numJoints = file.bones.size();
    if (numJoints == 0 || numJoints > 255 || file.anims.size() > 255)
        throw std::invalid_argument("SkeletonResources: joint or animation count out of range");

    std::vector<SkeletonResource> out;
    Bytes hedr;
    hedr.be16(kSkeletonFileVersion).be16(uint32_t(file.anims.size())).be16(uint32_t(numJoints));
    Add(out, "Hedr", 1000, std::move(hedr));

    for (size_t j = 0; j < numJoints; j++) {
        const SkeletonBone& bone = file.bones[j];
        Bytes b;
        // A root's parent of -1 is stored as 0xFFFFFFFF.
        b.be32(uint32_t(bone.parent));
        FixedName(b, bone.name, 32);
        for (float f : bone.offset) b.befloat(f);
        b.be16(uint32_t(bone.points.size())).be16(uint32_t(bone.normals.size()));
        Add(out, "Bone", 1000 + int(j), std::move(b));

        Bytes p;
        for (uint16_t i : bone.points) p.be16(i);
        Add(out, "BonP", 1000 + int(j), std::move(p));
        Bytes n;
        for (uint16_t i : bone.normals) n.be16(i);
        Add(out, "BonN", 1000 + int(j), std::move(n));
    }

    Bytes rel;
    for (const auto& p : file.relPoints) rel.befloat(p[0]).befloat(p[1]).befloat(p[2]);
    Add(out, "RelP", 1000, std::move(rel));

    for (size_t k = 0; k < file.anims.size(); k++) {
        const SkeletonAnim& anim = file.anims[k];
        // The loops below index keyframes by joint, so a joint without keyframes still needs an
        // empty list.
        if (anim.keyframes.size() != numJoints)
            throw std::invalid_argument("SkeletonResources: one keyframe list per joint");
        Bytes hd;
        FixedName(hd, anim.name, 32);
        hd.zeros(2).be16(uint32_t(anim.events.size()));
        Add(out, "AnHd", 1000 + int(k), std::move(hd));

        Bytes ev;
        for (const SkeletonEvent& e : anim.events) ev.be16(uint16_t(e.time)).u8(e.type).u8(e.value);
        Add(out, "Evnt", 1000 + int(k), std::move(ev));

        Bytes numK;
        for (const auto& list : anim.keyframes) {
            // Counts are kept to 127, the largest value a signed byte can hold.
            if (list.size() > 127) throw std::invalid_argument("SkeletonResources: too many keyframes");
            numK.u8(uint32_t(list.size()));
        }
        Add(out, "NumK", 1000 + int(k), std::move(numK));

        for (size_t j = 0; j < numJoints; j++) {
            Bytes kf;
            // A keyframe takes 44 bytes: two 4-byte integers and nine floats. An empty list gives
            // a resource with no data.
            for (const SkeletonKeyframe& f : anim.keyframes[j]) {
                kf.be32(uint32_t(f.tick)).be32(uint32_t(f.accelerationMode));
                for (float v : f.coord) kf.befloat(v);
                for (float v : f.rotation) kf.befloat(v);
                for (float v : f.scale) kf.befloat(v);
            }
            Add(out, "KeyF", 1000 + 100 * int(k) + int(j), std::move(kf));
        }
    }
    return out;
}

}  // namespace fw
