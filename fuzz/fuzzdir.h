// A private working directory for a fuzz target, so "WORD.DAT" is the input and nothing else.
#pragma once
#include <cstddef>
#include <cstdint>

namespace fuzzing {

// Makes a fresh directory under TMPDIR, or in memory where the system has a memory file
// system, or under /tmp, and makes it current; what is left in it goes at a normal exit.
// Aborts when it cannot: a target that writes its input nowhere would test nothing.
void enterworkdir(const char* target);

// "WORD.DAT" in the current directory holds exactly these bytes afterwards.
void writewordfile(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing
