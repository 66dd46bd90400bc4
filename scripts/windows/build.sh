#!/usr/bin/env bash
# Builds, tests and packages Tesvora on Windows. Run it in an MSYS2 UCRT64 shell from the project
# folder (or let .github/workflows/windows.yml run it):
#
#   bash scripts/windows/build.sh            # packages, configure, build, ctest, deploy, installer
#   bash scripts/windows/build.sh --no-tests # the same without ctest
#
# It leaves the program with every DLL it needs in build-windows/stage/ and the per-user installer
# in build-windows/Tesvora-Setup.exe.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ "${MSYSTEM:-}" != "UCRT64" ]; then
  echo "build.sh: run this in an MSYS2 UCRT64 shell (MSYSTEM is '${MSYSTEM:-}')" >&2
  exit 1
fi
run_tests=1
[ "${1:-}" = "--no-tests" ] && run_tests=0

# The packages by name: the compiler and build tools, the libraries the core calls, Qt with its tools
# (windeployqt) and translations, the test tools, and NSIS for the installer.
p="${MINGW_PACKAGE_PREFIX}"
packages=(
  "$p-gcc" "$p-cmake" "$p-ninja" "$p-pkgconf"
  "$p-libzip" "$p-expat" "$p-libxml2" "$p-libgsf" "$p-icu" "$p-pugixml"
  "$p-tl-expected" "$p-cli11" "$p-nlohmann-json"
  "$p-qt6-base" "$p-qt6-tools" "$p-qt6-translations"
  "$p-gtest" "$p-python" "$p-python-pip" "$p-poppler" "$p-libiconv"
  "$p-nsis"
)
pacman -S --needed --noconfirm "${packages[@]}"
# python-docx reads back the Word files the tests write.
python -m pip install --quiet --disable-pip-version-check python-docx || python -m pip install --quiet --break-system-packages python-docx

cmake --preset msys2-ucrt64
cmake --build --preset msys2-ucrt64
if [ "$run_tests" = 1 ]; then
  ctest --preset msys2-ucrt64
fi

# The program folder as it is installed: both executables, the sample bank, Qt's DLLs, plugins and
# Chinese translations (windeployqt), and every other DLL they load from the UCRT64 tree.
stage=build-windows/stage
rm -rf "$stage"
mkdir -p "$stage"
# tesvora-cli-pdf.dll, its PDF writer, must sit beside tesvora-cli.exe: the command loads it from there.
cp build-windows/src/app/tesvora.exe build-windows/src/cli/tesvora-cli.exe build-windows/src/cli/tesvora-cli-pdf.dll "$stage/"
cp -r "data/Excel格式" "$stage/"
deploy=$(command -v windeployqt6 || command -v windeployqt)
"$deploy" --release --no-compiler-runtime --translations zh_CN --dir "$stage" "$stage/tesvora.exe"
# tesvora-cli's PDF module lays pages out on the offscreen platform.
cp "$MINGW_PREFIX/share/qt6/plugins/platforms/qoffscreen.dll" "$stage/platforms/"
copy_dlls() {
  find "$stage" -name '*.exe' -o -name '*.dll' | while read -r binary; do
    ldd "$binary" | awk '{print $3}' | grep -i "^$MINGW_PREFIX/bin/" || true
  done | sort -u | while read -r dll; do
    [ -e "$stage/$(basename "$dll")" ] || cp "$dll" "$stage/"
  done
}
# Twice: the DLLs copied in the first pass bring their own.
copy_dlls
copy_dlls

version=$(sed -n 's/^project(Tesvora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
makensis -V2 -DVERSION="$version" -DSTAGE="$(cygpath -w "$PWD/$stage")" \
  -DOUTFILE="$(cygpath -w "$PWD/build-windows/Tesvora-Setup.exe")" scripts/windows/installer.nsi
echo "build.sh: build-windows/Tesvora-Setup.exe"
