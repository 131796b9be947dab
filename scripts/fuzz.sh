#!/usr/bin/env bash
# Fuzzes TGX's file readers: builds the targets of fuzz/ with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for the given number of seconds
# (default 60). Each starts from its seeds in fuzz/corpus/<target>/; what it learns is kept in
# build-fuzz/corpus/<target>/, and an input that crashes, leaks or breaks a check is saved in
# build-fuzz/findings/. Exits non-zero when any target found something. Not part of CI.
#   bash scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "usage: bash scripts/fuzz.sh [seconds per target]" >&2
  exit 2
fi

# What TGX's build needs, and clang with its runtime libraries (libFuzzer, the sanitizers).
bash scripts/setup.sh clang libclang-rt-dev

jobs=$(nproc 2>/dev/null || echo 2)
CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$jobs"

# The archive and settings targets write files for every input into a scratch folder, removed at
# the end whatever happens; memory-backed space keeps them fast where there is some.
scratch_parent="${TMPDIR:-/tmp}"
if [[ -d /dev/shm && -w /dev/shm ]]; then scratch_parent=/dev/shm; fi
scratch=$(mktemp -d "$scratch_parent/tgx-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed=()
for target in png ico zip catalogue settings; do
  corpus="build-fuzz/corpus/$target"
  findings="build-fuzz/findings/$target"
  mkdir -p "$corpus" "$findings"
  echo "== fuzz_$target for $seconds s"
  # No single allocation beyond the largest picture (16384 x 16384 x 4 bytes = 1 GiB) and a margin.
  # The image readers get 1 GiB of memory in all: inputs of a few KB never need a picture that big,
  # so a gigabyte touched means memory spent on what the file does not hold.
  rss_limit=2048
  if [[ $target == png || $target == ico ]]; then rss_limit=1024; fi
  if ! "build-fuzz/fuzz_$target" -max_total_time="$seconds" -dict="fuzz/dict/$target.dict" \
      -malloc_limit_mb=1100 -rss_limit_mb="$rss_limit" -artifact_prefix="$findings/" -print_final_stats=1 \
      "$corpus" "fuzz/corpus/$target" \
      >"build-fuzz/fuzz_$target.log" 2>&1; then
    failed+=("$target")
    echo "   found something: see build-fuzz/fuzz_$target.log and $findings/"
  fi
  grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb)" "build-fuzz/fuzz_$target.log" | sed 's/^/   /' || true
done

if ((${#failed[@]})); then
  echo "Findings in: ${failed[*]}"
  exit 1
fi
echo "No findings."
