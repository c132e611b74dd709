// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/GlobalInfo.h"

// Defines the two program-wide path strings, both empty until assigned.
std::string ProgramDir;
std::string CurrentFile;
