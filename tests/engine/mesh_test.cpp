/*
 * Builds small mesh files in memory, byte by byte, and checks what tpCMesh makes of them on the
 * headless device. A test changes some fields of a MeshFile that is valid by default, Build turns
 * it into bytes, and Load writes these to disk and hands the path to LoadMeshFile. The outcome is
 * read from the return value, the mesh's members and the message boxes the host recorded. SetUp
 * creates the device first, because loading makes vertex and index buffers on it.
 */
#include "engine/graphics/mesh.h"

#include "engine/graphics/direct_graphics.h"
#include "engine/graphics/quad.h"
#include "tests/engine/graphics_fixture.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using test::Utf8;

// In English the five texts say: the file cannot be opened; the file size is abnormal; creating
// the vertex buffer failed; allocating memory failed; creating the index buffer failed. The last
// three are also expected for bad file contents: stride 0 gives the vertex buffer text, and a
// missing subset count the memory text.
const std::string kCannotOpen = Utf8(u8"ファイルを開けません");
const std::string kBadSize = Utf8(u8"ファイルサイズが異常です");
const std::string kNoVertexBuffer = Utf8(u8"頂点バッファの作成に失敗しました");
const std::string kNoMemory = Utf8(u8"メモリの確保に失敗しました");
const std::string kNoIndexBuffer = Utf8(u8"インデックスバッファの作成に失敗");

// The fields of a mesh file; Build writes them in the file's layout.
struct Subset {
    std::string name = "a";
    uint32_t tag = 1;
    uint32_t strip = 0;
    uint32_t list = 3;
    // Build writes these as they are, whatever strip and list say. A well-formed entry therefore
    // needs strip + list indices here, while a mismatch makes a damaged file.
    std::vector<uint16_t> indices = {0, 1, 2};
    bool quoted = true; // the entry starts with the quote byte
    bool closed = true; // the name ends with one
};

// The stride and count go into the header unchecked against the vertex bytes that follow, so a
// file can promise more than it holds. The defaults agree: 3 vertices of 36 bytes are 108.
struct MeshFile {
    uint16_t type = 0;
    uint32_t stride = 36;
    uint32_t count = 3;
    uint32_t vertexBytes = 108; // written after the header
    std::string vertexData;     // written instead when not empty
    std::vector<Subset> subsets = {Subset{}};
    // Wider than the 32-bit field in the file, so that -1 can mean "not set" without taking a
    // value away from the field.
    int64_t subsetCount = -1; // -1: the number of subsets
    std::string trailing;
    size_t cutTo = std::string::npos;
};

// Lowest byte first: 0x152 is written as 52 01 00 00.
void Put32(std::string& out, uint32_t v) {
    for (int k = 0; k < 4; ++k)
        out += static_cast<char>(v >> (8 * k));
}

// Material k of the file: diffuse (1, 0.5, 0.25, 1), then the other colours and the power counting on.
float MaterialValue(int k) { return k < 4 ? (k == 3 ? 1.0f : 1.0f / static_cast<float>(1 << k)) : k * 0.5f; }

// Layout: 8 signature bytes, type (2), stride (4) and count (4), so the vertices start at byte 18.
// Then come the subset count (4) and, for each subset, 17 material floats (68), the quoted name,
// three 32-bit numbers (12) and the 16-bit indices.
std::string Build(const MeshFile& f) {
    std::string out = "MSXFILE\x01";
    out += static_cast<char>(f.type);
    out += static_cast<char>(f.type >> 8);
    Put32(out, f.stride);
    Put32(out, f.count);
    // The bytes differ from their neighbours, so a copy taken from a wrong offset fails the
    // comparison with m_SystemCopy. Byte 37 is 259 cut to 8 bits, which is 3.
    for (uint32_t i = 0; i < f.vertexBytes && f.vertexData.empty(); ++i)
        out += static_cast<char>(i * 7);
    out += f.vertexData;
    Put32(out, static_cast<uint32_t>(f.subsetCount < 0 ? f.subsets.size() : f.subsetCount));
    for (const Subset& s : f.subsets) {
        for (int k = 0; k < 17; ++k) {
            uint32_t bits;
            const float v = MaterialValue(k);
            // Copies the float's bit pattern; a cast would convert the value, turning 0.5 into 0.
            std::memcpy(&bits, &v, 4);
            Put32(out, bits);
        }
        if (s.quoted) out += '"';
        out += s.name;
        if (s.closed) out += '"';
        Put32(out, s.tag);
        Put32(out, s.strip);
        Put32(out, s.list);
        for (uint16_t i : s.indices) {
            out += static_cast<char>(i);
            out += static_cast<char>(i >> 8);
        }
    }
    out += f.trailing;
    // With cutTo left at npos, substr returns the whole string.
    return out.substr(0, f.cutTo);
}

