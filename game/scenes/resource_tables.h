// The fixed lists of the start-up loading, in load order: the bitmap files with their colour keys and alphas,
// the window images of the menu-window archive, the name textures with their strings, and the parameters of
// the text layers, squares, quads, meshes and sound segments. InitResource walks them; the tests read them.
// Every entry names the store member it fills.
#pragma once

#include "engine/sound/direct_music.h"
#include "game/scenes/resource_store.h"

#include <cstdint>
#include <span>
#include <string>

// Colour keys of the bitmaps (COLORREF 0x00BBGGRR).
constexpr COLORREF kKeyGreen = 0x00FF00;
constexpr COLORREF kKeyBlack = 0x000000;
constexpr COLORREF kKeyWhite = 0xFFFFFF;

// A bitmap "resource\texture\<folder>\<name>.bmp" ("resource\texture\<name>.bmp" for the folder "") loaded
// into one texture; pixels of the key colour become transparent, all others take the alpha.
struct FileTexture {
    const char* folder; // "": directly in resource\texture
    const char* name;
    tpCTexture* texture;
    COLORREF key;
    uint8_t alpha;
};
std::string TexturePath(const FileTexture& file);

// The four groups of bitmaps; the loading of a group stops at its first failure.
extern const std::span<const FileTexture> kTextureGroup1;
extern const std::span<const FileTexture> kTextureGroup2;
extern const std::span<const FileTexture> kFaceTextures; // face n into g_TexFace element n - 1
extern const std::span<const FileTexture> kEffectTextures;

// The menu-window archive: image r becomes window texture r.
constexpr char kWindowArchive[] = "resource\\texture\\tpk\\menu_window.tpk";
constexpr int kWindowImages = 10;
extern tpCTexture* const kWindowTextures[kWindowImages];

// A text layer: its surface, its font (CreateFontA of this height) and its text colour.
struct TextLayerSpec {
    tpCTextLayer* layer;
    const char* member;
    int32_t width, height;
    int32_t fontHeight;
    COLORREF colour;
};
// The seven layers that InitResource makes, in the order made; the opening makes the wide one itself.
constexpr int kInitTextLayers = 7;
extern const TextLayerSpec kTextLayers[kInitTextLayers];
extern const TextLayerSpec kWideTextLayer;

// A family of name textures: string k (from 0) is drawn into textures[k], or, with two lines per texture,
// strings 2k and 2k + 1 one above the other into textures[k]. The layer is cleared to green first and the
// texture takes green as its key and alpha 0xFF.
struct NameFamily {
    const char* member;
    tpCTexture* textures;
    std::span<const char* const> strings;
    const TextLayerSpec* layer;
    int32_t x, y;
    COLORREF shadow;
    int32_t lines;    // strings per texture
    int32_t lineStep; // pixels from one line to the next
};
constexpr int kNameFamilies = 24;
extern const NameFamily kNameTextures[kNameFamilies];

// The translucent squares: 16 x 16 of one colour, alpha 0x99 outside the key colour.
struct SquareSpec {
    tpCTexture* texture;
    const char* member;
    COLORREF fill;
    COLORREF key;
};
constexpr int32_t kSquareSide = 16;
constexpr uint8_t kSquareAlpha = 0x99;
constexpr int kSquares = 4;
extern const SquareSpec kSquareTextures[kSquares];

// A world quad: the builder and its nine position and texture arguments (in the builder's parameter order),
// colour 0xFFFFFFFF, then the normal (0, normalY, 0) on all four vertices.
enum class QuadBuilder { XZ, YZ, XY, YZRotUV };
struct QuadSpec {
    tpCQuad* quad;
    QuadBuilder builder;
    float args[9];
    float normalY;
};
constexpr int kFieldQuads = 15;
extern const QuadSpec kQuads[kFieldQuads]; // set after the meshes
extern const QuadSpec kMarkerQuad;         // set after the squares

// A class model "resource\mesh\cheap\<name>_cheap.msx".
struct MeshFile {
    const char* name;
    tpCMesh* mesh;
};
std::string MeshPath(const MeshFile& file);
constexpr int kMeshes = 18;
extern const MeshFile kMeshFiles[kMeshes]; // in load order

// A sound segment global, its file and the player it is loaded on and downloaded into.
struct SoundFile {
    IDirectMusicSegment8** segment;
    const char* member;
    const char* path;
    tpCDirectMusic* player;
};
extern const SoundFile kWaveSounds[3];
extern const SoundFile kTunes[2]; // only while g_MidiOn
