#include "game/model/battle_data.h"

#include "platform/crt.h"

#include <ctime>

CBattleData::CBattleData() { crt::srand(static_cast<unsigned>(std::time(nullptr))); }
