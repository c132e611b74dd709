// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/SavePath.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

// As many links as the kernel follows in one path.
constexpr int MaxLinks = 40;

// Drops empty and "." parts but keeps "..", which is later opened from the folder reached, so it
// means that folder's real parent. "/a//./b/" gives a, b; the leading and trailing slashes are
// lost here and must be read from the path itself.
std::deque<std::string> PartsOf(std::string_view path) {
    std::deque<std::string> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return parts;
}

// A path that ends in "/", "." or ".." names a folder, whatever its last name is.
bool NamesFolder(std::string_view path) {
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is its last
    // name.
    const std::string_view last = path.substr(path.rfind('/') + 1);
    return !path.empty() && (last.empty() || last == "." || last == "..");
}

std::string Joined(const std::string& folder, std::string_view name) {
    if (folder.empty()) {
        return std::string(name);
    }
    return folder.ends_with('/') ? folder + std::string(name) : folder + "/" + std::string(name);
}

// Both bits are needed to count as shared: mode 1777 does, while 0777 or 1755 lets any link be
// followed.
bool MayFollowLink(const struct stat& folder, uid_t linkOwner) {
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || linkOwner == ::geteuid() || linkOwner == folder.st_uid;
}

// The text of the link opened as link; /proc's links give no size, so the buffer grows as needed.
bool LinkText(const TDescriptor& link, const struct stat& info, std::string& text) {
    text.resize(std::max<std::size_t>(std::size_t(info.st_size) + 1, 256));
    for (;;) {
        const ssize_t length = ::readlinkat(link.Get(), "", text.data(), text.size());
        if (length < 0) {
            return false;
        }
        // readlinkat cuts a long text without an error, so only a result shorter than the buffer
        // is known to be whole; a full buffer is doubled and read again.
        if (std::size_t(length) < text.size()) {
            text.resize(std::size_t(length));
            return true;
        }
        text.resize(text.size() * 2);
    }
}

// Walks the path with folder_ as the place reached and parts_ as what is left; a link puts its own
// parts at the front of that queue. For one Resolve only, since it uses up parts_ and hands
// folder_ to the result.
class TResolver {
public:
    explicit TResolver(const std::string& path)
        : parts_(PartsOf(path)), namesFolder_(NamesFolder(path)), absolute_(path.starts_with('/')) {}

    TSavePath Resolve() {
        // Only an empty path fails here; "/" and "." also have no parts but name a folder, and
        // skip the loop.
        if (parts_.empty() && !namesFolder_ && !absolute_) {
            return Failed(ENOENT);
        }
        StartAt(absolute_ ? "/" : ".");
        if (!folder_.IsOpen()) {
            return Failed(errno);
        }
        int links = 0;
        while (!parts_.empty()) {
            std::string part = std::move(parts_.front());
            parts_.pop_front();
            // In "a/" the part a is not last, so it has to be an existing folder.
            const bool last = parts_.empty() && !namesFolder_;
            // O_NOFOLLOW with O_PATH opens a link itself, and a pipe without waiting. The checks
            // below then look at this descriptor, not at the name again.
            TDescriptor entry(::openat(folder_.Get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
            struct stat info {};
            // A missing last part is a success with no Entry, as a save may create it; a missing
            // folder on the way is a failure.
            if (!entry.IsOpen() && last && errno == ENOENT) {
                return Resolved(std::move(part), TDescriptor(), info);
            }
            if (!entry.IsOpen() || ::fstat(entry.Get(), &info) != 0) {
                // The part goes back so that Failed can show the whole path.
                parts_.push_front(std::move(part));
                return Failed(errno);
            }
            if (S_ISLNK(info.st_mode)) {
                struct stat folder {};
                if (::fstat(folder_.Get(), &folder) != 0) {
                    parts_.push_front(std::move(part));
                    return Failed(errno);
                }
                if (!MayFollowLink(folder, info.st_uid)) {
                    TSavePath refused;
                    refused.Outcome = TSavePath::TOutcome::LinkRefused;
                    refused.Shown = Joined(shown_, part);
                    return refused;
                }
                std::string text;
                // Counted over the whole walk, so links that lead to each other end: the 40th is
                // still followed, the 41st gives ELOOP.
                if (++links > MaxLinks || !LinkText(entry, info, text)) {
                    const int error = links > MaxLinks ? ELOOP : errno;
                    parts_.push_front(std::move(part));
                    return Failed(error);
                }
                // folder_ still is the folder holding the link, which is where a relative text has
                // to start.
                Follow(text);
                if (!folder_.IsOpen()) {
                    return Failed(errno);
                }
                continue;
            }
            // Whatever is there, even a folder or a pipe, is returned; the caller must judge it by
            // Info.
            if (last) {
                return Resolved(std::move(part), std::move(entry), info);
            }
            if (!S_ISDIR(info.st_mode)) {
                parts_.push_front(std::move(part));
                return Failed(ENOTDIR);
            }
            // The next part is opened from the very descriptor that was checked, so renaming the
            // folder meanwhile cannot divert the walk.
            folder_ = std::move(entry);
            shown_ = Joined(shown_, part);
        }
        // The path names a folder: the one reached.
        TDescriptor self(::openat(folder_.Get(), ".", O_PATH | O_CLOEXEC));
        struct stat info {};
        if (!self.IsOpen() || ::fstat(self.Get(), &info) != 0) {
            return Failed(errno);
        }
        TSavePath named = Resolved(".", std::move(self), info);
        // Shows "a" rather than the "a/." that joining the name would give.
        named.Shown = named.FolderShown;
        return named;
    }

private:
    void StartAt(const char* folder) {
        folder_ = TDescriptor(::open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC));
        // Empty for the current folder, so that messages show "plan.prt" and not "./plan.prt".
        shown_ = folder[0] == '/' ? "/" : "";
    }

    // The link's text takes the link's place; an absolute one starts again at the root.
    void Follow(const std::string& text) {
        std::deque<std::string> target = PartsOf(text);
        // With l a link to "../b", the path "l/c" leaves "..", "b", "c" to walk, each checked like
        // the parts typed by the user.
        parts_.insert(parts_.begin(), target.begin(), target.end());
        if (parts_.empty()) {
            namesFolder_ = true; // a link to "/" or "."
        }
        if (text.starts_with('/')) {
            StartAt("/");
        }
    }

    TSavePath Resolved(std::string name, TDescriptor entry, const struct stat& info) {
        TSavePath resolved;
        resolved.Outcome = TSavePath::TOutcome::Resolved;
        resolved.FolderShown = shown_.empty() ? "." : shown_;
        // Joined needs name before the next line moves it away.
        resolved.Shown = Joined(shown_, name);
        resolved.Name = std::move(name);
        resolved.Folder = std::move(folder_);
        resolved.Entry = std::move(entry);
        resolved.Info = info;
        return resolved;
    }

    TSavePath Failed(int error) {
        TSavePath failed;
        failed.Error = error;
        failed.Shown = shown_;
        // If b cannot be opened in "a/b/c", shown_ is "a" and parts_ holds b and c, which gives
        // "a/b/c" again.
        for (const std::string& part : parts_) {
            failed.Shown = Joined(failed.Shown, part);
        }
        return failed;
    }

    std::deque<std::string> parts_;
    bool namesFolder_;
    bool absolute_;
    TDescriptor folder_;
    std::string shown_;
};

} // namespace

TSavePath ResolveSavePath(const std::string& path) { return TResolver(path).Resolve(); }
