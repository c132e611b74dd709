// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a save writes. The path is resolved one part at a time, each folder opened by descriptor
// from the one before it, so that what was checked is what the save then uses. Every symbolic
// link on the way, in the middle of the path or at its end, is followed only as the kernel does
// where protected_symlinks is on: not in a folder that is sticky and writable by all (as /tmp),
// unless the link is the saver's own or the folder's owner's. Another user's link there could
// send a save onto any file, or into any folder. Relative link texts count from the link's folder.
#include <string>

#include <sys/stat.h>

#include "system/Descriptor.h"

struct TSavePath {
    enum class TOutcome {
        Resolved,    // Folder and Name are where the save writes
        LinkRefused, // Shown is the link that may not be followed
        Failed,      // Error says why; Shown is the path as far as it was resolved, with the rest of it
    };
    TOutcome Outcome = TOutcome::Failed;
    TDescriptor Folder;      // the folder of the last part, opened only as a place (O_PATH)
    std::string FolderShown; // the folder's path, for messages
    std::string Name;        // the last part, a name in Folder ("." when the path names a folder)
    std::string Shown;       // the path as resolved, for messages
    TDescriptor Entry;       // what is at Name, opened only as a place and not followed; none when nothing is
    struct stat Info {};     // of Entry
    int Error = 0;
};

TSavePath ResolveSavePath(const std::string& path);
