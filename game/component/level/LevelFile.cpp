/*
 * Turns level text into a LevelRecord and back, refusing text that breaks the form or the limits.
 * Reading passes a size test, a nesting test and a JSON parse that watches for repeated keys;
 * Reader then walks the document and throws FileFault at the first fault. ParseLevelText turns
 * that into one message and fills the caller's record only on success. Writing builds JSON in a
 * fixed field order and lays it out with Emit. SaveLevelFile parses its own text again and
 * compares the records before it touches the disk.
 */
#include "game/component/level/LevelFile.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/CharConv.h"
#include "engine/io/FileBytes.h"
#include "engine/json/JsonReader.h"
#include "engine/log/MessageText.h"

namespace nGame::nGameComponent::nLevel {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Thrown inside the reader only; ParseLevelText turns it into the one message.
struct FileFault {
    // Path of the faulty field, such as layers[0].bars[2].sprite, put together by Join and Index.
    std::string place;
    std::string what;
};

// Does not return, so code after a check can rely on what was checked.
[[noreturn]] void Fail(const std::string& place, std::string what) {
    throw FileFault{place, std::move(what)};
}

std::string Quote(const std::string& s) {
    return engine::MessageText::Quote(s, 40);
}

// An empty parent means the top level, so a root field reads "format" rather than ".format".
std::string Join(const std::string& parent, std::string_view key) {
    return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}
// Positions count from zero: the third box is boxes[2].
std::string Index(const std::string& parent, size_t i) {
    return parent + "[" + std::to_string(i) + "]";
}

// JSON text yields no other kinds than these, so what is left at the end is an object.
const char* TypeName(const Json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "an array";
    return "an object";
}

template <size_t N>
std::string NameList(const std::array<const char*, N>& names) {
    std::string s;
    for (const char* n : names) s += (s.empty() ? "" : ", ") + std::string(n);
    return s;
}

// Walks a parsed document into a LevelRecord, failing at the first fault.
class Reader {
public:
    explicit Reader(const LevelCheck& check) : _check(check) {}

    // Reads the fields first and leaves the checks that need the whole level, ids and stacking,
    // until the layers are in the record.
    LevelRecord ReadLevel(const Json& root) {
        if (!root.is_object()) Fail("(top level)", std::string("must be an object, found ") + TypeName(root));
        LevelRecord level;
        // The format goes first: a newer file may carry fields this reader has never heard of.
        ReadInt(root, "", "format", level.format, true);
        if (level.format > kLevelFormat)
            Fail("format", "format " + std::to_string(level.format) + " is newer than this game reads (" +
                               std::to_string(kLevelFormat) + "); update the game");
        // Higher numbers were refused above, so this catches those below kLevelFormat, zero and
        // negatives included.
        if (level.format != kLevelFormat)
            Fail("format", "unsupported format " + std::to_string(level.format));
        CheckKeys(root, "", {"format", "isLevelHard", "slotCount", "boxes", "layers"});
        ReadBool(root, "", "isLevelHard", level.isLevelHard);
        ReadInt(root, "", "slotCount", level.slotCount, true);
        if (level.slotCount < 1 || level.slotCount > 9)
            Fail("slotCount", "must be 1 to 9, found " + std::to_string(level.slotCount));
        // Static, so that the reference below can bind to an empty array without copying.
        // allowNoBoxes excuses a missing or an empty list; a "boxes" value of another type still
        // fails in Array.
        static const Json kNoBoxes = Json::array();
        const Json& boxes =
            _check.allowNoBoxes && !root.contains("boxes") ? kNoBoxes : Array(root, "", "boxes");
        if (boxes.empty() && !_check.allowNoBoxes) Fail("boxes", "a level needs at least one box");
        // Tested before the loop, so an oversized list is refused before its entries are read.
        Limit(boxes.size(), LevelLimits::kMaxBoxes, "boxes", "boxes in a level");
        for (size_t i = 0; i < boxes.size(); ++i) level.boxes.push_back(ReadBox(boxes[i], Index("boxes", i)));
        const Json& layers = Array(root, "", "layers");
        Limit(layers.size(), LevelLimits::kMaxLayers, "layers", "layers in a level");
        for (size_t i = 0; i < layers.size(); ++i)
            level.layers.push_back(ReadLayer(layers[i], Index("layers", i)));
        CheckScrewIds(level);
        // Bounds need sprite sizes, so stacking is tested only when the caller supplies a way to
        // look them up.
        if (_check.barSize) CheckStacking(level);
        return level;
    }

private:
    // Held by reference: the check must outlive the reader.
    const LevelCheck& _check;
    // Running totals across the whole level. They are not reset, so a Reader serves for one level.
    size_t _bars = 0, _screws = 0;

