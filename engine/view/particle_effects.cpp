// The ready-made bursts built on confetti and particle groups.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/view/particles.h"
#include "framework/core/level_state.h"
#include "framework/core/random.h"
#include "framework/objects/sound_effects.h"

namespace {

// Gives each piece the same speed however near the centre it starts; only the direction depends on
// the point.
Vector3D Outward(const Point3D& from, const Point3D& to, float speed) {
    Vector3D v;
    NormalizeVectorXYZ(to.x - from.x, to.y - from.y, to.z - from.z, &v);
    return {v.x * speed, v.y * speed, v.z * speed};
}

ParticleGroupDefinition Ballistic(uint32_t flags, float gravity, float baseScale, float decay, float fade,
                                  uint8_t texture, GLenum src, GLenum dst) {
    ParticleGroupDefinition g = {};
    // Each burst here is filled at once and its group number dropped, so no magic number is needed
    // to find it again.
    g.magicNum = 0;
    g.type = PARTICLE_TYPE_BALLISTIC;
    g.flags = flags;
    g.gravity = gravity;
    g.magnetism = 0;
    g.baseScale = baseScale;
    g.decayRate = decay;
    g.fadeRate = fade;
    g.particleTextureNum = texture;
    g.srcBlend = src;
    g.dstBlend = dst;
    return g;
}

}  // namespace

// Throws up to count pieces outwards from the point. The scale enlarges the pieces, the spawn box
// and the speed together: doubling it doubles all three. A count of zero or less leaves an empty
// group, which the next move releases.
void MakeConfettiBurst(float x, float y, float z, float force, float scale, uint8_t texture, int16_t count) {
    ConfettiGroupDefinition g = {};
    g.magicNum = 0;
    g.flags = PARTICLE_FLAG_BOUNCE;
    g.gravity = 250;
    g.baseScale = scale * 4.5f;
    // Negative, so the pieces grow by 0.5 of their base scale per second and end by fading instead
    // of shrinking.
    g.decayRate = -0.5f;
    g.fadeRate = 1.5f;
    g.textureNum = texture;
    const int16_t group = NewConfettiGroup(&g);
    if (group == -1) return;

    const Point3D centre = {x, y, z};
    for (int i = 0; i < count; i++) {
        const Point3D pt = {x + RandomFloatSigned() * scale * 40, y + RandomFloatSigned() * scale * 40,
                            z + RandomFloatSigned() * scale * 40};
        const Vector3D delta = Outward(centre, pt, force * scale);
        ConfettiDefinition c = {};
        c.groupNum = group;
        c.where = &pt;
        c.delta = &delta;
        // Staggers the fade: after a delay of 0.5 to 1.5 seconds, alpha 1 at a fadeRate of 1.5
        // takes another 0.67 seconds to vanish.
        c.fadeDelay = RandomFloat01() + 0.5f;
        c.scale = RandomFloat01() * 0.5f + 1;
        c.alpha = 1;
        c.rotX = RandomFloat01() * PI2;
        c.rotY = RandomFloat01() * PI2;
        c.rotZ = RandomFloat01() * PI2;
        c.rotDX = RandomFloatSigned() * 5;
        c.rotDY = RandomFloatSigned() * 5;
        c.rotDZ = RandomFloatSigned() * 15;
        // True means the group is full, so the remaining pieces would be refused as well.
        if (AddConfettiParticle(&c)) break;
    }
}

// Position and velocity are drawn independently, so unlike the confetti and spark bursts the
// particles need not fly away from the centre.
void MakeExplosionParticles(const Point3D* where) {
    const ParticleGroupDefinition g =
        Ballistic(PARTICLE_FLAG_NOGROUNDTEST, -120, 18, -0.7f, 1.3f, 19, GL_SRC_ALPHA, GL_ONE);
    const int16_t group = NewParticleGroup(&g);
    if (group == -1) return;
    for (int i = 0; i < 50; i++) {
        const Point3D pt = {where->x + RandomFloatSigned() * 20, where->y + RandomFloatSigned() * 20,
                            where->z + RandomFloatSigned() * 20};
        const Vector3D delta = {RandomFloatSigned() * 150, RandomFloatSigned() * 100, RandomFloatSigned() * 150};
        ParticleDefinition p = {};
        p.groupNum = group;
        p.where = &pt;
        p.delta = &delta;
        p.scale = RandomFloat01() + 1;
        p.rotZ = 0;
        p.rotDZ = RandomFloatSigned() * 10;
        // Varied at or above 1, because the whole group shares one fadeRate and would otherwise
        // fade in step.
        p.alpha = RandomFloat01() * 0.3f + 1;
        if (AddParticleToGroup(&p)) break;
    }
}

