// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program-wide values.
#include <string>

// The folder of the program file, with a trailing path separator; set at start-up.
extern std::string ProgramDir;
// The path that Save writes to and that is remembered as the last file.
extern std::string CurrentFile;

inline constexpr const char* FileSignature = "OPTIMIZER";
inline constexpr const char* ProgramVersion = "1.2";
inline constexpr const char* ProgramTitle = "Kestova! Mutual Funds";
// The line under the name and version that --version prints, as GNU programs say their licence.
inline constexpr const char* ProgramLicenceLine =
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.";
