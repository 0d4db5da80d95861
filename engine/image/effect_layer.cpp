/*
 * Screen effects that advance one step per call, so the caller sets the pace. Flash, shake and
 * fade work from a copy of the layer in m_Saved, while dissolve and blind draw a source passed in
 * on each call. Flash and shake share m_EffectFlag, so one must finish before the other starts.
 * Shake, dissolve and blind share m_EffectStep, which ResetEffectStep must set back to 0 before a
 * new dissolve or blind.
 */
#include "engine/image/effect_layer.h"

#include <algorithm>

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kLastPatternStep = 7;
constexpr int32_t kBlindRows = 8;
constexpr int32_t kShakeRows = 10;
// Both the length of kShake and the step after its last entry, at which ShakeIMG frees the copy
// instead of drawing.
constexpr int32_t kShakeRelease = 5;

// Where the saved picture goes in each step of a shake: destination top and source top.
struct ShakeStep {
    int32_t dstTop;
    int32_t srcTop;
};
const ShakeStep kShake[kShakeRelease] = {
    {0, kShakeRows},                          // up
    {kShakeRows, 0},                          // down
    {0, kShakeRows}, {kShakeRows, 0}, {0, 0}, // in place
};

} // namespace

tpCDIBEffectLayer::tpCDIBEffectLayer() : m_EffectFlag(0), m_EffectStep(0) {}

bool tpCDIBEffectLayer::SaveAndFillIMG(COLORREF colour) {
    if (!CopyTo(m_Saved)) return false;
    return FillRectIMG(0, 0, m_Width, m_Height, colour, false);
}

void tpCDIBEffectLayer::RestoreStepIMG(int32_t steps) {
    if (!Writable() || m_Saved.m_BitCount != 24 || !m_Saved.m_Pixels) return;
    // With steps = 10 a channel moves by at most 25 per call, so one that is 255 away is still
    // short after ten calls.
    uint8_t delta = FadeDelta(steps);
    int32_t width = std::min(m_Width, m_Saved.m_Width);
    int32_t height = std::min(m_Height, m_Saved.m_Height);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* pixel = GetPixelAddress(0, y);
        const uint8_t* saved = m_Saved.GetPixelAddress(0, y);
        for (int32_t i = 0; i < width * 3; ++i)
            pixel[i] = StepToward(pixel[i], saved[i], delta);
    }
}

void tpCDIBEffectLayer::ReleaseSaved() {
    m_Saved.Release();
}

bool tpCDIBEffectLayer::FlashIMG() {
    if (!m_EffectFlag) {
        // The copy comes before the fill and the flag, so a failed copy leaves the picture intact
        // and the next call starts afresh.
        if (!CopyTo(m_Saved)) return false;
        FillRectIMG(0, 0, m_Width, m_Height, kWhite, false);
        m_EffectFlag = 1;
        return true;
    }
    BltIMG(m_Saved, 0, 0, m_Width, m_Height, 0, 0, false);
    ReleaseSaved();
    m_EffectFlag = 0;
    return true;
}

void tpCDIBEffectLayer::ResetEffectStep() {
    m_EffectStep = 0;
}

bool tpCDIBEffectLayer::ShakeIMG() {
    // A completed dissolve or blind leaves the step at 8, which is refused here until
    // ResetEffectStep is called.
    if (m_EffectStep < 0 || m_EffectStep > kShakeRelease) return false;
    if (!m_EffectFlag) {
        if (!CopyTo(m_Saved)) return false;
        m_EffectStep = 0;
        m_EffectFlag = 1;
        return true;
    }
    // Seventh call of a shake: the first saved, the next five drew steps 0 to 4.
    if (m_EffectStep == kShakeRelease) {
        m_EffectFlag = 0;
        ReleaseSaved();
        return true;
    }
    const ShakeStep& step = kShake[m_EffectStep];
    BltIMG(m_Saved, 0, step.dstTop, m_Width, m_Height, 0, step.srcTop, false);
    ++m_EffectStep;
    return true;
}

bool tpCDIBEffectLayer::StepPass(const tpCDIB& source, const Pass& pass) {
    if (Blit(source, pass) != BlitResult::Done) return false;
    // Advances only after a finished pass, so a failed step can be repeated.
    ++m_EffectStep;
    return true;
}

bool tpCDIBEffectLayer::DissolveIMG(const tpCDIB& source, int32_t dstLeft, int32_t dstTop, int32_t dstRight,
                                    int32_t dstBottom, int32_t srcLeft, int32_t srcTop, bool useKey) {
    if (m_EffectStep < 0 || m_EffectStep > kLastPatternStep) return false;
    Pass pass = RectPass(dstLeft, dstTop, dstRight, dstBottom, srcLeft, srcTop, useKey);
    // Widened to 64 bits before subtracting, so extreme coordinates cannot overflow.
    pass.xEnd = int64_t{dstRight} - srcLeft;
    pass.yEnd = int64_t{dstBottom} - srcTop;
    pass.stepMask = g_DissolveMasks[m_EffectStep];
    return StepPass(source, pass);
}

bool tpCDIBEffectLayer::BlindIMG(const tpCDIB& source, int32_t dstLeft, int32_t dstTop, int32_t dstRight,
                                 int32_t dstBottom, int32_t srcLeft, int32_t srcTop, bool useKey) {
    if (m_EffectStep < 0 || m_EffectStep > kLastPatternStep) return false;
    Pass pass = RectPass(dstLeft, dstTop, dstRight, dstBottom, srcLeft, srcTop, useKey);
    pass.xEnd = int64_t{dstRight} - srcLeft;
    // With dstTop 16, step 3 draws rows 19, 27, 35 and so on; the eight steps together reach each
    // row once.
    pass.yStart = int64_t{dstTop} + m_EffectStep;
    pass.yEnd = int64_t{dstBottom} - srcTop;
    pass.yStep = kBlindRows;
    return StepPass(source, pass);
}
