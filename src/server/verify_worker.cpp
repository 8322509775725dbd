/*
 * Serves runs one after another over a pipe: length, bytes, verdict line. Broken framing ends the
 * process with 1, because the start of the next run could no longer be found; input that ends
 * between runs is a normal exit with 0.
 */
#include "server/verify_worker.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "server/verdict_wire.h"

namespace {

constexpr size_t LongestRun = 64u << 20;  // far past any body the server accepts

bool ReadAll(int fd, char* into, size_t size) {
    while (size > 0) {
        const ssize_t n = ::read(fd, into, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        into += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

int RunVerifyWorker(const RunVerifier& verifier) {
    // The copy must come first: dup2 then points descriptor 1 at standard error, and `answers`
    // alone still leads to the server.
    const int answers = ::dup(STDOUT_FILENO);
    if (answers < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 1;
    while (true) {
        std::string header;
        char c = 0;
        while (true) {
            if (!ReadAll(STDIN_FILENO, &c, 1)) return header.empty() ? 0 : 1;
            if (c == '\n') break;
            // Twelve digits at most, so stoull below cannot overflow.
            if (c < '0' || c > '9' || header.size() >= 12) return 1;
            header += c;
        }
        // A blank line gets a size past the limit and is rejected, whereas "0" is a valid empty
        // run.
        const size_t size = header.empty() ? LongestRun + 1 : std::stoull(header);
        if (size > LongestRun) return 1;
        std::string run(size, '\0');
        if (size > 0 && !ReadAll(STDIN_FILENO, run.data(), size)) return 1;
        RunVerdict verdict;
        try {
            verdict = verifier.Verify(run);
        } catch (const std::exception& error) {
            verdict.Refusal = RunRefusal::NotReproducible;
            verdict.Reason = std::string("the run could not be played back: ") + error.what();
        }
        if (!WriteAll(answers, VerdictLine(verdict))) return 1;
    }
}
