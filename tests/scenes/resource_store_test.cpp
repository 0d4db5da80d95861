// The start-up loading of the stores on the sample set: what is loaded and logged, what a missing file leaves
// empty, what a second run does with what the first one loaded, and what an empty member draws.
#include "engine/app/application.h"
#include "engine/sound/direct_music.h"
#include "game/scenes/resource_store.h"
#include "game/scenes/resource_tables.h"
#include "platform/host/headless/headless.h"
#include "tests/support/files.h"
#include "tests/support/image_files.h"
#include "tests/support/scene_harness.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <set>

namespace {

const std::string kStart = "■ Start-InitResource.";
const std::string kError = "ERROR! -InitResource!";

// A game path as a path of the host.
std::string HostPath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool Loaded(const tpCTexture& texture) { return texture.m_Texture != nullptr; }
bool Loaded(const tpCMesh& mesh) { return mesh.m_VertexBuffer != nullptr; }

// Every file texture of the four groups, in load order.
std::vector<FileTexture> AllFileTextures() {
    std::vector<FileTexture> files;
    for (std::span<const FileTexture> group :
         {kTextureGroup1, kTextureGroup2, kFaceTextures, kEffectTextures})
        files.insert(files.end(), group.begin(), group.end());
    return files;
}

// The lines InitResource wrote: from its first line on.
std::vector<std::string> RunLines(const std::vector<std::string>& log) {
    auto start = std::find(log.rbegin(), log.rend(), kStart);
    return start == log.rend() ? std::vector<std::string>{}
                               : std::vector<std::string>(start.base() - 1, log.end());
}

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

// The line after each error line.
std::vector<std::string> FailureDetails(const std::vector<std::string>& lines, const std::string& error) {
    std::vector<std::string> details;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == error) details.push_back(i + 1 < lines.size() ? lines[i + 1] : "");
    return details;
}

class ResourceStoreTest : public scene::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The models of an earlier test are still in the static store.
        for (const MeshFile& file : kMeshFiles)
            file.mesh->Release();
        // The opening makes the wide layer before the title runs InitResource.
        const TextLayerSpec& wide = kWideTextLayer;
        ASSERT_TRUE(wide.layer->CreateSurface(wide.width, wide.height));
        SetTextLayerFont(wide);
    }

    static void Remove(const std::string& gamePath) {
        ASSERT_TRUE(std::filesystem::remove(HostPath(gamePath)));
    }

    std::vector<std::string> LastRunLines() const { return RunLines(LogLines()); }
};

TEST_F(ResourceStoreTest, SampleSetLoadsEveryListedMemberWithItsLogInOrder) {
    ASSERT_TRUE(LoadGame());
    const std::vector<std::string> lines = LastRunLines();

    EXPECT_EQ(LinesStartingWith(lines, "■ "),
              (std::vector<std::string>{kStart, "■ Complete-LoadTexture.", "■ Complete-CreateFontTexture.",
                                        "■ Complete-LoadWaveData.", "■ Complete-InitResource."}));
    EXPECT_EQ(lines.back(), "") << "the last line ends with an empty one";
    std::vector<std::string> bitmapLines;
    for (const FileTexture& file : AllFileTextures())
        bitmapLines.push_back(">Complete -LoadTexture(DIB) [" + TexturePath(file) + "]");
    EXPECT_EQ(LinesStartingWith(lines, ">Complete -LoadTexture(DIB)"), bitmapLines);
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    EXPECT_TRUE(BoxTexts().empty());

    for (const FileTexture& file : AllFileTextures())
        EXPECT_TRUE(Loaded(*file.texture)) << TexturePath(file);
    for (tpCTexture* window : kWindowTextures)
        EXPECT_TRUE(Loaded(*window));
    for (const NameFamily& family : kNameTextures)
        for (size_t k = 0; k < family.strings.size() / family.lines; ++k)
            EXPECT_TRUE(Loaded(family.textures[k])) << family.member << "[" << k << "]";
    for (const SquareSpec& square : kSquareTextures)
        EXPECT_TRUE(Loaded(*square.texture)) << square.member;
    for (const MeshFile& file : kMeshFiles)
        EXPECT_TRUE(Loaded(*file.mesh)) << file.name;
    for (IDirectMusicSegment8* segment : {g_SeCursor, g_SeDecide, g_SeCancel, g_BgmNormal, g_BgmBattle})
        EXPECT_NE(segment, nullptr);
}

