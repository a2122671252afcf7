/*
 * Draws line charts as panels stacked in one offscreen image and saves it as a PNG. WritePlot
 * wraps each legend on a small scratch surface to learn the panel heights, makes the real surface
 * from their sum, then lets DrawPanel paint each panel through a Canvas. DrawPanel wraps the
 * legend again, so both passes must use the same width and text style for the heights to fit.
 * Pixel y grows upward from a panel's base, and later drawing covers earlier drawing.
 */
#include "app/Plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Affine2.h"
#include "engine/render/RenderDevice.h"

namespace pinfall {

using engine::Color;
using engine::Vec2;

namespace {

// Margins in pixels around the plot area. A panel at the default 2000 x 900 gets a plot area 1830
// wide (2000 - 130 - 40) and 590 tall (900 - 110 - 200).
constexpr float kLeft = 130, kRight = 40, kBottom = 110;
// Above the plot area: the y axis' title and the marks' labels; then the legend's rows; then the title.
constexpr float kAbove = 100, kLegendRow = 44, kTitle = 70;
// The plot area of a panel `height` tall as it was laid out before legends wrapped.
constexpr float kPlotBelow = 200;

// A value within 0.0001 of a whole number loses its decimals, which hides the drift of ticks
// summed in floats: 3.00001 gives "3", 0.25 gives "0.25".
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, std::abs(v - std::round(v)) < 1e-4f ? "%.0f" : "%.2f", v);
    return buf;
}

// Keeps references to the device and the layout, so both must outlive it. ToPixel alone takes data
// units; the drawing methods take pixels.
class Canvas {
public:
    // `base`: the panel's lowest pixel row; `width`: the image's.
    Canvas(engine::RenderDevice& d, const PlotLayout& s, float base, int width)
        : _d(d), _s(s), _base(base), _width(static_cast<float>(width)) {}

    // A linear map without clipping: a point outside the axis ranges lands outside the plot area.
    // It divides by both ranges, so xMax must differ from xMin and yMax from yMin.
    Vec2 ToPixel(Vec2 p) const {
        const float w = _width - kLeft - kRight;
        const float h = static_cast<float>(_s.height) - kBottom - kPlotBelow;
        return {kLeft + (p.x - _s.xMin) / (_s.xMax - _s.xMin) * w,
                _base + kBottom + (p.y - _s.yMin) / (_s.yMax - _s.yMin) * h};
    }

    void Line(Vec2 a, Vec2 b, float width, Color c) {
        const Vec2 d = (b - a).Normalized();
        // The direction turned a quarter left and scaled to half the width, so the quad reaches
        // equally far to both sides of the line.
        const Vec2 n{-d.y * width / 2, d.x * width / 2};
        const Vec2 q[4] = {a - n, a + n, b + n, b - n};
        // Counter-clockwise whichever way the line runs.
        if ((q[1] - q[0]).Cross(q[2] - q[0]) < 0) {
            // Keeping the first corner and reversing the other three turns the winding round
            // without changing the shape.
            const Vec2 r[4] = {q[0], q[3], q[2], q[1]};
            _d.FillQuad(r, c);
        } else {
            _d.FillQuad(q, c);
        }
    }

    void Dot(Vec2 centre, float radius, Color c) {
        // Eight wedges, each a quad from the centre over two rim points, are round enough at this size.
        auto rim = [&](double a) {
            return centre + Vec2{static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))} * radius;
        };
        for (int i = 0; i < 8; ++i) {
            const double a0 = i * M_PI / 4;
            // Each wedge spans 45 degrees with a middle rim point at 22.5, so the outline has 16
            // sides. Rising angles keep the corners counter-clockwise.
            const Vec2 q[4] = {centre, rim(a0), rim(a0 + M_PI / 8), rim(a0 + M_PI / 4)};
            _d.FillQuad(q, c);
        }
    }

    void Text(const std::string& text, Vec2 centre, float size, Color c, Vec2 box,
              engine::TextAlign align = engine::TextAlign::MiddleCenter) {
        engine::TextStyle style;
        style.fontSize = size;
        style.color = c;
        style.align = align;
        style.wrap = false;
        _d.DrawText(text, style, engine::Affine2::Translate(centre), box);
    }

private:
    engine::RenderDevice& _d;
    const PlotLayout& _s;
    float _base, _width;
};

constexpr float kLegendFont = 26, kLegendSwatch = 56, kLegendGap = 44;

