# Shared by scripts/play, scripts/test and scripts/fuzz: installs what the
# build needs (once), then configures and builds into build/.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TINTRA_BUILD_DIR:-$ROOT/build}"
JOBS="${TINTRA_JOBS:-$(nproc)}"

# Debian/Ubuntu packages. PLAY_PACKAGES: what building and playing the game
# need (toolchain, SDL2, OpenAL Soft, libjpeg, Mesa, and Cairo with its font
# for the content generator). TEST_PACKAGES adds the test, measurement and
# packaging tools and the real-world modules the music tests compare against.
PLAY_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libopenal-dev libopenal1 libjpeg62-turbo-dev libpng-dev
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
  libcairo2-dev fonts-dejavu-core
)
# scripts/package adds what making a Debian package needs.
PACKAGE_PACKAGES=("${PLAY_PACKAGES[@]}" dpkg-dev file)
TEST_PACKAGES=(
  "${PACKAGE_PACKAGES[@]}"
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils mesa-utils imagemagick sox valgrind
  xmp heroes-sound-tracks powermanga-data
  lintian appstream desktop-file-utils
)

# The compiler cache serves every checkout of the project (a fresh clone
# builds from what another folder compiled): paths are hashed relative to
# the top of the tree.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

log() { printf '\033[1m==> %s\033[0m\n' "$*"; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# install_packages [play|package|test]: installs what is missing of that list
# (test, the whole list, when none is named).
install_packages() {
  local -n wanted="$(echo "${1:-test}" | tr '[:lower:]' '[:upper:]')_PACKAGES"
  local missing=()
  local p
  for p in "${wanted[@]}"; do
    # libjpeg62-turbo-dev is libjpeg-turbo8-dev on Ubuntu.
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "Installing: ${missing[*]}"
  as_root apt-get update -qq
  local resolved=()
  for p in "${missing[@]}"; do
    if apt-cache show "$p" >/dev/null 2>&1; then
      resolved+=("$p")
    elif [ "$p" = libjpeg62-turbo-dev ]; then
      resolved+=(libjpeg-turbo8-dev)
    elif [ "$p" = libclang-rt-14-dev ]; then
      resolved+=(libclang-rt-dev)
    else
      echo "warning: package $p is not available here" >&2
    fi
  done
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${resolved[@]}"
}

# Configures (every time, so the options given here always hold; quick when
# nothing changed) and builds everything, or the targets in TINTRA_TARGETS.
configure_and_build() {
  local dir="${1:-$BUILD}"; shift || true
  log "Configuring $dir"
  mkdir -p "$dir"
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" > "$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; return 1; }
  log "Building $dir"
  if [ -n "${TINTRA_TARGETS:-}" ]; then
    # shellcheck disable=SC2086
    cmake --build "$dir" -j "$JOBS" --target $TINTRA_TARGETS
  else
    cmake --build "$dir" -j "$JOBS"
  fi
}

# The options of the main build (scripts/test and the other developer scripts),
# and of the lean build of scripts/play and scripts/package: the game, its tools
# and data, without tests and benchmarks. Both write the same build folder.
MAIN_OPTIONS=(-DTINTRA_DATA=ON -DTINTRA_TESTS=ON -DTINTRA_BENCH=ON -DTINTRA_FUZZ=OFF -DTINTRA_SANITIZE=OFF)
PLAY_OPTIONS=(-DTINTRA_DATA=ON -DTINTRA_TESTS=OFF -DTINTRA_BENCH=OFF -DTINTRA_FUZZ=OFF -DTINTRA_SANITIZE=OFF)
GAME_TARGETS="tintra tintra-tool game_data"

# The sanitizer build: clang with AddressSanitizer and UndefinedBehaviorSanitizer
# (plus libFuzzer coverage), holding the whole test suite and the fuzz targets.
SAN_BUILD="${TINTRA_SAN_BUILD_DIR:-$ROOT/build-san}"

sanitizer_env() {
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$ROOT/scripts/sanitizers/lsan.supp:print_suppressions=0"
}

# For programs that draw: Mesa loads its software driver with dlopen and
# unloads it again, which leaves its allocations without a name for the leak
# suppressions; keeping the driver loaded for the whole process gives them one.
preload_gl_driver() {
  local dri
  dri="$(find /usr/lib -name swrast_dri.so 2>/dev/null | head -n 1 || true)"
  if [ -n "$dri" ]; then export LD_PRELOAD="$dri${LD_PRELOAD:+:$LD_PRELOAD}"; fi
}

build_sanitized() {
  sanitizer_env
  configure_and_build "$SAN_BUILD" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTINTRA_FUZZ=ON -DTINTRA_TESTS=ON -DTINTRA_BENCH=OFF -DTINTRA_DATA=ON
}

# The Debian package of a built folder (cpack into DIR/package/); prints its path.
make_package() {
  local dir
  dir="$(cd "$1" && pwd)"
  rm -f "$dir"/package/tintra_*.deb
  (cd "$dir" && cpack -G DEB > "$dir/package.log" 2>&1) || { cat "$dir/package.log" >&2; return 1; }
  ls "$dir"/package/tintra_*.deb
}

# What a package must pass: its desktop entry and AppStream metadata validate
# and lintian finds no error (its warnings are shown).
check_package() {
  local deb="$1" root status=0
  root="$(mktemp -d)"
  dpkg -x "$deb" "$root"
  desktop-file-validate "$root"/usr/share/applications/*.desktop || status=1
  appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || status=1
  lintian --fail-on error $([ "$(id -u)" -eq 0 ] && echo --allow-root) "$deb" || status=1
  rm -rf "$root"
  return $status
}

# ctest inside one Xvfb server with Mesa's software renderer.
run_ctest() {
  local dir="$1"; shift
  export LIBGL_ALWAYS_SOFTWARE=1
  (cd "$dir" && xvfb-run -a -s "-screen 0 1600x1200x24" ctest --output-on-failure --timeout 300 -j "$JOBS" "$@")
}
