#pragma once
// How a picture looks to a player with red-green colour blindness: the full-strength deuteranopia and
// protanopia matrices of Machado, Oliveira and Fernandes (2009), applied in linear light. A tool for
// checking that colour-coded art also reads by shape.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class ColorVision { Deuteranopia, Protanopia };

std::optional<ColorVision> ParseColorVision(const std::string& name);

// Filters 8-bit sRGB pixels in place (alpha untouched); stride is bytes per row, `channels` 3 or 4.
void SimulateColorVision(uint8_t* pixels, int width, int height, int stride, int channels,
                         ColorVision vision);

// Reads a PNG, filters it, writes the result (the same file is fine). False with a message otherwise.
bool SimulateColorVisionPng(const std::string& in, const std::string& out, ColorVision vision,
                            std::string& error);

}  // namespace engine
