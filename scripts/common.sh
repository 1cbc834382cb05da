# Shared by scripts/play, scripts/test and scripts/fuzz: installs what the
# build needs (once), then configures and builds into build/.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TINTRA_BUILD_DIR:-$ROOT/build}"
JOBS="${TINTRA_JOBS:-$(nproc)}"

# Debian/Ubuntu packages: toolchain, libraries, test and measurement tools,
# and the real-world modules the music tests compare against.
PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev
  libsdl2-dev libopenal-dev libopenal1 libjpeg62-turbo-dev
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri mesa-utils
  libcairo2-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick sox valgrind
  xmp heroes-sound-tracks powermanga-data
)

log() { printf '\033[1m==> %s\033[0m\n' "$*"; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  local p
  for p in "${PACKAGES[@]}"; do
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

configure_and_build() {
  local dir="${1:-$BUILD}"; shift || true
  if [ ! -f "$dir/build.ninja" ]; then
    log "Configuring $dir"
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
  fi
  log "Building $dir"
  cmake --build "$dir" -j "$JOBS"
}
