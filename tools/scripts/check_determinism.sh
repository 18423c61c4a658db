#!/usr/bin/env bash
# Plays the same battles with tarvo-sim from five builds and fails unless every tick's state hashes alike in all, and
# alike with the hashes kept in tests/battle/record/battle_hashes.h. BATTLES (30) battles of each mode; the kept hashes
# are of the first 30.
set -euo pipefail
cd "$(dirname "$0")/../.."

jobs=${1:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs  # also for the training of the build optimised from a profile
modes=(pve realtime arena boss wave defence forever trial)
battles_per_mode=${BATTLES:-30}
kept_per_mode=30
root=$PWD/build/aarch64-root

# Unpacks the libraries for the other processor without touching this machine's own packages.
fetch_aarch64_libraries() {
  [ -d "$root/usr" ] && return
  mkdir -p "$root/apt/partial"
  local apt=(apt-get -qq -o APT::Architecture=arm64 -o APT::Architectures=arm64 -o Dir::State::Lists="$root/apt"
             -o Dir::Cache="$root/apt" -o Dir::State::Status=/dev/null -o APT::Sandbox::User="$(id -un)")
  "${apt[@]}" update
  (cd "$root" && "${apt[@]}" download libfmt9 libfmt-dev libspdlog1.10 libspdlog-dev libpugixml1v5 libpugixml-dev \
    zlib1g zlib1g-dev nlohmann-json3-dev libutfcpp-dev libcli11-dev)
  for package in "$root"/*.deb; do dpkg-deb -x "$package" "$root"; done
}

# play NAME RUNNER CMAKE_ARGUMENT...
play() {
  local folder=build/determinism/$1 runner=$2
  shift 2
  cmake -S . -B "$folder" -G Ninja -DTARVO_SIM_ONLY=ON --log-level=WARNING "$@" >/dev/null
  cmake --build "$folder" -j"$jobs" --target tarvo-sim
  printf '%s\n' "${modes[@]}" | xargs -P "$jobs" -I MODE sh -c \
    "$runner $folder/bin/tarvo-sim --mode MODE --seed 1 --battles $battles_per_mode > $folder/MODE.json"
  for mode in "${modes[@]}"; do
    sed -E "s/, ?\"cpu_ms\": ?[0-9.e+-]+//; s/^/$mode /" "$folder/$mode.json"
  done > "$folder/battles.txt"
}

fetch_aarch64_libraries
play unoptimised "" -DCMAKE_CXX_COMPILER=g++ -DCMAKE_CXX_FLAGS=-O0
play optimised "" -DCMAKE_CXX_COMPILER=g++ -DCMAKE_CXX_FLAGS="-O2 -march=native" -DTARVO_LTO=ON
play profiled "" -DCMAKE_CXX_COMPILER=g++ -DCMAKE_CXX_FLAGS="-O2 -march=x86-64-v2" -DTARVO_LTO=ON -DTARVO_PGO=ON
play clang "" -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_CXX_FLAGS="-O2 -march=x86-64-v2" -DTARVO_LTO=ON -DTARVO_PGO=ON \
  -DTARVO_LAYOUT=ON
play aarch64 "qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=$root/usr/lib/aarch64-linux-gnu:$root/lib/aarch64-linux-gnu" \
  --toolchain cmake/aarch64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2

for other in optimised profiled clang aarch64; do
  diff build/determinism/{unoptimised,$other}/battles.txt
done
# And the same as they always have: the kept hashes are the lines of the test's fixture that start with a mode.
awk -v kept="$kept_per_mode" '++seen[$1] <= kept' build/determinism/unoptimised/battles.txt |
  diff <(grep -E '^[a-z]+ \{' tests/battle/record/battle_hashes.h) -
echo "$(wc -l < build/determinism/unoptimised/battles.txt) battles come out the same from all five builds, and as kept."
