// Minimal body until the Direct3D layer exists: no device is made, so nothing is drawn or presented.
#include "engine/graphics/direct_graphics.h"

#include "engine/file/log.h"

tpCDirectGraphics::tpCDirectGraphics()
    : m_D3D(nullptr), m_Device(nullptr), m_Sprite(nullptr), m_Font(nullptr) {}

tpCDirectGraphics::~tpCDirectGraphics() { ReleaseDirectXObject(); }

bool tpCDirectGraphics::Initialize(HWND*, int, int, int) { return true; }
bool tpCDirectGraphics::CreateFontObject() { return true; }
bool tpCDirectGraphics::CreateSpriteObject() { return true; }

void tpCDirectGraphics::ReleaseDirectXObject() {
    tpCLog::Write("---ReleaseDirectXObject---");
    tpCLog::Write("  ■ Complete.\n");
}