    // A misspelt optional field would otherwise be passed over and silently leave its default in
    // place, so an unknown name is a fault and the message lists the known ones.
    static void CheckKeys(const Json& obj, const std::string& place,
                          std::initializer_list<std::string_view> allowed) {
        for (const auto& item : obj.items()) {
            if (std::find(allowed.begin(), allowed.end(), item.key()) != allowed.end()) continue;
            std::string list;
            for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            Fail(Join(place, engine::MessageText::Escape(item.key(), 40)),
                 "unknown field (known here: " + list + ")");
        }
    }
    static void CheckObject(const Json& v, const std::string& place) {
        if (!v.is_object()) Fail(place, std::string("must be an object, found ") + TypeName(v));
    }
    // The value under `key`, or null when absent; a missing required field fails.
    static const Json* Field(const Json& obj, const std::string& place, const char* key, bool required) {
        // A key whose value is null counts as present; the caller's type test then reports it as
        // null.
        const auto it = obj.find(key);
        if (it != obj.end()) return &*it;
        if (required) Fail(Join(place, key), "missing required field");
        return nullptr;
    }
    // The dereference holds because Field, asked for a required key, returns a pointer or throws.
    // The result refers into the parsed document and lives only as long as that does.
    static const Json& Array(const Json& obj, const std::string& place, const char* key) {
        const Json& v = *Field(obj, place, key, true);
        if (!v.is_array()) Fail(Join(place, key), std::string("must be an array, found ") + TypeName(v));
        return v;
    }
    // An absent field leaves dst untouched, so the record's own default stands, for example active
    // = true.
    static void ReadBool(const Json& obj, const std::string& place, const char* key, bool& dst) {
        const Json* v = Field(obj, place, key, false);
        if (!v) return;
        if (!v->is_boolean())
            Fail(Join(place, key), std::string("must be true or false, found ") + TypeName(*v));
        dst = v->get<bool>();
    }
    static void ReadInt(const Json& obj, const std::string& place, const char* key, int& dst, bool required) {
        const Json* v = Field(obj, place, key, required);
        if (!v) return;
        // A number written with a fraction or an exponent, such as 5.0, is held by the parser as
        // floating point and is refused here.
        if (!v->is_number_integer())
            Fail(Join(place, key), std::string("must be a whole number, found ") + TypeName(*v));
        // The parser stores non-negative integers as unsigned, so those are compared as unsigned.
        // 3000000000 exceeds 2147483647 and fails; a value beyond the int64 range would wrap to a
        // negative number if it were read as signed first.
        const bool fits = v->is_number_unsigned()
                              ? v->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                              : v->get<int64_t>() >= std::numeric_limits<int>::min() &&
                                    v->get<int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) Fail(Join(place, key), "number out of range");
        // The value is known to lie in the range of int by now, so neither conversion changes it.
        dst = static_cast<int>(v->get<int64_t>());
    }
    static void ReadString(const Json& obj, const std::string& place, const char* key, std::string& dst,
                           bool required) {
        const Json* v = Field(obj, place, key, required);
        if (!v) return;
        if (!v->is_string()) Fail(Join(place, key), std::string("must be a string, found ") + TypeName(*v));
        dst = v->get<std::string>();
        // Length is counted in bytes, not characters, so text outside ASCII reaches the limit with
        // fewer letters.
        if (dst.size() > LevelLimits::kMaxTextBytes)
            Fail(Join(place, key),
                 "too long: at most " + std::to_string(LevelLimits::kMaxTextBytes) + " bytes");
    }
    // A number within ±limit.
    static float ReadFloat(const Json& v, const std::string& place, float limit) {
        if (!v.is_number()) Fail(place, std::string("must be a number, found ") + TypeName(v));
        // Range is tested on the double, before narrowing, so a huge value is reported rather than
        // cast to a float that cannot hold it.
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > limit)
            Fail(place, "number out of range: must lie between -" + Number(limit) + " and " + Number(limit));
        return static_cast<float>(d);
    }
    static void ReadVec2(const Json& obj, const std::string& place, const char* key, engine::Vec2& dst,
                         float limit) {
        const std::string at = Join(place, key);
        // A position has no default to fall back on: the field must be present and hold exactly
        // two entries.
        const Json& v = *Field(obj, place, key, true);
        if (!v.is_array() || v.size() != 2) Fail(at, "must be [x, y]");
        dst = {ReadFloat(v[0], Index(at, 0), limit), ReadFloat(v[1], Index(at, 1), limit)};
    }
    static std::string Number(float f) {
        char buf[32];
        // %g drops trailing zeros, so a limit of 20 reads "20" in a message and not "20.000000".
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
        return buf;
    }
    static void Limit(size_t count, size_t limit, const std::string& place, const char* what) {
        // A count equal to the limit still passes.
        if (count > limit) Fail(place, "too many: at most " + std::to_string(limit) + " " + what);
    }
    // Colours are required wherever they occur, and dst is written only after the name has been
    // recognised.
    static void ReadColor(const Json& obj, const std::string& place, const char* key, eColorType& dst) {
        std::string name;
        ReadString(obj, place, key, name, true);
        const auto c = ParseColor(name);
        if (!c)
            Fail(Join(place, key),
                 "unknown colour " + Quote(name) + " (colours: " + NameList(kColorNames) + ")");
        dst = *c;
    }
    static eScrewShape ShapeValue(const Json& v, const std::string& place) {
        if (!v.is_string()) Fail(place, std::string("must be a shape name, found ") + TypeName(v));
        const std::string name = v.get<std::string>();
        const auto s = ParseShape(name);
        if (!s) Fail(place, "unknown shape " + Quote(name) + " (shapes: " + NameList(kShapeNames) + ")");
        return *s;
    }

    BoxRecord ReadBox(const Json& v, const std::string& place) {
        CheckObject(v, place);
        CheckKeys(v, place, {"color", "shapes"});
        BoxRecord box;
        ReadColor(v, place, "color", box.color);
        const Json& shapes = Array(v, place, "shapes");
        // Zero slots would pass the array test and the upper limit, so the lower end needs its own
        // check.
        if (shapes.empty()) Fail(Join(place, "shapes"), "a box needs at least one slot");
        Limit(shapes.size(), LevelLimits::kMaxBoxSlots, Join(place, "shapes"), "slots in a box");
        // The order in the file is kept, since it is the slot order of the box.
        for (size_t i = 0; i < shapes.size(); ++i)
            box.shapes.push_back(ShapeValue(shapes[i], Index(Join(place, "shapes"), i)));
        return box;
    }

    LayerRecord ReadLayer(const Json& v, const std::string& place) {
        CheckObject(v, place);
        CheckKeys(v, place, {"name", "active", "layerOrder", "barColor", "bars"});
        LayerRecord layer;
        ReadString(v, place, "name", layer.name, false);
        ReadBool(v, place, "active", layer.active);
        ReadInt(v, place, "layerOrder", layer.layerOrder, true);
        if (layer.layerOrder < -LevelLimits::kMaxLayerOrder || layer.layerOrder > LevelLimits::kMaxLayerOrder)
            Fail(Join(place, "layerOrder"), "must lie between -" +
                                                std::to_string(LevelLimits::kMaxLayerOrder) + " and " +
                                                std::to_string(LevelLimits::kMaxLayerOrder));
        ReadColor(v, place, "barColor", layer.barColor);
        const Json& bars = Array(v, place, "bars");
        for (size_t i = 0; i < bars.size(); ++i) {
            const std::string at = Index(Join(place, "bars"), i);
            // The total is raised before the test, so the bar just past the limit is the one
            // named, and it is refused before it is read. The count runs on from layer to layer
            // and includes inactive bars.
            Limit(++_bars, LevelLimits::kMaxBars, at, "bars in a level");
            layer.bars.push_back(ReadBar(bars[i], at));
        }
        return layer;
    }

    BarRecord ReadBar(const Json& v, const std::string& place) {
        CheckObject(v, place);
        CheckKeys(v, place, {"name", "active", "sprite", "position", "rotation", "screws"});
        BarRecord bar;
        ReadString(v, place, "name", bar.name, false);
        ReadBool(v, place, "active", bar.active);
        ReadString(v, place, "sprite", bar.sprite, true);
        // ReadString accepts an empty string, so a required text can still be blank here.
        if (bar.sprite.empty()) Fail(Join(place, "sprite"), "must name a sprite");
        // Without a lookup from the caller, a sprite name is taken as it stands.
        if (_check.isKnownSprite && !_check.isKnownSprite(bar.sprite))
            Fail(Join(place, "sprite"), "unknown sprite " + Quote(bar.sprite));
        ReadVec2(v, place, "position", bar.position, LevelLimits::kMaxBarPosition);
        if (const Json* r = Field(v, place, "rotation", false))
            bar.rotation = ReadFloat(*r, Join(place, "rotation"), LevelLimits::kMaxRotation);
        const Json& screws = Array(v, place, "screws");
        for (size_t i = 0; i < screws.size(); ++i) {
            const std::string at = Index(Join(place, "screws"), i);
            // Counted over the whole level like the bars, inactive screws included.
            Limit(++_screws, LevelLimits::kMaxScrews, at, "screws in a level");
            bar.screws.push_back(ReadScrew(screws[i], at));
        }
        return bar;
    }

    static ScrewRecord ReadScrew(const Json& v, const std::string& place) {
        CheckObject(v, place);
        CheckKeys(
            v, place,
            {"id", "name", "active", "position", "color", "shape", "isIce", "isShutter", "isShutterOpening",
             "isBomb", "bombCounter", "link", "savedIceBody", "savedShutterBody", "savedBombBody"});
        ScrewRecord s;
        ReadString(v, place, "id", s.id, true);
        // The empty string is how a link says "no partner", so it cannot serve as an id.
        if (s.id.empty()) Fail(Join(place, "id"), "must not be empty");
        ReadString(v, place, "name", s.name, false);
        ReadBool(v, place, "active", s.active);
        ReadVec2(v, place, "position", s.position, LevelLimits::kMaxScrewPosition);
        ReadColor(v, place, "color", s.color);
        // Unlike the colour, the shape may be left out; the record's Phillips then stays.
        if (const Json* sh = Field(v, place, "shape", false)) s.shape = ShapeValue(*sh, Join(place, "shape"));
        ReadBool(v, place, "isIce", s.isIce);
        ReadBool(v, place, "isShutter", s.isShutter);
        ReadBool(v, place, "isShutterOpening", s.isShutterOpening);
        ReadBool(v, place, "isBomb", s.isBomb);
        ReadInt(v, place, "bombCounter", s.bombCounter, false);
        if (s.bombCounter < 0) Fail(Join(place, "bombCounter"), "must not be negative");
        if (s.bombCounter > LevelLimits::kMaxBombCounter)
            Fail(Join(place, "bombCounter"),
                 "must be at most " + std::to_string(LevelLimits::kMaxBombCounter));
        ReadString(v, place, "link", s.link, false);
        ReadBool(v, place, "savedIceBody", s.savedIceBody);
        ReadBool(v, place, "savedShutterBody", s.savedShutterBody);
        ReadBool(v, place, "savedBombBody", s.savedBombBody);
        return s;
    }

    // The deepest stack of bar bounds over one point, in the whole level and in one layer. The deepest
    // point lies at the lower left corner of the overlap of the bounds over it, so the corners formed by
    // the bounds' left and bottom edges are the only points to try.
    void CheckStacking(const LevelRecord& level) const {
        // Upright rectangle around a bar as turned, with the layer and bar positions needed to
        // name it in a message.
        struct Bounds {
            float x0, y0, x1, y1;
            size_t layer, bar;
        };
        std::vector<Bounds> all;
        for (size_t l = 0; l < level.layers.size(); ++l) {
            if (!level.layers[l].active) continue;
            for (size_t b = 0; b < level.layers[l].bars.size(); ++b) {
                const BarRecord& bar = level.layers[l].bars[b];
                // An inactive bar, or one whose sprite has no known size, takes no part in the
                // test.
                const auto size = bar.active ? _check.barSize(bar.sprite) : std::nullopt;
                if (!size) continue;
                const float rad = bar.rotation * 3.14159265f / 180.0f;
                const float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
                // Half the width and height of the upright rectangle around the turned sprite. A 4
                // by 2 bar at 90 degrees has c = 0 and s = 1, which gives hx = 1 and hy = 2. The
                // absolute values taken above keep both extents from going negative at other
                // angles.
                const float hx = 0.5f * (size->x * c + size->y * s), hy = 0.5f * (size->x * s + size->y * c);
                all.push_back({bar.position.x - hx, bar.position.y - hy, bar.position.x + hx,
                               bar.position.y + hy, l, b});
            }
        }
        // The left edge comes from px and the bottom edge from py, which may be the same bar. With
        // the counting pass inside, the work can grow with the cube of the number of bars, so
        // kMaxBars also bounds the time spent here.
        for (const Bounds& px : all)
            for (const Bounds& py : all) {
                const float x = px.x0, y = py.y0;
                // Skips corners outside either rectangle. Take one spanning 0 to 4 and another
                // spanning 2 to 6 on both axes: the second's left edge with the first's bottom
                // edge gives (2, 0), which lies below the second and is skipped. The second paired
                // with itself gives (2, 2), which both cover.
                if (x < py.x0 || x > py.x1 || y < px.y0 || y > px.y1) continue;
                int total = 0;
                std::unordered_map<size_t, int> inLayer;
                const Bounds* last = nullptr;
                // Edges count as inside, so bars that merely touch at the point are taken as
                // stacked there.
                for (const Bounds& q : all)
                    if (x >= q.x0 && x <= q.x1 && y >= q.y0 && y <= q.y1) {
                        ++total;
                        // The limit of one layer is tested while counting, so the bar named is the
                        // first to go past it, and this fault is reported ahead of the limit for
                        // all layers together.
                        const int n = ++inLayer[q.layer];
                        last = &q;
                        if (n > LevelLimits::kMaxStackedBarsInLayer)
                            Fail(BarPlace(q), "too many bars on one spot: more than " +
                                                  std::to_string(LevelLimits::kMaxStackedBarsInLayer) +
                                                  " bars of one layer cover (" + Number(x) + ", " +
                                                  Number(y) + ")");
                    }
                // The corner lies inside px and py themselves, so the pass above has found at
                // least one bar and last is set.
                if (total > LevelLimits::kMaxStackedBars)
                    Fail(BarPlace(*last), "too many bars on one spot: more than " +
                                              std::to_string(LevelLimits::kMaxStackedBars) + " bars cover (" +
                                              Number(x) + ", " + Number(y) + ")");
            }
    }
    // A template because Bounds is local to CheckStacking and has no name out here.
    template <class B>
    static std::string BarPlace(const B& b) {
        return "layers[" + std::to_string(b.layer) + "].bars[" + std::to_string(b.bar) + "]";
    }

    // Ids are unique across the level; a link names another screw. Runs on the finished record,
    // since a link may point forward.
    static void CheckScrewIds(const LevelRecord& level) {
        // Maps an id to the place of the screw that holds it. It serves to name the first user of
        // a repeated id and, once filled, to tell whether a link has a target.
        std::unordered_map<std::string, std::string> placeOf;
        std::vector<std::pair<const ScrewRecord*, std::string>> all;
        for (size_t l = 0; l < level.layers.size(); ++l)
            for (size_t b = 0; b < level.layers[l].bars.size(); ++b) {
                const auto& screws = level.layers[l].bars[b].screws;
                for (size_t s = 0; s < screws.size(); ++s) {
                    const std::string place = "layers[" + std::to_string(l) + "].bars[" + std::to_string(b) +
                                              "].screws[" + std::to_string(s) + "]";
                    // On a repeated id emplace keeps the earlier entry, so it->second is the place
                    // of the first user.
                    const auto [it, added] = placeOf.emplace(screws[s].id, place);
                    if (!added)
                        Fail(place + ".id",
                             "id " + Quote(screws[s].id) + " is already used by " + it->second);
                    all.emplace_back(&screws[s], place);
                }
            }
        // A partner need not link back: Level::InitLevel makes the links mutual. Inactive screws
        // are checked too, and they count as targets.
        for (const auto& [screw, place] : all) {
            if (screw->link.empty()) continue;
            if (screw->link == screw->id) Fail(place + ".link", "a screw cannot be linked to itself");
            if (!placeOf.count(screw->link))
                Fail(place + ".link", "no screw has the id " + Quote(screw->link));
        }
    }
};

