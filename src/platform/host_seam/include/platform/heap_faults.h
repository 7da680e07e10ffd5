// A fault of the PC's heap that the scripted host sets for the tests (ScriptedHost::
// fail_next_allocation): no other host has a use for it.
#pragma once

namespace pc {

// With `fails`, the next heap allocation returns nullptr, once; without it, none does.
void set_next_heap_allocation_fails(bool fails);

}  // namespace pc