// The arrays that hold fewer entries than their capacity: the rest stays empty.
TEST_F(ResourceStoreTest, ArraysHoldTheirBuiltEntriesAndNothingPast) {
    ASSERT_TRUE(LoadGame());
    CResourceStore& s = g_ResourceStore;
    const struct {
        const char* member;
        std::span<const tpCTexture> textures;
        size_t built;
    } kCases[] = {
        {"classes", s.g_NameTexClass, 68},        {"races", s.g_NameTexRace, 13},
        {"missions", s.g_NameTexMission, 27},     {"faces", s.g_TexFace, 28},
        {"skill kinds", s.g_NameTexSkillKind, 7}, {"areas", s.g_NameTexArea, 11},
        {"camp menu", s.g_NameTexCampMenu, 16},   {"conditions", s.g_NameTexCondition, 6},
    };
    for (const auto& c : kCases)
        for (size_t k = 0; k < c.textures.size(); ++k)
            EXPECT_EQ(Loaded(c.textures[k]), k < c.built) << c.member << " element " << k;
}

// Every bitmap replaced by one holding the three key colours and a grey: only its own key becomes
// transparent, and every other pixel takes its alpha.
TEST_F(ResourceStoreTest, EachBitmapLosesOnlyItsOwnKeyColour) {
    const std::vector<uint32_t> pixels = {0xFFFFFF, 0x000000, 0x00FF00, 0x808080};
    for (const FileTexture& file : AllFileTextures())
        test::WriteFile(HostPath(TexturePath(file)), test::Bmp24(4, 1, pixels));
    ASSERT_TRUE(LoadGame());

    const std::set<std::string> blackKeyed = {"stbar", "field", "spell", "swamp", "ground", "floor_1"};
    const std::set<std::string> translucent = {"box", "box_b", "box_r", "box_g"};
    for (const FileTexture& file : AllFileTextures()) {
        const std::string name = file.name;
        const size_t key = name == "background"                                             ? 0
                           : blackKeyed.count(name) || file.folder == std::string("effect") ? 1
                                                                                            : 2;
        const uint32_t alpha = translucent.count(name) ? 0x99000000 : 0xFF000000;
        std::vector<uint32_t> expected;
        for (size_t i = 0; i < pixels.size(); ++i)
            expected.push_back(i == key ? 0 : alpha | pixels[i]);
        EXPECT_EQ(scene::Texels(*file.texture, 4, 1), expected) << TexturePath(file);
    }
}

TEST_F(ResourceStoreTest, SquaresAreOneTranslucentColourEach) {
    ASSERT_TRUE(LoadGame());
    CResourceStore& s = g_ResourceStore;
    const struct {
        const char* member;
        const tpCTexture& texture;
        uint32_t texel;
    } kCases[] = {{"black", s.g_TexSqBlack, 0x99000000},
                  {"blue", s.g_TexSqBlue, 0x990000FF},
                  {"red", s.g_TexSqRed, 0x99FF0000},
                  {"green keeps its green", s.g_TexSqGreen, 0x9900FF00}};
    for (const auto& c : kCases)
        EXPECT_EQ(scene::Texels(c.texture, 16, 16), std::vector<uint32_t>(256, c.texel)) << c.member;
}

// The leftmost column of a texture that holds an opaque texel; the width when none does.
int LeftmostInk(const tpCTexture& texture, int width, int height) {
    const std::vector<uint32_t> texels = scene::Texels(texture, width, height);
    int leftmost = width;
    for (size_t i = 0; i < texels.size(); ++i)
        if (texels[i] >> 24) leftmost = std::min(leftmost, static_cast<int>(i % width));
    return leftmost;
}

TEST_F(ResourceStoreTest, SecondSideLabelStartsWithAFullWidthBlank) {
    ASSERT_TRUE(LoadGame());
    const auto side =
        std::find_if(std::begin(kNameTextures), std::end(kNameTextures),
                     [](const NameFamily& f) { return f.member == std::string("g_NameTexSide"); });
    ASSERT_NE(side, std::end(kNameTextures));
    EXPECT_EQ(std::string(side->strings[1]).substr(0, 2), "\x81\x40");

    const tpCTexture* labels = g_ResourceStore.g_NameTexSide;
    const int own = LeftmostInk(labels[0], 64, 16), ally = LeftmostInk(labels[2], 64, 16);
    EXPECT_LE(own, 2);
    EXPECT_EQ(ally, own);
    EXPECT_GE(LeftmostInk(labels[1], 64, 16), own + 10) << "shifted by one full-width character";
}