class MeshTest : public test::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        CreateDevice();
    }

    bool Load(const MeshFile& file) {
        // Every call overwrites the same file and loads into the same m_Mesh, so a second Load in
        // a test also exercises the replacing of earlier contents.
        test::WriteFile("resource/mesh/cheap/unit_cheap.msx", Build(file));
        return m_Mesh.LoadMeshFile(&Graphics(), "resource\\mesh\\cheap\\unit_cheap.msx");
    }

    tpCMesh m_Mesh;
};

TEST_F(MeshTest, TheMinimalFileLoadsOneTriangleOfTheList) {
    const MeshFile file;
    // 18 header + 108 vertices + 4 subset count + 89 for the subset (68 + 3 + 12 + 6) = 219. The
    // cut positions in the refusal cases rest on these sizes.
    ASSERT_EQ(Build(file).size(), 219u);
    ASSERT_TRUE(Load(file));
    EXPECT_TRUE(headless::Boxes().empty());
    EXPECT_EQ(m_Mesh.m_FVF, 0x152u);
    EXPECT_EQ(m_Mesh.m_Stride, 36);
    EXPECT_EQ(m_Mesh.m_VertexCount, 3);
    ASSERT_NE(m_Mesh.m_VertexBuffer, nullptr);
    EXPECT_EQ(std::memcmp(m_Mesh.m_SystemCopy, Build(file).data() + 18, 108), 0);
    ASSERT_EQ(m_Mesh.m_SubsetCount, 1u);
    const tpMeshSubset& subset = m_Mesh.m_Subsets[0];
    EXPECT_EQ(subset.m_Tag, 1);
    EXPECT_EQ(subset.m_StripCount, 0);
    EXPECT_EQ(subset.m_ListCount, 3);
    EXPECT_NE(subset.m_IndexBuffer, nullptr);
    EXPECT_EQ(subset.m_Material.Diffuse.g, 0.5f);
    // The ambient colour starts at float 4 (4 * 0.5 = 2) and the power is float 16 (16 * 0.5 = 8),
    // which shows that the material is read in order to its end.
    EXPECT_EQ(subset.m_Material.Ambient.r, 2.0f);
    EXPECT_EQ(subset.m_Material.Power, 8.0f);
}

struct FileCase {
    const char* name;
    MeshFile file;
    bool loads;
    std::vector<std::string> boxes;
};

// Each case thus differs from an accepted file just by what its function changes.
MeshFile With(std::function<void(MeshFile&)> change) {
    MeshFile f;
    change(f);
    return f;
}

