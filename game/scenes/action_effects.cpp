// The result of one resolved target: its number and skill plate in a popup that rises over the target, and
// the skill's effect tasks, which spawn short-lived additive billboards over the battle field.
#include "game/scenes/action_effects.h"

#include "engine/app/application.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/screen_quad.h"
#include "game/model/game_data.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/scenes.h"
#include "platform/crt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>

namespace {

// ---- The colour ramps ------------------------------------------------------------------------------------

constexpr uint8_t kRampIntensity[kRampFrames] = {0x44, 0x88, 0xAA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                 0xDD, 0xBB, 0xAA, 0x99, 0x88, 0x77, 0x66, 0x55, 0x44};

// Alpha and the channels named carry the intensity, the others 0.
constexpr std::array<uint32_t, kRampFrames> Ramp(bool red, bool green, bool blue) {
    // Each entry is packed as 0xAARRGGBB with the same intensity in the alpha byte. Ramp(true,
    // false, true) gives 0x44440044 for frame 0 and 0xFFFF00FF for frame 3. Under the additive
    // blend of the particles, a ramp that falls towards 0 fades the billboard out without any
    // change to its texture.
    std::array<uint32_t, kRampFrames> ramp{};
    for (int f = 0; f < kRampFrames; ++f) {
        const uint32_t v = kRampIntensity[f];
        ramp[f] = v << 24 | (red ? v << 16 : 0) | (green ? v << 8 : 0) | (blue ? v : 0);
    }
    return ramp;
}

} // namespace

constexpr std::array<uint32_t, kRampFrames> g_ColourFadeWhite = Ramp(true, true, true);
constexpr std::array<uint32_t, kRampFrames> g_ColourFadeMagenta = Ramp(true, false, true);
constexpr std::array<uint32_t, kRampFrames> g_ColourFadeBlue = Ramp(false, false, true);
constexpr std::array<uint32_t, kRampFrames> g_ColourFadeRed = Ramp(true, false, false);

