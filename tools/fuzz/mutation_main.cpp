// Where clang's libFuzzer is not available, a fuzz target links this instead: a seeded mutation
// loop over the seed files given (folders or files), run as `fuzz_x -runs=N -seed=S DIR…`.
// It flips, inserts, deletes, duplicates and splices bytes and feeds every mutant to the target.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    long long runs = 100000;
    unsigned seed = 1;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // rfind with position 0 matches only at the start, making this a prefix test. Both option
        // names are six characters long, hence the + 6 that reaches the number.
        if (a.rfind("-runs=", 0) == 0)
            runs = std::atoll(a.c_str() + 6);
        else if (a.rfind("-seed=", 0) == 0)
            seed = static_cast<unsigned>(std::atol(a.c_str() + 6));
        else if (a[0] == '-')
            continue;
        else {
            std::vector<std::filesystem::path> files;
            if (std::filesystem::is_directory(a))
                for (auto& e : std::filesystem::recursive_directory_iterator(a)) {
                    if (e.is_regular_file()) files.push_back(e.path());
                }
            else
                files.push_back(a);
            for (auto& f : files) {
                std::ifstream in(f, std::ios::binary);
                corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        }
    }
    // The loop below indexes the corpus without checking it, so at least one entry must exist.
    if (corpus.empty()) corpus.push_back("{}");
    std::mt19937 rng(seed);
    // Returns an index from 0 to n - 1, or 0 when n is 0, which avoids a modulo by zero.
    auto pick = [&](size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); };
    static const char* const tokens[] = {
        "1e400",   "-1",  "2147483648", "null", "[]", "{}", "true", "\"",
        "\\u0000", "inf", "nan",        "1e20", "\n", "#",  "=",    "99999999999999999999"};
    for (long long r = 0; r < runs; ++r) {
        // Mutates a copy, so the corpus stays as loaded and changes don't build up from one run to
        // the next. Each mutant gets one to six edits.
        std::string s = corpus[pick(corpus.size())];
        for (int m = 0, n = 1 + static_cast<int>(pick(6)); m < n; ++m) {
            switch (pick(6)) {
                case 0:
                    // Flips a single bit: a pick of 3 gives the mask 8, which turns '0' (0x30)
                    // into '8' (0x38).
                    if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1 << pick(8));
                    break;
                case 1:
                    // The + 1 allows insertion at the end, and keeps this valid for an empty
                    // string.
                    s.insert(pick(s.size() + 1), 1, static_cast<char>(rng()));
                    break;
                case 2:
                    // erase cuts the count at the end of the string, so asking for 8 bytes from
                    // index 3 of a 4-byte string removes one.
                    if (!s.empty()) s.erase(pick(s.size()), 1 + pick(8));
                    break;
                case 3:
                    s.insert(pick(s.size() + 1), tokens[pick(std::size(tokens))]);
                    break;
                case 4: {
                    const std::string& o = corpus[pick(corpus.size())];
                    size_t at = pick(o.size() + 1);
                    // Splices in up to 63 bytes of a corpus entry. Since at may equal its size,
                    // the piece can be empty.
                    s.insert(pick(s.size() + 1), o.substr(at, pick(64)));
                } break;
                default:
                    if (!s.empty()) {
                        size_t at = pick(s.size());
                        // Repeats a piece in place: with "abcd", at 1 and length 2, the result is
                        // "abcbcd".
                        s.insert(at, s.substr(at, pick(32)));
                    }
                    break;
            }
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }
    std::printf("Done %lld runs (seed %u)\n", runs, seed);
    return 0;
}
