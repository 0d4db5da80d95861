// The class models: each loads through the mesh loader, stands on its feet facing +z within one cell of the
// battle grid, is wound so that the device's culling keeps its outside, has colours of its own, and shows
// at a size that reads from the camp's camera.
#include "engine/graphics/camera.h"
#include "engine/graphics/direct_graphics.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/quad.h"
#include "tests/engine/graphics_fixture.h"
#include "tests/sampledata/sample_fixture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

namespace {

struct Model {
    const char* name;
    float minHeight, maxHeight; // world units; a human is about 170
};

const Model kModels[] = {
    {"kei", 150, 200}, {"yumi", 150, 200},  {"jyuu", 160, 220},  {"anp", 150, 200}, {"wiz", 180, 240},
    {"sin", 160, 220}, {"kaku", 150, 200},  {"yari", 200, 260},  {"kai", 150, 200}, {"rin", 170, 240},
    {"you", 100, 160}, {"gun", 150, 200},   {"doll", 120, 180},  {"wy", 120, 180},  {"giant", 240, 320},
    {"wy2", 160, 230}, {"atooi", 140, 200}, {"yadori", 80, 140},
};

constexpr uint32_t kEyeColour = 0xFFFFFFFF;

class ClassMeshes : public test::GraphicsTest {
protected:
    void SetUp() override {
        test::GraphicsTest::SetUp();
        test::CopyGeneratedSet();
        CreateDevice();
    }

    // Loads the model into m_Mesh; no box may be shown.
    void Load(const Model& model) {
        const std::string path = std::string("resource\\mesh\\cheap\\") + model.name + "_cheap.msx";
        ASSERT_TRUE(m_Mesh.LoadMeshFile(&Graphics(), path.c_str()));
        ASSERT_TRUE(headless::Boxes().empty()) << headless::Boxes().front().text;
    }

    std::vector<tpVertex> Vertices() const {
        std::vector<tpVertex> vertices(static_cast<size_t>(m_Mesh.m_VertexCount));
        std::memcpy(vertices.data(), m_Mesh.m_SystemCopy, vertices.size() * sizeof(tpVertex));
        return vertices;
    }

    // The list triangles of every subset, read back from the index buffers.
    std::vector<std::array<uint16_t, 3>> Triangles() const {
        std::vector<std::array<uint16_t, 3>> triangles;
        for (uint32_t s = 0; s < m_Mesh.m_SubsetCount; ++s) {
            const tpMeshSubset& subset = m_Mesh.m_Subsets[s];
            EXPECT_EQ(subset.m_StripCount, 0);
            EXPECT_EQ(subset.m_ListCount % 3, 0);
            BYTE* data = nullptr;
            EXPECT_EQ(subset.m_IndexBuffer->Lock(0, 0, &data, 0), S_OK);
            const auto* indices = reinterpret_cast<const uint16_t*>(data);
            for (int32_t i = 0; i + 2 < subset.m_ListCount; i += 3)
                triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
            subset.m_IndexBuffer->Unlock();
        }
        return triangles;
    }

