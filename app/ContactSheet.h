#pragma once
// A contents page of levels: the board part of each level picture that `pinfall screenshots` saves, laid
// out in a grid over the board's own backdrop colour, each with its level caption (hard levels in red).
#include <filesystem>
#include <string>
#include <vector>

namespace pinfall {

struct SheetCell {
    std::filesystem::path picture;  // a 1080 x 1920 board picture
    std::string caption;
    bool hard = false;
};

// Writes the sheet as PNG; false with the reason (a picture that cannot be read is drawn empty).
bool WriteContactSheet(const std::vector<SheetCell>& cells, int columns,
                       const std::filesystem::path& assetsDir, const std::filesystem::path& out,
                       std::string& error);

}  // namespace pinfall
