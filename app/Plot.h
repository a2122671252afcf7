#pragma once
// A small line plotter over the engine's offscreen renderer: titled axes with ticks and grid lines, a few
// coloured series with a legend, and marked x positions (bands, dots, labels), written as PNG. Several
// panels may share one image, stacked top to bottom.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace pinfall {

struct PlotSeries {
    std::string name;
    engine::Color colour;
    std::vector<engine::Vec2> points;  // in data units, drawn joined in order
    float width = 3;                   // line width in pixels
    // Optional, one per point: a pale bar from the first to the second y (an interval).
    std::vector<std::pair<float, float>> spans;
    float spanShift = 0;  // in x data units, so the bars of several series stand apart
};

struct PlotMark {
    float x = 0;
    engine::Color colour;
    std::string label;  // written at the top of the plot when not empty
    bool band = true;   // a pale band across the plot at x
};

// One panel; `title` heads the image when it is the first panel, and a panel's legend wraps onto as many
// rows as its width needs.
struct PlotLayout {
    std::string title, xLabel, yLabel;
    float xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    float xTick = 0.1f, yTick = 0.1f;
    std::function<std::string(float)> yTickLabel;  // default: the value
    std::vector<PlotSeries> series;
    std::vector<PlotMark> marks;
    // Dots drawn over the series at points (x, y) in data units, with their colour.
    std::vector<std::pair<engine::Vec2, engine::Color>> dots;
    int width = 2000, height = 900;
};

// False with the reason when the surface cannot be made or written.
bool WritePlot(const PlotLayout& layout, const std::filesystem::path& assetsDir,
               const std::filesystem::path& out, std::string& error);
// The panels stacked, as wide as the first; each keeps its own height plus its legend rows.
bool WritePlot(const std::vector<PlotLayout>& panels, const std::filesystem::path& assetsDir,
               const std::filesystem::path& out, std::string& error);

}  // namespace pinfall
