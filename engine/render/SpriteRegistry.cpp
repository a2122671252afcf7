#include "engine/render/SpriteRegistry.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/json/JsonReader.h"

namespace engine {

namespace {

using nlohmann::json;

float Number(const json& j, const char* what) {
    if (!j.is_number()) throw std::runtime_error(std::string(what) + " must be a number");
    return j.get<float>();
}

std::vector<float> Numbers(const json& j, size_t count, const char* what) {
    if (!j.is_array() || j.size() != count)
        throw std::runtime_error(std::string(what) + " must be a list of " + std::to_string(count) +
                                 " numbers");
    std::vector<float> out;
    for (const json& v : j) out.push_back(Number(v, what));
    return out;
}

// Keys become file paths under the art folder, so they may not climb out of it.
bool SafeKey(const std::string& key) {
    if (key.empty() || key.front() == '/' || key.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(key))
        if (part == ".." || part == ".") return false;
    return true;
}

uint32_t BigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

constexpr uint32_t kMaxSide = 16384;

// The image size from the PNG header alone: headless runs never decode pixels.
void ReadPngSize(const std::filesystem::path& file, Sprite& s) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("image " + file.string() + " cannot be opened");
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (in.gcount() != 24 || !std::equal(kSig, kSig + 8, h) || std::string(h + 12, h + 16) != "IHDR")
        throw std::runtime_error("image " + file.string() + " is not a PNG file");
    const uint32_t w = BigEndian(h + 16), ht = BigEndian(h + 20);
    if (w == 0 || ht == 0 || w > kMaxSide || ht > kMaxSide)
        throw std::runtime_error("image " + file.string() + " has an impossible size");
    s.pixelWidth = static_cast<int>(w);
    s.pixelHeight = static_cast<int>(ht);
}

// A list that gives the image's size itself (the page's, whose art arrives after the list is read).
void ReadListedSize(const json& j, Sprite& s) {
    const auto wh = Numbers(j, 2, "size");
    for (const float v : wh)
        if (!(v >= 1 && v <= kMaxSide) || v != std::floor(v))
            throw std::runtime_error("size must be two whole numbers of pixels from 1 to 16384");
    s.pixelWidth = static_cast<int>(wh[0]);
    s.pixelHeight = static_cast<int>(wh[1]);
}

Sprite ParseSprite(const std::string& key, const json& j, const std::filesystem::path& artDir) {
    if (!SafeKey(key)) throw std::runtime_error("the name is not a path inside the art folder");
    if (!j.is_object()) throw std::runtime_error("the entry must be an object");
    Sprite s;
    s.name = key;
    s.file = "art/" + key + ".png";
    if (j.contains("ppu")) s.ppu = Number(j["ppu"], "ppu");
    if (!(s.ppu > 0)) throw std::runtime_error("ppu must be above zero");
    if (j.contains("pivot")) {
        const auto p = Numbers(j["pivot"], 2, "pivot");
        s.pivot = {p[0], p[1]};
    }
    if (j.contains("border")) {
        const auto b = Numbers(j["border"], 4, "border");
        for (int i = 0; i < 4; ++i) {
            if (b[i] < 0) throw std::runtime_error("border values may not be negative");
            s.border[i] = b[i];
        }
    }
    if (j.contains("physicsShapes")) {
        const json& shapes = j["physicsShapes"];
        if (!shapes.is_array()) throw std::runtime_error("physicsShapes must be a list of polygons");
        for (const json& poly : shapes) {
            if (!poly.is_array() || poly.size() < 3)
                throw std::runtime_error("each physics shape needs at least 3 points");
            std::vector<Vec2> pts;
            for (const json& pt : poly) {
                const auto xy = Numbers(pt, 2, "a physics shape point");
                pts.push_back({xy[0], xy[1]});
            }
            s.physicsShapes.push_back(std::move(pts));
        }
    }
    if (j.contains("size"))
        ReadListedSize(j["size"], s);
    else
        ReadPngSize(artDir / (key + ".png"), s);
    return s;
}

}  // namespace

SpriteRegistry::SpriteRegistry(World& world) {
    std::string error;
    const auto file = world.GetAssetsDir() / "art" / "sprites.json";
    if (!world.GetAssetsDir().empty() && !LoadFile(file.string(), error)) world.GetLog().UserError(error);
}

const Sprite* SpriteRegistry::Get(const std::string& name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : it->second.get();
}

const Sprite* SpriteRegistry::Register(Sprite sprite) {
    // Renderers hold sprite pointers: a re-registered name updates the same object in place.
    if (auto it = _sprites.find(sprite.name); it != _sprites.end()) {
        *it->second = std::move(sprite);
        return it->second.get();
    }
    auto p = std::make_unique<Sprite>(std::move(sprite));
    const Sprite* raw = p.get();
    _sprites[raw->name] = std::move(p);
    return raw;
}

bool SpriteRegistry::LoadFile(const std::string& path, std::string& error) {
    std::string why;
    auto parsed = JsonReader::ParseFile<json>(path, {8u << 20, 16}, why);
    if (!parsed) {
        error = "sprite list " + path + (why.rfind("line ", 0) == 0 ? " is not valid JSON: " : ": ") + why;
        return false;
    }
    json root = std::move(*parsed);
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_object()) {
        error = "sprite list " + path + " has no \"sprites\" object";
        return false;
    }
    // Good entries load even when others are broken; every broken one is named in the error.
    const auto artDir = std::filesystem::path(path).parent_path();
    std::string problems;
    int bad = 0;
    for (const auto& [key, entry] : root["sprites"].items()) {
        try {
            Register(ParseSprite(key, entry, artDir));
        } catch (const std::exception& e) {
            ++bad;
            if (bad <= 8) problems += "; sprite \"" + key + "\": " + e.what();
        }
    }
    if (bad == 0) return true;
    error = "sprite list " + path + ": " + std::to_string(bad) + " sprite(s) skipped" + problems;
    if (bad > 8) error += "; ...";
    return false;
}

}  // namespace engine
