// tpCDIBEffectLayer: a layer with the state of the step-by-step screen effects (flash, shake, dissolve,
// venetian blind, fade back to a saved picture). The game only builds and destroys these fields; the
// effects are the archive builder's.
#pragma once

#include "engine/image/dib_layer.h"

class tpCDIBEffectLayer : public tpCDIBLayer {
public:
    tpCDIBEffectLayer();

    // Saves the picture, then fills the layer with colour.
    bool SaveAndFillIMG(COLORREF colour);
    // One step back toward the saved picture: every channel moves by at most 255 / steps.
    void RestoreStepIMG(int32_t steps);
    void ReleaseSaved();

    // Toggles: the first call saves the picture and turns the layer white, the second puts it back.
    bool FlashIMG();
    void ResetEffectStep();
    // One step per call: save, 10 rows up, down, up, down, back in place, release; false after the last
    // step until a new shake begins.
    bool ShakeIMG();

    // One of eight steps (0 to 7, from ResetEffectStep on) that copy the source in a growing 4 x 4 pattern,
    // or every 8th row from the step on. Rows run from dstTop to dstBottom − srcTop − 1 and columns from
    // dstLeft to dstRight − srcLeft − 1, the source pixel as in BltIMG. False past step 7, for a source of an
    // unsupported bit count (after its message box) and without pixels; the step then stays.
    bool DissolveIMG(const tpCDIB& source, int32_t dstLeft, int32_t dstTop, int32_t dstRight,
                     int32_t dstBottom, int32_t srcLeft, int32_t srcTop, bool useKey);
    bool BlindIMG(const tpCDIB& source, int32_t dstLeft, int32_t dstTop, int32_t dstRight, int32_t dstBottom,
                  int32_t srcLeft, int32_t srcTop, bool useKey);

    tpCDIB m_Saved;       // the picture an effect starts from; empty between effects
    uint8_t m_EffectFlag; // a flash or a shake is under way
    int32_t m_EffectStep; // step of the shake, the dissolve and the blind

private:
    bool StepPass(const tpCDIB& source, const Pass& pass);
};
