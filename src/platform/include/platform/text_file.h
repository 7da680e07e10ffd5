// Text files in the current directory, opened for writing in text mode: "\n" reaches the file
// as CR LF. The file lands where a plain open for writing would put it. Where it can be
// replaced safely (see pc::Host), it appears under its name only when it has been written and
// closed without a fault, and until then an older file of that name stays as it was; otherwise
// it is written in place.
#pragma once

namespace pc {

struct TextFile;

// Creates (or replaces, once closed) `name`; nullptr when it cannot be created.
TextFile* text_file_create(const char* name);
// printf-style write; false (and the file marked failed) when not all of it was written.
bool text_file_print(TextFile* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Closes the file. true when it is complete under its name; false when any write or the
// close failed: a replacement then leaves nothing of it and an older file untouched, a file
// written in place keeps what reached it.
bool text_file_close(TextFile* file);

}  // namespace pc
