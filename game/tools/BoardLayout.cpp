#include "game/tools/BoardLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace nGame::nTools {

using engine::Vec2;
using nGameComponent::nLevel::BarRecord;
using nGameComponent::nLevel::LayerRecord;
using nGameComponent::nLevel::ScrewRecord;

namespace {

// Straight bars run between points of a square grid this far apart, so screws line up across the board.
constexpr float kGrid = 0.95f;
constexpr int kGridReach = 7;  // grid points from -7 to 7 along each axis
// A screw is plainly covered when its centre lies this deep inside a higher bar, and plainly free when
// its centre is this far outside every higher bar; nothing in between, so the picture never lies.
constexpr float kCoveredDepth = 0.15f;
constexpr float kClearDistance = 0.5f;
constexpr int kCandidatesPerStep = 300;
constexpr int kStepsPerLayer = 40;
// Bars this close read as one picture when it is checked for islands.
constexpr float kJoinGap = 1.2f;
// Spacing of the points a picture is checked at for how much of it the bars fill.
constexpr float kSampleStep = 0.6f;

// One element of the symmetry group: a turn about the centre or a mirror in a line through it.
struct Move {
    bool mirror = false;
    int degrees = 0;  // turn angle, or the mirror line's angle (0 or 90)
};

std::vector<Move> Group(Symmetry s) {
    switch (s) {
        case Symmetry::MirrorX:
            return {{false, 0}, {true, 90}};
        case Symmetry::MirrorXY:
            return {{false, 0}, {true, 90}, {true, 0}, {false, 180}};
        case Symmetry::Turn180:
            return {{false, 0}, {false, 180}};
        case Symmetry::Turn90:
            return {{false, 0}, {false, 90}, {false, 180}, {false, 270}};
    }
    return {{false, 0}};
}

Vec2 Apply(const Move& m, Vec2 p) {
    if (!m.mirror) return Turn(p, m.degrees);
    return m.degrees == 90 ? Vec2{-p.x, p.y} : Vec2{p.x, -p.y};
}

int Normalised(int degrees) {
    return ((degrees % 360) + 360) % 360;
}

std::vector<Polygon> OutlineOf(const BarShape& shape, Vec2 centre, int rotation) {
    std::vector<Polygon> out;
    for (const Polygon& piece : shape.outline) {
        Polygon p;
        for (Vec2 v : piece) p.push_back(centre + Turn(v, rotation));
        out.push_back(std::move(p));
    }
    return out;
}

PlacedBar Place(const BarShape& shape, Vec2 centre, int rotation, std::vector<Vec2> screws) {
    PlacedBar b;
    b.shape = &shape;
    b.centre = centre;
    b.rotation = Normalised(rotation);
    b.screws = std::move(screws);
    b.outline = OutlineOf(shape, centre, b.rotation);
    return b;
}

PlacedBar Image(const Move& m, const PlacedBar& bar) {
    std::vector<Vec2> screws;
    for (Vec2 s : bar.screws) screws.push_back(Apply(m, s));
    // A mirror in the line at angle b maps a shape whose own mirror line is at a, turned by t, onto the
    // same shape turned by 2b - 2a - t.
    const int rotation =
        m.mirror ? 2 * m.degrees - 2 * bar.shape->mirrorAxis - bar.rotation : bar.rotation + m.degrees;
    PlacedBar image = Place(*bar.shape, Apply(m, bar.centre), rotation, std::move(screws));
    image.optionalLast = bar.optionalLast;
    return image;
}

bool Near(Vec2 a, Vec2 b) {
    return Vec2::Distance(a, b) < 1e-3f;
}

bool SameBar(const PlacedBar& a, const PlacedBar& b) {
    if (a.shape != b.shape || !Near(a.centre, b.centre) || a.screws.size() != b.screws.size()) return false;
    for (Vec2 s : a.screws)
        if (std::none_of(b.screws.begin(), b.screws.end(), [s](Vec2 t) { return Near(s, t); })) return false;
    return true;
}

bool InsideArea(const PlacedBar& bar, const Silhouette* picture) {
    for (const Polygon& p : bar.outline)
        for (Vec2 v : p) {
            if (std::abs(v.x) > BoardLayout::kHalfExtent || std::abs(v.y) > BoardLayout::kHalfExtent)
                return false;
            if (picture && SignedDistance(picture->pieces, v) > BoardLayout::kSilhouetteMargin) return false;
        }
    if (picture)
        for (Vec2 s : bar.screws)
            if (SignedDistance(picture->pieces, s) > -0.1f) return false;
    return true;
}

// The bars one candidate adds: its images under the symmetry, each once.
struct Orbit {
    std::vector<PlacedBar> bars;
    int Screws() const {
        int n = 0;
        for (const auto& b : bars) n += static_cast<int>(b.screws.size());
        return n;
    }
};

class Builder {
public:
    Builder(const BarShapes& shapes, const LayoutParams& params, engine::Random& random, Symmetry symmetry)
        : _shapes(shapes), _params(params), _random(random), _group(Group(symmetry)) {
        _layout.symmetry = symmetry;
        if (const Silhouette* picture = _params.silhouette)
            for (float y = -BoardLayout::kHalfExtent; y <= BoardLayout::kHalfExtent; y += kSampleStep)
                for (float x = -BoardLayout::kHalfExtent; x <= BoardLayout::kHalfExtent; x += kSampleStep)
                    if (SignedDistance(picture->pieces, {x, y}) <= -0.2f) _samples.push_back({{x, y}, false});
    }

