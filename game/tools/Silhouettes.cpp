/*
 * Builds a fixed catalogue of pictures from boxes, regular polygons and hand-placed corners,
 * centred on the origin and reaching about 7 units each way. A picture that is not convex is split
 * into convex pieces that overlap or share an edge, so their union has no unwanted gap. Make
 * builds the list once, on the first call to All, and Find searches that same list.
 */
#include "game/tools/Silhouettes.h"

#include <cmath>

#include "game/tools/BoardLayout.h"

namespace nGame::nTools {

using engine::Vec2;

namespace {

// Corners run counter-clockwise from the lower left when x0 < x1 and y0 < y1. Pieces written out
// by hand may run the other way, as the diamond does, so readers of the pieces can't rely on one
// direction.
Polygon Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A regular polygon of `sides` corners, the first one straight up.
Polygon Disc(Vec2 centre, float radius, int sides) {
    Polygon p;
    for (int i = 0; i < sides; ++i) {
        // Starts at 90 degrees and steps by 360 / sides: with 12 sides, corner 3 lies at 180
        // degrees, the leftmost point.
        const double a = M_PI / 2 + 2 * M_PI * i / sides;
        p.push_back({centre.x + static_cast<float>(radius * std::cos(a)),
                     centre.y + static_cast<float>(radius * std::sin(a))});
    }
    return p;
}

// A band between two regular octagons, as eight convex pieces.
std::vector<Polygon> Ring(float inner, float outer) {
    std::vector<Polygon> out;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees gives the octagon upright and level sides. An outer radius of
        // 7.4 therefore reaches only 7.4 * cos(22.5°), about 6.84, along each axis.
        const double a = M_PI / 8 + M_PI / 4 * i, b = a + M_PI / 4;
        auto at = [](double angle, float r) {
            return Vec2{static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle))};
        };
        out.push_back({at(a, inner), at(a, outer), at(b, outer), at(b, inner)});
    }
    return out;
}

std::vector<Silhouette> Make() {
    using S = Symmetry;
    const std::vector<S> mirror{S::MirrorX};
    // Turned half way, a picture with one mirror line no longer reads; one with two may take either.
    const std::vector<S> both{S::MirrorX, S::MirrorXY};
    // For pictures that also land on themselves after a quarter turn: the diamond's corner (0, 7)
    // goes to (-7, 0), which is a corner too.
    const std::vector<S> any{S::MirrorX, S::MirrorXY, S::Turn90};
    std::vector<Silhouette> all;
    all.push_back({"house", {Box(-5.2f, -6.8f, 5.2f, 0.6f), {{-6.9f, 0.6f}, {6.9f, 0.6f}, {0, 7}}}, mirror});
    // The upper tier starts at y = 1, below the lower tier's tip at 3.2, so the two overlap; the
    // trunk meets the lower tier at y = -3.
    all.push_back(
        {"tree",
         {{{-6.9f, -3}, {6.9f, -3}, {0, 3.2f}}, {{-5.4f, 1}, {5.4f, 1}, {0, 7}}, Box(-1.6f, -7, 1.6f, -3)},
         mirror});
    // The lobes reach x = 0.8 and x = -0.8, past the middle line, so they join above the triangle.
    all.push_back({"heart",
                   {Disc({-3.1f, 2.6f}, 3.9f, 12),
                    Disc({3.1f, 2.6f}, 3.9f, 12),
                    {{-6.9f, 1.4f}, {6.9f, 1.4f}, {0, -7}}},
                   mirror});
    all.push_back({"diamond", {{{0, 7}, {7, 0}, {0, -7}, {-7, 0}}}, any});
    all.push_back({"plus", {Box(-2.6f, -7, 2.6f, 7), Box(-7, -2.6f, 7, 2.6f)}, any});
    all.push_back({"ring", Ring(2.0f, 7.4f), any});
    // The tips cross the centre by 0.8 each, which alone would leave a waist about 1.4 wide at y =
    // 0; the box widens it to 3.6.
    all.push_back(
        {"hourglass",
         {{{-6.9f, 7}, {6.9f, 7}, {0, -0.8f}}, {{-6.9f, -7}, {6.9f, -7}, {0, 0.8f}}, Box(-1.8f, -2, 1.8f, 2)},
         both});
    all.push_back(
        {"butterfly",
         {{{0.6f, 0}, {-7, 6.8f}, {-7, -6.8f}}, {{-0.6f, 0}, {7, 6.8f}, {7, -6.8f}}, Box(-1.4f, -5, 1.4f, 5)},
         both});
    all.push_back({"arrow", {{{-7, 0.4f}, {7, 0.4f}, {0, 7}}, Box(-2.8f, -7, 2.8f, 0.4f)}, mirror});
    all.push_back({"cat",
                   {Disc({0, -1.4f}, 5.7f, 8),
                    {{-6.2f, 0.6f}, {-1.2f, 3.6f}, {-6, 7}},
                    {{6.2f, 0.6f}, {1.2f, 3.6f}, {6, 7}}},
                   mirror});
    // The three spikes stand on the band's top edge at y = -0.4, with gaps of 0.2 between their
    // feet.
    all.push_back({"crown",
                   {Box(-6.8f, -6, 6.8f, -0.4f),
                    {{-6.8f, -0.4f}, {-2.6f, -0.4f}, {-5.6f, 6.2f}},
                    {{-2.4f, -0.4f}, {2.4f, -0.4f}, {0, 7}},
                    {{2.6f, -0.4f}, {6.8f, -0.4f}, {5.6f, 6.2f}}},
                   mirror});
    // The crossbar runs the full width and so overlaps both posts. A quarter turn would lay the
    // posts flat, hence two symmetries and not three.
    all.push_back({"gate", {Box(-7, -7, -3, 7), Box(3, -7, 7, 7), Box(-7, -2.2f, 7, 2.2f)}, both});
    all.push_back(
        {"cup",
         {{{-7, 7}, {7, 7}, {4, -2}, {-4, -2}}, Box(-1.4f, -5.4f, 1.4f, -2), Box(-4.6f, -7, 4.6f, -5.4f)},
         mirror});
    return all;
}

}  // namespace

// The list is constant after its first use, so references to it and pointers from Find stay valid
// until the program exits.
const std::vector<Silhouette>& Silhouettes::All() {
    static const std::vector<Silhouette> kAll = Make();
    return kAll;
}

// The match is exact, including case. The result points into the shared list and must not be
// deleted.
const Silhouette* Silhouettes::Find(const std::string& name) {
    for (const Silhouette& s : All())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace nGame::nTools
