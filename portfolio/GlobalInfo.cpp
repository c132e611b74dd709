/*
 * Storage for the two program-wide strings, empty until other code assigns them.
 */
#include "portfolio/GlobalInfo.h"

std::string ProgramDir;
std::string CurrentFile;