// Parses with a callback that notices repeated keys, which the parser would otherwise merge silently.
struct DuplicateKeyWatch {
    // One open object or array. An array uses index, the position of the element being read; an
    // object uses key, the field being read, and keys, the names met so far.
    struct Frame {
        bool isArray = false;
        size_t index = 0;
        std::string key;
        std::set<std::string> keys;
    };
    std::vector<Frame> stack;
    std::string firstDuplicate;  // path of the first repeated key

    // Runs when a value ends, be it a plain one or a closed container, and moves the enclosing
    // array on to its next element. Inside an object there is nothing to count.
    void Completed() {
        if (!stack.empty() && stack.back().isArray) ++stack.back().index;
    }
    // Joins the steps of the outer frames and puts the given key in place of the innermost one.
    // For a repeated "color" in the second box the frames are the root at "boxes", the array at
    // index 1 and the box itself, which gives boxes[1].color.
    std::string PathTo(const std::string& key) const {
        std::string p;
        for (size_t i = 0; i + 1 < stack.size(); ++i)
            p = stack[i].isArray ? Index(p, stack[i].index) : Join(p, stack[i].key);
        return Join(p, key);
    }
    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        using E = Json::parse_event_t;
        switch (event) {
            case E::object_start:
                stack.push_back({false});
                break;
            case E::array_start:
                stack.push_back({true});
                break;
            case E::key: {
                // The key arrives decoded, so one spelt with an escape sequence still matches its
                // plain spelling.
                std::string k = parsed.get<std::string>();
                // The set refuses a name it already holds. Later repeats do not replace the first
                // one found.
                if (!stack.back().keys.insert(k).second && firstDuplicate.empty())
                    firstDuplicate = PathTo(engine::MessageText::Escape(k, 40));
                stack.back().key = std::move(k);
                break;
            }
            case E::object_end:
            case E::array_end:
                // The closed container is popped first, so that Completed counts it in the array
                // around it and not in itself.
                stack.pop_back();
                Completed();
                break;
            case E::value:
                Completed();
                break;
        }
        // True tells the parser to keep the value; false would drop it from the document.
        return true;
    }
};