TEST_F(ResourceStoreTest, MissingMapLeavesTheRestOfItsGroupEmptyAndLoadsTheNextGroups) {
    Remove("resource\\texture\\map.bmp");
    ASSERT_TRUE(LoadGame());

    bool beforeMap = true;
    for (const FileTexture& file : kTextureGroup1) {
        if (file.name == std::string("map")) beforeMap = false;
        EXPECT_EQ(Loaded(*file.texture), beforeMap) << TexturePath(file);
    }
    for (std::span<const FileTexture> group : {kTextureGroup2, kFaceTextures, kEffectTextures})
        for (const FileTexture& file : group)
            EXPECT_TRUE(Loaded(*file.texture)) << TexturePath(file);
    EXPECT_TRUE(Loaded(g_ResourceStore.g_TexWindow0));
    EXPECT_TRUE(Loaded(g_MeshStore.kei));

    const std::vector<std::string> lines = LastRunLines();
    EXPECT_EQ(FailureDetails(lines, kError),
              std::vector<std::string>{"  -> texture group 1: resource\\texture\\map.bmp"});
    EXPECT_EQ(LinesStartingWith(lines, "■ Complete-InitResource."),
              std::vector<std::string>{"■ Complete-InitResource."});
}

// Through the loader's load order kei, jyuu, yumi, ...: the models after a missing one stay empty.
TEST_F(ResourceStoreTest, MissingModelLeavesTheLaterModelsEmpty) {
    Remove("resource\\mesh\\cheap\\yumi_cheap.msx");
    ASSERT_TRUE(LoadGame());

    for (const MeshFile& file : kMeshFiles) {
        const std::string name = file.name;
        EXPECT_EQ(Loaded(*file.mesh), name == "kei" || name == "jyuu") << name;
    }
    EXPECT_EQ(FailureDetails(LastRunLines(), kError),
              std::vector<std::string>{"  -> meshes: resource\\mesh\\cheap\\yumi_cheap.msx"});
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"ファイルを開けません"});
    EXPECT_TRUE(Loaded(g_ResourceStore.g_NameTexClass[0])) << "the name textures still load";
}

// A level-4 task that draws the empty yumi model and then a quad without setting a vertex format itself.
void DrawEmptyModelTask(tpTask*) {
    IDirect3DDevice8* device = g_App->m_Device;
    device->SetVertexShader(kLitVertexFormat);
    g_App->DrawMesh(&g_MeshStore.yumi);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, g_QuadStore.g_QuadMarker.m_Vertex, sizeof(tpVertex));
}

TEST_F(ResourceStoreTest, EmptyModelDrawsNothingAndLeavesTheVertexFormat) {
    Remove("resource\\mesh\\cheap\\yumi_cheap.msx");
    ASSERT_TRUE(LoadGame());
    AddTask(4, DrawEmptyModelTask);
    Tick();

    ASSERT_EQ(Primitives().size(), 1u) << "the quad alone";
    EXPECT_EQ(Primitives()[0].fvf, kLitVertexFormat);
    EXPECT_EQ(Primitives()[0].primitiveType, static_cast<uint32_t>(D3DPT_TRIANGLESTRIP));
    EXPECT_EQ(Primitives()[0].primitiveCount, 2u);
}

// A sound that fails ends the loading with false; ReleaseResource then unloads and releases exactly the
// segments that were loaded.
struct SoundCase {
    const char* removed;
    std::vector<std::string> errors; // the error line and the one naming the step and the file
    std::vector<IDirectMusicSegment8**> loaded;
    std::vector<IDirectMusicSegment8**> empty;
};
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << "without " << c.removed << ", " << c.loaded.size() << " loaded before it";
}

class ResourceSoundTest : public ResourceStoreTest, public testing::WithParamInterface<SoundCase> {};