    std::string why;

    std::optional<Layout> Run() {
        const int total = _params.screws;
        for (int layer = 0; layer < _params.layers; ++layer) {
            _layout.layers.emplace_back();
            _orbits.emplace_back();
            PickStyle();
            // An even share of what is left; the last orbit may run over by a little.
            const int stop = Count() + (total - Count()) / (_params.layers - layer);
            for (int step = 0; step < kStepsPerLayer && Count() < stop - 1; ++step) {
                auto orbit = Best(layer, stop + 2 - Count());
                if (!orbit) break;
                Cover(*orbit);
                _orbits.back().push_back(std::move(*orbit));
                SyncLayers();
            }
            if (_orbits.back().empty()) {
                why = "nothing fits on layer " + std::to_string(layer + 1);
                return std::nullopt;
            }
        }
        // The exact count: small orbits added while short, middle screws or whole orbits taken off when over.
        for (int round = 0; round < 8 && Count() != total; ++round) {
            if (Count() > total) {
                if (!Trim(Count() - total)) break;
                continue;
            }
            bool added = false;
            for (int layer = _params.layers; layer-- > 0 && !added;)
                if (auto orbit = Best(layer, total - Count())) {
                    Cover(*orbit);
                    _orbits[static_cast<size_t>(layer)].push_back(std::move(*orbit));
                    SyncLayers();
                    added = true;
                }
            if (!added) break;
        }
        if (Count() != total) {
            why = std::to_string(Count()) + " screws laid, no way to exactly " + std::to_string(total);
            return std::nullopt;
        }
        SyncLayers();
        if (!Reads()) return std::nullopt;
        // A picture stays where it is drawn: moved, it would leave its outline.
        if (!_params.silhouette) Recentre();
        return _layout;
    }

private:
    // The picture holds together: every bar meets a bar of another layer, a fair share of the screws
    // start covered, and the whole spreads over most of the play area.
    bool Reads() {
        const auto& layers = _layout.layers;
        int covered = 0;
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (size_t l = 0; l < layers.size(); ++l)
            for (const auto& bar : layers[l]) {
                bool meets = layers.size() == 1;
                for (size_t m = 0; m < layers.size() && !meets; ++m)
                    if (m != l)
                        for (const auto& other : layers[m])
                            if (Gap(bar.outline, other.outline) == 0) {
                                meets = true;
                                break;
                            }
                if (!meets) {
                    why = "a bar of layer " + std::to_string(l + 1) + " stands alone";
                    return false;
                }
                for (Vec2 s : bar.screws)
                    covered += CoveredTimes(s, static_cast<int>(l) + 1, static_cast<int>(layers.size())) > 0;
                for (const auto& p : bar.outline)
                    for (Vec2 v : p) {
                        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
                        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
                    }
            }
        if (!OnePiece()) {
            why = "the picture falls apart into islands";
            return false;
        }
        if (layers.size() > 1 && covered * 5 < Count()) {
            why = "only " + std::to_string(covered) + " screws start covered";
            return false;
        }
        if (maxX - minX < 8.5f || maxY - minY < 7.5f) {
            why = "the picture fills too little of the board";
            return false;
        }
        _shift = {-(minX + maxX) / 2, -(minY + maxY) / 2};
        return true;
    }

