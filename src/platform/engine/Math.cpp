/*
 * Builds and combines affine transforms for column vectors: column c of a matrix is where axis c
 * ends up, and column 3 holds the translation. The builders start from the identity that a new
 * Matrix4 holds and overwrite just the cells they need. TRS chains them through the matrix
 * product, and Inverse reuses MultiplyVector to work out its translation.
 */
#include "platform/engine/Math.h"

namespace Engine {

Matrix4 Matrix4::Translate(Vector3 t) {
    Matrix4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Matrix4 Matrix4::Scale(Vector3 s) {
    Matrix4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

namespace {
Matrix4 RotX(float deg) {
    Matrix4 r;
    float c = std::cos(deg * Deg2Rad), s = std::sin(deg * Deg2Rad);
    r.m[1][1] = c; r.m[1][2] = s;
    r.m[2][1] = -s; r.m[2][2] = c;
    return r;
}
// The minus sign sits in column 0 here, unlike in RotX and RotZ, so that a positive angle turns z
// towards x: RotY(90) takes (0, 0, 1) to (1, 0, 0).
Matrix4 RotY(float deg) {
    Matrix4 r;
    float c = std::cos(deg * Deg2Rad), s = std::sin(deg * Deg2Rad);
    r.m[0][0] = c; r.m[0][2] = -s;
    r.m[2][0] = s; r.m[2][2] = c;
    return r;
}
Matrix4 RotZ(float deg) {
    Matrix4 r;
    float c = std::cos(deg * Deg2Rad), s = std::sin(deg * Deg2Rad);
    r.m[0][0] = c; r.m[0][1] = s;
    r.m[1][0] = -s; r.m[1][1] = c;
    return r;
}
}  // namespace

Matrix4 Matrix4::RotateEuler(Vector3 e) {
    // z applied first, then x, then y: R = Ry * Rx * Rz.
    return RotY(e.y) * RotX(e.x) * RotZ(e.z);
}

// The rightmost factor acts first: with t.x = 5, s.x = 2 and no rotation, the point x = 1 goes to
// 1 * 2 + 5 = 7.
Matrix4 Matrix4::TRS(Vector3 t, Vector3 e, Vector3 s) { return Translate(t) * RotateEuler(e) * Scale(s); }

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k][row] * o.m[c][k];
            r.m[c][row] = v;
        }
    return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4 Matrix4::Inverse() const {
    // Invert the 3x3 linear part, then the translation.
    const float a = m[0][0], b = m[1][0], c = m[2][0];
    const float d = m[0][1], e = m[1][1], f = m[2][1];
    const float g = m[0][2], h = m[1][2], i = m[2][2];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    Matrix4 r;
    // A matrix that flattens an axis, for example by a scale of 0, has no inverse; the caller gets
    // the identity instead of infinities.
    if (det == 0) return r;
    const float inv = 1.0f / det;
    r.m[0][0] = A * inv;
    r.m[1][0] = -(b * i - c * h) * inv;
    r.m[2][0] = (b * f - c * e) * inv;
    r.m[0][1] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[2][1] = -(a * f - c * d) * inv;
    r.m[0][2] = C * inv;
    r.m[1][2] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    Vector3 t{m[3][0], m[3][1], m[3][2]};
    // The translation has to be undone through the inverted linear part. With scale 2 and
    // translation 6 the new translation is -3, so x = 8 maps back to 8 * 0.5 - 3 = 1.
    Vector3 it = r.MultiplyVector(t);
    r.m[3][0] = -it.x;
    r.m[3][1] = -it.y;
    r.m[3][2] = -it.z;
    return r;
}

}  // namespace Engine
