// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Standard output of kestova-cli, whose every write and whose close are checked: a script that reads
// a result must never take a cut-short one for a whole one (a full disk, /dev/full, a closed
// descriptor), and a reader that goes away early (`| head -c1`) ends the command with a failed
// write, never by SIGPIPE.
#include <functional>

// Runs command with std::cout writing to descriptor 1, then flushes and closes it. Returns the
// command's status, or ExitCantWrite once any of its output could not be written, after saying so on
// standard error ("kestova-cli: cannot write the output: No space left on device"); a pipe whose
// reader has gone gets no message, since its reader wanted no more.
int RunWritingStandardOutput(const std::function<int()>& command);
