#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) and runs each, seeded with the test fixtures.
#   scripts/fuzz.sh --smoke        every target for a short, bounded time (what CI runs)
#   scripts/fuzz.sh [SECONDS]      every target for SECONDS each (default 600)
#   scripts/fuzz.sh SECONDS xlsx   one target
# A crash leaves crash-* in build-fuzz/; copy it to tests/fixtures/fuzz/<format>/ with a name saying
# what it does, so it is replayed on every run from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
[ "${1:-}" = "--smoke" ] && seconds=${FUZZ_SMOKE_SECONDS:-20} && shift
[[ "${1:-}" =~ ^[0-9]+$ ]] && seconds=$1 && shift
formats=("${@:-xlsx ods xls xls_stream csv html spreadsheetml xlsx_sheet xlsx_strings ods_content}")
read -r -a formats <<<"${formats[*]}"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTESVORA_BUILD_FUZZ=ON -DTESVORA_BUILD_GUI=OFF -DTESVORA_BUILD_TESTS=OFF -DTESVORA_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j2 --target $(printf 'fuzz_%s ' "${formats[@]}")

seed_patterns() {
  case "$1" in
    xlsx) echo "*.xlsx *.xlsm" ;;
    ods) echo "*.ods" ;;
    xls) echo "*.xls" ;;
    xls_stream) echo "*.biff" ;; # workbook streams taken out of xls fixtures, in fuzz/seeds
    csv) echo "*.csv *.txt" ;;
    html) echo "*.html *.htm web-export-*.xls" ;;
    spreadsheetml) echo "*.xml" ;;
  esac
}

# The XML part each part target reads, taken out of the zip fixtures as its seeds.
part_of() {
  case "$1" in
    xlsx_sheet) echo "*.xlsx|xl/worksheets/" ;;
    xlsx_strings) echo "*.xlsx|xl/sharedStrings.xml" ;;
    ods_content) echo "*.ods|content.xml" ;;
  esac
}
seed_parts() { # target corpus
  local source pattern part
  source=$(part_of "$1")
  [ -n "$source" ] || return 0
  pattern=${source%%|*} part=${source#*|}
  find tests/fixtures data -type f -name "$pattern" -size -2M -print0 | python3 -c '
import sys, zipfile, hashlib, os
part, corpus = sys.argv[1], sys.argv[2]
for path in sys.stdin.read().split("\0"):
    try:
        with zipfile.ZipFile(path) as z:
            for name in z.namelist():
                if name.startswith(part) and z.getinfo(name).file_size < (1 << 16):
                    data = z.read(name)
                    open(os.path.join(corpus, hashlib.sha1(data).hexdigest()), "wb").write(data)
    except Exception:
        pass
' "$part" "$2"
}

# The time one input may take before it counts as a hang: FUZZ_TIMEOUT seconds (10) on an idle
# machine, times one more than the runnable tasks each core has now, and never less than four times:
# others' builds may start after a target does (a 2-core machine shared by three builds at -j2 runs
# about 3.5 tasks a core). The fixtures at the caps take a few seconds under ASan alone and several
# times that on a shared machine, which is no finding; a real hang still stops the run.
input_timeout() {
  python3 -c 'import os, sys; base = int(sys.argv[1]); share = os.getloadavg()[0] / (os.cpu_count() or 1); print(int(base * max(4.0, share + 1)))' "${FUZZ_TIMEOUT:-10}"
}

# Leaks are failures, except those inside Debian's libraries listed in fuzz/lsan.supp.
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

for format in "${formats[@]}"; do
  corpus="build-fuzz/corpus-$format"
  mkdir -p "$corpus"
  for pattern in $(seed_patterns "$format"); do
    find tests/fixtures data fuzz/seeds -type f -name "$pattern" -size -2M -exec cp {} "$corpus/" \; 2>/dev/null || true
  done
  seed_parts "$format" "$corpus"
  # Inputs that once crashed a reader are replayed first; any failure stops the run.
  timeout=$(input_timeout)
  if [ -d "tests/fixtures/fuzz/$format" ] && [ -n "$(ls -A "tests/fixtures/fuzz/$format")" ]; then
    "build-fuzz/fuzz/fuzz_$format" -timeout="$timeout" -rss_limit_mb=4096 tests/fixtures/fuzz/"$format"/*
  fi
  echo "== fuzz_$format for ${seconds}s (an input may take ${timeout}s)"
  log="build-fuzz/fuzz_$format.log"
  if ! (cd build-fuzz && "fuzz/fuzz_$format" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=4096 "corpus-$format") >"$log" 2>&1; then
    cat "$log"
    echo "fuzz_$format found a failing input (see build-fuzz/crash-* or the log above)" >&2
    exit 1
  fi
  grep -E "^(Done|#[0-9]+ +DONE)" "$log" | tail -n 1
done
echo "fuzzing finished without a crash"
