// A content block whose document docimage would refuse: its first line is 106 characters long.
// Written by hand; its checksum is left 0, since the start-up check does not run in this test.
//   line 0: 100 x, then NEEDLE (columns 101-106)
//   line 1: "no match here"
//   line 2: "ends with NEEDLE"
#include "data/content_block.h"

#define X10 "xxxxxxxxxx"
#define X100 X10 X10 X10 X10 X10 X10 X10 X10 X10 X10

namespace qordox {

alignas(CONTENT_ENTRY_ALIGN) const unsigned char built_in_content[CONTENT_CAPACITY] =
    "QDXBLOCK"
    "\x01\x00\x00\x00"  // format version 1
    "\xDD\x00\x00\x00"  // 221 bytes used
    "\x00\x00\x00\x00"  // checksum, unchecked here
    "\x04\x00\x00\x00"  // 4 entries
    "\x38\x00\x00\x00"
    "\x9C\x00\x00\x00"  // the document at 56, 156 bytes
    "\xD4\x00\x00\x00"
    "\x01\x00\x00\x00"  // the menu screen at 212: a single 0
    "\xD8\x00\x00\x00"
    "\x01\x00\x00\x00"  // the exit screen at 216: a single 0
    "\xDC\x00\x00\x00"
    "\x00\x00\x00\x00"  // the farewell at 220: empty
    // The document image.
    "\x90\x00\x00\x00"  // line table at 144
    "\x03\x00"          // 3 lines
    X100
    "NEEDLE"
    "\0"  // at 6
    "no match here"
    "\0"  // at 113
    "ends with NEEDLE"
    "\0"  // at 127
    "\x06\x00\x00\x00"
    "\x71\x00\x00\x00"
    "\x7f\x00\x00\x00"
    // The screens and the farewell; the rest is zero.
    "";

}  // namespace qordox