    // Every bar reaches every other through bars that touch or nearly touch, of any layer: one picture,
    // not islands scattered over the board.
    bool OnePiece() const {
        std::vector<const PlacedBar*> bars;
        for (const auto& l : _layout.layers)
            for (const auto& b : l) bars.push_back(&b);
        if (bars.empty()) return true;
        std::vector<bool> reached(bars.size(), false);
        std::vector<size_t> todo{0};
        reached[0] = true;
        while (!todo.empty()) {
            const size_t i = todo.back();
            todo.pop_back();
            for (size_t j = 0; j < bars.size(); ++j)
                if (!reached[j] && Gap(bars[i]->outline, bars[j]->outline) <= kJoinGap) {
                    reached[j] = true;
                    todo.push_back(j);
                }
        }
        return std::all_of(reached.begin(), reached.end(), [](bool r) { return r; });
    }

    // Moves the picture towards the middle of the play area by whole grid steps, never past it, so it stays
    // on the grid and inside the area.
    void Recentre() {
        const Vec2 by{std::trunc(_shift.x / kGrid) * kGrid, std::trunc(_shift.y / kGrid) * kGrid};
        if (by.x == 0 && by.y == 0) return;
        for (auto& layer : _layout.layers)
            for (auto& bar : layer) {
                bar.centre += by;
                for (Vec2& s : bar.screws) s += by;
                for (auto& p : bar.outline)
                    for (Vec2& v : p) v += by;
            }
    }

    int Count() const {
        int n = 0;
        for (const auto& l : _orbits)
            for (const auto& o : l) n += o.Screws();
        return n;
    }

    static bool Over(const Orbit& orbit, Vec2 p) {
        return std::any_of(orbit.bars.begin(), orbit.bars.end(), [p](const PlacedBar& bar) {
            return Vec2::Distance(p, bar.centre) < 4.2f && SignedDistance(bar.outline, p) <= 0;
        });
    }
    // How many points of the picture that no bar covers yet the orbit's bars lie over.
    int Fills(const Orbit& orbit) const {
        return static_cast<int>(std::count_if(_samples.begin(), _samples.end(), [&](const Sample& s) {
            return !s.covered && Over(orbit, s.at);
        }));
    }
    void Cover(const Orbit& orbit) {
        for (Sample& s : _samples) s.covered = s.covered || Over(orbit, s.at);
    }

    // Each layer leans one way (across, up, slanted), so consecutive layers weave.
    void PickStyle() {
        static const int kStyles[][4] = {
            {0, 0, 90, 45}, {90, 90, 0, 135}, {45, 135, 45, 135}, {0, 90, 45, 135}};
        const int* s = kStyles[_random.Range(0, 4)];
        _directions.assign(s, s + 4);
    }

    std::optional<Orbit> Best(int layer, int room) {
        std::optional<Orbit> best;
        double bestScore = -1e9;
        for (int i = 0; i < kCandidatesPerStep; ++i) {
            auto bar = Candidate(layer);
            if (!bar) continue;
            Orbit orbit = OrbitOf(*bar);
            if (orbit.bars.empty() || orbit.Screws() > room) continue;
            const auto score = Score(orbit, layer);
            if (score && *score > bestScore) {
                bestScore = *score;
                best = std::move(orbit);
            }
        }
        return best;
    }

    Vec2 GridPoint() {
        Vec2 p;
        // Inside the picture when there is one; a few misses are left to the area test.
        for (int i = 0; i < 24; ++i) {
            p = {_random.Range(-kGridReach, kGridReach + 1) * kGrid,
                 _random.Range(-kGridReach, kGridReach + 1) * kGrid};
            if (!_params.silhouette || SignedDistance(_params.silhouette->pieces, p) < -0.3f) break;
        }
        return p;
    }

    std::optional<PlacedBar> Candidate(int layer) {
        if (layer > 0 && _random.Value() < 0.7f) {
            // Over a screw of a lower layer: the upper bar's body hides it, the weave of the picture.
            const std::vector<Vec2> open = OpenScrews(layer);
            if (!open.empty()) {
                const Vec2 p = open[static_cast<size_t>(_random.Range(0, static_cast<int>(open.size())))];
                return _random.Value() < _params.shapedShare ? Shaped(p) : Straight(p);
            }
        }
        return _random.Value() < _params.shapedShare ? Shaped(GridPoint()) : Straight(std::nullopt);
    }

