// Splits what a program writes to a terminal into plain pieces and single controls that erase
// cells or scroll new ones in (ECH, EL, ED, IL, DL, DCH, ICH, SU, SD, and the line feeds and
// index controls that may scroll), so that a terminal without bce can be shown with libvterm,
// which erases in the pen's colour.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace test::e2e {

class EraseSplitter {
  public:
    using Piece = std::function<void(std::string_view bytes, bool erases)>;
    // Hands on `bytes` in order, piece by piece; an escape sequence cut off at the end is kept
    // for the next call.
    void split(std::string_view bytes, const Piece& piece);

  private:
    std::string pending_;
};

}  // namespace test::e2e
