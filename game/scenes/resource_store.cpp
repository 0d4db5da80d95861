// The start-up loading of the stores: the lists of resource_tables walked in load order, group by group.
#include "game/scenes/resource_store.h"

#include "engine/app/application.h"
#include "engine/image/tpk.h"
#include "game/scenes/resource_tables.h"
#include "game/scenes/scenes.h"

IDirectMusicSegment8* g_SeCursor = nullptr;
IDirectMusicSegment8* g_SeDecide = nullptr;
IDirectMusicSegment8* g_SeCancel = nullptr;
IDirectMusicSegment8* g_BgmNormal = nullptr;
IDirectMusicSegment8* g_BgmBattle = nullptr;
uint8_t g_MidiOn = 1;

// The members release themselves, in reverse order of declaration.
CResourceStore::CResourceStore() = default;
CResourceStore::~CResourceStore() = default;
CQuadStore::CQuadStore() = default;
CQuadStore::~CQuadStore() = default;
CMeshStore::CMeshStore() = default;
CMeshStore::~CMeshStore() = default;

namespace {

tpCDirectGraphics* Graphics() { return g_App; }

// The error line of a failed load, then the step and the file or member it failed on, so that a user can
// tell which file is missing.
void LogFailure(const char* error, const char* step, const char* what) {
    tpCLog::Write(error);
    tpCLog::WriteFormat("  -> %s: %s", step, what);
}

void LogFailure(const char* step, const char* what) { LogFailure("ERROR! -InitResource!", step, what); }

// Loads a group of bitmaps in order; the first that fails ends the group.
void LoadTextureGroup(std::span<const FileTexture> files, const char* step) {
    for (const FileTexture& file : files) {
        const std::string path = TexturePath(file);
        if (!file.texture->LoadTexture(Graphics(), path.c_str(), file.key, file.alpha)) {
            LogFailure(step, path.c_str());
            return;
        }
    }
}

// The window images from the archive, in image order; the first that cannot be made ends them. The archive
// and its pixels go when the function returns.
void LoadWindowImages() {
    tpCTPKArchive archive;
    const bool loaded = archive.LoadArchive(kWindowArchive);
    for (int r = 0; r < kWindowImages; ++r) {
        if (!loaded || static_cast<uint32_t>(r) >= archive.m_Count ||
            !kWindowTextures[r]->CreateTextureFromTPK(Graphics(), &archive.m_Images[r])) {
            const std::string what = std::string(kWindowArchive) + " image " + std::to_string(r);
            LogFailure("window images", what.c_str());
            return;
        }
    }
}

void LoadMeshes() {
    for (const MeshFile& file : kMeshFiles) {
        const std::string path = MeshPath(file);
        if (!file.mesh->LoadMeshFile(Graphics(), path.c_str())) {
            LogFailure("meshes", path.c_str());
            return;
        }
    }
}

void SetQuad(const QuadSpec& spec) {
    tpCQuad& quad = *spec.quad;
    const float* a = spec.args;
    switch (spec.builder) {
    case QuadBuilder::XZ:
        quad.SetQuadXZ(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], 0xFFFFFFFF);
        break;
    case QuadBuilder::YZ:
        quad.SetQuadYZ(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], 0xFFFFFFFF);
        break;
    case QuadBuilder::XY:
        quad.SetQuadXY(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], 0xFFFFFFFF);
        break;
    case QuadBuilder::YZRotUV:
        SetQuadYZRotUV(quad, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
        break;
    }
    quad.SetNormal(0.0f, spec.normalY, 0.0f);
}

// The surfaces first, up to the first that cannot be made; then the fonts and colours of all seven.
void MakeTextLayers() {
    for (const TextLayerSpec& spec : kTextLayers) {
        if (!spec.layer->CreateSurface(spec.width, spec.height)) {
            LogFailure("text surfaces", spec.member);
            break;
        }
    }
    for (const TextLayerSpec& spec : kTextLayers)
        SetTextLayerFont(spec);
}

// One entry of a name family: the layer cleared to green, the entry's lines drawn over their shadow, and
// the layer turned into the entry's texture with green as the key.
bool MakeNameTexture(const NameFamily& family, size_t entry) {
    tpCTextLayer& layer = *family.layer->layer;
    layer.FillRectIMG(0, 0, family.layer->width, family.layer->height, kKeyGreen, false);
    for (int32_t line = 0; line < family.lines; ++line)
        layer.DrawShadowText(family.strings[entry * family.lines + line], family.x,
                             family.y + line * family.lineStep, family.shadow);
    return family.textures[entry].CreateTextureFromBMP(Graphics(), &layer, kKeyGreen, 0xFF);
}

// Every entry of every family; a failed entry stays empty and the next one is made.
void MakeNameTextures() {
    for (const NameFamily& family : kNameTextures) {
        const size_t entries = family.strings.size() / family.lines;
        for (size_t entry = 0; entry < entries; ++entry) {
            if (MakeNameTexture(family, entry)) continue;
            const std::string what = std::string(family.member) + "[" + std::to_string(entry) + "]";
            LogFailure("name textures", what.c_str());
        }
    }
}

