// The machines qordox-make makes readers for, and where it finds what it makes them from: each
// target's template and the browser build, in the tree installed beside qordox-make or in the
// build tree it was built in.
//
//   installed (PREFIX/bin/qordox-make)          build tree (BUILD/qordox-make)
//   this machine's reader: PREFIX/bin/qordox    BUILD/qordox
//   others: PREFIX/lib/qordox/templates/        the cross builds' readers (build-arm64/qordox,
//           qordox-TARGET[.exe]                 build-windows/qordox.exe)
//   web:    PREFIX/share/qordox/web/            the browser build (build-web/)
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qordox_make {

// The names --target takes for readers (web aside), in the order --target all writes them.
const std::vector<std::string>& reader_targets();
// The machine qordox-make itself runs on, as --target names it.
std::string own_target();
// What a reader's file name for `target` ends with: ".exe" on Windows, else nothing.
std::string program_suffix(const std::string& target);

// The template for `target` (one of reader_targets()).
std::string default_template(const std::string& target);
// The one-file page of the browser build that --web makes readers from.
std::string default_web_page();

}  // namespace qordox_make
