#pragma once
// The game in a web page: the window driver's game, one frame per animation frame of the browser,
// drawn into the page's canvas. The page (app/web/shell) sends the pointer, the canvas size and
// whether it is hidden; the saves live in a folder the page keeps in IndexedDB.

namespace pinfall {

// Boots the game from the page's arguments (the command line's window flags, read from the URL) and
// hands the frames to the browser. Returns at once; the game runs until the page closes.
int RunWeb(int argc, char** argv);

}  // namespace pinfall
