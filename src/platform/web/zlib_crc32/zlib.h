// The one zlib function the content check uses, for the browser build: emscripten's zlib is a
// port fetched from the network at build time, which this build does not do. Same names and
// types as zlib's own header, so the code that includes <zlib.h> compiles unchanged.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned char Bytef;
typedef unsigned int uInt;
typedef unsigned long uLong;
#define Z_NULL 0

// zlib's CRC-32 (the reflected polynomial 0xEDB88320): `crc` updated with `len` bytes at `buf`;
// with `buf` null, the start value 0.
uLong crc32(uLong crc, const Bytef* buf, uInt len);

#ifdef __cplusplus
}
#endif