namespace {

// ---- Battle-field space ----------------------------------------------------------------------------------

constexpr float kDegToRad = 0.0174532922f;
// x runs negative: the three columns of a side stand at 0, -300 and -600. Both sides share the
// same x for the same column and differ in z alone.
constexpr float kColumnStep = 300, kRowStep = 200;

struct Point {
    float x, y, z;
};

// The y of a point and the z of the front row on each side; rows lie kRowStep further out.
struct SpotLayout {
    float y, playerZ, enemyZ;
};
constexpr SpotLayout kEffectSpot = {-210, -200, 200};
constexpr SpotLayout kPopupSpot = {-20, -160, 270};

// CellOf is taken to count from 1, so the cell is brought to 0 before it is split into column
// (remainder by 3) and row (quotient by 3). Cell index 4 on the enemy side gives column 1 and row
// 1, which with kEffectSpot is x = -300, y = -210, z = 200 + 200 = 400. The same cell on the
// player side lies at z = -400.
Point SpotOf(int32_t position, const SpotLayout& layout) {
    const int cell = CellOf(position) - 1;
    const float x = -kColumnStep * static_cast<float>(cell % 3);
    const float out = kRowStep * static_cast<float>(cell / 3);
    return {x, layout.y, IsEnemyPosition(position) ? layout.enemyZ + out : layout.playerZ - out};
}

// ---- Device and tasks ------------------------------------------------------------------------------------

IDirect3DDevice8* Device() { return g_App->m_Device; }
tpCTaskManager& Tasks() { return g_App->m_TaskManager; }

// A task added at the level, null when the pool handed out its spare record.
tpTask* AddTask(uint8_t level, tpTaskProc callback) {
    // Callers have to test the result before writing a record, since a full pool is an ordinary
    // case here: the popup, effect or particle is then left out.
    tpTask* task = Tasks().AddTask(level, callback);
    return task == &Tasks().m_Spare ? nullptr : task;
}

void SetTexture(const tpCTexture* texture) {
    Device()->SetTexture(0, texture ? texture->m_Texture : nullptr);
}

// The factors stay set on the device after a draw, so whoever draws blended next has to choose its
// own.
void SetBlend(D3DBLEND source, D3DBLEND destination) {
    Device()->SetRenderState(D3DRS_SRCBLEND, source);
    Device()->SetRenderState(D3DRS_DESTBLEND, destination);
}

// Billboards are drawn blended and over everything; afterwards depth and opaque drawing come back.
void BeginBillboards() {
    IDirect3DDevice8* device = Device();
    device->SetVertexShader(kScreenVertexFormat);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
}

void EndBillboards() {
    // Depth test and opaque drawing are brought back here, but the blend factors are not.
    // DrawPopup therefore sets the alpha factors itself before it draws its sprites.
    Device()->SetRenderState(D3DRS_ZENABLE, TRUE);
    Device()->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
}

// ---- Spawn tables ----------------------------------------------------------------------------------------

// A number of a spawned particle: base + scale x r(mod), or just base when mod is 0.
struct Value {
    // Rand(10, 2.5f, 5) can give 10, 12.5, 15, 17.5 or 20. The constructor from a single float is
    // deliberately implicit: it lets a row write a plain number such as .dy = 40 for a fixed
    // value.
    float base = 0, scale = 0;
    int mod = 0;
    constexpr Value(float b = 0) : base(b) {}
    constexpr Value(float b, float s, int m) : base(b), scale(s), mod(m) {}
};
constexpr Value Rand(float base, float scale, int mod) { return {base, scale, mod}; }
constexpr Value kAnyDirection = Rand(0, 1, 360);

float Draw(const Value& v) {
    // A fixed value takes no number from crt::rand. Turning a fixed field of a row into a random
    // one, or back, therefore shifts every later draw from that stream.
    return v.mod ? v.base + v.scale * static_cast<float>(crt::rand() % v.mod) : v.base;
}

// A choice by the effect record's param 0..3 (any other param takes the last).
template <class T>
using ByParam = std::array<T, 4>;
using TextureMember = tpCTexture CResourceStore::*;

template <class T>
constexpr ByParam<T> Fixed(T t) {
    return {t, t, t, t};
}
template <class T>
constexpr ByParam<T> Either(T first, T other) {
    // Entry 0 holds the first choice and entries 1 to 3 the other, so params 0 and 1 are enough to
    // tell the two variants apart.
    return {first, other, other, other};
}
template <class T>
const T& Pick(const ByParam<T>& choice, int32_t param) {
    // The clamp keeps the index inside the array for any param: a negative one takes entry 0, one
    // above 3 takes entry 3.
    return choice[static_cast<size_t>(std::clamp<int32_t>(param, 0, 3))];
}

constexpr ByParam<const uint32_t*> kNoRamp = Fixed<const uint32_t*>(nullptr);
constexpr ByParam<const uint32_t*> kWhiteRamp = Fixed(g_ColourFadeWhite.data());

// The counter values at which a row spawns, as bits; bit 0 is a secondary effect's only call.
constexpr uint32_t At(std::initializer_list<int> counters) {
    // At({1, 4}) is 0x12, the bits 1 and 4. A counter has to stay within 0 to 31 to fit the mask;
    // the longest effect below ends at 30.
    uint32_t bits = 0;
    for (int c : counters)
        bits |= 1u << c;
    return bits;
}
constexpr uint32_t Through(int first, int last) {
    // Both ends are included: Through(1, 5) sets bits 1 to 5, which is 0x3E.
    uint32_t bits = 0;
    for (int c = first; c <= last; ++c)
        bits |= 1u << c;
    return bits;
}
// Counted effects raise their counter before they spawn, so they start at bit 1 and would pass
// over a row marked kOnce. Such rows belong to callers that pass counter 0: the secondary effects
// and the beam.
constexpr uint32_t kOnce = At({0});

// Particles that one row adds on each of its ticks, at an offset from the effect point. Randomised fields
// draw in the order offset y, offset z, direction, width, height, z speed, y speed.
struct SpawnRow {
    // Every row has to set texture, width, height and life, because their defaults are null member
    // pointers and zeros. Designated initialisers must follow the order of declaration, so moving
    // a field here means reordering the tables as well.
    uint32_t ticks;
    int count = 1, countPerTick = 0; // count + countPerTick x counter
    ByParam<TextureMember> texture;
    Value dy = 0, dz = 0;
    bool facing = false; // dz and z speed as given for a point with z < 0, negated for the other side
    Value width, height;
    float widthGrowth = 0, heightGrowth = 0;
    Value direction = 0;
    Value zSpeed = 0, ySpeed = 0;
    float rotation = 0;
    bool turnedByDirection = false; // the rotation is the direction in radians
    float scaleX = 0, scaleY = 0;
    uint8_t life;
    uint8_t stop = 0;
    bool stopAtCounter = false; // the stop frame is the counter
    ByParam<const uint32_t*> ramp = kWhiteRamp;
};

// The particle's random draws are made even when the reserve drops it, so that the battle's random stream
// goes on as it would with room for every particle.
void SpawnParticle(const SpawnRow& row, int32_t param, const Point& at, int counter) {
    // For a facing row the side mirrors offset and speed together. The shot has dz 1000 and z
    // speed -200: at a target with z = -200 it starts at 800 and moves by -200 a frame, at one
    // with z = 200 it starts at -800 and moves by +200. Either way it closes in from the opposite
    // side.
    const float side = row.facing && at.z >= 0 ? -1.0f : 1.0f;
    ParticleRecord p{};
    // The draws are separate statements to fix their order, and rearranging them would change the
    // numbers that follow in the battle. A flame makes five draws (direction, width, height, z
    // speed, y speed), so the 18 flames of counter 1 take 90 numbers from the stream.
    const float dy = Draw(row.dy);
    const float dz = Draw(row.dz);
    p.direction = static_cast<int32_t>(Draw(row.direction));
    p.width = Draw(row.width);
    p.height = Draw(row.height);
    p.zSpeed = side * Draw(row.zSpeed);
    p.ySpeed = Draw(row.ySpeed);
    p.frame = 0;
    p.lifetime = row.life;
    p.blendMode = 0;
    // With stopAtCounter a later particle goes on growing for longer: the smoke of tick 1 stops at
    // frame 1 with width 55, that of tick 5 at frame 5 with width 75. A stop frame of 0 means that
    // the particle does not stop.
    p.stopFrame = row.stopAtCounter ? static_cast<uint8_t>(counter) : row.stop;
    p.x = at.x;
    p.y = at.y + dy;
    p.z = at.z + side * dz;
    p.widthGrowth = row.widthGrowth;
    p.heightGrowth = row.heightGrowth;
    p.rotation = row.turnedByDirection ? static_cast<float>(p.direction) * kDegToRad : row.rotation;
    p.rotationScaleX = row.scaleX;
    p.rotationScaleY = row.scaleY;
    p.colours = Pick(row.ramp, param);
    // The record keeps a plain pointer into the global store and owns nothing, so the texture has
    // to outlive the particle.
    p.texture = &(g_ResourceStore.*Pick(row.texture, param));
    // Particles stay out of the last kParticleReserve records of the pool, which leaves room for
    // other tasks such as popups and effects when many particles are alive. The test has to stay
    // below the draws above.
    if (Tasks().m_TaskCount >= tpCTaskManager::kPoolSize - kParticleReserve) return;
    if (tpTask* task = AddTask(7, ParticleTask)) WriteRecord(*task, p);
}

void SpawnRows(std::span<const SpawnRow> rows, int32_t param, const Point& at, int counter) {
    for (const SpawnRow& row : rows) {
        // The shift binds tighter than the &, so this reads bit number counter of the mask. The
        // counter must be below 32.
        if (!(row.ticks >> counter & 1u)) continue;
        // The number of particles can grow with the counter: flames with 14 + 4 x counter give 18
        // at counter 1 and 30 at counter 4.
        for (int n = row.count + row.countPerTick * counter; n > 0; --n)
            SpawnParticle(row, param, at, counter);
    }
}

// Pointers to members let the tables be constants that name a texture, while the texture object
// itself is looked up in g_ResourceStore when a particle spawns.
constexpr TextureMember kParticB = &CResourceStore::g_TexParticB;
constexpr TextureMember kParticR = &CResourceStore::g_TexParticR;
constexpr TextureMember kRing = &CResourceStore::g_TexRing;
constexpr TextureMember kRingR = &CResourceStore::g_TexRingR;
constexpr TextureMember kRingD = &CResourceStore::g_TexRingD;
constexpr TextureMember kFire = &CResourceStore::g_TexFire;
constexpr TextureMember kSmoke = &CResourceStore::g_TexSmoke;
constexpr TextureMember kIce = &CResourceStore::g_TexIce;
constexpr TextureMember kSpark = &CResourceStore::g_TexSpark;
constexpr TextureMember kSparkR = &CResourceStore::g_TexSparkR;
constexpr TextureMember kSparkD = &CResourceStore::g_TexSparkD;
constexpr TextureMember kFRing = &CResourceStore::g_TexFRing;
constexpr TextureMember kAt = &CResourceStore::g_TexAt;

// ParticleTask applies the scales together with the rotation, and skips both when the rotation is
// 0. A streak that should lie almost level but still be stretched thus needs a small angle, which
// is what kOneDegree gives it.
constexpr float kQuarterTurn = 0.7853981f, kHalfTurn = 1.5707963f, kOneDegree = 0.0174533f;

// clang-format off
// The rows that recur with other numbers.
constexpr SpawnRow Flames(uint32_t ticks, float dy, float dz) {
    // The stop at frame 5 limits how far a flame flies. With the highest speed of 6 + 3 x 3 = 15
    // it gets at most 75 units from its start along z or y, then hangs there while its colour
    // fades until frame 17.
    return {.ticks = ticks, .count = 14, .countPerTick = 4, .texture = Fixed(kFire), .dy = dy, .dz = dz,
            .width = Rand(25, 5, 5), .height = Rand(25, 5, 5), .direction = kAnyDirection,
            .zSpeed = Rand(6, 3, 4), .ySpeed = Rand(6, 3, 4), .life = 18, .stop = 5};
}
constexpr SpawnRow Shard(uint32_t ticks, float dy, float dz) {
    // The shard keeps its width of 40 and shoots up in height from 40 to 140 by frame 5, then
    // holds that size for the rest of its life.
    return {.ticks = ticks, .texture = Fixed(kIce), .dy = dy, .dz = dz, .width = 40, .height = 40,
            .heightGrowth = 20, .life = 18, .stop = 5};
}
constexpr SpawnRow Puff(uint32_t ticks, float dy, float dz) {
    return {.ticks = ticks, .texture = Fixed(kSmoke), .dy = dy, .dz = dz, .width = 50, .height = 50,
            .widthGrowth = 10, .life = 18, .stop = 10};
}
constexpr SpawnRow WideningRing(uint32_t ticks, TextureMember ring) {
    // Life 15 means frames 0 to 14 are drawn, so the width goes from 60 to 60 + 30 x 14 = 480
    // while the height stays at 40.
    return {.ticks = ticks, .texture = Fixed(ring), .dy = 40, .width = 60, .height = 40, .widthGrowth = 30,
            .life = 15};
}
constexpr SpawnRow SwirlStreak(float dy) {
    return {.ticks = At({1}), .texture = Fixed(kParticR), .dy = dy, .dz = -100, .width = 40, .height = 40,
            .direction = 45, .zSpeed = 10, .ySpeed = -10, .rotation = kQuarterTurn, .scaleX = 3,
            .scaleY = 0.2f, .life = 10, .ramp = kNoRamp};
}
constexpr SpawnRow PillarGlow(uint32_t ticks, TextureMember texture, float size, float growth) {
    // Growth ends at frame 6: a size of 120 with growth 20 comes to 240, with growth 30 to 300.
    return {.ticks = ticks, .texture = Fixed(texture), .dy = 65, .width = size, .height = size,
            .widthGrowth = growth, .heightGrowth = growth, .life = 18, .stop = 6};
}
constexpr SpawnRow PillarRing(uint32_t ticks, float widthGrowth, float heightGrowth) {
    // There is no stop frame, so a ring grows until its last frame, 17. Growth 60 and 5 gives 1060
    // by 125 there, and the swapped pair gives 125 by 1060.
    return {.ticks = ticks, .texture = Fixed(kRingD), .dy = 65, .width = 40, .height = 40,
            .widthGrowth = widthGrowth, .heightGrowth = heightGrowth, .life = 18};
}
// Forty-one streaks flying out in every direction of y and z, each turned by its own angle.
constexpr SpawnRow BurstStreaks(float scaleX, float scaleY) {
    // The direction is drawn from 1 to 360 and so cannot be 0. As the rotation is taken from it, a
    // 0 would make ParticleTask skip the scaling, and that one streak would show as an unstretched
    // square.
    return {.ticks = kOnce, .count = 41, .texture = Either(kSpark, kSparkR), .dy = 40, .dz = 20, .width = 40,
            .height = 40, .direction = Rand(1, 1, 360), .zSpeed = 60, .ySpeed = -60,
            .turnedByDirection = true, .scaleX = scaleX, .scaleY = scaleY, .life = 18};
}
// A streak that passes through the target from the other side, and a ring rising over it.
constexpr std::array<SpawnRow, 2> SlashRows(TextureMember streak, TextureMember ring, float dz, float scaleX,
                                            float scaleY) {
    // The direction is left at 0, so z speed alone moves the streak. With dz 180 it passes the
    // target's z between frames 4 and 5 and is drawn last at frame 7, 100 units beyond it.
    return {{{.ticks = At({1}), .texture = Fixed(streak), .dy = 40, .dz = dz, .facing = true, .width = 40,
              .height = 40, .zSpeed = -40, .ySpeed = -20, .rotation = kOneDegree, .scaleX = scaleX,
              .scaleY = scaleY, .life = 8, .ramp = kNoRamp},
             {.ticks = At({1}), .texture = Fixed(ring), .dy = 60, .width = 40, .height = 60,
              .heightGrowth = 5, .life = 18}}};
}

constexpr SpawnRow kSparkRows[] = {
    {.ticks = At({1}), .texture = Fixed(kRing), .dy = 40, .width = 60, .height = 40, .widthGrowth = 15,
     .life = 10, .ramp = kNoRamp},
    {.ticks = Through(1, 5), .count = 2, .texture = Fixed(kParticB), .dy = 40, .width = Rand(10, 2.5f, 5),
     .height = Rand(10, 2.5f, 5), .direction = kAnyDirection, .zSpeed = Rand(10, 4, 4),
     .ySpeed = Rand(10, 4, 4), .life = 6, .ramp = kNoRamp},
};
// A bolt closing in from the other side by 200 units a frame, a ring, then sparks.
constexpr SpawnRow kShotRows[] = {
    {.ticks = At({1}), .texture = Fixed(kParticR), .dy = 80, .dz = 1000, .facing = true, .width = 10,
     .height = 10, .zSpeed = -200, .life = 5},
    {.ticks = At({5}), .texture = Fixed(kRing), .dy = 80, .width = 40, .height = 60, .heightGrowth = 15,
     .life = 10, .ramp = kNoRamp},
    {.ticks = Through(6, 9), .count = 3, .texture = Fixed(kParticR), .dy = 80, .width = Rand(10, 2.5f, 5),
     .height = Rand(10, 2.5f, 5), .direction = kAnyDirection, .zSpeed = Rand(10, 4, 4),
     .ySpeed = Rand(10, 4, 4), .life = 10, .stop = 6},
};
constexpr auto kSlashRows = SlashRows(kParticB, kRing, 180, 3, 0.15f);
constexpr auto kRedSlashRows = SlashRows(kParticR, kRingR, 100, 5, 0.5f);
// The flames of each tick come up at one of three spots, by the counter modulo 3.
constexpr SpawnRow kFireRows[] = {
    {.ticks = At({1}), .texture = Fixed(kFRing), .width = 60, .height = 40, .widthGrowth = 30, .life = 18},
    Flames(At({1, 4}), 50, 0),
    Flames(At({2, 5}), 20, -30),
    Flames(At({3}), 10, 20),
};
// A shard and a puff of smoke 100 below it, at three spots two ticks each.
constexpr SpawnRow kIceRows[] = {
    Shard(At({2, 3}), 50, -60), Puff(At({2, 3}), -50, -60),
    Shard(At({4, 5}), 50, 60),  Puff(At({4, 5}), -50, 60),
    Shard(At({6, 7}), 90, 0),   Puff(At({6, 7}), -10, 0),
};
// At direction 45 a speed of 40 moves a streak by about 28 units a frame on each axis. The first
// one starts 380 up and 300 before the point and ends near 69 up and 11 past it, close to where
// the rings open. The second starts at tick 6 and crosses with the z movement reversed.
constexpr SpawnRow kDarkSwirlRows[] = {
    {.ticks = At({1}), .texture = Fixed(kParticR), .dy = 380, .dz = -300, .width = 40, .height = 40,
     .direction = 45, .zSpeed = 40, .ySpeed = -40, .rotation = kQuarterTurn, .scaleX = 5, .scaleY = 0.2f,
     .life = 12, .ramp = kNoRamp},
    WideningRing(At({1}), kRingR),
    {.ticks = At({6}), .texture = Fixed(kParticR), .dy = 100, .dz = 100, .width = 40, .height = 40,
     .direction = 45, .zSpeed = -40, .ySpeed = -40, .rotation = -kQuarterTurn, .scaleX = 5, .scaleY = 0.2f,
     .life = 12, .ramp = kNoRamp},
    WideningRing(At({6}), kRingR),
    {.ticks = At({6}), .texture = Fixed(kSparkR), .dy = 65, .width = 40, .height = 40, .widthGrowth = 10,
     .heightGrowth = 10, .life = 18},
};
// Direction 90 leaves z practically still, so the streak just falls by 20 units a frame, from 40
// above the point to 240 below it at frame 14.
constexpr SpawnRow kSpinRows[] = {
    {.ticks = At({1}), .texture = Fixed(kParticB), .dy = 40, .width = 40, .height = 40, .direction = 90,
     .zSpeed = 10, .ySpeed = -20, .rotation = -kHalfTurn, .scaleX = 5, .scaleY = 0.4f, .life = 15,
     .ramp = kNoRamp},
    WideningRing(At({1}), kRing),
};
constexpr SpawnRow kSwirlRows[] = {SwirlStreak(80), SwirlStreak(140), SwirlStreak(200)};
// Indexed by the effect's param: 0 white, 1 magenta, 2 red, 3 blue. The smoke entries of kEffects
// rely on this order.
constexpr ByParam<const uint32_t*> kSmokeRamp = {g_ColourFadeWhite.data(), g_ColourFadeMagenta.data(),
                                                 g_ColourFadeRed.data(), g_ColourFadeBlue.data()};
// One puff appears on each tick, placed 0 to 90 above the point and from -50 to +40 along z, both
// in steps of 10.
constexpr SpawnRow kSmokeRows[] = {
    {.ticks = Through(1, 5), .texture = Fixed(kSmoke), .dy = Rand(90, -10, 10), .dz = Rand(-50, 10, 10),
     .width = 50, .height = 50, .widthGrowth = 5, .direction = 90, .life = 18, .stopAtCounter = true,
     .ramp = kSmokeRamp},
};
constexpr ByParam<const uint32_t*> kCrossRamp = Either(g_ColourFadeMagenta.data(), g_ColourFadeBlue.data());
// Streaks come in pairs: a white one, and another with twice the scale in the colour that the
// param picks. The tick 6 pair flies in along +z for targets of both sides, as these rows are not
// facing; from dz -600 at 45 a frame, the white one ends at +30 on frame 14.
constexpr SpawnRow kCrossRows[] = {
    {.ticks = At({1}), .texture = Fixed(kParticB), .dy = 40, .width = 40, .height = 40, .direction = 90,
     .zSpeed = 10, .ySpeed = -20, .rotation = -kHalfTurn, .scaleX = 5, .scaleY = 0.4f, .life = 15},
    {.ticks = At({1}), .texture = Fixed(kParticB), .dy = -60, .dz = -20, .width = 40, .height = 40,
     .direction = 90, .zSpeed = 10, .ySpeed = -20, .rotation = -kHalfTurn, .scaleX = 10, .scaleY = 0.8f,
     .life = 15, .ramp = kCrossRamp},
    {.ticks = At({6}), .texture = Fixed(kParticB), .dy = 40, .dz = -600, .width = 40, .height = 40,
     .zSpeed = 45, .ySpeed = -45, .rotation = kOneDegree, .scaleX = 5, .scaleY = 0.4f, .life = 15},
    {.ticks = At({6}), .texture = Fixed(kParticB), .dy = 60, .dz = -800, .width = 40, .height = 40,
     .zSpeed = 45, .ySpeed = -45, .rotation = kOneDegree, .scaleX = 10, .scaleY = 0.8f, .life = 15,
     .ramp = kCrossRamp},
    {.ticks = At({6}), .texture = Fixed(kRing), .dy = 65, .width = 40, .height = 40, .widthGrowth = 60,
     .heightGrowth = 60, .direction = 45, .life = 18},
    {.ticks = At({6}), .texture = Fixed(kRing), .dy = 65, .width = 40, .height = 40, .widthGrowth = 40,
     .heightGrowth = 40, .life = 18},
};
// Two bursts of light fifteen ticks apart, the rings widening first across, then upwards.
constexpr SpawnRow kPillarRows[] = {
    PillarGlow(At({1}), kSparkD, 120, 20),  PillarGlow(At({1}), kAt, 60, 20),
    PillarRing(At({1}), 60, 5),             PillarRing(At({1}), 80, 5),
    PillarGlow(At({16}), kSparkD, 120, 30), PillarGlow(At({16}), kAt, 60, 30),
    PillarRing(At({16}), 5, 60),            PillarRing(At({16}), 5, 80),
};
// The second ring falls on the effect's final count. It still appears because RunEffect spawns
// before it tests for the end.
constexpr SpawnRow kRingRows[] = {
    {.ticks = At({1, 10}), .texture = Fixed(kRing), .dy = 60, .width = 60, .height = 60, .widthGrowth = 20,
     .heightGrowth = 20, .life = 15},
};
constexpr SpawnRow kBurstRows[] = {BurstStreaks(4, 0.2f)};
constexpr SpawnRow kRingBurstRows[] = {
    {.ticks = kOnce, .texture = Either(kRing, kRingR), .dy = 65, .width = 40, .height = 40, .widthGrowth = 60,
     .heightGrowth = 60, .life = 18},
    BurstStreaks(5, 0.5f),
};
// One step of the beam's column and the flash at its foot, placed at the column's point.
constexpr SpawnRow kBeamStepRows[] = {
    {.ticks = kOnce, .texture = Fixed(kParticB), .width = 10, .height = 10, .direction = 90, .life = 18,
     .stop = 10},
    {.ticks = kOnce, .texture = Fixed(kParticB), .width = 20, .height = 20, .direction = 90, .life = 18,
     .stop = 10, .ramp = Fixed(g_ColourFadeBlue.data())},
};
constexpr SpawnRow kBeamFootRows[] = {
    {.ticks = kOnce, .texture = Fixed(kSpark), .width = 250, .height = 250, .direction = 90, .life = 18,
     .stop = 10},
};
// clang-format on

// ---- The effect tasks ------------------------------------------------------------------------------------

Point PointOf(const EffectRecord& r) { return {r.x, r.y, r.z}; }

// An effect task: what it does before each tick's count (with the counter of the last tick), its spawn rows
// and the count on which it ends; an end count of 0 makes a secondary effect, which spawns on its first call
// and ends without touching g_EffectRunning.
struct EffectMember {
    // The spans refer to the constant tables above and copy nothing, so the tables must have
    // static storage. An empty span is valid and spawns nothing, as for the beam start.
    int endCount;
    std::span<const SpawnRow> rows;
    void (*beforeCount)(const EffectRecord& record) = nullptr;
};

void RunEffect(tpTask* task, const EffectMember& member) {
    EffectRecord r = ReadRecord<EffectRecord>(*task);
    // A secondary effect skips the setup call that the counted ones make. It spawns its kOnce rows
    // with counter 0, and since it leaves g_EffectRunning alone, the main effect alone decides
    // when the popup may start.
    if (member.endCount == 0) {
        SpawnRows(member.rows, r.param, PointOf(r), 0);
        Tasks().RemoveTask(task);
        return;
    }
    // The first call just sets the counter to 0, so an effect with end count 5 lives for six calls
    // and spawns with counters 1 to 5.
    if (task->step == 0) {
        r.counter = 0;
        task->step = 1;
        WriteRecord(*task, r);
        return;
    }
    // The hook runs ahead of the increment and therefore sees 0 on the first counted tick.
    // StartBeam depends on this.
    if (member.beforeCount) member.beforeCount(r);
    ++r.counter;
    SpawnRows(member.rows, r.param, PointOf(r), r.counter);
    WriteRecord(*task, r);
    // Clearing the flag releases ResultPopupTask, which waits for it. Particles are tasks of their
    // own and may still be on screen at that moment. The record is written back before this point,
    // so nothing touches the task once it has been removed.
    if (r.counter >= member.endCount) {
        g_EffectRunning = 0;
        Tasks().RemoveTask(task);
    }
}

// The spark's streak slides down and along -z by 10 units per tick, a thin quad turned by -pi/4.
tpCScreenQuad g_StreakQuad;
void DrawSparkStreak(const EffectRecord& r) {
    // The counter runs from 0 to 4 here, which takes the streak from 90 to 130 units below the
    // effect point.
    const float c = static_cast<float>(r.counter);
    BeginBillboards();
    SetBlend(D3DBLEND_ONE, D3DBLEND_ONE);
    g_StreakQuad.SetBillboard(&g_ProjMatrix, &g_ViewMatrix, r.x, r.y - 90 - 10 * c, r.z - 10 * c, 80, 80);
    g_StreakQuad.RotateScale(2, 0.2f, -kQuarterTurn);
    SetTexture(&g_ResourceStore.g_TexParticB);
    DrawScreenQuad(g_StreakQuad);
    EndBillboards();
}

// The beam start adds the beam at the point on its first counted tick.
void StartBeam(const EffectRecord& r) {
    // The hook is called on every counted tick, and this test keeps it to a single beam. The start
    // task has no rows of its own: its 15 counts keep g_EffectRunning set while the beam task,
    // which does not touch that flag, goes through its 10.
    if (r.counter != 0) return;
    if (tpTask* beam = AddTask(7, EffectBeamTask)) WriteRecord(*beam, BeamRecord{r.x, r.y, r.z, 0, 0, 0});
}

// The members, in the order of their task callbacks below.
enum class Member {
    // The value is the index into kMembers, so a new member has to go to the same place in both.
    // RingBurst has to stay last, or the size check below must name the new last member.
    Spark,
    Shot,
    Slash,
    Fire,
    BeamStart,
    Ice,
    DarkSwirl,
    Spin,
    RedSlash,
    Swirl,
    Smoke,
    Cross,
    Pillar,
    Ring,
    Burst,
    RingBurst
};
constexpr EffectMember kMembers[] = {
    {5, kSparkRows, DrawSparkStreak}, // effect 1
    {15, kShotRows},                  // 2 from a shooting class
    {10, kSlashRows},                 // 2
    {10, kFireRows},                  // 3
    {15, {}, StartBeam},              // 4
    {15, kIceRows},                   // 5
    {20, kDarkSwirlRows},             // 6
    {10, kSpinRows},                  // 7
    {10, kRedSlashRows},              // 8
    {5, kSwirlRows},                  // 9
    {5, kSmokeRows},                  // 10 to 13
    {20, kCrossRows},                 // 14 and 15
    {30, kPillarRows},                // 16
    {10, kRingRows},                  // 17
    {0, kBurstRows},                  // secondary 1 and 2
    {0, kRingBurstRows},              // secondary 3 and 4
};
// This catches a member added to one list and not to the other. Two entries in the wrong order
// would still pass.
static_assert(std::size(kMembers) == static_cast<size_t>(Member::RingBurst) + 1);

void Run(tpTask* task, Member member) { RunEffect(task, kMembers[static_cast<size_t>(member)]); }

// ---- ShowActionResult's tables ---------------------------------------------------------------------------

// The effect task of an effect number, with its param; shooterTask replaces it for the shooting classes.
struct EffectChoice {
    tpTaskProc task;
    int32_t param;
    tpTaskProc shooterTask = nullptr;
};
// Indexed by the skill's effect number. Entry 0 is a placeholder that StartEffects does not reach,
// as it turns effect 0 away before the lookup.
const EffectChoice kEffects[] = {
    {nullptr, 0},
    {EffectSparkTask, 0},
    {EffectSlashTask, 0, EffectShotTask},
    {EffectFireTask, 0},
    {EffectBeamStartTask, 0},
    {EffectIceTask, 0},
    {EffectDarkSwirlTask, 0},
    {EffectSpinTask, 0},
    {EffectRedSlashTask, 0},
    {EffectSwirlTask, 0},
    {EffectSmokeTask, 1}, // magenta
    {EffectSmokeTask, 0}, // white
    {EffectSmokeTask, 2}, // red
    {EffectSmokeTask, 3}, // blue
    {EffectCrossTask, 0}, // magenta
    {EffectCrossTask, 1}, // blue
    {EffectPillarTask, 0},
    {EffectRingTask, 0},
};
// The param selects the texture in the Either rows: 0 takes the plain spark or ring, 1 the variant
// with R in its name.
const EffectChoice kSecondaries[] = {
    {nullptr, 0},
    {EffectBurstTask, 0},
    {EffectBurstTask, 1},
    {EffectRingBurstTask, 0},
    {EffectRingBurstTask, 1},
};
constexpr uint8_t kShooterClasses[] = {12, 13, 17};

// The result text by the amount's sign and the result code: the first row that matches.
struct ResultText {
    bool positive;    // the row is for an amount above 0, else for 0 or less
    int code;         // -1 any
    const char* word; // null: the amount, with prefix, times sign
    const char* prefix;
    int sign;
    tpCTextLayer CResourceStore::*layer;
    COLORREF shadow;
};
// Order matters: a row with code -1 matches any code and must come after the specific rows of the
// same sign. An amount of -35 with kResultHealed gives "+35" on the blue layer, while a positive
// amount with any code but kResultCritical is shown as it is. The shadows are COLORREF values with
// red in the low byte, so 0x000077 is dark red and 0x770000 dark blue.
const ResultText kResultTexts[] = {
    {true, kResultCritical, nullptr, "", 1, &CResourceStore::g_TextLayerBigRed, 0x000077},
    {true, -1, nullptr, "", 1, &CResourceStore::g_TextLayerBig, 0x444444},
    {false, kResultHealed, nullptr, "+", -1, &CResourceStore::g_TextLayerBigBlue, 0x770000},
    {false, kResultAbsorbed, nullptr, "+", -1, &CResourceStore::g_TextLayerBigBlue, 0x770000},
    {false, kResultMissed, "MISS", "", 0, &CResourceStore::g_TextLayerBig, 0x444444},
    {false, kResultNullified, "NODAM", "", 0, &CResourceStore::g_TextLayerBig, 0x444444},
    {false, -1, "0", "", 0, &CResourceStore::g_TextLayerBig, 0x444444},
};

// The same colour fills the layers and is passed on when the textures are made, so both uses have
// to change together.
constexpr COLORREF kKeyGreen = 0x00FF00;
constexpr int32_t kNumberWidth = 64, kNumberHeight = 32, kPlateWidth = 64, kPlateHeight = 16;
constexpr int32_t kDamageSlots = std::extent_v<decltype(CResourceStore::g_TexDamageNumber)>;

const ResultText& ResultTextOf(int32_t amount, int code) {
    for (const ResultText& row : kResultTexts)
        if (row.positive == (amount > 0) && (row.code == -1 || row.code == code)) return row;
    // Both signs have a row for any code, so the loop finds a match for every input; this return
    // just closes the function.
    return kResultTexts[std::size(kResultTexts) - 1];
}

void RenderResultNumber(int32_t slot) {
    const CGameData& game = g_GameData;
    CResourceStore& store = g_ResourceStore;
    for (tpCTextLayer* layer : {&store.g_TextLayerBig, &store.g_TextLayerBigBlue, &store.g_TextLayerBigRed})
        layer->FillRectIMG(0, 0, kNumberWidth, kNumberHeight, kKeyGreen, false);
    const ResultText& row = ResultTextOf(game.m_Amount, game.m_Result);
    char text[16];
    if (row.word)
        std::snprintf(text, sizeof text, "%s", row.word);
    else
        std::snprintf(text, sizeof text, "%s%d", row.prefix, row.sign * game.m_Amount);
    tpCTextLayer& layer = store.*row.layer;
    layer.DrawShadowText(text, 2, 2, row.shadow);
    // Each slot has its own texture, so the numbers of several targets can be on screen at once.
    // The layers are shared, which is why the text is turned into a texture before the next call
    // clears them.
    store.g_TexDamageNumber[slot].CreateTextureFromBMP(g_App, &layer, kKeyGreen, 255);
}

void RenderSkillPlate(const SkillRecord& skill) {
    tpCTextLayer& layer = g_ResourceStore.g_TextLayer;
    layer.FillRectIMG(0, 0, kPlateWidth, kPlateHeight, kKeyGreen, false);
    // The name is a fixed field that may fill its whole length without a terminator, so strnlen
    // bounds the copy. The temporary string lives until DrawShadowText returns.
    layer.DrawShadowText(std::string(skill.name, strnlen(skill.name, sizeof skill.name)).c_str(), 2, 2, 0);
    g_ResourceStore.g_TexSkillPlate.CreateTextureFromBMP(g_App, &layer, kKeyGreen, 255);
}

void StartPopup(int32_t target, int32_t slot, int32_t condition) {
    tpTask* popup = AddTask(6, ResultPopupTask);
    // Without a task nothing would ever clear g_PopupShowing, so it is set after this test and not
    // before.
    if (!popup) return;
    const Point at = SpotOf(target, kPopupSpot);
    WriteRecord(*popup, PopupRecord{at.x, at.y, at.z, 0, slot, condition});
    g_PopupShowing = 1;
}

// An effect task at level 6 on the target's effect point; false when it could not be added.
bool StartEffectTask(const EffectChoice& choice, const Point& at) {
    tpTask* task = AddTask(6, choice.task);
    if (!task) return false;
    WriteRecord(*task, EffectRecord{at.x, at.y, at.z, 0, choice.param});
    return true;
}

void StartEffects(const SkillRecord& skill, uint8_t actorClass, int32_t target) {
    // Clearing the flag here lets the popup of a skill without an effect start at once. The range
    // test also keeps numbers beyond the table from being used as an index.
    if (skill.effect == 0 || skill.effect >= std::size(kEffects)) {
        g_EffectRunning = 0;
        return;
    }
    // A copy, because the shooter's task may replace the one in the table. Effect 2 from class 13
    // runs EffectShotTask, from any class outside kShooterClasses EffectSlashTask.
    EffectChoice choice = kEffects[skill.effect];
    if (choice.shooterTask && std::find(std::begin(kShooterClasses), std::end(kShooterClasses), actorClass) !=
                                  std::end(kShooterClasses))
        choice.task = choice.shooterTask;
    const Point at = SpotOf(target, kEffectSpot);
    if (!StartEffectTask(choice, at)) return;
    // The secondary effect is optional decoration: if it cannot be added, the result is ignored
    // and the main effect goes on.
    if (skill.secondaryEffect != 0 && skill.secondaryEffect < std::size(kSecondaries))
        StartEffectTask(kSecondaries[skill.secondaryEffect], at);
    g_EffectRunning = 1;
}

// Whether the last ResolveAction resolved anything: a used skill that names no side leaves the last action's
// values in place.
bool ActionResolved() {
    const SkillRecord* used = g_GameData.FindSkill(g_GameData.m_UsedSkill);
    return used && (used->targetFlags & (kTargetOwnSide | kTargetOtherSide));
}

// ---- The popup -------------------------------------------------------------------------------------------

constexpr int kConditionNames = std::extent_v<decltype(CResourceStore::g_NameTexCondition)>;
// Both are divided by g_FrameStep, which must not be 0. A step of 2 halves the number of calls to
// 12 and 5 and doubles the rise of each.
constexpr int kPopupTicks = 24, kRiseTicks = 10;
constexpr float kRiseDepth = 50, kRiseStep = 10, kConditionDrop = 70;
constexpr float kNumberWidthOnScreen = 80, kNumberHeightOnScreen = 50, kConditionHeightOnScreen = 40;
constexpr float kPlateX = 295, kPlateY = 20, kPlateUnderlayScale = 6;

tpCScreenQuad g_PopupQuad;

// The billboard at the popup's point lowered by drop, textured, in colour 0x00FFFFFF.
void DrawPopupQuad(const PopupRecord& r, float drop, float height, const tpCTexture* texture) {
    const D3DXVECTOR3& o = g_WorldOffset;
    // The world offset is added at each draw and not stored in the record, so the popup follows a
    // field that moves while it is shown.
    g_PopupQuad.SetBillboard(&g_ProjMatrix, &g_ViewMatrix, r.x + o.x, r.y + o.y - drop, r.z + o.z,
                             kNumberWidthOnScreen, height);
    // With both blend factors at ONE the alpha has no part in the blend, so 0 does not hide the
    // quad.
    g_PopupQuad.SetColor(0x00FFFFFF);
    SetTexture(texture);
    DrawScreenQuad(g_PopupQuad);
}

void DrawPopup(const PopupRecord& r) {
    BeginBillboards();
    SetBlend(D3DBLEND_ONE, D3DBLEND_ONE);
    // Integer division makes the popup rise in jumps. With step 1 it is drawn 50 below its point
    // at counter 1, 40 below at 2 and 3, 10 below at 8 and 9, and reaches it at 10. With step 2
    // the depths are 50, 30, 30, 10, 10, then 0 from counter 6.
    const float rise = r.counter <= kRiseTicks / g_FrameStep
                           ? kRiseDepth - kRiseStep * static_cast<float>(g_FrameStep * (r.counter / 2))
                           : 0.0f;
    const bool slotOk = r.slot >= 0 && r.slot < kDamageSlots;
    DrawPopupQuad(r, rise, kNumberHeightOnScreen,
                  slotOk ? &g_ResourceStore.g_TexDamageNumber[r.slot] : nullptr);
    // Condition numbers count from 1 and the name textures from 0. When NameTexture gives null,
    // the popup shows the number alone.
    if (tpCTexture* name = NameTexture(g_ResourceStore.g_NameTexCondition, kConditionNames, r.condition - 1))
        DrawPopupQuad(r, rise + kConditionDrop, kConditionHeightOnScreen, name);
    g_PopupQuad.SetColor(0xFFFFFFFF);
    EndBillboards();
    SetBlend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    // The black underlay has to be drawn before the plate, as both share the same corner and the
    // later sprite covers the earlier one.
    g_App->DrawSprite(&g_ResourceStore.g_TexSqBlack, kPlateX, kPlateY, kPlateUnderlayScale, 1);
    g_App->DrawSprite(&g_ResourceStore.g_TexSkillPlate, kPlateX, kPlateY, 1, 1);
}

// ---- Particles -------------------------------------------------------------------------------------------

tpCScreenQuad g_ParticleQuad;

} // namespace

