/*
 * Cuts an outline into small convex polygons. Decompose first cleans the outline and makes it
 * counter-clockwise, which the later steps rely on because they read a positive cross product as a
 * convex corner. An outline that is already convex and small enough stays whole; others go through
 * Triangulate and MergeConvex, which work on corner indices so that shared edges can be matched
 * exactly. Each part then passes through CleanHull, which also serves callers that have only loose
 * points.
 */
#include "engine/physics/ConvexDecomposer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Twice the signed area of the triangle o, a, b: positive when the path turns left at a.
float Cross3(Vec2 o, Vec2 a, Vec2 b) {
    return (a - o).Cross(b - o);
}

float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) a += p[i].Cross(p[(i + 1) % n]);
    return a * 0.5f;
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

void ConvexDecomposer::Clean(std::vector<Vec2>& p) {
    // A single NaN or infinite corner discards the outline, since distance tests on it would mean
    // nothing.
    if (!std::all_of(p.begin(), p.end(), Finite)) {
        p.clear();
        return;
    }
    // Weld runs of near-identical corners, including across the seam.
    std::vector<Vec2> out;
    // Each corner is compared with the last one kept, not the last one read: along a line, 0,
    // 0.003 and 0.006 keep 0 and 0.006.
    for (Vec2 v : p)
        if (out.empty() || Vec2::Distance(out.back(), v) >= kWeld) out.push_back(v);
    while (out.size() > 1 && Vec2::Distance(out.front(), out.back()) < kWeld) out.pop_back();
    // Drop corners that lie on the line through their neighbours (also zero-width spikes).
    bool changed = true;
    while (changed && out.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            const Vec2 a = out[(i + out.size() - 1) % out.size()], b = out[i], c = out[(i + 1) % out.size()];
            const float base = Vec2::Distance(a, c);
            // The cross product is base times the height of b above the line a-c, so for longer
            // bases this drops corners less than 0.0005 off the line.
            const bool onLine = std::fabs(Cross3(a, b, c)) <= kWeld * 0.1f * std::max(base, kWeld);
            if (onLine || Vec2::Distance(a, c) < kWeld) {
                out.erase(out.begin() + static_cast<long>(i));
                changed = true;
                // At i = 0 this wraps round and the loop's ++i brings it back to 0, so the corner
                // that moved into the gap is tested too.
                --i;
            }
        }
    }
    p = std::move(out);
}

std::vector<Vec2> ConvexDecomposer::CleanHull(std::vector<Vec2> points) {
    std::vector<Vec2> welded;
    for (Vec2 v : points) {
        if (!Finite(v)) return {};
        bool near = false;
        // Compares with all points kept so far, because the input need not be in outline order.
        for (Vec2 w : welded) near = near || Vec2::Distance(v, w) < kWeld;
        if (!near) welded.push_back(v);
    }
    if (welded.size() < 3) return {};
    std::sort(welded.begin(), welded.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Monotone chain; collinear corners are left out.
    std::vector<Vec2> hull(2 * welded.size());
    size_t k = 0;
    for (size_t i = 0; i < welded.size(); ++i) {
        while (k >= 2 && Cross3(hull[k - 2], hull[k - 1], welded[i]) <= 0) --k;
        hull[k++] = welded[i];
    }
    // Walks back from right to left for the upper chain. The bound k + 1 keeps the rightmost
    // point, the end of the lower chain, from being popped.
    for (size_t i = welded.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross3(hull[k - 2], hull[k - 1], welded[i]) <= 0) --k;
        hull[k++] = welded[i];
    }
    // The upper chain ends on the starting point again, so the last entry is a duplicate.
    hull.resize(k - 1);
    if (hull.size() < 3 || SignedArea(hull) < kMinArea) return {};
    return hull;
}

bool ConvexDecomposer::IsConvex(const std::vector<Vec2>& p, const std::vector<int>& idx) {
    const size_t n = idx.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = p[idx[(i + n - 1) % n]], b = p[idx[i]], c = p[idx[(i + 1) % n]];
        // The small tolerance lets straight corners pass; CleanHull removes them later.
        if (Cross3(a, b, c) < -1e-6f) return false;
    }
    return true;
}

