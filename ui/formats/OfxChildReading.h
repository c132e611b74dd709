// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chosen OFX reader (OfxLibrary.h) run in a child process of its own, under a deadline. libofx's
// SGML parser takes time that grows with the square of the misplaced tags in a malformed statement,
// and it may crash on what it was never meant to read: the child takes both, and the program goes
// on. The child sends its reading back through a pipe and ends; past the deadline it is killed.
#include <chrono>
#include <string>

#include "formats/OfxLibrary.h"

enum class TOfxChildOutcome {
    Read,    // Reading is what the reader read
    TooSlow, // the child was killed at the deadline
    Failed,  // the child ended without a reading: a crash in the reader, or no process to run it
};

struct TOfxChildReading {
    TOfxChildOutcome Outcome = TOfxChildOutcome::Failed;
    TOfxReading Reading;
};

// Longer than libofx takes on the largest statement the program reads (8 MB, tens of thousands of
// positions), far shorter than a hang.
constexpr std::chrono::milliseconds OfxReadingDeadline{20'000};

// ReadOfxFile(path) in a child process, which is killed when it has not answered by the deadline.
// What ReadOfxFile throws in the child (no reader chosen, a module missing) is thrown here as
// std::runtime_error with its message.
TOfxChildReading ReadOfxFileInChild(const char* path, std::chrono::milliseconds deadline);
