# Shared by ./play, ./check and .ci/run.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

say() { printf '\n== %s\n' "$*" >&2; }

install_packages() {
  local packages package missing=() sudo=()
  mapfile -t packages < <(grep -Ev '^(#|$)' "$root/scripts/packages.txt")
  if ! command -v apt-get >/dev/null; then
    say "This is not Debian. If the build fails, install the equivalents of: ${packages[*]}"
    return
  fi
  for package in "${packages[@]}"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  say "Installing ${missing[*]}"
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  if [[ ! -f $root/build/$preset/build.ninja ]]; then
    say "Configuring the $preset build; the first one takes some minutes"
    cmake -S "$root" --preset "$preset" --log-level=WARNING >/dev/null
  fi
  say "Building ${*:-everything} ($preset)"
  ninja -C "$root/build/$preset" -j "${JOBS:-$(nproc)}" "$@"
}
