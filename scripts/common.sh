# What the scripts share: installing packages, building, and running Windows programs under Wine.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${ZKANN_CACHE:-$HOME/.cache/zkann}
wine_tree=$cache/wine/lib/wine
builds=(win32 win64 checked)
packages=(
  cmake ninja-build ccache clang-format dpkg-dev googletest
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  wine wine64 wine32:i386 qemu-user xvfb xauth fonts-liberation fonts-wine
  # Wine only recommends these; without them a 32-bit program cannot confine or shape the cursor.
  libxi6:i386 libxfixes3:i386 libxrender1:i386 libxcursor1:i386 libxrandr2:i386 libxinerama1:i386
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good imagemagick xdotool libtiff-tools
)

die() {
  echo "$*" >&2
  exit 2
}

# Prints the comment at the top of the running script.
usage() { die "$(sed -n '2,/^[^#]/s/^# \?//p' "$0")"; }

is_build() { [[ " ${builds[*]} " == *" $1 "* ]]; }

install_packages() {
  local states
  states=$(dpkg-query -W -f '${db:Status-Status}\n' "${packages[@]}" 2>/dev/null) &&
    ! grep -qvx installed <<<"$states" && return
  local as_root=(env DEBIAN_FRONTEND=noninteractive)
  ((EUID == 0)) || as_root=(sudo "${as_root[@]}")
  "${as_root[@]}" dpkg --add-architecture i386
  "${as_root[@]}" apt-get -q update || echo "Some package lists are missing; trying the others." >&2
  "${as_root[@]}" apt-get -q -y -o DPkg::Lock::Timeout=600 install --no-install-recommends "${packages[@]}"
}

# Runs apt-get or apt-cache on the package lists in a folder, leaving the system's set-up alone.
# usage: private_apt <folder> <apt-get|apt-cache> [argument]...
private_apt() {
  "$2" -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$1/parts" -o Dir::State::Lists="$1/lists" \
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User="$(id -un)" "${@:3}"
}

# Fills such a folder from the system's own package sources, changed by a sed script.
derive_apt_lists() {
  local file
  mkdir -p "$1/parts" "$1/lists/partial"
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.{list,sources}; do
    [[ ! -f $file ]] || sed -E "$2" "$file" >"$1/parts/${file##*/}"
  done
  private_apt "$1" apt-get update || echo "Some package lists are missing; trying the others." >&2
}

# usage: build <build> [target]...
build() {
  local folder=$root/build/$1
  mkdir -p "$folder"
  (
    flock 9
    cd "$root"
    [[ -f $folder/build.ninja ]] || cmake --preset "$1" --log-level=WARNING >/dev/null || exit
    # A first pass takes in new files, so that the second knows the target of a new folder.
    ninja -C "$folder" --quiet build.ninja 2>&1 | sed '/^ninja: \(Entering\|no work\)/d; /^-- /d' || exit
    local quiet=--quiet
    [[ -t 1 ]] && quiet=
    ninja -C "$folder" $quiet -k 4 "${@:2}" | sed -u '/^ninja: \(Entering\|no work\)/d'
  ) 9>"$folder/.lock"
}

# Pictures and images that other programs wrote, from the test data of other projects' sources: fetched once
# for all checkouts, and named to the Windows programs in ZKANN_CORPUS.
fetch_corpus() {
  "$root/scripts/fetch-source" "$cache/sources" tiff libemf2svg libuemf >/dev/null
  local folder=$cache/sources
  export ZKANN_CORPUS="Z:${folder//\//\\}"
}

binutil() {
  local processor=x86_64
  [[ $1 == win32 ]] && processor=i686
  "$processor-w64-mingw32-$2" "${@:3}"
}

# Debian 12's QEMU gives all threads one descriptor table, so a Windows thread ends up with another's thread
# block and crashes. The backported QEMU is sound, and a single static file.
fetch_emulator() {
  local work=$cache/wine/apt
  derive_apt_lists "$work" '/^(deb|Suites:) /s/ bookworm( |$)/ bookworm-backports\1/'
  (
    cd "$work" && private_apt "$work" apt-get download qemu-user/bookworm-backports &&
      dpkg-deb --fsys-tarfile qemu-user_*.deb | tar -x -C .. --strip-components=3 ./usr/bin/qemu-i386
  ) || {
    echo "Using the system's QEMU: 32-bit programs that start threads may crash." >&2
    ln -sf "$(command -v qemu-i386)" "$cache/wine/qemu-i386"
  }
  rm -rf "$work"
}