void ShowActionResult(int32_t skill, int32_t actor, int32_t target, int32_t slot) {
    CGameData& game = g_GameData;
    if (game.m_Result == kResultAbsent) return;
    const SkillRecord* record = game.FindSkill(skill);
    const BattleUnit* actorUnit = game.UnitAt(actor);
    const BattleUnit* targetUnit = game.UnitAt(target);
    // All checks come before the first change, so a refused call leaves the textures, both flags
    // and the gauges as they were. The slot is tested here because it is used as an array index
    // without another check in RenderResultNumber.
    if (!record || !actorUnit || !targetUnit || slot < 0 || slot >= kDamageSlots) return;
    if (!ActionResolved()) return;
    // A target that fell shows the kill condition's name in place of any new condition the action
    // gave it.
    const int32_t condition = game.m_Result == kResultFell ? int32_t{kCondKill} : game.m_NewCondTarget;
    RenderResultNumber(slot);
    RenderSkillPlate(*record);
    StartPopup(target, slot, condition);
    StartEffects(*record, actorUnit->classId, target);
    DrawVitGauges(actor, target);
}

void ResultPopupTask(tpTask* task) {
    PopupRecord r = ReadRecord<PopupRecord>(*task);
    if (task->step == 0) {
        r.counter = 0;
        task->step = 1;
        WriteRecord(*task, r);
        return;
    }
    // While the effect runs the popup neither counts nor draws, so its full time on screen starts
    // after the effect has ended.
    if (g_EffectRunning) return;
    if (r.counter < kPopupTicks / g_FrameStep) {
        ++r.counter;
        WriteRecord(*task, r);
    } else {
        g_PopupShowing = 0;
        Tasks().RemoveTask(task);
    }
    // Drawing uses the local copy, so it still works on the call that has just removed the task.
    // With step 1 the popup is drawn 25 times, the last two with counter 24.
    DrawPopup(r);
}