    tpCMesh m_Mesh;
};

TEST_F(ClassMeshes, EachStandsOnItsFeetFacingForwardWithinOneGridCell) {
    for (const Model& model : kModels) {
        SCOPED_TRACE(model.name);
        Load(model);
        EXPECT_EQ(m_Mesh.m_VertexType, 0);
        EXPECT_EQ(m_Mesh.m_FVF, kLitVertexFormat);
        EXPECT_EQ(m_Mesh.m_Stride, 36);
        float low = 1e9f, high = -1e9f, left = 1e9f, right = -1e9f, back = 1e9f, front = -1e9f;
        int eyes = 0;
        for (const tpVertex& v : Vertices()) {
            low = std::min(low, v.m_Y), high = std::max(high, v.m_Y);
            left = std::min(left, v.m_X), right = std::max(right, v.m_X);
            back = std::min(back, v.m_Z), front = std::max(front, v.m_Z);
            if (v.m_Color == kEyeColour) {
                ++eyes;
                EXPECT_GT(v.m_Z, 10.0f) << "the eyes look towards +z";
            }
        }
        EXPECT_NEAR(low, 0.0f, 1e-3f) << "feet at the origin";
        EXPECT_GE(high, model.minHeight);
        EXPECT_LE(high, model.maxHeight);
        EXPECT_NEAR(left + right, 0.0f, 10.0f) << "centred on x = 0";
        EXPECT_LE(right - left, 280.0f) << "columns of the grid are 300 apart";
        EXPECT_GE(back, -100.0f) << "rows of the grid are 200 apart";
        EXPECT_LE(front, 100.0f);
        EXPECT_GT(eyes, 0);
    }
}

// Direct3D culls triangles wound counter-clockwise on the screen: seen from outside, where the normals
// point, every triangle must run clockwise, so the cross product of its edges points out along the normal.
TEST_F(ClassMeshes, EveryTriangleIsWoundClockwiseSeenFromWhereItsNormalPoints) {
    for (const Model& model : kModels) {
        SCOPED_TRACE(model.name);
        Load(model);
        const std::vector<tpVertex> vertices = Vertices();
        const std::vector<std::array<uint16_t, 3>> triangles = Triangles();
        ASSERT_FALSE(triangles.empty());
        int wrong = 0;
        for (const auto& t : triangles) {
            ASSERT_LT(*std::max_element(t.begin(), t.end()), vertices.size());
            const tpVertex &a = vertices[t[0]], &b = vertices[t[1]], &c = vertices[t[2]];
            const float e1[3] = {b.m_X - a.m_X, b.m_Y - a.m_Y, b.m_Z - a.m_Z};
            const float e2[3] = {c.m_X - a.m_X, c.m_Y - a.m_Y, c.m_Z - a.m_Z};
            const float cross[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                    e1[0] * e2[1] - e1[1] * e2[0]};
            if (cross[0] * a.m_NX + cross[1] * a.m_NY + cross[2] * a.m_NZ <= 0.0f) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(ClassMeshes, EachModelHasAMainColourOfItsOwn) {
    std::map<uint32_t, std::string> owners;
    for (const Model& model : kModels) {
        SCOPED_TRACE(model.name);
        Load(model);
        std::map<uint32_t, int> counts;
        for (const tpVertex& v : Vertices()) {
            EXPECT_EQ(v.m_Color >> 24, 0xFFu) << "opaque";
            ++counts[v.m_Color];
        }
        EXPECT_GE(counts.size(), 4u) << "a few colours per figure";
        const uint32_t main = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                  return a.second < b.second;
                              })->first;
        EXPECT_TRUE(owners.emplace(main, model.name).second) << "main colour shared with " << owners[main];
    }
}

// Drawn as the camp draws the chosen unit, under the program's light, each model makes a figure of a
// readable size on the screen, and no side of it turns black as it turns.
TEST_F(ClassMeshes, EachShowsWellOnTheCampScreenFromEverySide) {
    IDirect3DDevice8* device = Graphics().m_Device;
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    light.Direction = D3DVECTOR{-200.0f, -400.0f, 0.0f};
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    SetupCamera();
    SetCameraPosition(1100, 400, 0);
    device->BeginScene();
    constexpr uint32_t kBackground = 0x00336699;
    for (const Model& model : kModels) {
        SCOPED_TRACE(model.name);
        Load(model);
        for (int quarter = 0; quarter < 4; ++quarter) {
            SCOPED_TRACE(quarter);
            device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
            device->SetTexture(0, nullptr);
            SetWorldTransform(300, 0, -200, quarter * 1.5707964f, 0, 0);
            Graphics().DrawMesh(&m_Mesh);
            const std::vector<uint32_t>& frame = Frame();
            int top = 480, bottom = -1, shown = 0, black = 0;
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x) {
                    const uint32_t p = frame[static_cast<size_t>(y) * 640 + x] & 0xFFFFFF;
                    if (p == kBackground) continue;
                    ++shown;
                    black += p == 0;
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            ASSERT_GT(shown, 0);
            EXPECT_GE(bottom - top, 50) << "tall enough to tell apart";
            EXPECT_LE(bottom - top, 240) << "no more than half the screen";
            EXPECT_LT(black, shown / 20) << "faces turned from the light keep their colour";
        }
    }
}

} // namespace
