// tpCDIBEffectLayer: a layer with the state of the step-by-step screen effects. The game only builds and
// destroys these fields.
#pragma once

#include "engine/image/dib_layer.h"

class tpCDIBEffectLayer : public tpCDIBLayer {
public:
    tpCDIBEffectLayer();

    tpCDIB m_Saved;       // the picture an effect starts from; empty between effects
    uint8_t m_EffectFlag; // a flash or a shake is under way
    int32_t m_EffectStep; // step of the shake, the dissolve and the blind
};
