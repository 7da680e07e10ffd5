// A reader for web browsers: one HTML file, the browser build's single-file page with a content
// block written into it (as base64, in the page's element for it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qordox_make {

// The element of the page that holds a reader's own block; empty in the installed page.
inline constexpr const char* WEB_CONTENT_ELEMENT =
    "<script id=\"qordox-content\" type=\"application/octet-stream\"></script>";

// `page` with `block` (a checked block; only its used bytes are written) in its content
// element and, when `title` (UTF-8) is not empty, that title as the page's title and in its
// meta description. Of the code pages' glyphs that the browser build's page holds
// (font_atlas/code_page_element.h), only those of the block's code page are kept; a 437
// reader keeps none. False with `error` set when the page has no empty content element, or no
// glyphs of the block's code page.
bool web_reader(const std::string& page, const std::vector<std::uint8_t>& block,
                const std::string& title, std::string& html, std::string& error);

// The newest block version the program that `page` carries (base64-encoded WebAssembly) reads:
// its marker's, else 2 for a program made before the marker; 0 when the page carries no program.
std::uint32_t web_page_reads_version(std::string_view page);

// Whether `file` is a page of the browser build (one with a content element), not a program.
bool is_web_page(std::string_view file);

// The block web_reader wrote into `page` (its used bytes, not yet checked). False with `error`
// set when the page holds none: "not a qordox: ..." for a page without a content element and
// for the browser build's own page (whose element is empty), or a damaged element.
bool block_of_web_reader(std::string_view page, std::vector<std::uint8_t>& block,
                         std::string& error);

}  // namespace qordox_make