// Shortest decimal that reads back as the same float; whole values without a fraction.
Json FloatJson(float f) {
    // Writes 12.0f as 12. The bound keeps the cast well inside the int64 range, and negative zero
    // becomes 0, which still compares equal.
    if (std::isfinite(f) && f == std::floor(f) && std::fabs(f) < 1e15f) return Json(static_cast<int64_t>(f));
    char buf[64];
    // Goes by way of the shortest text: 0.1f gives "0.1", which is read as the double 0.1 and
    // printed as 0.1. Widening the float directly would print 0.10000000149011612.
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    if (res.ec == std::errc() && std::from_chars(buf, res.ptr, d).ec == std::errc() &&
        static_cast<float>(d) == f)
        return Json(d);
    return Json(static_cast<double>(f));  // exact as a double, so it still reads back as f
}

Json Vec2Json(engine::Vec2 v) {
    return Json::array({FloatJson(v.x), FloatJson(v.y)});
}

// Fields appear in the file in the order they are set here, because ordered_json keeps insertion
// order. Defaults are written out too. A field added here must also be listed and read in
// ReadScrew, or the saved text is refused when it is read back.
Json ScrewJson(const ScrewRecord& s) {
    Json j = Json::object();
    j["id"] = s.id;
    j["name"] = s.name;
    j["active"] = s.active;
    j["position"] = Vec2Json(s.position);
    j["color"] = ToString(s.color);
    j["shape"] = ToString(s.shape);
    j["isIce"] = s.isIce;
    j["isShutter"] = s.isShutter;
    j["isShutterOpening"] = s.isShutterOpening;
    j["isBomb"] = s.isBomb;
    j["bombCounter"] = s.bombCounter;
    j["link"] = s.link;
    j["savedIceBody"] = s.savedIceBody;
    j["savedShutterBody"] = s.savedShutterBody;
    j["savedBombBody"] = s.savedBombBody;
    return j;
}