TEST_F(MeshTest, FilesAreLoadedOrRefusedWithTheirBox) {
    // The cuts fall inside fields: 12 bytes end halfway through the stride, and 128 halfway
    // through the subset count. In the overflow case the 32-bit product of the two values would
    // wrap to 1, which would seem to fit the file. A missing opening quote is refused without a
    // box.
    const FileCase cases[] = {
        {"a strip of one triangle",
         With([](MeshFile& f) { f.subsets[0].strip = 3, f.subsets[0].list = 0; }),
         true,
         {}},
        {"an empty name", With([](MeshFile& f) { f.subsets[0].name = ""; }), true, {}},
        {"bytes after the last subset", With([](MeshFile& f) { f.trailing = "padding"; }), true, {}},
        {"two subsets",
         With([](MeshFile& f) {
             f.subsets.push_back(Subset{"b", 2, 3, 0, {2, 1, 0}});
         }),
         true,
         {}},
        {"tag 0", With([](MeshFile& f) { f.subsets[0].tag = 0; }), false, {kNoIndexBuffer}},
        {"no subsets", With([](MeshFile& f) { f.subsetCount = 0, f.subsets.clear(); }), false, {kNoMemory}},
        {"8 bytes", With([](MeshFile& f) { f.cutTo = 8; }), false, {kBadSize}},
        {"a header cut short", With([](MeshFile& f) { f.cutTo = 12; }), false, {kBadSize}},
        {"stride 0", With([](MeshFile& f) { f.stride = 0; }), false, {kNoVertexBuffer}},
        {"no vertices", With([](MeshFile& f) { f.count = 0, f.vertexBytes = 0; }), false, {kNoVertexBuffer}},
        {"a stride smaller than the vertex",
         With([](MeshFile& f) { f.stride = 20, f.vertexBytes = 60; }),
         false,
         {kNoVertexBuffer}},
        {"vertices past the end", With([](MeshFile& f) { f.count = 1000; }), false, {kNoVertexBuffer}},
        {"a stride and a count whose product overflows",
         With([](MeshFile& f) { f.stride = 0xFFFFFFFF, f.count = 0xFFFFFFFF; }),
         false,
         {kNoVertexBuffer}},
        {"no subset count", With([](MeshFile& f) { f.cutTo = 18 + 108 + 2; }), false, {kNoMemory}},
        {"more subsets than the file holds",
         With([](MeshFile& f) { f.subsetCount = 1000; }),
         false,
         {kNoMemory}},
        {"no quote before the name", With([](MeshFile& f) { f.subsets[0].quoted = false; }), false, {}},
        {"no quote after the name",
         With([](MeshFile& f) { f.subsets[0].closed = false; }),
         false,
         {kNoIndexBuffer}},
        {"a second subset cut short in its material",
         With([](MeshFile& f) {
             f.subsets[0].list = 30;
             f.subsets[0].indices.assign(30, 0);
             f.subsets.push_back(Subset{});
             // The first subset is complete with its 30 indices (143 bytes), and the cut leaves 30
             // of the 68 material bytes of the second.
             f.cutTo = 18 + 108 + 4 + (68 + 3 + 12 + 60) + 30;
         }),
         false,
         {kNoIndexBuffer}},
        {"indices past the end", With([](MeshFile& f) { f.subsets[0].list = 30; }), false, {kNoIndexBuffer}},
        {"no indices",
         With([](MeshFile& f) { f.subsets[0].list = 0, f.subsets[0].indices.clear(); }),
         false,
         {kNoIndexBuffer}},
        {"tag 0 in the second subset",
         With([](MeshFile& f) {
             f.subsets.push_back(Subset{"b", 0});
         }),
         false,
         {kNoIndexBuffer}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Reset();
        EXPECT_EQ(Load(c.file), c.loads);
        // The whole list is compared, so an extra box fails the case as much as a missing one.
        EXPECT_EQ(BoxTexts(), c.boxes);
    }
}

// Opening has to come before the old contents are released; otherwise the two last checks would
// fail.
TEST_F(MeshTest, AMissingFileIsRefusedAndLeavesTheMeshAsItWas) {
    ASSERT_TRUE(Load(MeshFile{}));
    EXPECT_FALSE(m_Mesh.LoadMeshFile(&Graphics(), "resource\\mesh\\cheap\\none_cheap.msx"));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kCannotOpen});
    EXPECT_NE(m_Mesh.m_VertexBuffer, nullptr);
    EXPECT_EQ(m_Mesh.m_SubsetCount, 1u);
}

// Unlike a missing file, a file that opens but has bad vertices costs the mesh its earlier
// contents. Pointers and count must be cleared together, so that nothing refers to released data.
TEST_F(MeshTest, AVertexFailureLeavesTheMeshEmpty) {
    ASSERT_TRUE(Load(MeshFile{}));
    EXPECT_FALSE(Load(With([](MeshFile& f) { f.stride = 0; })));
    EXPECT_EQ(m_Mesh.m_VertexBuffer, nullptr);
    EXPECT_EQ(m_Mesh.m_SystemCopy, nullptr);
    EXPECT_EQ(m_Mesh.m_SubsetCount, 0u);
    EXPECT_EQ(m_Mesh.m_Subsets, nullptr);
}

// The second file has fewer subsets and another format, so leftovers of the first would show in
// the count or in m_FVF.
TEST_F(MeshTest, ALoadReplacesWhatTheMeshHeld) {
    ASSERT_TRUE(Load(With([](MeshFile& f) { f.subsets.push_back(Subset{"b", 7}); })));
    ASSERT_TRUE(Load(With([](MeshFile& f) { f.type = 1, f.stride = 40, f.count = 2, f.vertexBytes = 80; })));
    EXPECT_EQ(m_Mesh.m_FVF, 0x1D2u);
    EXPECT_EQ(m_Mesh.m_VertexCount, 2);
    EXPECT_EQ(m_Mesh.m_SubsetCount, 1u);
}