    // The screws of lower layers that no bar covers yet.
    std::vector<Vec2> OpenScrews(int layer) const {
        std::vector<Vec2> out;
        for (int l = 0; l < layer; ++l)
            for (const auto& bar : _layout.layers[static_cast<size_t>(l)])
                for (Vec2 s : bar.screws)
                    if (CoveredTimes(s, l + 1, layer) == 0) out.push_back(s);
        return out;
    }

    // How many bars of layers from..to-1 lie plainly over `s`.
    int CoveredTimes(Vec2 s, int from, int to) const {
        int n = 0;
        for (int l = from; l < to; ++l)
            for (const auto& bar : _layout.layers[static_cast<size_t>(l)])
                n += SignedDistance(bar.outline, s) <= -kCoveredDepth;
        return n;
    }

    // A straight bar between grid points; with `over`, one that runs across that point between its screws.
    std::optional<PlacedBar> Straight(std::optional<Vec2> over) {
        const int dir = _directions[static_cast<size_t>(_random.Range(0, 4))];
        // Now and then a short tab held by one middle screw: it turns on it once the bars around it go.
        if (!over && _random.Value() < 0.1f) {
            const BarShape* tab = _shapes.Straight(2);
            if (!tab) return std::nullopt;
            const Vec2 at = GridPoint();
            return Place(*tab, at, dir, {at});
        }
        const bool diagonal = dir % 90 != 0;
        const int steps = diagonal ? _random.Range(1, 5) : _random.Range(2, 7);
        const Vec2 step = dir == 0    ? Vec2{1, 0}
                          : dir == 90 ? Vec2{0, 1}
                          : dir == 45 ? Vec2{1, 1}
                                      : Vec2{-1, 1};
        Vec2 a = GridPoint();
        if (over) {
            // The covered point sits a whole step or more in from either end.
            const int lead = diagonal ? 1 : 2;
            if (steps < 2 * lead) return std::nullopt;
            a = *over - step * (kGrid * static_cast<float>(_random.Range(lead, steps - lead + 1)));
        }
        const Vec2 b = a + step * (kGrid * static_cast<float>(steps));
        const float span = Vec2::Distance(a, b);
        const BarShape* shape = nullptr;
        for (int len = 2; len <= 7 && !shape; ++len) {
            const BarShape* s = _shapes.Straight(len);
            if (s && s->HoleReach() >= span / 2 - 0.03f) shape = s;
        }
        if (!shape || shape->length - 1.0f - span > 0.7f) return std::nullopt;
        std::vector<Vec2> screws{a, b};
        // Long bars may take a third screw halfway, on the grid, unless that is the covered point.
        const Vec2 mid = (a + b) * 0.5f;
        const bool middle =
            steps % 2 == 0 && steps >= 4 && _random.Value() < 0.45f && !(over && Near(mid, *over));
        if (middle) screws.push_back(mid);
        PlacedBar bar = Place(*shape, mid, dir, std::move(screws));
        bar.optionalLast = middle;
        return bar;
    }

    // A shaped bar centred at `centre`.
    std::optional<PlacedBar> Shaped(Vec2 centre) {
        static const BarKind kKinds[] = {BarKind::Square, BarKind::Round, BarKind::Cross, BarKind::L,
                                         BarKind::T};
        const BarKind kind =
            _params.featured && _random.Value() < 0.45f ? *_params.featured : kKinds[_random.Range(0, 5)];
        const BarShape* shape = _shapes.Of(kind);
        if (!shape) return std::nullopt;
        const int rotation = (shape->kind == BarKind::Round ? 45 : 90) * _random.Range(0, 4);
        std::vector<Vec2> holes = shape->holes;
        const bool all = _random.Value() < 0.5f;
        switch (shape->kind) {
            case BarKind::Square:
            case BarKind::Cross:
                if (!all) holes.resize(2);  // two opposite holes
                break;
            case BarKind::L:
            case BarKind::T:
                if (!all) holes.erase(holes.begin() + (shape->kind == BarKind::L ? 0 : 2));
                break;
            default:
                break;
        }
        std::vector<Vec2> screws;
        for (Vec2 h : holes) screws.push_back(centre + Turn(h, rotation));
        return Place(*shape, centre, rotation, std::move(screws));
    }

    Orbit OrbitOf(const PlacedBar& bar) const {
        Orbit orbit;
        for (const Move& m : _group) {
            PlacedBar image = Image(m, bar);
            const bool seen = std::any_of(orbit.bars.begin(), orbit.bars.end(),
                                          [&](const PlacedBar& b) { return SameBar(b, image); });
            if (seen) continue;
            for (const auto& b : orbit.bars)
                if (Gap(b.outline, image.outline) < BoardLayout::kBarGap) return {};
            orbit.bars.push_back(std::move(image));
        }
        return orbit;
    }

