#pragma once
// The size the window system really gives a window, where SDL's own idea can be wrong: asked to go
// fullscreen on an X server without a window manager, SDL believes the window fills the screen while it
// keeps its size.
struct SDL_Window;

namespace engine {

// The window's size in the window system's own units; false where it cannot be asked (then SDL's is
// all there is).
bool WindowSystemSize(SDL_Window* window, int& width, int& height);

}  // namespace engine
