/*
 * Builds matrices and quaternions and applies matrices to points as row vectors, so translation
 * sits in the fourth row and the view's axes stand in columns. The matrix builders first call
 * Fill, with 1 or 0 on the diagonal, and then overwrite the entries that differ; Fill writes all
 * sixteen, so it has to come first. Functions that take an out pointer return it, so that calls
 * can be nested.
 */
#include "platform/d3dx8.h"

#include "platform/d3d8/fvf.h"

#include <cmath>

namespace {

D3DXVECTOR3 Subtract(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A zero vector stays zero.
D3DXVECTOR3 Normalize(const D3DXVECTOR3& v) {
    const float length = std::sqrt(Dot(v, v));
    // Written as a negated test so that a NaN length also gives the zero vector.
    if (!(length > 0.0f)) return {0.0f, 0.0f, 0.0f};
    return {v.x / length, v.y / length, v.z / length};
}

void Fill(D3DXMATRIX* m, float diagonal) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m->m[i][j] = i == j ? diagonal : 0.0f;
}

} // namespace

D3DXMATRIX* WINAPI D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                                      const D3DXVECTOR3* up) {
    const D3DXVECTOR3 zAxis = Normalize(Subtract(*at, *eye));
    // The order of the factors makes the axes left-handed: up (0, 1, 0) and z (0, 0, 1) give x (1,
    // 0, 0). The y axis needs no normalizing, since z and x are unit vectors at right angles, or
    // one of them is zero and so is y.
    const D3DXVECTOR3 xAxis = Normalize(Cross(*up, zAxis));
    const D3DXVECTOR3 yAxis = Cross(zAxis, xAxis);
    Fill(out, 1.0f);
    const D3DXVECTOR3* axes[3] = {&xAxis, &yAxis, &zAxis};
    for (int k = 0; k < 3; ++k) {
        out->m[0][k] = axes[k]->x;
        out->m[1][k] = axes[k]->y;
        out->m[2][k] = axes[k]->z;
        // Moves the eye to the origin: an eye at (0, 0, -5) looking along +z gives 5 here, so the
        // world's origin lies at depth 5.
        out->m[3][k] = -Dot(*axes[k], *eye);
    }
    return out;
}

D3DXMATRIX* WINAPI D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float zNear,
                                              float zFar) {
    const float yScale = 1.0f / std::tan(fovY * 0.5f);
    Fill(out, 0.0f);
    out->_11 = yScale / aspect;
    out->_22 = yScale;
    // With _34 copying z into w, depth after the division runs from 0 at zNear to 1 at zFar. For
    // planes 1 and 101, _33 is 1.01 and _43 is -1.01: z = 101 gives (102.01 - 1.01) / 101 = 1. The
    // planes must differ.
    out->_33 = zFar / (zFar - zNear);
    out->_34 = 1.0f;
    out->_43 = -zNear * zFar / (zFar - zNear);
    return out;
}

D3DXMATRIX* WINAPI D3DXMatrixRotationY(D3DXMATRIX* out, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Fill(out, 1.0f);
    // A quarter turn takes +z to +x and +x to -z.
    out->_11 = c;
    out->_13 = -s;
    out->_31 = s;
    out->_33 = c;
    return out;
}

D3DXMATRIX* WINAPI D3DXMatrixAffineTransformation(D3DXMATRIX* out, float scaling,
                                                  const D3DXVECTOR3* rotationCenter,
                                                  const D3DXQUATERNION* rotation,
                                                  const D3DXVECTOR3* translation) {
    Fill(out, 1.0f);
    // The quaternion is used as given, without normalizing, so it must have unit length for this
    // to be a pure rotation.
    if (rotation) {
        const float x = rotation->x, y = rotation->y, z = rotation->z, w = rotation->w;
        out->_11 = 1.0f - 2.0f * (y * y + z * z);
        out->_12 = 2.0f * (x * y + z * w);
        out->_13 = 2.0f * (x * z - y * w);
        out->_21 = 2.0f * (x * y - z * w);
        out->_22 = 1.0f - 2.0f * (x * x + z * z);
        out->_23 = 2.0f * (y * z + x * w);
        out->_31 = 2.0f * (x * z + y * w);
        out->_32 = 2.0f * (y * z - x * w);
        out->_33 = 1.0f - 2.0f * (x * x + y * y);
    }
    // A point p goes to (p * scaling - centre) * R + centre + translation.
    float t[3] = {0.0f, 0.0f, 0.0f};
    // Reads the rotation before the scaling is multiplied in below; the other order would scale
    // the centre too. For a half turn about y with centre (1, 0, 0), t becomes 1 - (-1) = 2 in x,
    // which brings the centre back to itself.
    if (rotationCenter) {
        const float c[3] = {rotationCenter->x, rotationCenter->y, rotationCenter->z};
        for (int j = 0; j < 3; ++j)
            t[j] = c[j] - (c[0] * out->m[0][j] + c[1] * out->m[1][j] + c[2] * out->m[2][j]);
    }
    if (translation) {
        t[0] += translation->x;
        t[1] += translation->y;
        t[2] += translation->z;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out->m[i][j] *= scaling;
    for (int j = 0; j < 3; ++j)
        out->m[3][j] = t[j];
    return out;
}

D3DXQUATERNION* WINAPI D3DXQuaternionRotationYawPitchRoll(D3DXQUATERNION* out, float yaw, float pitch,
                                                          float roll) {
    // Half angles, as a quaternion holds the sine and cosine of half its turn: yaw alone gives (0,
    // sy, 0, cy). The result has unit length up to rounding, as D3DXMatrixAffineTransformation
    // needs.
    const float cy = std::cos(yaw * 0.5f), sy = std::sin(yaw * 0.5f);
    const float cp = std::cos(pitch * 0.5f), sp = std::sin(pitch * 0.5f);
    const float cr = std::cos(roll * 0.5f), sr = std::sin(roll * 0.5f);
    out->x = cy * sp * cr + sy * cp * sr;
    out->y = sy * cp * cr - cy * sp * sr;
    out->z = cy * cp * sr - sy * sp * cr;
    out->w = cy * cp * cr + sy * sp * sr;
    return out;
}

D3DXVECTOR4* WINAPI D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
    float r[4];
    for (int j = 0; j < 4; ++j)
        r[j] = v->x * m->m[0][j] + v->y * m->m[1][j] + v->z * m->m[2][j] + m->m[3][j];
    *out = {r[0], r[1], r[2], r[3]};
    return out;
}

D3DXVECTOR3* WINAPI D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
    D3DXVECTOR4 r;
    // The whole product is in r before out is written, so out may be the same vector as v. A w of
    // zero is not singled out; the division then gives infinities or NaN.
    D3DXVec3Transform(&r, v, m);
    *out = {r.x / r.w, r.y / r.w, r.z / r.w};
    return out;
}

UINT WINAPI D3DXGetFVFVertexSize(DWORD fvf) {
    const d3d8::VertexLayout layout = d3d8::DecodeFvf(fvf);
    return layout.valid ? static_cast<UINT>(layout.size) : 0;
}