void ParticleTask(tpTask* task) {
    ParticleRecord p = ReadRecord<ParticleRecord>(*task);
    if (task->step == 0) {
        p.frame = 0;
        task->step = 1;
        WriteRecord(*task, p);
        return;
    }
    BeginBillboards();
    if (p.blendMode == 0)
        SetBlend(D3DBLEND_ONE, D3DBLEND_ONE);
    else
        SetBlend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    // From the stop frame on, movement and growth hold still while the frame itself goes on
    // counting, so the colour ramp and the lifetime continue.
    const float t = static_cast<float>(p.stopFrame != 0 && p.frame >= p.stopFrame ? p.stopFrame : p.frame);
    const float a = static_cast<float>(p.direction) * kDegToRad;
    // Position and size are worked out from the starting values and t on each call, and the record
    // keeps the start unchanged. Nothing adds up from frame to frame, so a stopped particle stays
    // exactly where it is.
    g_ParticleQuad.SetBillboard(&g_ProjMatrix, &g_ViewMatrix, p.x, p.y + std::sin(a) * p.ySpeed * t,
                                p.z + std::cos(a) * p.zSpeed * t, p.width + p.widthGrowth * t,
                                p.height + p.heightGrowth * t);
    if (p.rotation != 0) g_ParticleQuad.RotateScale(p.rotationScaleX, p.rotationScaleY, p.rotation);
    // A frame beyond the ramp keeps its last colour. Without a ramp the quad is drawn in plain
    // white, at full strength until it disappears.
    g_ParticleQuad.SetColor(p.colours ? p.colours[std::min<int>(p.frame, kRampFrames - 1)] : 0xFFFFFFFF);
    SetTexture(p.texture);
    DrawScreenQuad(g_ParticleQuad);
    EndBillboards();
    ++p.frame;
    WriteRecord(*task, p);
    // The test follows the draw and the increment, so lifetime 10 draws frames 0 to 9, and even a
    // lifetime of 0 would draw once.
    if (p.frame >= p.lifetime) Tasks().RemoveTask(task);
}

