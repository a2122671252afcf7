#pragma once
// A small room: four damped comb filters into two all-pass filters, after a well-known simple design.
// It softens a fanfare's and the music's edges.
#include <cstddef>
#include <vector>

namespace synth {

class Room {
public:
    explicit Room(int rate);
    float Process(float x);

private:
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        size_t at = 0;
    };
    std::vector<Comb> _combs;
    std::vector<AllPass> _allPasses;
};

}  // namespace synth
