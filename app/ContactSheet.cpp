/*
 * Scales level pictures down, crops each to its board and lays them out in a grid of captioned
 * cells saved as one PNG. Cell sizes are fixed, so the numbers of cells and columns set the
 * surface size. WriteContactSheet makes that offscreen surface, gives each cell its backdrop,
 * picture and caption in that order, and saves at the end. Positions have y up, so rows are
 * counted down from the top edge.
 */
#include "app/ContactSheet.h"

#include <algorithm>

#include "engine/core/Affine2.h"
#include "engine/render/RenderDevice.h"

namespace pinfall {

namespace {

// The pictures are what the game camera sees at 1080 x 1920; the board takes rows 560 to 1590 of them.
constexpr int kShotWidth = 1080, kShotHeight = 1920;
constexpr float kBoardTop = 560, kBoardBottom = 1590;
constexpr int kCellWidth = 270;
// 270 * 1030 / 1080 is 257.5, which the cast cuts to 257; with its caption a cell is 301 high.
constexpr int kBoardCellHeight = static_cast<int>(kCellWidth * (kBoardBottom - kBoardTop) / kShotWidth);
constexpr int kCaptionHeight = 44;
constexpr int kCellHeight = kBoardCellHeight + kCaptionHeight;
constexpr int kMargin = 12;

}  // namespace

bool WriteContactSheet(const std::vector<SheetCell>& cells, int columns,
                       const std::filesystem::path& assetsDir, const std::filesystem::path& out,
                       std::string& error) {
    if (cells.empty()) {
        error = "no pictures for the sheet";
        return false;
    }
    // At least one column, so the divisions below never divide by zero, and no more columns than
    // cells. 7 cells in 3 columns make (7 + 3 - 1) / 3 = 3 rows on an 858 x 951 surface.
    columns = std::max(1, std::min(columns, static_cast<int>(cells.size())));
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    const int width = columns * (kCellWidth + kMargin) + kMargin;
    const int height = rows * (kCellHeight + kMargin) + kMargin;
    auto device = engine::RenderDevice::Offscreen(width, height, assetsDir.string());
    if (!device) {
        error = "cannot make a " + std::to_string(width) + " x " + std::to_string(height) + " surface";
        return false;
    }
    device->Clear(engine::Color(0.16f, 0.31f, 0.36f, 1));
    for (size_t i = 0; i < cells.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const float x0 = static_cast<float>(kMargin + col * (kCellWidth + kMargin));
        const float top = static_cast<float>(height - kMargin - row * (kCellHeight + kMargin));
        const engine::ViewRect board{x0, top - kCaptionHeight - kBoardCellHeight, kCellWidth,
                                     kBoardCellHeight};
        device->FillRect(board, engine::Color(0.20f, 0.37f, 0.43f, 1));
        engine::Sprite shot;
        shot.name = cells[i].picture.string();
        shot.file = std::filesystem::absolute(cells[i].picture).string();
        shot.pixelWidth = kShotWidth;
        shot.pixelHeight = kShotHeight;
        shot.ppu = 1;
        // Picture units have y up from its centre; the board's middle row goes to the cell's middle.
        const float scale = static_cast<float>(kCellWidth) / kShotWidth;
        // The board's middle row is 1075, which lies 115 below the centre row 960, so this is
        // -115. Read right to left, the transform lifts the picture by 115, scales it by 0.25 and
        // moves it to the cell.
        const float boardMiddle = kShotHeight / 2.0f - (kBoardTop + kBoardBottom) / 2.0f;
        const engine::Affine2 place =
            engine::Affine2::Translate({board.x + board.w / 2, board.y + board.h / 2}) *
            engine::Affine2::Scale(scale, scale) * engine::Affine2::Translate({0, -boardMiddle});
        // The scaled picture is 480 high but the cell's board only 257, so the clip cuts the rest.
        // It is cleared before the caption, which lies outside this rectangle.
        device->SetClip(&board);
        device->DrawSprite(shot, place, engine::Color::White());
        device->SetClip(nullptr);
        engine::TextStyle style;
        style.fontSize = 30;
        style.color = cells[i].hard ? engine::Color(1, 0.35f, 0.3f, 1) : engine::Color::White();
        style.outline = true;
        style.outlineWidth = 2;
        device->DrawText(cells[i].caption, style,
                         engine::Affine2::Translate({x0 + kCellWidth / 2.0f, top - kCaptionHeight / 2.0f}),
                         {static_cast<float>(kCellWidth), static_cast<float>(kCaptionHeight)});
    }
    return device->SavePng(out.string(), error);
}

}  // namespace pinfall
