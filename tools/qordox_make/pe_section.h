// The section finder for PE programs (see program_section.h).
#pragma once

#include <string_view>

#include "qordox_make/program_section.h"

namespace qordox_make {

// A PE32+ file's one section of that name, a name of more than 8 bytes standing in the COFF
// string table as the linker writes it ("/4"), or cut to 8 bytes where the file has no string
// table (linked with -s); its target from the machine (x86-64 Windows).
SectionPlace find_pe_section(std::string_view file, std::string_view name);

}  // namespace qordox_make