void EffectBeamTask(tpTask* task) {
    constexpr int kSteps = 10, kEndCount = 10, kSwayLimit = 30, kSwayTurn = 5;
    constexpr float kTop = 800, kStepDrop = 8;
    BeamRecord b = ReadRecord<BeamRecord>(*task);
    if (task->step == 0) {
        b.counter = 0;
        b.stepIndex = 0;
        b.sway = 0;
        task->step = 1;
        WriteRecord(*task, b);
        return;
    }
    ++b.counter;
    // The remainders 6 to 9 become -4 to -1, so d lies between -4 and 5. The number is drawn even
    // when the limit below replaces it, so the beam takes one number per counted tick whatever its
    // sway.
    int32_t d = crt::rand() % 10;
    if (d > 5) d -= 10;
    // The limit is tested once per tick, but d is then added ten times, so the sway can overshoot:
    // from 30 with d = 5 it reaches 80. The next tick forces d to -5 and brings it back to 30.
    if (b.sway < -kSwayLimit)
        d = kSwayTurn;
    else if (b.sway > kSwayLimit)
        d = -kSwayTurn;
    // The lambda holds b by reference, so each call sees the current step and sway.
    auto column = [&b] {
        return Point{b.x, b.y + kTop - kStepDrop * static_cast<float>(b.stepIndex),
                     b.z + static_cast<float>(b.sway)};
    };
    for (int s = 0; s < kSteps; ++s) {
        b.sway += d;
        SpawnRows(kBeamStepRows, 0, column(), 0);
        ++b.stepIndex;
    }
    WriteRecord(*task, b);
    // Ten ticks of ten steps of 8 units cover exactly kTop = 800. The last step is spawned 8 above
    // the point, and the index of 100 then puts the foot flash at the point's own height. Changing
    // one of these constants means adjusting the others.
    if (b.counter >= kEndCount) {
        SpawnRows(kBeamFootRows, 0, column(), 0);
        Tasks().RemoveTask(task);
    }
}

