// The four things qordox-make does. Each prints its errors and warnings on standard error and
// returns the exit status: 0 done, 1 an error (then nothing is written or changed).
#pragma once

#include "qordox_make/options.h"

namespace qordox_make {

int make_reader(const Options& options);
int check_inputs(const Options& options);
int extract_reader(const Options& options);
int preview_reader(const Options& options);

}  // namespace qordox_make
