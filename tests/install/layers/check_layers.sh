#!/bin/sh
# What the build cannot hold of the layers (each library's include root, src/<folder>/include,
# gives it the headers of what it links, and no more, so that a wrong-way include fails to
# compile):
# - a quoted include is first looked for beside the including file, whatever the include
#   directories, so src/platform/console.cpp would find "vt/include/platform/vt/frame_writer.h"
#   and src/data/document_image.cpp "../viewer/include/viewer/viewer.h". Every include is written from src/ ("platform/vt/frame_writer.h"),
#   or names a file beside the includer (the same folder, the same layer);
# - the system's include directories are searched by every file, so only a grep keeps the
#   terminal host's libraries (ncurses, terminfo, CUPS) and libvterm out of the rest.
set -eu
src="$1/src"
layers='platform|screen|data|input|viewer|shell'
violations=$(mktemp)
trap 'rm -f "$violations"' EXIT

find "$src" \( -name '*.h' -o -name '*.cpp' \) | sort | while IFS= read -r file; do
    folder=$(dirname "$file")
    grep -Hn '^#include "' "$file" | while IFS= read -r line; do
        header=$(printf '%s\n' "$line" | sed 's/.*#include "\([^"]*\)".*/\1/')
        case "$header" in
            */../* | ../* | */..) ok=no ;;
            */*) printf '%s\n' "$header" | grep -Eq "^($layers)/" && ok=yes || ok=no ;;
            *) [ -f "$folder/$header" ] && ok=yes || ok=no ;;
        esac
        if [ "$ok" = no ]; then
            echo "layer violation (not written from src/): $line"
            echo x >> "$violations"
        fi
    done
    case "$file" in
        "$src"/platform/terminal/*) ;;
        *)
            if grep -Eq '^#include <(n?curses|term\.h|cups/|vterm)' "$file"; then
                echo "layer violation: $file uses a terminal-host library"
                echo x >> "$violations"
            fi
            ;;
    esac
done

[ ! -s "$violations" ]
