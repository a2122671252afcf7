#include "engine/render/SpriteRegistry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/core/World.h"
#include "engine/io/FileBytes.h"
#include "engine/json/JsonReader.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr size_t kMaxListBytes = 8u << 20;

// The what argument names the field in the message, which LoadFile prefixes with the sprite's key.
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
    // The parts between slashes, as a path splits them (a part may be empty): every start reads a
    // hundred keys, so without building a path for each.
    for (size_t from = 0; from <= key.size();) {
        const size_t to = std::min(key.find('/', from), key.size());
        const std::string_view part(key.data() + from, to - from);
        if (part == ".." || part == ".") return false;
        from = to + 1;
    }
    return true;
}

// The first bytes of a PNG file hold its size: all a headless run needs of an image.
using PngHeader = std::array<unsigned char, 24>;

// False when the file cannot be opened; `got` is how many of the header's bytes it holds.
bool ReadHeader(const std::filesystem::path& file, PngHeader& h, size_t& got) {
    h.fill(0);
    got = 0;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    while (got < h.size()) {
        const ssize_t n = ::read(fd, h.data() + got, h.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    return true;
}

// Widening each byte before the shift keeps a high top byte out of the sign bit of int. Bytes 0,
// 0, 1, 0 give 256.
uint32_t BigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

constexpr uint32_t kMaxSide = 16384;

// The image size from the PNG header alone: headless runs never decode pixels.
PngHeader ReadPngSize(const std::filesystem::path& file, Sprite& s) {
    PngHeader h;
    size_t got = 0;
    if (!ReadHeader(file, h, got)) throw std::runtime_error("image " + file.string() + " cannot be opened");
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got != h.size() || !std::equal(kSig, kSig + 8, h.data()) ||
        std::string(h.data() + 12, h.data() + 16) != "IHDR")
        throw std::runtime_error("image " + file.string() + " is not a PNG file");
    const uint32_t w = BigEndian(h.data() + 16), ht = BigEndian(h.data() + 20);
    if (w == 0 || ht == 0 || w > kMaxSide || ht > kMaxSide)
        throw std::runtime_error("image " + file.string() + " has an impossible size");
    s.pixelWidth = static_cast<int>(w);
    s.pixelHeight = static_cast<int>(ht);
    return h;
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

// `header` is the image's header when its size came from it (none when the list gave the size).
Sprite ParseSprite(const std::string& key, const json& j, const std::filesystem::path& artDir,
                   std::optional<PngHeader>& header) {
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
    header.reset();
    if (j.contains("size"))
        ReadListedSize(j["size"], s);
    else
        header = ReadPngSize(artDir / (key + ".png"), s);
    return s;
}

}  // namespace

// An empty assets folder means no list is loaded and no error is logged. A failed load is only
// logged, so the registry still exists with whatever entries were accepted.
SpriteRegistry::SpriteRegistry(World& world) {
    std::string error;
    const auto file = world.GetAssetsDir() / "art" / "sprites.json";
    if (!world.GetAssetsDir().empty() && !LoadFile(file.string(), error)) world.GetLog().UserError(error);
}

// Returns null for an unknown name, which callers must check.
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
    // Taken before the move below, which leaves p null.
    const Sprite* raw = p.get();
    _sprites[raw->name] = std::move(p);
    return raw;
}

namespace {

// What one read of a sprite list gave: the sprites that loaded, the error of those that did not, and
// the images whose headers were read, as they were then.
// Which file a path named and when it was last written: a rewrite or a replacement changes the time,
// the size or the file itself.
struct FileStamp {
    dev_t dev = 0;
    ino_t inode = 0;
    off_t size = -1;
    int64_t seconds = 0;
    long nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, static_cast<int64_t>(st.st_mtim.tv_sec),
                     st.st_mtim.tv_nsec};
}

struct ListLoad {
    std::string bytes;
    std::vector<Sprite> sprites;
    // The images whose headers were read, each as it was before the read.
    std::vector<std::pair<std::filesystem::path, std::optional<FileStamp>>> images;
    bool ok = false;
    std::string error;
};

bool ImagesUnchanged(const ListLoad& load) {
    for (const auto& [file, stamp] : load.images)
        if (!stamp || StampOf(file) != stamp) return false;
    return true;
}

ListLoad ParseList(const std::string& path, std::string bytes) {
    ListLoad load;
    load.bytes = std::move(bytes);
    std::string why;
    auto parsed = JsonReader::Parse<json>(load.bytes, {kMaxListBytes, 16}, why);
    if (!parsed) {
        load.error =
            "sprite list " + path + (why.rfind("line ", 0) == 0 ? " is not valid JSON: " : ": ") + why;
        return load;
    }
    json root = std::move(*parsed);
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_object()) {
        load.error = "sprite list " + path + " has no \"sprites\" object";
        return load;
    }
    // Good entries load even when others are broken; every broken one is named in the error.
    const auto artDir = std::filesystem::path(path).parent_path();
    std::string problems;
    int bad = 0;
    for (const auto& [key, entry] : root["sprites"].items()) {
        try {
            std::optional<PngHeader> header;
            // Only an image whose header is read is stamped: a size the list gives needs no image.
            const bool listed = entry.is_object() && entry.contains("size");
            const auto image = listed ? std::filesystem::path() : artDir / (key + ".png");
            const auto before = listed ? std::optional<FileStamp>() : StampOf(image);
            load.sprites.push_back(ParseSprite(key, entry, artDir, header));
            if (header) load.images.emplace_back(image, before);
        } catch (const std::exception& e) {
            ++bad;
            if (bad <= 8) problems += "; sprite \"" + key + "\": " + e.what();
        }
    }
    load.ok = bad == 0;
    if (bad == 0) return load;
    load.error = "sprite list " + path + ": " + std::to_string(bad) + " sprite(s) skipped" + problems;
    if (bad > 8) load.error += "; ...";
    return load;
}

// Every world reads the same list, and a farm makes thousands of worlds: the last read of each list is
// kept and used again while the list's bytes are the same and none of its images was written since
// (their files' stamps: no image is opened).
std::shared_ptr<const ListLoad> ReadList(const std::string& path, std::string& error) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<const ListLoad>> kept;
    std::string bytes, why;
    if (!FileBytes::Read(path, kMaxListBytes, bytes, why)) {
        error = "sprite list " + path + ": " + why;
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> hold(lock);
        const auto it = kept.find(path);
        if (it != kept.end() && it->second->bytes == bytes && ImagesUnchanged(*it->second)) return it->second;
    }
    auto load = std::make_shared<const ListLoad>(ParseList(path, std::move(bytes)));
    // A broken list is read again each time: what broke it (an image not there yet) may be mended.
    std::lock_guard<std::mutex> hold(lock);
    if (load->ok)
        kept[path] = load;
    else
        kept.erase(path);
    return load;
}

}  // namespace

bool SpriteRegistry::LoadFile(const std::string& path, std::string& error) {
    const std::shared_ptr<const ListLoad> load = ReadList(path, error);
    if (!load) return false;
    for (const Sprite& s : load->sprites) Register(s);
    if (!load->ok) error = load->error;
    return load->ok;
}

}  // namespace engine
