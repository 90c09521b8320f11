// A private working directory for a fuzz target, so "WORD.DAT" is the input and nothing else.
#pragma once
#include <cstddef>
#include <cstdint>

namespace fuzzing {

// Makes a fresh directory under the system's temporary directory and makes it current.
// Aborts when it cannot: a target that writes its input nowhere would test nothing.
void enterworkdir(const char* target);

// "WORD.DAT" in the current directory holds exactly these bytes afterwards.
void writewordfile(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing
