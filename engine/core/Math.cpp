/*
 * Builds, multiplies and inverts the column-major matrices behind node placement. TRS takes the
 * matrix from Rotation, scales its columns and writes the translation, while TRS2D starts from a
 * cosine and sine the caller already has. Inverse relies on the fixed last row, so it solves the
 * 3x3 part first and derives the translation from it.
 */
#include "engine/core/Math.h"

namespace engine {

// The right-hand matrix acts first, so parent * local carries a point from local space through the
// parent's.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(rr, k) * o.At(k, c);
            r.At(rr, c) = s;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::Inverse() const {
    // Affine inverse: invert the 3x3 part, then the translation.
    const float a = At(0, 0), b = At(0, 1), c = At(0, 2);
    const float d = At(1, 0), e = At(1, 1), f = At(1, 2);
    const float g = At(2, 0), h = At(2, 1), i = At(2, 2);
    // First-row cofactors, used twice: they give the determinant here and, divided by it, the
    // first column of the inverse.
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    // A scale of zero on one axis makes the determinant 0. The identity comes back then,
    // translation included, instead of infinities.
    if (std::fabs(det) < 1e-12f) return r;
    const float inv = 1.0f / det;
    r.At(0, 0) = A * inv;
    r.At(0, 1) = -(b * i - c * h) * inv;
    r.At(0, 2) = (b * f - c * e) * inv;
    r.At(1, 0) = B * inv;
    r.At(1, 1) = (a * i - c * g) * inv;
    r.At(1, 2) = -(a * f - c * d) * inv;
    r.At(2, 0) = C * inv;
    r.At(2, 1) = -(a * h - b * g) * inv;
    r.At(2, 2) = (a * e - b * d) * inv;
    // Undoing p' = M*p + t gives p = inv(M)*p' - inv(M)*t. With scale 2 and translation 10 the
    // inverse has scale 0.5 and translation -5.
    const Vec3 t = Translation();
    const Vec3 it = r.MultiplyVector(t);
    r.m[12] = -it.x;
    r.m[13] = -it.y;
    r.m[14] = -it.z;
    return r;
}

Mat4 Mat4::Rotation(Vec3 e) {
    if (e.x == 0 && e.y == 0) {
        // Turned about z only, as every 2D node is: the same matrix as the full product (which turns a
        // negative zero positive) for a third of the trigonometry.
        const float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
        Mat4 rz;
        rz.At(0, 0) = cz + 0.0f;
        rz.At(0, 1) = -sz + 0.0f;
        rz.At(1, 0) = sz + 0.0f;
        rz.At(1, 1) = cz + 0.0f;
        return rz;
    }
    const float cx = std::cos(e.x * kDeg2Rad), sx = std::sin(e.x * kDeg2Rad);
    const float cy = std::cos(e.y * kDeg2Rad), sy = std::sin(e.y * kDeg2Rad);
    const float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
    Mat4 rx, ry, rz;
    rx.At(1, 1) = cx;
    rx.At(1, 2) = -sx;
    rx.At(2, 1) = sx;
    rx.At(2, 2) = cx;
    ry.At(0, 0) = cy;
    ry.At(0, 2) = sy;
    ry.At(2, 0) = -sy;
    ry.At(2, 2) = cy;
    rz.At(0, 0) = cz;
    rz.At(0, 1) = -sz;
    rz.At(1, 0) = sz;
    rz.At(1, 1) = cz;
    return ry * rx * rz;
}

Mat4 Mat4::TRS(Vec3 t, Vec3 eulerDeg, Vec3 s) {
    Mat4 r = Rotation(eulerDeg);
    // Scaling columns, not rows, equals Rotation * Scale: the scale acts along the node's own axes
    // before the turn.
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) *= s.x;
        r.At(row, 1) *= s.y;
        r.At(row, 2) *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::TRS2D(Vec3 t, float c, float s, Vec3 k) {
    Mat4 r;
    // Zero is added before the scale, as in Rotation's z-only path, so an angle of 0 gives no
    // negative zero from -s.
    r.At(0, 0) = (c + 0.0f) * k.x;
    r.At(0, 1) = (-s + 0.0f) * k.y;
    r.At(1, 0) = (s + 0.0f) * k.x;
    r.At(1, 1) = (c + 0.0f) * k.y;
    r.At(2, 2) = k.z;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

}  // namespace engine
