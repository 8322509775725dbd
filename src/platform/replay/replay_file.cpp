/*
 * Turns a recorded run into lines of text and back, and moves that text to and from disk. Write
 * puts out a magic line, the settings, the entries, an end line and a checksum over all before it.
 * Read checks size, magic, version and checksum before it parses the remaining lines, and the game
 * version and store after that. Load passes a file's content to Read, while SaveAtomically takes
 * text already built, so a caller runs Write first. Failures come back as a sentence, with "" for
 * success.
 */
#include "platform/replay/replay_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/app/application.h"
#include "platform/app/pref_store.h"
#include "platform/base/json.h"
#include "platform/replay/replay_store_rules.h"

namespace {
// FNV-1a, 64 bits: enough to tell an edited or damaged file from the one written; the replay is
// re-simulated anyway, so this guards against accidents and casual edits, not against forgery.
uint64_t Checksum(const std::string& text, size_t length) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < length; ++i) {
        // The cast keeps bytes of 128 and up from being sign-extended: as a signed char, 0xE9
        // would become 0xFFFFFFFFFFFFFFE9 and change the upper bits of the hash too.
        h ^= static_cast<unsigned char>(text[i]);
        h *= 1099511628211ull;
    }
    return h;
}

std::string Hex(uint64_t v) {
    char b[17];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
    return b;
}

// JSON escapes line breaks, so a whole store file fits on one line of the replay. Bytes that are
// not valid UTF-8 become the replacement character, where the default handler would throw.
std::string Quoted(const std::string& s) { return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace); }

bool Unquote(const std::string& text, std::string& out) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

bool WholeNumber(const std::string& text, long long& out, long long min, long long max) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll reports overflow through errno and does not clear it on success, so a leftover
    // ERANGE would refuse a good number.
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < min || v > max) return false;
    out = v;
    return true;
}
}  // namespace

std::string ReplayFile::Write() const {
    std::ostringstream o;
    o << Magic << ' ' << FormatVersion << '\n';
    o << "game " << Quoted(game) << '\n';
    o << "seed " << seed << '\n';
    o << "front " << front << '\n';
    o << "screen " << screenWidth << 'x' << screenHeight << '\n';
    o << "scene " << Quoted(scene) << '\n';
    o << "autoplay " << (autoplay ? 1 : 0) << '\n';
    o << "clock " << Quoted(clock) << '\n';
    o << "world-time " << Quoted(worldTime) << '\n';
    o << "store-path " << Quoted(storePath) << '\n';
    // A bare dash means no store file; an existing but empty one is written as "", so the two stay
    // apart when read back.
    if (storeExists)
        o << "store " << Quoted(store) << '\n';
    else
        o << "store -\n";
    // The session, claim and watch-from lines are left out when unset, and Read then keeps the
    // defaults. An empty session or claim kind has to be left out, as Read refuses both.
    if (!session.empty()) o << "session " << session << '\n';
    if (!claim.kind.empty()) o << "claim " << claim.kind << ' ' << claim.number << ' ' << claim.score << '\n';
    if (watchFrom > 0) o << "watch-from " << watchFrom << '\n';
    long last = 0;
    for (const ReplayEntry& e : entries) {
        // Steps are written as the distance from the entry before: entries at 5, 5 and 9 become 5,
        // 0 and 4, and Read adds them up again. The entries must be in step order, since Read
        // refuses a negative distance.
        o << (e.step - last) << ' ' << e.code;
        if (!e.text.empty()) o << ' ' << e.text;
        o << '\n';
        last = e.step;
    }
    o << "end " << steps << '\n';
    std::string text = o.str();
    return text + "sum " + Hex(Checksum(text, text.size())) + "\n";
}