    // Null when the orbit breaks a rule; otherwise how much it adds to the picture.
    std::optional<double> Score(const Orbit& orbit, int layer) const {
        std::vector<Vec2> fresh;
        for (const auto& bar : orbit.bars) {
            if (!InsideArea(bar, _params.silhouette)) return std::nullopt;
            for (const auto& other : _layout.layers[static_cast<size_t>(layer)])
                if (Gap(bar.outline, other.outline) < BoardLayout::kBarGap) return std::nullopt;
            for (Vec2 s : bar.screws) {
                for (Vec2 t : fresh)
                    if (Vec2::Distance(s, t) < BoardLayout::kScrewSpacing) return std::nullopt;
                fresh.push_back(s);
            }
        }
        for (size_t l = 0; l < _layout.layers.size(); ++l)
            for (const auto& bar : _layout.layers[l])
                for (Vec2 s : bar.screws)
                    for (Vec2 t : fresh)
                        if (Vec2::Distance(s, t) < (static_cast<int>(l) == layer
                                                        ? BoardLayout::kScrewSpacing
                                                        : BoardLayout::kCoveredSpacing))
                            return std::nullopt;
        double covered = 0, crossed = 0;
        for (int lower = 0; lower < layer; ++lower)
            for (const auto& low : _layout.layers[static_cast<size_t>(lower)]) {
                bool crosses = false;
                for (const auto& bar : orbit.bars) {
                    for (Vec2 s : low.screws) {
                        const float d = SignedDistance(bar.outline, s);
                        if (d > -kCoveredDepth && d < kClearDistance) return std::nullopt;
                        if (d <= -kCoveredDepth) covered += CoverWorth(s, layer);
                    }
                    crosses = crosses || Gap(bar.outline, low.outline) == 0;
                }
                crossed += crosses;
            }
        double size = 0;
        for (const auto& bar : orbit.bars) size += bar.screws.size();
        // The lowest layer lays out the frame: long bars; higher ones weave over it.
        const double frame = layer == 0 ? size * 0.3 - CentreDistance(orbit) * 0.05 : 0;
        if (layer > 0 && covered <= 0 && crossed == 0) return std::nullopt;
        const double featured =
            _params.featured && orbit.bars.front().shape->kind == *_params.featured ? 1.5 : 0;
        // A picture is drawn by filling it: bars over parts no bar covers yet are worth more.
        const double fills = _samples.empty() ? 0 : 0.1 * Fills(orbit);
        return covered * 2.0 + crossed * 0.5 + size * 0.1 + frame + featured + fills + _random.Value() * 1.2;
    }

    // A screw already under several bars is worth less covered again: the level would bury it.
    double CoverWorth(Vec2 s, int layer) const {
        int over = 0;
        for (int l = 0; l < layer; ++l)
            for (const auto& bar : _layout.layers[static_cast<size_t>(l)])
                if (SignedDistance(bar.outline, s) <= -kCoveredDepth) ++over;
        return over == 0 ? 1.0 : over == 1 ? 0.3 : -0.5;
    }

    static double CentreDistance(const Orbit& orbit) {
        double d = 0;
        for (const auto& b : orbit.bars) d += b.centre.Length();
        return d / static_cast<double>(orbit.bars.size());
    }

    // Takes `excess` screws off in one or two cuts: a whole orbit (its layer keeps another), or the middle
    // screws of an orbit's long bars.
    bool Trim(int excess) {
        struct Cut {
            size_t layer, index;
            bool whole;
            int screws;
        };
        std::vector<Cut> cuts;
        for (size_t l = _orbits.size(); l-- > 0;)
            for (size_t i = _orbits[l].size(); i-- > 0;) {
                const Orbit& o = _orbits[l][i];
                if (_orbits[l].size() > 1) cuts.push_back({l, i, true, o.Screws()});
                if (std::all_of(o.bars.begin(), o.bars.end(), [](auto& b) { return b.optionalLast; }))
                    cuts.push_back({l, i, false, static_cast<int>(o.bars.size())});
            }
        auto apply = [&](std::vector<Cut> chosen) {
            std::sort(chosen.begin(), chosen.end(), [](auto& a, auto& b) {
                return std::tie(a.layer, a.index) > std::tie(b.layer, b.index);
            });
            for (const Cut& c : chosen) {
                auto& list = _orbits[c.layer];
                if (c.whole) {
                    list.erase(list.begin() + static_cast<long>(c.index));
                } else {
                    for (auto& b : list[c.index].bars) {
                        b.screws.pop_back();
                        b.optionalLast = false;
                    }
                }
            }
            SyncLayers();
            return true;
        };
        for (const Cut& c : cuts)
            if (c.screws == excess) return apply({c});
        for (size_t a = 0; a < cuts.size(); ++a)
            for (size_t b = a + 1; b < cuts.size(); ++b) {
                const Cut &x = cuts[a], &y = cuts[b];
                const bool sameOrbit = x.layer == y.layer && x.index == y.index;
                const bool emptiesLayer =
                    x.whole && y.whole && x.layer == y.layer && _orbits[x.layer].size() <= 2;
                if (x.screws + y.screws == excess && !sameOrbit && !emptiesLayer) return apply({x, y});
            }
        return false;
    }