// A task callback receives nothing but its task, so each member needs a function of its own to say
// which entry of kMembers it runs.
void EffectSparkTask(tpTask* task) { Run(task, Member::Spark); }
void EffectShotTask(tpTask* task) { Run(task, Member::Shot); }
void EffectSlashTask(tpTask* task) { Run(task, Member::Slash); }
void EffectFireTask(tpTask* task) { Run(task, Member::Fire); }
void EffectBeamStartTask(tpTask* task) { Run(task, Member::BeamStart); }
void EffectIceTask(tpTask* task) { Run(task, Member::Ice); }
void EffectDarkSwirlTask(tpTask* task) { Run(task, Member::DarkSwirl); }
void EffectSpinTask(tpTask* task) { Run(task, Member::Spin); }
void EffectRedSlashTask(tpTask* task) { Run(task, Member::RedSlash); }
void EffectSwirlTask(tpTask* task) { Run(task, Member::Swirl); }
void EffectSmokeTask(tpTask* task) { Run(task, Member::Smoke); }
void EffectCrossTask(tpTask* task) { Run(task, Member::Cross); }
void EffectPillarTask(tpTask* task) { Run(task, Member::Pillar); }
void EffectRingTask(tpTask* task) { Run(task, Member::Ring); }
void EffectBurstTask(tpTask* task) { Run(task, Member::Burst); }
void EffectRingBurstTask(tpTask* task) { Run(task, Member::RingBurst); }