TEST_P(ResourceSoundTest, FailureReturnsFalseAndReleaseFreesWhatLoaded) {
    const SoundCase& c = GetParam();
    Remove(c.removed);
    EXPECT_FALSE(LoadGame());

    const std::vector<std::string> lines = LastRunLines();
    const auto error = std::find(lines.begin(), lines.end(), c.errors[0]);
    ASSERT_NE(error, lines.end());
    EXPECT_EQ(std::vector<std::string>(error, lines.end()), c.errors) << "nothing after the failure";
    for (IDirectMusicSegment8** segment : c.empty)
        EXPECT_EQ(*segment, nullptr);

    std::vector<IDirectMusicSegment8*> held;
    for (IDirectMusicSegment8** segment : c.loaded) {
        ASSERT_NE(*segment, nullptr);
        held.push_back(*segment);
        (*segment)->AddRef();
    }
    ReleaseResource();
    for (IDirectMusicSegment8** segment : c.loaded)
        EXPECT_EQ(*segment, nullptr);
    for (IDirectMusicSegment8* segment : held) {
        EXPECT_EQ(segment->Unload(g_Sound.m_Performance), S_FALSE) << "no longer downloaded";
        EXPECT_EQ(segment->Unload(g_SoundMidi.m_Performance), S_FALSE) << "no longer downloaded";
        EXPECT_EQ(segment->Release(), 0u) << "the store's reference is gone";
    }
    ReleaseResource();
}

INSTANTIATE_TEST_SUITE_P(Sounds, ResourceSoundTest,
                         testing::Values(SoundCase{"wave\\bse_b7.wav",
                                                   {kError, "  -> LoadSegment: wave\\bse_b7.wav"},
                                                   {&g_SeCursor},
                                                   {&g_SeDecide, &g_SeCancel, &g_BgmNormal, &g_BgmBattle}},
                                         SoundCase{
                                             "midi\\the_wings_of_evil_spilit_gm.mid",
                                             {"ERROR! -LoadMidiFile!",
                                              "  -> LoadMidiFile: midi\\the_wings_of_evil_spilit_gm.mid"},
                                             {&g_SeCursor, &g_SeDecide, &g_SeCancel, &g_BgmNormal},
                                             {&g_BgmBattle}}));

// The title confirmed again: the same members are filled in place, and the first run's segments are
// unloaded and released before the new ones come (LeakSanitizer watches the rest).
TEST_F(ResourceStoreTest, SecondRunRefillsInPlaceAndDropsTheFirstSegments) {
    ASSERT_TRUE(LoadGame());
    const std::vector<std::string> firstLines = LastRunLines();
    std::vector<IDirect3DTexture8*> firstTextures;
    for (const FileTexture& file : AllFileTextures())
        firstTextures.push_back(file.texture->m_Texture);
    for (const NameFamily& family : kNameTextures)
        firstTextures.push_back(family.textures[0].m_Texture);
    std::vector<IDirectMusicSegment8*> firstSegments = {g_SeCursor, g_SeDecide, g_SeCancel, g_BgmNormal,
                                                        g_BgmBattle};
    for (IDirectMusicSegment8* segment : firstSegments)
        segment->AddRef();

    ASSERT_TRUE(InitResource());
    EXPECT_EQ(LastRunLines(), firstLines);
    std::vector<IDirect3DTexture8*> secondTextures;
    for (const FileTexture& file : AllFileTextures())
        secondTextures.push_back(file.texture->m_Texture);
    for (const NameFamily& family : kNameTextures)
        secondTextures.push_back(family.textures[0].m_Texture);
    EXPECT_EQ(secondTextures, firstTextures);
    for (const MeshFile& file : kMeshFiles)
        EXPECT_TRUE(Loaded(*file.mesh)) << file.name;
    for (IDirectMusicSegment8* segment : firstSegments) {
        EXPECT_EQ(segment->Unload(g_Sound.m_Performance), S_FALSE) << "not left downloaded";
        EXPECT_EQ(segment->Unload(g_SoundMidi.m_Performance), S_FALSE) << "not left downloaded";
        EXPECT_EQ(segment->Release(), 0u);
    }
}