// The squares' layers up to the first that cannot be made, then their textures up to the first that
// fails. The layers go when the function returns.
void MakeSquares() {
    tpCDIBLayer layers[kSquares];
    for (int i = 0; i < kSquares; ++i) {
        if (!layers[i].CreateLayer(kSquareSide, kSquareSide)) {
            LogFailure("squares", kSquareTextures[i].member);
            break;
        }
    }
    for (int i = 0; i < kSquares; ++i) {
        const SquareSpec& square = kSquareTextures[i];
        layers[i].FillRectIMG(0, 0, kSquareSide, kSquareSide, square.fill, false);
        if (!square.texture->CreateTextureFromBMP(Graphics(), &layers[i], square.key, kSquareAlpha)) {
            LogFailure("squares", square.member);
            return;
        }
    }
}

// How a list of segments is loaded and what its failures log.
struct SegmentLoad {
    bool (tpCDirectMusic::*load)(IDirectMusicSegment8** segment, const char* path);
    const char* loadStep;
    const char* loadError;
    const char* downloadError;
};
constexpr SegmentLoad kWaveLoad = {&tpCDirectMusic::LoadSegment, "LoadSegment", "ERROR! -InitResource!",
                                   "ERROR! -InitResource!"};
constexpr SegmentLoad kTuneLoad = {&tpCDirectMusic::LoadMidiFile, "LoadMidiFile", "ERROR! -LoadMidiFile!",
                                   "ERROR! -DownLoadMidiFile!"};

// Loads each segment of the list on its player, then downloads each into the player's performance; false,
// after the error line, at the first failure.
bool LoadSegments(std::span<const SoundFile> sounds, const SegmentLoad& how) {
    for (const SoundFile& sound : sounds) {
        if (!(sound.player->*how.load)(sound.segment, sound.path)) {
            LogFailure(how.loadError, how.loadStep, sound.path);
            return false;
        }
    }
    for (const SoundFile& sound : sounds) {
        if (!sound.player->DownloadSegment(*sound.segment)) {
            LogFailure(how.downloadError, "DownloadSegment", sound.path);
            return false;
        }
    }
    return true;
}

// Unloads the loaded segments of the list from their player, then releases them.
void ReleaseSegments(std::span<const SoundFile> sounds) {
    for (const SoundFile& sound : sounds)
        if (*sound.segment) sound.player->UnloadSegment(*sound.segment);
    for (const SoundFile& sound : sounds)
        SafeRelease(*sound.segment);
}

} // namespace

void SetTextLayerFont(const TextLayerSpec& spec) {
    tpCTextLayer& layer = *spec.layer;
    // A font still held is one whose surface was not made again (an earlier run's, or one never selected
    // for want of a surface): it goes before the new one comes.
    if (layer.m_Font) {
        if (layer.m_MemoryDC) SelectObject(layer.m_MemoryDC, layer.m_PreviousFont);
        DeleteObject(layer.m_Font);
        layer.m_PreviousFont = nullptr;
    }
    layer.m_Font =
        CreateFontA(spec.fontHeight, 0, 0, 0, FW_SEMIBOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN, nullptr);
    layer.m_PreviousFont = SelectObject(layer.m_MemoryDC, layer.m_Font);
    layer.m_TextColour = spec.colour;
}

bool InitResource() {
    tpCLog::Write("■ Start-InitResource.");
    LoadTextureGroup(kTextureGroup1, "texture group 1");
    LoadTextureGroup(kTextureGroup2, "texture group 2");
    LoadWindowImages();
    LoadTextureGroup(kFaceTextures, "faces");
    LoadTextureGroup(kEffectTextures, "effects");
    tpCLog::Write("■ Complete-LoadTexture.");

    LoadMeshes();
    for (const QuadSpec& quad : kQuads)
        SetQuad(quad);

    MakeTextLayers();
    MakeNameTextures();
    MakeSquares();
    SetQuad(kMarkerQuad);
    tpCLog::Write("■ Complete-CreateFontTexture.");

    if (!LoadSegments(kWaveSounds, kWaveLoad)) return false;
    if (g_MidiOn && !LoadSegments(kTunes, kTuneLoad)) return false;
    tpCLog::Write("■ Complete-LoadWaveData.");
    tpCLog::Write("■ Complete-InitResource.\n");
    return true;
}

void ReleaseResource() {
    ReleaseSegments(kWaveSounds);
    if (g_MidiOn) ReleaseSegments(kTunes);
    delete[] g_MapProps;
    g_MapProps = nullptr;
}

void SetQuadYZRotUV(tpCQuad& quad, float y0, float z0, float y1, float z1, float x, float u0, float v0,
                    float u1, float v1) {
    quad.SetQuadYZ(y0, z0, y1, z1, x, 1, 1, 0, 0, 0xFFFFFFFF);
    const float uv[4][2] = {{u1, v0}, {u1, v1}, {u0, v0}, {u0, v1}};
    for (int i = 0; i < 4; ++i) {
        quad.m_Vertex[i].m_U = uv[i][0];
        quad.m_Vertex[i].m_V = uv[i][1];
    }
}
