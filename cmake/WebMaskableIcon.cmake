# Script mode (cmake -P): the maskable icon's drawing, the game's icon drawn smaller on a full square of
# its own board colour, so a launcher's mask (a circle, a squircle) never cuts into it.
#   -DICON=<the game's 512 x 512 SVG icon> -DOUT=<SVG to write> -DBACKGROUND=<colour>
file(READ "${ICON}" svg)
string(REGEX REPLACE "<\\?xml[^>]*>" "" svg "${svg}")
# The icon's own <svg> becomes a nested one in the middle 75%, well inside the 80% circle every mask keeps.
string(REGEX REPLACE "<svg ([^>]*)width=\"512\" height=\"512\"" "<svg \\1x=\"64\" y=\"64\" width=\"384\" height=\"384\"" inner "${svg}")
if(inner STREQUAL svg)
  message(FATAL_ERROR "${ICON}: expected an <svg> of width=\"512\" height=\"512\"")
endif()
file(WRITE "${OUT}" "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n"
  "<rect width=\"512\" height=\"512\" fill=\"${BACKGROUND}\"/>\n${inner}</svg>\n")