// The counterpart of ReadLevel: the names used here must match the ones its CheckKeys calls allow.
Json LevelJson(const LevelRecord& level) {
    Json root = Json::object();
    root["format"] = level.format;
    root["isLevelHard"] = level.isLevelHard;
    root["slotCount"] = level.slotCount;
    root["boxes"] = Json::array();
    for (const BoxRecord& box : level.boxes) {
        Json shapes = Json::array();
        for (eScrewShape s : box.shapes) shapes.push_back(ToString(s));
        // A braced list of pairs that start with a string becomes a JSON object, not an array.
        root["boxes"].push_back(Json{{"color", ToString(box.color)}, {"shapes", std::move(shapes)}});
    }
    root["layers"] = Json::array();
    for (const LayerRecord& layer : level.layers) {
        Json bars = Json::array();
        for (const BarRecord& bar : layer.bars) {
            Json screws = Json::array();
            for (const ScrewRecord& s : bar.screws) screws.push_back(ScrewJson(s));
            bars.push_back(Json{{"name", bar.name},
                                {"active", bar.active},
                                {"sprite", bar.sprite},
                                {"position", Vec2Json(bar.position)},
                                {"rotation", FloatJson(bar.rotation)},
                                {"screws", std::move(screws)}});
        }
        root["layers"].push_back(Json{{"name", layer.name},
                                      {"active", layer.active},
                                      {"layerOrder", layer.layerOrder},
                                      {"barColor", ToString(layer.barColor)},
                                      {"bars", std::move(bars)}});
    }
    return root;
}