// Used for measuring; DrawPanel draws the names with the same font size and no wrapping, so the
// measured widths hold there.
engine::TextStyle LegendStyle() {
    engine::TextStyle legend;
    legend.fontSize = kLegendFont;
    legend.wrap = false;
    return legend;
}

// The legend's entries by row, each row as wide as the image allows; an entry wider than a row has one
// to itself.
std::vector<std::vector<size_t>> LegendRows(engine::RenderDevice& d, const PlotLayout& s, int width,
                                            std::vector<float>& widths) {
    // Fills rows greedily in series order and leaves each entry's text width in `widths`, by
    // series index. At width 2000 the room is 1920: names measuring 300 need 56 + 310 + 44 = 410
    // each, so four fit (1640) and the fifth starts a new row.
    std::vector<std::vector<size_t>> rows;
    const float room = static_cast<float>(width) - 80;
    float used = 0;
    widths.clear();
    for (size_t i = 0; i < s.series.size(); ++i) {
        widths.push_back(d.MeasureText(s.series[i].name, LegendStyle(), 0).x + 10);
        const float need = kLegendSwatch + widths.back() + kLegendGap;
        if (rows.empty() || used + need > room) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(i);
        used += need;
    }
    return rows;
}

// Swaps the fixed 200 above the plot area for what is really needed there. Height 900 with a title
// and one legend row gives 900 - 200 + 100 + 44 + 70 = 914.
float PanelHeight(const PlotLayout& s, size_t legendRows) {
    return static_cast<float>(s.height) - kPlotBelow + kAbove + kLegendRow * static_cast<float>(legendRows) +
           (s.title.empty() ? 0 : kTitle);
}

// Draws one panel whose lowest pixel row is `base`.
void DrawPanel(engine::RenderDevice& device, const PlotLayout& s, float base, int width) {
    Canvas c(device, s, base, width);
    std::vector<float> widths;
    const auto legendRows = LegendRows(device, s, width, widths);
    const float top = base + PanelHeight(s, legendRows.size());
    const Color ink(0.15f, 0.17f, 0.2f, 1), grid(0.88f, 0.89f, 0.91f, 1), faint(0.45f, 0.47f, 0.5f, 1);
    const Vec2 origin = c.ToPixel({s.xMin, s.yMin}), corner = c.ToPixel({s.xMax, s.yMax});
    // Bands come first so that the grid, the axes and the series stay visible on top of them.
    for (const PlotMark& m : s.marks) {
        if (!m.band) continue;
        const Vec2 a = c.ToPixel({m.x - 0.5f, s.yMin}), b = c.ToPixel({m.x + 0.5f, s.yMax});
        // A band is one x unit wide, but at least two pixels, so it still shows on a long axis.
        device.FillRect({a.x, a.y, std::max(2.0f, b.x - a.x), b.y - a.y}, m.colour);
    }
    // The small allowance keeps the last tick: 0.1f added ten times comes out slightly above 1.
    // The step must be above zero for the loop to end.
    for (float y = s.yMin; y <= s.yMax + 1e-4f; y += s.yTick) {
        const Vec2 p = c.ToPixel({s.xMin, y});
        c.Line({origin.x, p.y}, {corner.x, p.y}, 1.5f, grid);
        c.Text(s.yTickLabel ? s.yTickLabel(y) : Number(y), {p.x - 50, p.y}, 26, ink, {90, 40},
               engine::TextAlign::MiddleRight);
    }
    // Starts at the first multiple of xTick not below xMin, so xMin 3 with tick 5 starts at 5. The
    // y ticks start at yMin itself.
    for (float x = std::ceil(s.xMin / s.xTick) * s.xTick; x <= s.xMax + 1e-4f; x += s.xTick) {
        const Vec2 p = c.ToPixel({x, s.yMin});
        c.Line({p.x, origin.y}, {p.x, corner.y}, 1.5f, grid);
        c.Line({p.x, origin.y}, {p.x, origin.y - 10}, 2, ink);
        c.Text(Number(x), {p.x, origin.y - 32}, 26, ink, {90, 36});
    }
    c.Line(origin, {corner.x, origin.y}, 2.5f, ink);
    c.Line(origin, {origin.x, corner.y}, 2.5f, ink);
    for (const PlotSeries& series : s.series) {
        Color pale = series.colour;
        pale.a = 0.35f;
        for (size_t i = 0; i < series.spans.size() && i < series.points.size(); ++i) {
            const float x = series.points[i].x + series.spanShift;
            const Vec2 lo = c.ToPixel({x, series.spans[i].first}),
                       hi = c.ToPixel({x, series.spans[i].second});
            c.Line(lo, hi, 3, pale);
        }
    }
    // A second pass over the series, so no interval bar covers another series' line. A series with
    // a single point draws no line.
    for (const PlotSeries& series : s.series)
        for (size_t i = 1; i < series.points.size(); ++i)
            c.Line(c.ToPixel(series.points[i - 1]), c.ToPixel(series.points[i]), series.width, series.colour);
    for (const auto& [p, colour] : s.dots) c.Dot(c.ToPixel(p), 7, colour);
    for (const PlotMark& m : s.marks)
        if (!m.label.empty()) {
            // A row of its own between the plot and the axis title, so no line runs through it.
            const float x = std::clamp(c.ToPixel({m.x, s.yMax}).x, origin.x + 90, corner.x - 90);
            // The clamp keeps the 180-wide box inside the plot's sides, 90 being half of it. It
            // needs a plot area at least 180 wide.
            c.Text(m.label, {x, corner.y + 20}, 22, faint, {180, 30});
        }
    if (!s.title.empty())
        c.Text(s.title, {static_cast<float>(width) / 2, top - kTitle / 2}, 40, ink,
               {static_cast<float>(width), 60});
    c.Text(s.xLabel, {(origin.x + corner.x) / 2, base + 30}, 28, ink, {600, 40});
    c.Text(s.yLabel, {origin.x - 60 + 400, corner.y + 60}, 26, ink, {800, 36}, engine::TextAlign::MiddleLeft);
    // The legend: rows under the title, each centred.
    float y = top - (s.title.empty() ? 0 : kTitle) - kLegendRow / 2;
    for (const auto& row : legendRows) {
        float total = 0;
        for (size_t i : row) total += kLegendSwatch + widths[i] + kLegendGap;
        // The total counts a gap after the last entry, so one gap is added back to centre what is
        // seen. Two entries of width 100 total 400 and start at 822 in a 2000 image, ending at
        // 1178.
        float x = (static_cast<float>(width) - total + kLegendGap) / 2;
        for (size_t i : row) {
            c.Line({x, y}, {x + 44, y}, 7, s.series[i].colour);
            c.Text(s.series[i].name, {x + kLegendSwatch + widths[i] / 2, y}, kLegendFont, ink,
                   {widths[i] + 10, 36});
            x += kLegendSwatch + widths[i] + kLegendGap;
        }
        y -= kLegendRow;
    }
}

}  // namespace