# Wine starts every 32-bit process through the preloader beside its loader. In a private copy of the loaders,
# that can be a script which falls back on emulation where the kernel refuses i386 programs.
make_wine_tree() {
  mkdir -p "$wine_tree"
  cp /usr/lib/wine/wine /usr/lib/wine/wine64 "$wine_tree"
  ln -s /usr/lib/wine/wineserver64 "$wine_tree/wineserver"
  ln -s /usr/lib/i386-linux-gnu /usr/lib/x86_64-linux-gnu "$cache/wine/lib"
  ln -s /usr/share "$cache/wine"
  local emulator=
  if ! /usr/lib/wine/wine --version &>/dev/null; then
    fetch_emulator >&2
    # Without a reserved address space, each start takes most of a minute.
    emulator="'$cache/wine/qemu-i386' -R 0x7fff0000"
  fi
  printf '#!/bin/sh\nexec %s "$@"\n' "$emulator" >"$wine_tree/wine-preloader"
  chmod +x "$wine_tree/wine-preloader"
  echo 'pcm.!default { type null }' >"$cache/wine/silent-alsa.conf"
}

# Makes the loaders and a template prefix, once for all checkouts.
prepare_wine() {
  export WINEDEBUG=${WINEDEBUG:--all} LC_ALL=C.UTF-8
  # Without its debugger, Wine ends a crashed program instead of waiting.
  export WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe,winedbg.exe='
  mkdir -p "$cache"
  (
    flock 9
    cmp -s /usr/lib/wine/wine64 "$wine_tree/wine64" && [[ -f $cache/wine/complete ]] && exit
    echo "Preparing Wine in $cache/wine" >&2
    rm -rf "$cache/wine"
    make_wine_tree
    export WINEPREFIX=$cache/wine/template
    DISPLAY= timeout 600 "$wine_tree/wine64" wineboot -i &>"$cache/wine/wineboot.log" </dev/null 9>&- ||
      die "Cannot make a Wine prefix: see $cache/wine/wineboot.log"
    "$wine_tree/wineserver" -w
    touch "$cache/wine/complete"
  ) 9>"$cache/wine.lock"
}

# Takes the first prefix of this checkout that nobody uses, and holds it until the shell ends.
# It is made afresh from links to the template's files, so no run depends on an earlier one.
claim_prefix() {
  local slot=0
  mkdir -p "$root/build/wine"
  until exec 8>"$root/build/wine/$slot.lock" && flock -n 8; do slot=$((slot + 1)); done
  export WINEPREFIX=$root/build/wine/$slot
  [[ -d $WINEPREFIX ]] && { "$wine_tree/wineserver" -k 2>/dev/null || true; }
  rm -rf "$WINEPREFIX"
  mkdir "$WINEPREFIX"
  cp -as "$cache/wine/template/drive_c" "$WINEPREFIX"
  cp -a "$cache/wine/template"/{*.reg,dosdevices} "$WINEPREFIX"
  echo disable >"$WINEPREFIX/.update-timestamp"
}

start_private_display() {
  local number
  exec 7< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset 2>/dev/null </dev/null 8>&-)
  display_process=$!
  read -r -t 60 number <&7 || die "Cannot start Xvfb."
  export DISPLAY=:$number ALSA_CONFIG_PATH=$cache/wine/silent-alsa.conf
  # There is no window manager, and Wine would wait two seconds for one whenever a window is shown.
  printf '\n[Software\\\\Wine\\\\X11 Driver]\n"Managed"="N"\n' >>"$WINEPREFIX/user.reg"
}

stop_wine() {
  "$wine_tree/wineserver" -k 2>/dev/null || true
  [[ -z ${display_process:-} ]] || kill "$display_process" 2>/dev/null || true
}

# Gives this shell a prefix, and a display if it has none. Both end with the shell.
start_wine() {
  claim_prefix
  trap stop_wine EXIT
  trap 'exit 130' INT TERM HUP
  [[ -n ${DISPLAY:-} ]] || start_private_display
  # Started here, Wine's services inherit neither the caller's output nor its locks, and are not emulated.
  # Now and then, on a loaded machine, the first program of a fresh prefix fails to start; a suite must not
  # then vanish without a word.
  local attempt
  for attempt in 1 2 3; do
    { "$wine_tree/wineserver" -p && "$wine_tree/wine64" cmd /c exit; } &>/dev/null </dev/null 7<&- 8>&- && return
    sleep "$attempt"
  done
  die "Wine does not start in $WINEPREFIX."
}

# usage: run_program <build> <seconds, 0 for no limit> <program.exe> [argument]...
run_program() {
  local loader=("$wine_tree/wine64")
  [[ $1 == win32 ]] && loader=("$wine_tree/wine-preloader" "$wine_tree/wine")
  WINEPATH="Z:$root/build/$1/bin" timeout --foreground -k 5 "$2" "${loader[@]}" "${@:3}" 7<&- 8>&-
}