// Bytes that are not valid UTF-8 are replaced instead of making dump throw. SaveLevelFile notices
// the change when it compares the level it reads back.
std::string Scalar(const Json& v) {
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Objects one field per line; arrays of plain values (positions, shape lists) on one line.
void Emit(const Json& v, int indent, std::string& out) {
    // Indentation of the children, two spaces deeper than the bracket that closes them.
    const std::string pad(static_cast<size_t>(indent) + 2, ' ');
    // An empty array has no structured element either, so it lands here and is written as [].
    if (v.is_array() && std::none_of(v.begin(), v.end(), [](const Json& e) { return e.is_structured(); })) {
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + Scalar(v[i]);
        out += ']';
    } else if (v.is_array()) {
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            out += pad;
            Emit(v[i], indent + 2, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<size_t>(indent), ' ') + ']';
    } else if (v.is_object()) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        // Counts the fields written, to leave out the comma after the last one, which JSON does
        // not allow.
        size_t i = 0;
        for (const auto& item : v.items()) {
            // The key goes through Scalar to get its quotes and escapes.
            out += pad + Scalar(Json(item.key())) + ": ";
            Emit(item.value(), indent + 2, out);
            out += ++i < v.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<size_t>(indent), ' ') + '}';
    } else {
        out += Scalar(v);
    }
}

