#!/bin/sh
# qordox_add_reader in a project of its own (outside/), with this build installed into a
# scratch prefix: the readers it makes hold what they were given, and its check and preview
# targets run. Arguments: the cmake program, this build's folder, the source folder of these
# tests, the generator.
set -eu
cmake=$1 build=$2 sources=$3 generator=$4
rm -rf outside
"$cmake" --install "$build" --prefix outside/prefix >/dev/null
"$cmake" -S "$sources/outside" -B outside/build -G "$generator" \
    -DCMAKE_PREFIX_PATH="$PWD/outside/prefix" >/dev/null
"$cmake" --build outside/build
make=outside/prefix/bin/qordox-make

"$make" --extract outside/extracted outside/build/readers/notes
cmp outside/extracted/document.txt "$sources/fixtures/cmake_reader.txt"
grep -qx '|11From outside' outside/extracted/farewell.txt

# The template's farewell kept, the title given.
"$make" --extract outside/retitled outside/build/readers/retitled
grep -qx '|11From outside' outside/retitled/farewell.txt
grep -qx 'Notes from outside' outside/retitled/title.txt

"$cmake" --build outside/build --target notes_check notes_preview
test -s outside/build/readers/notes.preview/menu.ans
test -s outside/build/readers/notes.preview/viewer.ans

if [ -f outside/prefix/share/qordox/web/qordox-reader.html ]; then
    grep -q '<title>Notes on the web</title>' outside/build/readers/notes_web.html
fi