// The size sets the particle scale, the spawn box and the speed alike. With size 10, a random
// value of 0.5 gives an offset of 10 and a sideways speed of 15.
void MakePuffParticles(const Point3D* where, float size, uint8_t texture, GLenum srcBlend, GLenum dstBlend,
                       float fadeRate) {
    const ParticleGroupDefinition g = Ballistic(PARTICLE_FLAG_BOUNCE | PARTICLE_FLAG_FACECAMERA, -80, size, -1.5f,
                                                fadeRate, texture, srcBlend, dstBlend);
    const int16_t group = NewParticleGroup(&g);
    if (group == -1) return;
    for (int i = 0; i < 10; i++) {
        // The height offset uses the unsigned random value, so the puff starts at or above the
        // given point and its initial velocity never points down.
        const Point3D pt = {where->x + RandomFloatSigned() * size * 2, where->y + RandomFloat01() * size * 2,
                            where->z + RandomFloatSigned() * size * 2};
        const Vector3D delta = {RandomFloatSigned() * size * 3, RandomFloat01() * size * 2,
                                RandomFloatSigned() * size * 3};
        ParticleDefinition p = {};
        p.groupNum = group;
        p.where = &pt;
        p.delta = &delta;
        p.scale = RandomFloatSigned() * 0.2f + 1;
        p.rotZ = RandomFloat01() * PI2;
        p.rotDZ = RandomFloatSigned() * 4;
        p.alpha = 1;
        if (AddParticleToGroup(&p)) break;
    }
}

// The force sets both the number of sparks and, multiplied by the scale, their speed.
void MakeSparkBurst(float x, float y, float z, float force, float scale, uint8_t texture, int16_t maximum,
                    float fadeRate) {
    const ParticleGroupDefinition g = Ballistic(PARTICLE_FLAG_BOUNCE | PARTICLE_FLAG_FACECAMERA, 200, scale * 15, 0,
                                                fadeRate, texture, GL_SRC_ALPHA, GL_ONE);
    const int16_t group = NewParticleGroup(&g);
    if (group == -1) return;
    // A force of 100 gives 30 sparks; a force of 3 gives 0.9, which rounds down to none.
    int n = int(std::floor(force * 0.3f));
    // A maximum of 0 means no limit. With a force of 100 and a maximum of 20, 20 sparks are made.
    if (maximum != 0 && n > maximum) n = maximum;
    const Point3D centre = {x, y, z};
    for (int i = 0; i < n; i++) {
        const Point3D pt = {x + RandomFloatSigned() * scale * 30, y + RandomFloatSigned() * scale * 30,
                            z + RandomFloatSigned() * scale * 30};
        const Vector3D delta = Outward(centre, pt, force * scale);
        // Rotation and spin are not set below, so they stay zero from this initialisation.
        ParticleDefinition p = {};
        p.groupNum = group;
        p.where = &pt;
        p.delta = &delta;
        p.scale = RandomFloat01() * 0.5f + 1;
        p.alpha = 1;
        if (AddParticleToGroup(&p)) break;
    }
}

void MakeSplash(float x, float y, float z, float scale) {
    const ParticleGroupDefinition g =
        Ballistic(PARTICLE_FLAG_FACECAMERA, 400, scale * 15, -0.6f, 0.8f, 17, GL_SRC_ALPHA, GL_ONE);
    const int16_t group = NewParticleGroup(&g);
    // A failed group skips only the droplets: the sound after this block must still play.
    if (group != -1) {
        for (int i = 0; i < 30; i++) {
            // All droplets start at exactly the given height, spread only sideways over the
            // surface.
            const Point3D pt = {x + RandomFloatSigned() * 30 * scale, y, z + RandomFloatSigned() * 30 * scale};
            // The fixed 100 is not scaled, so even a tiny splash jumps visibly: at scale 1 a
            // random value of 0.5 gives an upward speed of 175.
            const Vector3D delta = {RandomFloatSigned() * 200 * scale, RandomFloat01() * 150 * scale + 100,
                                    RandomFloatSigned() * 200 * scale};
            ParticleDefinition p = {};
            p.groupNum = group;
            p.where = &pt;
            p.delta = &delta;
            p.scale = RandomFloat01() + 1;
            p.rotZ = 0;
            p.rotDZ = RandomFloatSigned() * PI2;
            p.alpha = 1;
            if (AddParticleToGroup(&p)) break;
        }
    }
    const Point3D where = {x, y, z};
    PlayEffect_Parms3D(EFFECT_SPLASH, &where, NORMAL_CHANNEL_RATE, gCurrentLevel == LEVEL_NUM_BALSA ? 7.0f : 1.5f);
}
