# Shared by scripts/run, scripts/test, scripts/bench and scripts/fuzz: the Debian packages the
# project needs (the one list), and their installation when some are missing.

VELARIM_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  libsdl2-mixer-dev timgm6mb-soundfont
  libcurl4-openssl-dev
  libsword-dev sword-text-kjv sword-text-web sword-text-sparv libexpat1-dev
  sword-dict-strongs-hebrew sword-dict-strongs-greek
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils libxml2-utils fonts-liberation2 fonts-dejavu-core
  xvfb
  desktop-file-utils librsvg2-bin appstream
  scdoc man-db groff-base
)

VELARIM_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# A compiler cache (used when installed) shares its results between checkouts side by side.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$VELARIM_ROOT")}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

# Runs a command as root: directly when we are root, through sudo otherwise.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the packages given (default: the project's list) that are not installed yet.
install_packages() {
  local wanted=("$@")
  [ ${#wanted[@]} -gt 0 ] || wanted=("${VELARIM_PACKAGES[@]}")
  local missing=()
  local p
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

# Configures (once) and builds a build tree: configure_and_build DIR [CMAKE OPTIONS...]
configure_and_build() {
  local dir="$1"; shift
  cmake -S "$VELARIM_ROOT" -B "$dir" -G Ninja "$@"
  cmake --build "$dir"
}
