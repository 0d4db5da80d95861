// The fourteen effect sprites of resource/texture/effect/. The game adds them onto the picture, so black
// (their key) is nothing and every shape fades out to black before the edge of its 64 x 64 square.
#include "tools/sampledata/art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sampledata {

namespace {

constexpr int kSide = 64;
constexpr double kMid = kSide / 2.0;
constexpr double kReach = 30; // no light beyond this distance from the centre

// The light, in [0, 1], at the offset (dx, dy) from the centre.
using Profile = double (*)(double dx, double dy);

double Falloff(double r) { return std::max(0.0, 1 - r / kReach); }

double GlowProfile(double dx, double dy) { return std::pow(Falloff(std::hypot(dx, dy)), 2); }

double RingProfile(double dx, double dy) {
    double r = std::hypot(dx, dy);
    return std::exp(-std::pow((r - 22) / 3.5, 2)) * (r < kReach ? 1 : 0);
}

double StarProfile(double dx, double dy) {
    double fall = Falloff(std::hypot(dx, dy));
    double rays = std::max(std::exp(-std::abs(dx) / 1.8), std::exp(-std::abs(dy) / 1.8));
    return std::min(1.0, fall * rays + std::pow(fall, 4));
}

double CrystalProfile(double dx, double dy) {
    double r = std::hypot(dx, dy), fall = Falloff(r), best = 0;
    for (int k = 0; k < 3; ++k) {
        double a = k * std::numbers::pi / 3;
        double across = std::abs(dx * std::sin(a) - dy * std::cos(a));
        best = std::max(best, fall > 0 ? std::max(0.0, 1 - across / (3.5 * fall)) : 0.0);
    }
    return std::min(1.0, best * fall * 1.4 + std::pow(fall, 5));
}

double SigilProfile(double dx, double dy) {
    double r = std::hypot(dx, dy);
    double rings = std::max(std::exp(-std::pow((r - 26) / 1.5, 2)), std::exp(-std::pow((r - 17) / 1.2, 2)));
    double cross = r < 17 ? std::max(std::exp(-std::abs(dx) / 1.2), std::exp(-std::abs(dy) / 1.2)) : 0;
    return r < kReach ? std::max(rings, cross) : 0;
}

double FlameProfile(double dx, double dy) {
    // A drop that points up: centred low, its lower half squashed.
    dy -= 6;
    double r = std::hypot(dx, dy > 0 ? dy * 1.6 : dy);
    return Falloff(r);
}

// Paints a sprite whose colour is the ramp from edge (low light) to core (full light) times the light.
Artwork Sprite(const char* name, Profile profile, Rgb edge, Rgb core, double grain = 0) {
    return {std::string("resource/texture/effect/") + name + ".bmp", kSide, kSide, kKeyBlack, [=](Canvas& c) {
                c.PaintAll([&](int x, int y) {
                    double light = profile(x + 0.5 - kMid, y + 0.5 - kMid);
                    if (grain > 0) light *= 1 - grain + grain * Noise(x / 6.0, y / 6.0, 16, 91);
                    return Scale(Mix(edge, core, light), light);
                });
                return true;
            }};
}

} // namespace

void AddEffects(std::vector<Artwork>& art) {
    art.push_back(Sprite("partic_b", GlowProfile, 0x2050FF, 0xE0F0FF));
    art.push_back(Sprite("partic_r", GlowProfile, 0xFF2020, 0xFFE0C0));
    art.push_back(Sprite("ring", RingProfile, 0x4080FF, 0xF0F8FF));
    art.push_back(Sprite("ring_r", RingProfile, 0xFF3020, 0xFFE0D0));
    art.push_back(Sprite("fire", FlameProfile, 0xE04010, 0xFFF4B0, 0.3));
    art.push_back(Sprite("smoke", GlowProfile, 0x505058, 0xB8B8C0, 0.6));
    art.push_back(Sprite("ice", CrystalProfile, 0x3090FF, 0xE8FFFF));
    art.push_back(Sprite("spark", StarProfile, 0xFFC040, 0xFFFFF0));
    art.push_back(Sprite("spark_r", StarProfile, 0xFF3018, 0xFFE8D0));
    art.push_back(Sprite("fring", RingProfile, 0xE04010, 0xFFE080, 0.5));
    art.push_back(Sprite("ring_p", RingProfile, 0xA030FF, 0xF8E0FF));
    art.push_back(Sprite("ring_d", RingProfile, 0xC08010, 0xFFF0B0));
    art.push_back(Sprite("spark_d", StarProfile, 0xC07010, 0xFFF4C0));
    art.push_back(Sprite("at", SigilProfile, 0xE0A020, 0xFFF8D0));
}

} // namespace sampledata
