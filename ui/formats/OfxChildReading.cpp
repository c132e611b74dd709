// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/OfxChildReading.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "system/FileAccess.h"

namespace {

// What the child writes: a tag ('R' a reading follows, 'E' the message of what ReadOfxFile threw),
// then the reading's fields as numbers and length-prefixed texts.
class TWriter {
public:
    // Copies the value's bytes in the machine's own order, which is enough because the forked
    // child and its parent run on the same machine. TReader::Number takes the same 8 bytes back.
    void Number(std::uint64_t value) { bytes_.append(reinterpret_cast<const char*>(&value), sizeof value); }
    void Real(double value) { bytes_.append(reinterpret_cast<const char*>(&value), sizeof value); }
    // The length goes first, so a text may be empty or hold any byte. The tag "R" takes 9 bytes: 8
    // of length and 1 letter.
    void Text(const std::string& text) {
        Number(text.size());
        bytes_ += text;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Takes values off the front in the order TWriter put them in. It only views the bytes, so the
// answer must outlive it, and asking for more than is left throws std::length_error.
class TReader {
public:
    explicit TReader(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t Number() {
        std::uint64_t value = 0;
        Take(&value, sizeof value);
        return value;
    }
    double Real() {
        double value = 0;
        Take(&value, sizeof value);
        return value;
    }
    std::string Text() {
        const std::uint64_t size = Number();
        // Checked before substr, which would quietly shorten the text, and remove_prefix, which
        // must not go past the end.
        if (size > bytes_.size()) {
            throw std::length_error("short");
        }
        std::string text(bytes_.substr(0, size));
        bytes_.remove_prefix(size);
        return text;
    }

private:
    void Take(void* into, std::size_t size) {
        if (size > bytes_.size()) {
            throw std::length_error("short");
        }
        std::memcpy(into, bytes_.data(), size);
        bytes_.remove_prefix(size);
    }
    std::string_view bytes_;
};

// The order of fields here is the whole format: Decoded must read the same fields in the same
// order, so change the two together.
std::string Encoded(const TOfxReading& reading) {
    TWriter out;
    out.Text("R");
    out.Number(reading.Parsed ? 1 : 0);
    out.Number(reading.Securities.size());
    for (const auto& [id, security] : reading.Securities) {
        out.Text(id);
        out.Text(security.Name);
        out.Text(security.Ticker);
        out.Text(security.AssetClass);
    }
    out.Number(reading.Positions.size());
    for (const TOfxPosition& position : reading.Positions) {
        out.Text(position.Id);
        out.Number(position.Value ? 1 : 0);
        // A missing value is still written, as 0, to keep the layout of a position fixed. The flag
        // before it tells a real 0 from none.
        out.Real(position.Value.value_or(0));
        out.Number(position.Short ? 1 : 0);
    }
    out.Number(reading.Accounts.size());
    for (TOfxAccountKind kind : reading.Accounts) {
        out.Number(std::uint64_t(kind));
    }
    return out.Bytes();
}

// The child's answer; throws std::length_error when it is cut short.
TOfxChildReading Decoded(std::string_view bytes) {
    TReader in(bytes);
    TOfxChildReading child;
    if (const std::string tag = in.Text(); tag == "E") {
        // A std::runtime_error is no std::length_error, so it passes the catch in
        // ReadOfxFileInChild and reaches the caller.
        throw std::runtime_error(in.Text());
    } else if (tag != "R") {
        // The outcome is still Failed here, its default.
        return child;
    }
    child.Reading.Parsed = in.Number() != 0;
    for (std::uint64_t n = in.Number(); n > 0; --n) {
        const std::string id = in.Text();
        TOfxSecurity& security = child.Reading.Securities[id];
        security.Name = in.Text();
        security.Ticker = in.Text();
        security.AssetClass = in.Text();
    }
    for (std::uint64_t n = in.Number(); n > 0; --n) {
        TOfxPosition position;
        position.Id = in.Text();
        const bool valued = in.Number() != 0;
        // Read even when the flag says there is no value, or the next field would start 8 bytes
        // too early.
        const double value = in.Real();
        position.Value = valued ? std::optional<double>(value) : std::nullopt;
        position.Short = in.Number() != 0;
        child.Reading.Positions.push_back(std::move(position));
    }
    for (std::uint64_t n = in.Number(); n > 0; --n) {
        child.Reading.Accounts.push_back(TOfxAccountKind(in.Number()));
    }
    child.Outcome = TOfxChildOutcome::Read;
    return child;
}

// The child's whole life: read, answer, end without the parent's exit handlers.
[[noreturn]] void RunChild(const char* path, int answer) {
    std::string bytes;
    try {
        // The answer is encoded in full before a byte is sent, so an exception cannot leave half a
        // reading in front of the error.
        bytes = Encoded(ReadOfxFile(path));
    } catch (const std::exception& error) {
        TWriter out;
        out.Text("E");
        out.Text(error.what());
        bytes = out.Bytes();
    }
    WriteAll(answer, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    ::_exit(0);
}

// What the child wrote until it closed the pipe, or nothing when the deadline came first.
std::optional<std::string> AnswerBy(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string answer;
    char buffer[1 << 16];
    for (;;) {
        // Worked out anew on each pass, so a child that sends its answer in small pieces gains no
        // extra time.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd wait{fd, POLLIN, 0};
        // poll takes an int of milliseconds, so one wait is capped at 1,000,000. A longer deadline
        // just goes round the loop again.
        const int ready = ::poll(&wait, 1, int(std::min<std::chrono::milliseconds::rep>(left.count(), 1'000'000)));
        if (ready < 0 && errno != EINTR) {
            return answer;
        }
        if (ready <= 0) {
            continue;
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero means that the write end is closed, which is how the child's answer ends.
        if (n <= 0) {
            return answer;
        }
        answer.append(buffer, std::size_t(n));
    }
}

} // namespace

TOfxChildReading ReadOfxFileInChild(const char* path, std::chrono::milliseconds deadline) {
    // Taken before the fork, so starting the child counts against the deadline.
    const auto until = std::chrono::steady_clock::now() + deadline;
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        RunChild(path, pipe[1]);
    }
    ::close(pipe[1]);
    if (child < 0) {
        ::close(pipe[0]);
        return {};
    }
    // The parent's own write end has to be closed by now, or read would never report the end of
    // the pipe.
    const std::optional<std::string> answer = AnswerBy(pipe[0], until);
    ::close(pipe[0]);
    // Killing comes before waitpid, which would otherwise wait for as long as the slow child runs.
    if (!answer) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    // The child is collected whether it answered or was killed, so no zombie stays behind. A
    // signal to the parent only restarts the wait.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!answer) {
        return {TOfxChildOutcome::TooSlow, {}};
    }
    // A child that crashed or ended with another status counts as Failed, whatever bytes it sent
    // first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {};
    }
    try {
        return Decoded(*answer);
    } catch (const std::length_error&) {
        return {};
    }
}
