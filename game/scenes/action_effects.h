// The records that the result popup, the effect tasks and the particles keep in their task's data area, the
// four colour ramps of the particles, and the effect tasks' callbacks.
#pragma once

#include "engine/app/task_manager.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

class tpCTexture;

// ResultPopupTask: the anchor in battle-field space, the ticks drawn, the slot of g_TexDamageNumber that
// holds the number, and the target's new condition (names shown for 2..7).
struct PopupRecord {
    float x, y, z;
    uint8_t counter;
    int32_t slot;
    int32_t condition;
};

// Every effect task but the beam: the effect point, the tick counter and the variant (colour or texture).
struct EffectRecord {
    float x, y, z;
    uint8_t counter;
    int32_t param;
};

// EffectBeamTask: the effect point, the tick counter, the steps placed so far and the sideways offset in z.
struct BeamRecord {
    float x, y, z;
    uint8_t counter;
    int32_t stepIndex;
    int32_t sway;
};

// ParticleTask: one additively blended billboard that moves in y and z and grows for its lifetime.
struct ParticleRecord {
    uint8_t frame;     // frames drawn so far
    uint8_t lifetime;  // frames drawn before the task ends
    uint8_t blendMode; // 0 additive (ONE, ONE), else SRCALPHA, INVSRCALPHA
    uint8_t stopFrame; // from this frame on it stays where and as large as it was; 0 none
    float x, y, z;     // start of the centre
    float width, height;
    int32_t direction; // degrees in the y-z plane
    float zSpeed;      // times the cosine of the direction
    float ySpeed;      // times the sine of the direction
    float widthGrowth, heightGrowth;
    float rotation; // radians; 0 draws the quad unturned
    float rotationScaleX, rotationScaleY;
    const uint32_t* colours; // one ARGB per frame; null: opaque white
    const tpCTexture* texture;
};

// The record a task keeps at the start of its data area, read and written whole.
template <class Record>
Record ReadRecord(const tpTask& task) {
    static_assert(std::is_trivially_copyable_v<Record> && sizeof(Record) <= sizeof task.data);
    Record record;
    std::memcpy(&record, task.data, sizeof record);
    return record;
}

template <class Record>
void WriteRecord(tpTask& task, const Record& record) {
    static_assert(std::is_trivially_copyable_v<Record> && sizeof(Record) <= sizeof task.data);
    std::memcpy(task.data, &record, sizeof record);
}

// The colour ramps: alpha and the named channels follow one intensity ramp over 18 frames.
constexpr int kRampFrames = 18;
extern const std::array<uint32_t, kRampFrames> g_ColourFadeWhite;
extern const std::array<uint32_t, kRampFrames> g_ColourFadeMagenta;
extern const std::array<uint32_t, kRampFrames> g_ColourFadeBlue;
extern const std::array<uint32_t, kRampFrames> g_ColourFadeRed;

// Particles are added only while more records than this stay free in the task pool, so that the popups,
// the effect tasks and the scenes' own tasks always find one. A particle kept out still makes its random
// draws: the battle's random stream does not depend on how full the pool is.
constexpr int kParticleReserve = 128;

// The effect tasks (level 6), by effect number: 1 spark, 2 shot or slash, 3 fire, 4 beam start, 5 ice,
// 6 dark swirl, 7 spin, 8 red slash, 9 swirl, 10-13 smoke, 14-15 cross, 16 pillar, 17 ring; and the two
// secondary effects, which spawn on their first call and end.
void EffectSparkTask(tpTask* task);
void EffectShotTask(tpTask* task);
void EffectSlashTask(tpTask* task);
void EffectFireTask(tpTask* task);
void EffectBeamStartTask(tpTask* task);
void EffectIceTask(tpTask* task);
void EffectDarkSwirlTask(tpTask* task);
void EffectSpinTask(tpTask* task);
void EffectRedSlashTask(tpTask* task);
void EffectSwirlTask(tpTask* task);
void EffectSmokeTask(tpTask* task);
void EffectCrossTask(tpTask* task);
void EffectPillarTask(tpTask* task);
void EffectRingTask(tpTask* task);
void EffectBurstTask(tpTask* task);
void EffectRingBurstTask(tpTask* task);
