/*
 * Gives each test a fresh world whose messages go to a capturing logger, so that warnings can be
 * checked as well as positions. A test builds nodes with MakeShape or MakeBar, may hang them with
 * Pin, steps the world and then asks about points with Found.
 */
#pragma once
// A headless world plus helpers that build the bars the physics tests use.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using engine::Vec2;
using engine::Vec3;

// Corners run counter-clockwise from the lower left around the centre c: Rect(4, 1) goes from (-2,
// -0.5) to (2, 0.5).
inline std::vector<Vec2> Rect(float w, float h, Vec2 c = {}) {
    return {{c.x - w / 2, c.y - h / 2},
            {c.x + w / 2, c.y - h / 2},
            {c.x + w / 2, c.y + h / 2},
            {c.x - w / 2, c.y + h / 2}};
}

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() : world(MakeConfig(log)) { log.EnableCapture(true); }

    static engine::WorldConfig MakeConfig(engine::Logger& log) {
        engine::WorldConfig cfg;
        cfg.assetsDir = PINFALL_ASSETS_DIR;
        cfg.log = &log;
        return cfg;
    }

    engine::Physics2D& Physics() { return world.GetPhysics(); }

    // A node with one polygon path, optionally a dynamic body.
    engine::Node* MakeShape(const char* name, const std::vector<Vec2>& path, Vec3 pos = {},
                            bool body = false) {
        engine::Node* n = world.CreateNode(name);
        n->SetLocalPosition(pos);
        if (body) n->AddComponent<engine::Rigidbody2D>();
        auto* poly = n->AddComponent<engine::PolygonCollider2D>();
        poly->SetPathCount(1);
        poly->SetPath(0, path);
        return n;
    }

    // The 4 x 1 bar of the game, dynamic, at the origin.
    engine::Node* MakeBar(const char* name = "bar") { return MakeShape(name, Rect(4, 1), {}, true); }

    // The anchor is in the bar's own space. The joint comes back enabled, so a test that wants it
    // off has to disable it.
    engine::HingeJoint2D* Pin(engine::Node* bar, Vec2 anchor) {
        auto* j = bar->AddComponent<engine::HingeJoint2D>();
        j->SetAnchor(anchor);
        return j;
    }

    bool Found(Vec2 p, uint32_t mask = engine::Physics2D::kAllLayers) {
        return Physics().OverlapPoint(p, mask) != nullptr;
    }

    // Must stay declared before the world, which is given its address: members are built in this
    // order and destroyed in reverse, so the logger outlives the world.
    engine::Logger log;
    engine::World world;
};

}  // namespace physics_test