// Parses into a local ReplayFile and moves it to `out` at the very end, so a refused text leaves
// `out` as it was. A setting line that is absent keeps its default.
std::string ReplayFile::Read(const std::string& text, ReplayFile& out) {
    if (text.size() > MaxBytes) return "the file is larger than a replay can be";
    const std::string magic = std::string(Magic) + " ";
    if (text.compare(0, magic.size(), magic) != 0) return "not a replay (it does not begin \"" + magic + "\")";
    {
        const size_t eol = text.find('\n');
        const std::string version = text.substr(magic.size(), eol == std::string::npos ? eol : eol - magic.size());
        if (version != std::to_string(FormatVersion))
            return "replay format version " + version + ", this game reads version " + std::to_string(FormatVersion);
    }
    // The last line is the checksum of everything before it; without it the file was cut short.
    const size_t sumAt = text.rfind("\nsum ");
    if (sumAt == std::string::npos || text.back() != '\n') return "truncated: the replay has no closing checksum";
    // Skips the five characters of the newline and "sum ", and drops the final newline: hence 5
    // for the start and 6 for the length. The sum covers the newline before it, so sumAt + 1 bytes
    // are hashed.
    const std::string sum = text.substr(sumAt + 5, text.size() - sumAt - 6);
    if (sum != Hex(Checksum(text, sumAt + 1))) return "edited or damaged: the checksum does not match the content";
    const size_t endAt = text.rfind("\nend ", sumAt);
    if (endAt == std::string::npos) return "truncated: the replay has no end line";

    ReplayFile f;
    std::istringstream in(text.substr(0, sumAt + 1));
    std::string line;
    std::getline(in, line);  // magic and version, checked above
    int lineNo = 1;
    bool ended = false;
    long step = 0;
    auto bad = [&](const std::string& what) { return "line " + std::to_string(lineNo) + ": " + what; };
    while (std::getline(in, line)) {
        ++lineNo;
        if (ended) return bad("text after the end line");
        const size_t sp = line.find(' ');
        const std::string key = line.substr(0, sp);
        const std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
        long long n = 0;
        if (key == "game") {
            if (!Unquote(rest, f.game)) return bad("the game version is not a quoted text");
        } else if (key == "seed") {
            char* end = nullptr;
            errno = 0;
            f.seed = std::strtoull(rest.c_str(), &end, 10);
            // A seed may use all 64 unsigned bits, more than WholeNumber's long long holds, so it
            // is parsed here. strtoull accepts a minus sign and wraps the value round, hence the
            // check of the first character.
            if (rest.empty() || *end != '\0' || errno == ERANGE || rest[0] == '-') return bad("the seed is no number");
        } else if (key == "front") {
            if (rest != "headless" && rest != "window" && rest != "page")
                return bad("unknown front end \"" + rest + "\"");
            f.front = rest;
        } else if (key == "screen") {
            const size_t x = rest.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !WholeNumber(rest.substr(0, x), w, 64, 16384) ||
                !WholeNumber(rest.substr(x + 1), h, 64, 16384))
                return bad("the screen is not WIDTHxHEIGHT of 64 to 16384 pixels");
            f.screenWidth = static_cast<int>(w);
            f.screenHeight = static_cast<int>(h);
        } else if (key == "scene") {
            if (!Unquote(rest, f.scene)) return bad("the scene is not a quoted text");
        } else if (key == "autoplay") {
            if (rest != "0" && rest != "1") return bad("autoplay is neither 0 nor 1");
            f.autoplay = rest == "1";
        } else if (key == "clock") {
            if (!Unquote(rest, f.clock)) return bad("the clock is not a quoted text");
        } else if (key == "world-time") {
            if (!Unquote(rest, f.worldTime)) return bad("the world-time address is not a quoted text");
        } else if (key == "store-path") {
            if (!Unquote(rest, f.storePath)) return bad("the store's path is not a quoted text");
        } else if (key == "store") {
            f.storeExists = rest != "-";
            if (f.storeExists && !Unquote(rest, f.store)) return bad("the store is not a quoted text");
        } else if (key == "watch-from") {
            if (!WholeNumber(rest, n, 0, 1000000000)) return bad("watch-from is no step");
            f.watchFrom = static_cast<long>(n);
        } else if (key == "session") {
            if (rest.size() < 8 || rest.size() > 64 || rest.find_first_not_of("0123456789abcdef") != std::string::npos)
                return bad("the session is not 8 to 64 hex digits");
            f.session = rest;
        } else if (key == "claim") {
            std::istringstream words(rest);
            std::string kind, number, score, more;
            long long a = 0, b = 0;
            words >> kind >> number >> score;
            // A missing word leaves its string empty, which WholeNumber refuses, and a fourth word
            // makes the last test true: both "level 3" and "level 3 2 1" are turned away.
            if ((kind != "level" && kind != "endless") || !WholeNumber(number, a, 0, 1000000000) ||
                !WholeNumber(score, b, 0, 1000000000) || (words >> more))
                return bad("the claim is not \"level|endless NUMBER SCORE\"");
            f.claim = ReplayClaim{kind, static_cast<int>(a), static_cast<int>(b)};
        } else if (key == "end") {
            if (!WholeNumber(rest, n, 0, 1000000000) || n < step)
                return bad("the end step is no step after the last entry");
            f.steps = static_cast<long>(n);
            ended = true;
        } else {
            // An entry: the steps since the one before, its code, its words.
            long long d = 0;
            if (!WholeNumber(key, d, 0, 1000000000) || rest.empty()) return bad("unknown line \"" + line + "\"");
            const char code = rest[0];
            // The code is one character followed by a space or nothing, so "dd 1" is refused
            // although d is known. The words begin at index 2: "x foo" gives code x and text
            // "foo".
            if (std::string("dmutkKxspcne").find(code) == std::string::npos || (rest.size() > 1 && rest[1] != ' '))
                return bad("unknown entry \"" + rest.substr(0, rest.find(' ')) + "\"");
            step += static_cast<long>(d);
            f.entries.push_back(ReplayEntry{step, code, rest.size() > 2 ? rest.substr(2) : std::string()});
        }
    }
    if (!ended) return "truncated: the replay has no end line";
    if (f.watchFrom > f.steps) return "watch-from is past the end step";
    if (f.game != Application::version()) {
        return "recorded by game version " + (f.game.empty() ? std::string("(none)") : f.game) + ", this is " +
               Application::version();
    }
    if (f.storeExists) {
        if (std::string why = PrefStore::CheckEntries(f.store); !why.empty()) return "store out of range: " + why;
        if (std::string why = ReplayStoreRules::Check(f.store); !why.empty()) return "store out of range: " + why;
    }
    out = std::move(f);
    return "";
}

std::string ReplayFile::Load(const std::string& path, ReplayFile& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read \"" + path + "\": " + std::strerror(errno);
    std::string text;
    char piece[64 * 1024];
    // read fails on a last, partial piece, yet gcount still tells its size: a file of 100000 bytes
    // comes as 65536 and then 34464. The next try yields 0 and ends the loop. Checking the limit
    // after each piece keeps an oversized file from being read to its end.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<size_t>(in.gcount()));
        if (text.size() > MaxBytes) return "\"" + path + "\" is larger than a replay can be";
    }
    return Read(text, out);
}

std::string ReplayFile::SaveAtomically(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write \"" + temp + "\": " + std::strerror(errno);
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Kept before the cleanup, since close and unlink may set errno themselves.
            const std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return "cannot write \"" + temp + "\": " + why;
        }
        done += static_cast<size_t>(n);
    }
    // Flushed before the rename, so that `path` does not come to name a file whose bytes have not
    // reached the disk.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return "cannot flush \"" + temp + "\": " + why;
    }
    // On POSIX rename replaces `path` in one move: a reader finds the old file or the new one, and
    // a failure leaves the old one there.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return "cannot rename \"" + temp + "\" to \"" + path + "\": " + why;
    }
    return "";
}
