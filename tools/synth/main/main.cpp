// pinfall-synth RECIPES OUT_DIR: renders every sound of the recipe file to OUT_DIR/<name>.wav.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "tools/synth/Recipe.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/WavFile.h"

// Exits with 2 for wrong arguments or an unreadable or invalid recipe file, and with 1 when a
// sound cannot be written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pinfall-synth RECIPES.json OUT_DIR\n";
        return 2;
    }
    std::ifstream f(argv[1]);
    if (!f) {
        std::cerr << "pinfall-synth: cannot read " << argv[1] << "\n";
        return 2;
    }
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<synth::Sound> sounds;
    std::string error;
    // The whole text is parsed before anything is written, so an invalid recipe produces no files.
    if (!synth::ParseRecipes(text, sounds, error)) {
        std::cerr << "pinfall-synth: " << argv[1] << ": " << error << "\n";
        return 2;
    }
    const std::filesystem::path out = argv[2];
    std::error_code ec;
    // The error code is not checked here: if the directory is missing, the first WriteWav fails
    // and reports it.
    std::filesystem::create_directories(out, ec);
    for (const synth::Sound& s : sounds) {
        // The first failure stops the run, and files already written stay.
        if (!synth::WriteWav(out / (s.name + ".wav"), synth::Render(s), s.rate, error)) {
            std::cerr << "pinfall-synth: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
