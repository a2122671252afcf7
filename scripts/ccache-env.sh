# Sourced by the build scripts: with ccache installed (CI installs it) objects are cached outside the
# clone, under ${XDG_CACHE_HOME:-~/.cache}/pinfall/ccache, so a rerun compiles only what changed.
# Sets `launcher` to the CMake arguments that turn it on (empty without ccache).
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_DIR="${XDG_CACHE_HOME:-$HOME/.cache}/pinfall/ccache"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-4G}"
  export CCACHE_BASEDIR="$PWD"   # paths relative to the clone, so a fresh clone elsewhere hits too
  # Builds with debug info would hash the build folder too, and so never hit from another clone; the
  # cost is that a cached object's debug info names the folder of the clone that first built it.
  export CCACHE_NOHASHDIR=true
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