// Expects counter-clockwise corners. Each cut removes one corner, so n corners give n - 2
// triangles unless no convex corner is left and the loop stops early.
std::vector<std::vector<int>> ConvexDecomposer::Triangulate(const std::vector<Vec2>& p) {
    std::vector<int> ring(p.size());
    for (size_t i = 0; i < p.size(); ++i) ring[i] = static_cast<int>(i);
    std::vector<std::vector<int>> tris;
    while (ring.size() > 3) {
        const size_t m = ring.size();
        size_t ear = m, fallback = m;
        float fallbackTurn = 0;
        for (size_t i = 0; i < m && ear == m; ++i) {
            const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            const Vec2 a = p[ia], b = p[ib], c = p[ic];
            const float turn = Cross3(a, b, c);
            if (turn <= 0) continue;
            if (turn > fallbackTurn) {
                fallbackTurn = turn;
                fallback = i;
            }
            bool blocked = false;
            for (int j : ring) {
                if (j == ia || j == ib || j == ic) continue;
                const Vec2 q = p[j];
                // A different index at the same position occurs where an outline touches itself,
                // and must not block the ear.
                if (q == a || q == b || q == c) continue;
                if (Cross3(a, b, q) >= 0 && Cross3(b, c, q) >= 0 && Cross3(c, a, q) >= 0) {
                    blocked = true;
                    break;
                }
            }
            if (!blocked) ear = i;
        }
        // A self-touching or self-crossing outline may have no clean ear; clip its sharpest convex corner.
        const size_t cut = ear != m ? ear : fallback;
        if (cut == m) break;
        tris.push_back({ring[(cut + m - 1) % m], ring[cut], ring[(cut + 1) % m]});
        ring.erase(ring.begin() + static_cast<long>(cut));
    }
    if (ring.size() == 3) tris.push_back(ring);
    return tris;
}

void ConvexDecomposer::MergeConvex(const std::vector<Vec2>& p, std::vector<std::vector<int>>& pieces) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                const auto& a = pieces[i];
                const auto& b = pieces[j];
                // The two shared corners count once: pieces of 7 and 3 give 8 and fit, 8 and 3
                // give 9 and do not.
                if (a.size() + b.size() - 2 > static_cast<size_t>(kMaxVertices)) continue;
                for (size_t ea = 0; ea < a.size() && !merged; ++ea) {
                    const int u = a[ea], v = a[(ea + 1) % a.size()];
                    for (size_t eb = 0; eb < b.size(); ++eb) {
                        // Both pieces wind the same way, so they run along a shared edge in
                        // opposite directions.
                        if (b[eb] != v || b[(eb + 1) % b.size()] != u) continue;
                        // a from v round to u, then b's corners strictly between u and v.
                        std::vector<int> joined;
                        // For a = {0, 1, 2} and b = {0, 2, 3} the shared edge has u = 2 and v = 0,
                        // which gives 0, 1, 2 and then 3.
                        for (size_t k = 0; k < a.size(); ++k) joined.push_back(a[(ea + 1 + k) % a.size()]);
                        for (size_t k = 2; k < b.size(); ++k) joined.push_back(b[(eb + k) % b.size()]);
                        if (IsConvex(p, joined)) {
                            pieces[i] = std::move(joined);
                            pieces.erase(pieces.begin() + static_cast<long>(j));
                            // Ends all the loops and restarts the scan, since a and b refer into
                            // the list that has just changed.
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
}

bool ConvexDecomposer::Decompose(std::vector<Vec2> outline, std::vector<std::vector<Vec2>>& pieces) {
    Clean(outline);
    if (outline.size() < 3) return false;
    const float area = SignedArea(outline);
    if (std::fabs(area) < kMinArea) return false;
    if (area < 0) std::reverse(outline.begin(), outline.end());

    std::vector<int> all(outline.size());
    for (size_t i = 0; i < outline.size(); ++i) all[i] = static_cast<int>(i);
    std::vector<std::vector<int>> parts;
    if (outline.size() <= static_cast<size_t>(kMaxVertices) && IsConvex(outline, all)) {
        parts.push_back(std::move(all));
    } else {
        parts = Triangulate(outline);
        MergeConvex(outline, parts);
    }
    // The caller's list may already hold pieces, so success is judged by growth.
    const size_t before = pieces.size();
    for (const auto& part : parts) {
        std::vector<Vec2> pts;
        for (int k : part) pts.push_back(outline[k]);
        auto hull = CleanHull(std::move(pts));
        if (!hull.empty() && hull.size() <= static_cast<size_t>(kMaxVertices))
            pieces.push_back(std::move(hull));
    }
    return pieces.size() > before;
}

}  // namespace engine