// A second run whose first text surface cannot be made: the later layers keep their surfaces, every layer
// gets its new font and colour, and the first run's fonts are gone, not kept as the fonts to select back.
TEST_F(ResourceStoreTest, FailedSurfaceOnASecondRunStillReplacesEveryFont) {
    ASSERT_TRUE(LoadGame());
    std::vector<HFONT> firstFonts;
    for (const TextLayerSpec& spec : kTextLayers)
        firstFonts.push_back(spec.layer->m_Font);

    headless::FailNext("CreateDIBSection");
    ASSERT_TRUE(InitResource());
    const std::vector<std::string> details = FailureDetails(LastRunLines(), kError);
    ASSERT_FALSE(details.empty());
    EXPECT_EQ(details[0], "  -> text surfaces: g_TextLayer");
    EXPECT_EQ(std::count(details.begin(), details.end(), "  -> name textures: g_NameTexClass[67]"), 1)
        << "the entries of the layer without a surface fail one by one";
    EXPECT_TRUE(Loaded(g_ResourceStore.g_NameTexParam[0])) << "the entries of other layers are made";

    for (size_t i = 0; i < std::size(kTextLayers); ++i) {
        const tpCTextLayer& layer = *kTextLayers[i].layer;
        EXPECT_EQ(layer.m_MemoryDC == nullptr, i == 0) << kTextLayers[i].member;
        EXPECT_NE(layer.m_Font, nullptr) << kTextLayers[i].member;
        EXPECT_EQ(layer.m_TextColour, kTextLayers[i].colour) << kTextLayers[i].member;
        EXPECT_NE(layer.m_PreviousFont, firstFonts[i]) << kTextLayers[i].member;
        // A handle is the font's memory: once deleted, a first font's handle may be that of a font made
        // since, which is then a layer's font. Any other first font must be gone.
        const bool handedOutAgain =
            std::any_of(std::begin(kTextLayers), std::end(kTextLayers),
                        [&](const TextLayerSpec& other) { return other.layer->m_Font == firstFonts[i]; });
        if (!handedOutAgain) {
            EXPECT_FALSE(DeleteObject(firstFonts[i]))
                << kTextLayers[i].member << ": the first font is deleted";
        }
    }

    // The layers' bitmaps go now: freed at exit, they would consult the host's fault table after its end.
    const auto release = [](tpCTextLayer& layer) {
        layer.ReleaseSurface();
        layer.Release();
    };
    for (const TextLayerSpec& spec : kTextLayers)
        release(*spec.layer);
    release(*kWideTextLayer.layer);
}

TEST_F(ResourceStoreTest, QuadsStandAsBuilt) {
    ASSERT_TRUE(LoadGame());
    const struct {
        const char* member;
        const tpCQuad& quad;
        float corners[4][5]; // x, y, z, u, v
        float normalY;
    } kCases[] = {
        // Upright in the plane x = -1000: u runs along z from 6 to 0, v down y from 0 to 12.
        {"backdrop",
         g_QuadStore.g_QuadBackdrop,
         {{-1000, 1500, 1500, 6, 0},
          {-1000, -1500, 1500, 6, 12},
          {-1000, 1500, -1500, 0, 0},
          {-1000, -1500, -1500, 0, 12}},
         1.0f},
        {"mad1",
         g_QuadStore.g_QuadMad1,
         {{-950, 150, -200, 1, 0}, {-950, -260, -200, 1, 1}, {-950, 150, 200, 0, 0}, {-950, -260, 200, 0, 1}},
         0.7f},
        {"edge",
         g_QuadStore.g_QuadEdge,
         {{50, -210, -800, 0, 0}, {50, -360, -800, 1, 0}, {50, -210, 800, 0, 6}, {50, -360, 800, 1, 6}},
         0.5f},
        {"marker",
         g_QuadStore.g_QuadMarker,
         {{90, 5, -90, 0, 0}, {-90, 5, -90, 1, 0}, {90, 5, 90, 0, 1}, {-90, 5, 90, 1, 1}},
         1.0f},
    };
    for (const auto& c : kCases) {
        for (int i = 0; i < 4; ++i) {
            const tpVertex& v = c.quad.m_Vertex[i];
            const float* e = c.corners[i];
            EXPECT_EQ((std::vector<float>{v.m_X, v.m_Y, v.m_Z, v.m_U, v.m_V}), std::vector<float>(e, e + 5))
                << c.member << " vertex " << i;
            EXPECT_EQ((std::vector<float>{v.m_NX, v.m_NY, v.m_NZ}), (std::vector<float>{0, c.normalY, 0}))
                << c.member << " vertex " << i;
            EXPECT_EQ(v.m_Color, 0xFFFFFFFFu);
        }
    }
}

} // namespace
