// A document image that docimage would refuse: its first line is 106 characters long.
//   line 0: 100 x, then NEEDLE (columns 101-106)
//   line 1: "no match here"
//   line 2: "ends with NEEDLE"
#include "data/document_image.h"

#define X10 "xxxxxxxxxx"
#define X100 X10 X10 X10 X10 X10 X10 X10 X10 X10 X10

namespace qordox {

alignas(4) const unsigned char document_area[DOCUMENT_CAPACITY] =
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
    "\x7f\x00\x00\x00";

}  // namespace qordox