    void SyncLayers() {
        for (size_t l = 0; l < _orbits.size(); ++l) {
            _layout.layers[l].clear();
            for (const auto& o : _orbits[l])
                for (const auto& b : o.bars) _layout.layers[l].push_back(b);
        }
    }

    const BarShapes& _shapes;
    const LayoutParams& _params;
    engine::Random& _random;
    std::vector<Move> _group;
    std::vector<int> _directions;
    Layout _layout;
    std::vector<std::vector<Orbit>> _orbits;
    Vec2 _shift;
    struct Sample {
        Vec2 at;
        bool covered;
    };
    std::vector<Sample> _samples;  // points inside the picture, none without one
};

float Rounded(float v) {
    return std::round(v * 1000.0f) / 1000.0f;
}

}  // namespace

int Layout::ScrewCount() const {
    int n = 0;
    for (const auto& l : layers)
        for (const auto& b : l) n += static_cast<int>(b.screws.size());
    return n;
}

std::optional<Layout> BoardLayout::Make(const LayoutParams& params, engine::Random& random,
                                        std::string* why) const {
    static const std::vector<Symmetry> kAll = {Symmetry::MirrorX, Symmetry::MirrorX, Symmetry::MirrorXY,
                                               Symmetry::Turn180, Symmetry::Turn90};
    const std::vector<Symmetry>& choices = params.silhouette ? params.silhouette->symmetries : kAll;
    const Symmetry symmetry =
        params.symmetry ? *params.symmetry
                        : choices[static_cast<size_t>(random.Range(0, static_cast<int>(choices.size())))];
    if (params.layers < 1 || params.screws < 2) return std::nullopt;
    Builder builder(_shapes, params, random, symmetry);
    auto layout = builder.Run();
    if (!layout && why) *why = builder.why;
    return layout;
}

std::vector<LayerRecord> BoardLayout::ToRecords(const Layout& layout, engine::Random& random) {
    // Each layer its own colour, neighbours apart on the colour wheel.
    std::vector<int> colours(10);
    std::iota(colours.begin(), colours.end(), 0);
    for (size_t i = colours.size(); i > 1; --i)
        std::swap(colours[i - 1], colours[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
    std::vector<LayerRecord> out;
    int bars = 0, screws = 0;
    for (size_t l = 0; l < layout.layers.size(); ++l) {
        LayerRecord layer;
        layer.name = "Layer " + std::to_string(l + 1);
        layer.layerOrder = static_cast<int>(l) + 1;
        layer.barColor = static_cast<eColorType>(colours[l % colours.size()]);
        for (const PlacedBar& b : layout.layers[l]) {
            BarRecord bar;
            bar.name = "Bar " + std::to_string(++bars);
            bar.sprite = b.shape->sprite;
            bar.position = {Rounded(b.centre.x), Rounded(b.centre.y)};
            bar.rotation = static_cast<float>(b.rotation > 180 ? b.rotation - 360 : b.rotation);
            for (Vec2 s : b.screws) {
                ScrewRecord screw;
                screw.id = "s" + std::to_string(++screws);
                screw.color = eColorType::Grey;
                const Vec2 local = Turn(s - b.centre, -b.rotation);
                screw.position = {Rounded(local.x), Rounded(local.y)};
                bar.screws.push_back(std::move(screw));
            }
            layer.bars.push_back(std::move(bar));
        }
        out.push_back(std::move(layer));
    }
    return out;
}

}  // namespace nGame::nTools
