#!/bin/sh
# qordox_add_reader in a project of its own (outside/), with this build installed into a
# scratch prefix: the readers it makes hold what they were given, and its check and preview
# targets run. Where the build carries no readers for other machines or no browser build, the
# stand-in templates and a page with the content element stand in for them in the prefix.
# Arguments: the cmake program, this build's folder, the source folder of these tests, the
# generator, the ARM64 and Windows stand-in templates.
set -eu
cmake=$1 build=$2 sources=$3 generator=$4 arm64_stand_in=$5 windows_stand_in=$6
rm -rf outside
"$cmake" --install "$build" --prefix outside/prefix >/dev/null
templates=outside/prefix/lib/qordox/templates
mkdir -p "$templates" outside/prefix/share/qordox/web
[ -f "$templates/qordox-linux-arm64" ] || cp "$arm64_stand_in" "$templates/qordox-linux-arm64"
[ -f "$templates/qordox-windows-x86_64.exe" ] ||
    cp "$windows_stand_in" "$templates/qordox-windows-x86_64.exe"
page=outside/prefix/share/qordox/web/qordox-reader.html
[ -f "$page" ] || printf '%s\n' '<!doctype html><title>reader</title>' \
    '<script id="qordox-content" type="application/octet-stream"></script>' >"$page"

"$cmake" -S "$sources/outside" -B outside/build -G "$generator" \
    -DCMAKE_PREFIX_PATH="$PWD/outside/prefix" >/dev/null
"$cmake" --build outside/build
make=outside/prefix/bin/qordox-make
readers=outside/build/readers

"$make" -q --extract outside/extracted "$readers/notes"
cmp outside/extracted/document.txt "$sources/fixtures/cmake_reader.txt"
grep -qx '|11From outside' outside/extracted/farewell.txt

# The template's farewell kept, the title given.
"$make" -q --extract outside/retitled "$readers/retitled"
grep -qx '|11From outside' outside/retitled/farewell.txt
grep -qx 'Notes from outside' outside/retitled/title.txt

"$cmake" --build outside/build --target notes_check notes_preview
test -s "$readers/notes.preview/menu.ans"
test -s "$readers/notes.preview/viewer.ans"

grep -q '<title>Notes on the web</title>' "$readers/notes_web.html"

# A Windows reader is named as Windows runs it.
"$make" -q --extract outside/windows "$readers/notes_windows.exe"
cmp outside/windows/document.txt "$sources/fixtures/cmake_reader.txt"

# TARGET all: a reader for every machine and the page, each of the text that WRAP folded.
for reader in everywhere-linux-x86_64 everywhere-linux-arm64 everywhere-windows-x86_64.exe; do
    "$make" -q --extract "outside/$reader" "$readers/$reader"
    test "$(head -n 1 "outside/$reader/document.txt" | wc -c)" -le 81
    cmp "outside/$reader/document.txt" outside/everywhere-linux-x86_64/document.txt
done
test -s "$readers/everywhere.html"