bool WritePlot(const PlotLayout& layout, const std::filesystem::path& assetsDir,
               const std::filesystem::path& out, std::string& error) {
    return WritePlot(std::vector<PlotLayout>{layout}, assetsDir, out, error);
}

bool WritePlot(const std::vector<PlotLayout>& panels, const std::filesystem::path& assetsDir,
               const std::filesystem::path& out, std::string& error) {
    if (panels.empty()) {
        error = "nothing to plot";
        return false;
    }
    // The first panel's width serves the whole image; the `width` of later panels is not used.
    const int width = panels.front().width;
    // The legends' rows decide the panels' heights, so the text is measured on a scratch surface first.
    auto scratch = engine::RenderDevice::Offscreen(width, 16, assetsDir.string());
    if (!scratch) {
        error = "cannot make a " + std::to_string(width) + " x 16 surface";
        return false;
    }
    std::vector<float> heights;
    float total = 0;
    for (const PlotLayout& p : panels) {
        std::vector<float> widths;
        // Rounded up to whole pixels so that the sum converts to the image height without loss and
        // each base falls on a pixel row.
        heights.push_back(std::ceil(PanelHeight(p, LegendRows(*scratch, p, width, widths).size())));
        total += heights.back();
    }
    const int height = static_cast<int>(total);
    auto device = engine::RenderDevice::Offscreen(width, height, assetsDir.string());
    if (!device) {
        error = "cannot make a " + std::to_string(width) + " x " + std::to_string(height) + " surface";
        return false;
    }
    device->Clear(Color::White());
    float base = total;
    for (size_t i = 0; i < panels.size(); ++i) {
        // The first panel goes on top. Two panels of 914 make an image 1828 high, with bases at
        // 914 and then 0.
        base -= heights[i];
        DrawPanel(*device, panels[i], base, width);
    }
    return device->SavePng(out.string(), error);
}

}  // namespace pinfall
