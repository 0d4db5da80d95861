// The class models as mesh files: every part of a figure becomes up to six flat-shaded faces of lit
// vertices (vertex type 0), all in one subset drawn as a triangle list.
#include "tools/datawriter/datawriter.h"
#include "tools/sampledata/byte_sink.h"
#include "tools/sampledata/mesh_figures.h"
#include "tools/sampledata/sample_data.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace sampledata {

namespace {

constexpr float kDegree = 3.14159265f / 180.0f;
constexpr uint32_t kStride = 36; // position, normal, colour, texture coordinates

// The device has one light from above and no ambient light, so each stored normal leans upwards: faces
// turned away from the light still show their colour, and tops are brightest. kNormalLean stays below 1 so
// that the stored normal keeps the side of the face's true one.
constexpr float kNormalLean = 0.8f;
constexpr float kNormalScale = 0.65f;

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }

struct Vertex {
    Vec3 position, normal;
    uint32_t colour;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices; // a triangle list
};

// Turns a point of the part's own space (its axis along y) by roll about z, then by pitch about x.
Vec3 Turn(Vec3 p, const Part& part) {
    const float r = part.roll * kDegree, t = part.pitch * kDegree;
    const Vec3 rolled = {p.x * std::cos(r) + p.y * std::sin(r), -p.x * std::sin(r) + p.y * std::cos(r), p.z};
    return {rolled.x, rolled.y * std::cos(t) - rolled.z * std::sin(t),
            rolled.y * std::sin(t) + rolled.z * std::cos(t)};
}

// The eight corners of a part: bit 0 of the index is the side in x, bit 1 the side in z, bit 2 the far end.
std::array<Vec3, 8> Corners(const Part& part, bool mirrored, float scale) {
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const bool far = i & 4;
        const float spread = far ? part.taper : 1.0f;
        const Vec3 local = {(i & 1 ? 0.5f : -0.5f) * part.size.x * spread,
                            part.from + (far ? part.size.y : 0.0f),
                            (i & 2 ? 0.5f : -0.5f) * part.size.z * spread};
        Vec3 p = part.at + Turn(local, part);
        if (mirrored) p.x = -p.x;
        corners[i] = p * scale;
    }
    return corners;
}

// The corners of the six faces, each in order around its edge.
constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 2, 6, 4},
                              {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}};

// One flat face, wound clockwise when seen from outside the part (the side facing away from centre); faces
// and triangles that have shrunk to nothing (the point of a pyramid) are left out.
void AddFace(Mesh& mesh, std::array<Vec3, 4> quad, Vec3 centre, uint32_t colour) {
    Vec3 normal = Cross(quad[2] - quad[0], quad[3] - quad[1]);
    const float length = Length(normal);
    if (length < 1e-4f) return;
    const Vec3 faceCentre = (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25f;
    if (Dot(normal, faceCentre - centre) < 0.0f) {
        std::swap(quad[1], quad[3]);
        normal = normal * -1.0f;
    }
    normal = normal * (1.0f / length);
    const Vec3 stored = (normal + Vec3{0.0f, kNormalLean, 0.0f}) * kNormalScale;
    const size_t first = mesh.vertices.size();
    for (const Vec3& corner : quad)
        mesh.vertices.push_back({corner, stored, colour});
    for (int k : {1, 2}) {
        if (Length(Cross(quad[k] - quad[0], quad[k + 1] - quad[0])) < 1e-4f) continue;
        for (int corner : {0, k, k + 1})
            mesh.indices.push_back(static_cast<uint16_t>(first + static_cast<size_t>(corner)));
    }
}

void AddPart(Mesh& mesh, const Part& part, bool mirrored, float scale, uint32_t colour) {
    const std::array<Vec3, 8> corners = Corners(part, mirrored, scale);
    Vec3 centre = {0.0f, 0.0f, 0.0f};
    for (const Vec3& corner : corners)
        centre = centre + corner * 0.125f;
    for (const auto& face : kFaces)
        AddFace(mesh, {corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]}, centre,
                colour);
}

Mesh BuildFigure(const Figure& figure) {
    Mesh mesh;
    for (std::span<const Part> piece : figure.pieces)
        for (const Part& part : piece) {
            const uint32_t colour = part.colour == kEyes ? kEyeColour : figure.palette[part.colour];
            AddPart(mesh, part, false, figure.scale, colour);
            if (part.paired) AddPart(mesh, part, true, figure.scale, colour);
        }
    return mesh;
}

// The mesh file: header, vertices, and one subset whose material is plain white.
std::string MeshFile(const char* name, const Mesh& mesh) {
    ByteSink out;
    out.Text(std::string("MSXMESH\0", 8));
    out.U16(0); // vertex type: position, normal, diffuse colour, one texture coordinate pair
    out.U32(kStride);
    out.U32(static_cast<uint32_t>(mesh.vertices.size()));
    for (const Vertex& v : mesh.vertices) {
        for (float f : {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z})
            out.F32(f);
        out.U32(v.colour);
        out.F32(0.0f);
        out.F32(0.0f);
    }
    out.U32(1);                                          // subsets
    const float material[17] = {1, 1, 1, 1, 1, 1, 1, 1}; // diffuse and ambient white; no specular, emission
    for (float f : material)
        out.F32(f);
    out.Text('"' + std::string(name) + '"');
    out.U32(1); // tag
    out.U32(0); // no strip
    out.U32(static_cast<uint32_t>(mesh.indices.size()));
    for (uint16_t index : mesh.indices)
        out.U16(index);
    return out.Bytes();
}

} // namespace

bool WriteMeshes() {
    for (const Figure& figure : Figures()) {
        const std::string path = std::string("resource/mesh/cheap/") + figure.name + "_cheap.msx";
        const Mesh mesh = BuildFigure(figure);
        if (mesh.vertices.size() > 0xFFFF) {
            std::fprintf(stderr, "%s: too many vertices for 16-bit indices\n", path.c_str());
            return false;
        }
        if (!datawriter::WriteFile(path, MeshFile(figure.name, mesh))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

} // namespace sampledata