// Type 7 is accepted with the format of type 0, yet m_VertexType keeps the 7 from the file. Each
// stride is the size of its format: 0x152 is position 12, normal 12, diffuse 4 and one texture
// coordinate pair 8, together 36.
TEST_F(MeshTest, TheVertexTypeSelectsTheFormat) {
    const struct {
        uint16_t type;
        uint32_t stride, fvf;
    } cases[] = {{0, 36, 0x152}, {1, 40, 0x1D2},  {2, 52, 0x115C},
                 {3, 48, 0x2D2}, {4, 64, 0x12DC}, {7, 36, 0x152}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(Load(
            With([&](MeshFile& f) { f.type = c.type, f.stride = c.stride, f.vertexBytes = 3 * c.stride; })));
        EXPECT_EQ(m_Mesh.m_FVF, c.fvf);
        EXPECT_EQ(m_Mesh.m_VertexType, c.type);
    }
}

TEST_F(MeshTest, AReadOnlyFileLoads) {
    test::WriteFile("mesh.msx", Build(MeshFile{}));
    // Opening the file with write access as well would normally be denied now.
    std::filesystem::permissions("mesh.msx", std::filesystem::perms::owner_read);
    EXPECT_TRUE(m_Mesh.LoadMeshFile(&Graphics(), "mesh.msx"));
}

// A triangle of vertices far beyond any scene, finite, so that the file is taken: with the identity
// transforms it covers the part of the screen above the line y = x (in clip space) and nothing else. Its
// clipping loses all precision at this size, and whatever it draws lies within that part.
TEST_F(MeshTest, HugeVerticesDrawNothingOutsideTheirTriangle) {
    const float huge[3][2] = {{-1.0e24f, -1.0e24f}, {7.0e23f, 7.0e23f}, {7.0e23f, 1.0e24f}};
    MeshFile file;
    for (const auto& [x, y] : huge) {
        // Nine 4-byte fields make 36 bytes, matching the default stride, and three vertices match
        // the default count, so the header needs no change.
        const tpVertex v = {x, y, 0.5f, 0, 0, 1, 0xFFFFFFFF, 0, 0};
        file.vertexData.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    ASSERT_TRUE(Load(file));
    IDirect3DDevice8* device = Graphics().m_Device;
    // Without lighting the white vertex colour is used, and without culling the winding does not
    // matter, so a stray pixel would stand out against the black clear colour.
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    Graphics().DrawMesh(&m_Mesh);
    // Taken once before the loops, since each call of Frame ends the scene and presents.
    const std::vector<uint32_t>& frame = Frame();
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // Pixel centres in clip space, with y pointing up: pixel (400, 240) gives about
            // (0.252, -0.002), which is below the line and must be black. The margin of 0.01,
            // about 3 pixels across, leaves out pixels on the edge itself.
            const float clipX = (x + 0.5f) / 320 - 1, clipY = 1 - (y + 0.5f) / 240;
            if (clipY < clipX - 0.01f) {
                ASSERT_EQ(frame[y * 640 + x] & 0xFFFFFF, 0u) << x << ", " << y;
            }
        }
    }
}

// An index buffer failure shows two boxes, first that of the failing step and then that of the
// load as a whole; a vertex buffer failure shows one.
TEST_F(MeshTest, DeviceFailuresShowTheirBoxes) {
    const struct {
        const char* failing;
        std::vector<std::string> boxes;
    } cases[] = {
        {"CreateVertexBuffer", {kNoVertexBuffer}},
        {"IDirect3DVertexBuffer8::Lock", {kNoVertexBuffer}},
        {"CreateIndexBuffer", {"error! CreateIndexBuffer", kNoIndexBuffer}},
        {"IDirect3DIndexBuffer8::Lock", {Utf8(u8"ロックに失敗"), kNoIndexBuffer}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        headless::Reset();
        // Has to be set after the device exists and right before the load, so that the load makes
        // the call that fails.
        headless::FailNext(c.failing);
        EXPECT_FALSE(Load(MeshFile{}));
        EXPECT_EQ(BoxTexts(), c.boxes);
    }
}

} // namespace
