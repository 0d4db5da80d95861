#include "engine/image/effect_layer.h"

tpCDIBEffectLayer::tpCDIBEffectLayer() : m_EffectFlag(0), m_EffectStep(0) {}