std::string LineColumn(std::string_view text, size_t byte) {
    // The parser reports the position just past the offending character.
    const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else
            ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

// Failures come back as false with a message that opens with sourceName, so the caller can show it
// as it stands.
bool ParseLevelText(std::string_view text, const std::string& sourceName, LevelRecord& out,
                    std::string& error, const LevelCheck& check) {
    try {
        if (text.size() > LevelLimits::kMaxFileBytes) {
            error = sourceName + ": too large: a level file holds at most " +
                    std::to_string(LevelLimits::kMaxFileBytes) + " bytes";
            return false;
        }
        std::string why;
        // Works on the raw text, so nesting that is too deep is refused before the parser builds
        // anything from it.
        if (!engine::JsonReader::CheckNesting(text, LevelLimits::kMaxDepth, why)) {
            error = sourceName + ": " + why;
            return false;
        }
        DuplicateKeyWatch watch;
        Json root;
        try {
            // std::ref makes the parser fill this watch; passed by value, a copy would collect the
            // findings and firstDuplicate here would stay empty.
            root = Json::parse(text.begin(), text.end(), std::ref(watch));
        } catch (const Json::parse_error& e) {
            const std::string what = e.what();
            // The library's message opens with its own error tag and position, up to the first
            // colon and space. That part is cut off, as LineColumn already gives the place.
            const size_t colon = what.find(": ");
            error =
                sourceName + ": " + LineColumn(text, e.byte) + ": JSON syntax error: " +
                engine::MessageText::Escape(colon == std::string::npos ? what : what.substr(colon + 2), 160);
            return false;
        }
        // The parsed document keeps just one value per key, so a repeat can be learned from the
        // watch alone. Syntax errors come first, since they end the parse.
        if (!watch.firstDuplicate.empty()) {
            error = sourceName + ": " + watch.firstDuplicate + ": field given twice";
            return false;
        }
        LevelRecord level = Reader(check).ReadLevel(root);
        // Assigned last, so out keeps its earlier content when a check fails.
        out = std::move(level);
        return true;
    } catch (const FileFault& f) {
        // FileFault is not derived from std::exception, so it needs a handler of its own; the one
        // below takes what the libraries throw.
        error = sourceName + ": " + f.place + ": " + f.what;
    } catch (const std::exception& e) {
        error = sourceName + ": cannot read the level: " + e.what();
    }
    return false;
}

bool LoadLevelFile(const fs::path& path, LevelRecord& out, std::string& error, const LevelCheck& check) {
    const std::string name = path.string();
    try {
        std::string text, why;
        if (!engine::FileBytes::Read(path, LevelLimits::kMaxFileBytes, text, why)) {
            // rfind with position 0 is a test for how the text begins. The file reader's message
            // about a larger file is exchanged for the wording ParseLevelText uses for the same
            // limit; other reasons pass through unchanged.
            error = name + ": " +
                    (why.rfind("larger", 0) == 0 ? "too large: a level file holds at most " +
                                                       std::to_string(LevelLimits::kMaxFileBytes) + " bytes"
                                                 : why);
            return false;
        }
        return ParseLevelText(text, name, out, error, check);
    } catch (const std::exception& e) {
        error = name + ": cannot read the file: " + e.what();
        return false;
    }
}

// Makes no checks of its own: a record that breaks the limits is still written out as text.
// SaveLevelFile is the way to get it verified.
std::string WriteLevelText(const LevelRecord& level) {
    std::string out;
    Emit(LevelJson(level), 0, out);
    out += '\n';
    return out;
}

bool SaveLevelFile(const fs::path& path, const LevelRecord& level, std::string& error,
                   const LevelCheck& check) {
    const std::string name = path.string();
    try {
        const std::string text = WriteLevelText(level);
        // Refuse to write what the game could not read back as the same level.
        LevelRecord back;
        std::string why;
        // Uses the caller's check, so a level that breaks a limit or names an unknown sprite is
        // refused here with the message a load would give. That message already starts with the
        // path.
        if (!ParseLevelText(text, name, back, why, check)) {
            error = why + " (not saved)";
            return false;
        }
        // Text can parse well and still differ, for instance where Scalar replaced bytes, so the
        // records are compared field by field.
        if (!(back == level)) {
            error = name + ": the level does not read back unchanged (text that is not UTF-8?) (not saved)";
            return false;
        }
        // The writer leaves no temporary file behind on any failure.
        if (!engine::FileBytes::WriteWhole(path, text, why)) {
            error = name + ": " + why;
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        error = name + ": cannot write the file: " + e.what();
        return false;
    }
}

}  // namespace nGame::nGameComponent::nLevel
