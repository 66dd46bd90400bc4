#!/usr/bin/env bash
# Installs what is missing, builds everything, compiles the core for Windows, runs a short bounded pass of each
# fuzzer, then every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# Formatting stays applied: any file clang-format would change fails the run.
find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2
# The core and tesvora-cli compiled for Windows by mingw-w64 (compile only, nothing linked or run).
python3 scripts/windows/compile-check.py build 2
bash scripts/fuzz.sh --smoke
# Last, so that the test summary closes the output.
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j2
