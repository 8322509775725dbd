// Where clang's libFuzzer is not available, a fuzz target links this instead: a seeded mutation
// loop over the seed files given (folders or files), run as `fuzz_x -runs=N -seed=S DIR…`.
// Every seed is fed as it is first, then mutants: it flips, inserts, deletes, duplicates and splices
// bytes. A crash (a signal, or an exception that escapes the target) leaves the input that caused
// it at `-artifact_prefix=P` as P + "crash" and ends the run with a non-zero status, as libFuzzer does.
#include <fcntl.h>
#include <unistd.h>

#include <signal.h>

#include <csignal>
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

namespace {
// What the signal handler writes: set before every input, read only from the handler.
std::string artifactPath = "./crash";
const std::string* current = nullptr;

void SaveCurrentAndDie(int sig) {
    if (current) {
        int fd = open(artifactPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ssize_t ignored = write(fd, current->data(), current->size());
            (void)ignored;
            close(fd);
        }
        static const char note[] = "==mutation loop: deadly signal; the input is saved at ";
        ssize_t ignored = write(2, note, sizeof note - 1);
        ignored = write(2, artifactPath.data(), artifactPath.size());
        ignored = write(2, "\n", 1);
        (void)ignored;
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void Run(const std::string& input) {
    current = &input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    current = nullptr;
}
}  // namespace

int main(int argc, char** argv) {
    long long runs = 100000;
    unsigned seed = 1;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("-runs=", 0) == 0)
            runs = std::atoll(a.c_str() + 6);
        else if (a.rfind("-seed=", 0) == 0)
            seed = static_cast<unsigned>(std::atol(a.c_str() + 6));
        else if (a.rfind("-artifact_prefix=", 0) == 0)
            artifactPath = a.substr(17) + "crash";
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
    // A stack overflow is one of the findings: the handler runs on a stack of its own.
    static std::vector<char> handlerStack(1 << 16);
    stack_t alternate{};
    alternate.ss_sp = handlerStack.data();
    alternate.ss_size = handlerStack.size();
    sigaltstack(&alternate, nullptr);
    struct sigaction action {};
    action.sa_handler = SaveCurrentAndDie;
    action.sa_flags = SA_ONSTACK;
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) sigaction(sig, &action, nullptr);
    // An exception escaping the target is a finding too: terminate aborts, and the handler saves it.
    for (const auto& input : corpus) Run(input);
    if (corpus.empty()) corpus.push_back("{}");
    std::mt19937 rng(seed);
    auto pick = [&](size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); };
    static const char* const tokens[] = {
        "1e400",   "-1",  "2147483648", "null", "[]", "{}", "true", "\"",
        "\\u0000", "inf", "nan",        "1e20", "\n", "#",  "=",    "99999999999999999999"};
    for (long long r = 0; r < runs; ++r) {
        std::string s = corpus[pick(corpus.size())];
        for (int m = 0, n = 1 + static_cast<int>(pick(6)); m < n; ++m) {
            switch (pick(6)) {
                case 0:
                    if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1 << pick(8));
                    break;
                case 1:
                    s.insert(pick(s.size() + 1), 1, static_cast<char>(rng()));
                    break;
                case 2:
                    if (!s.empty()) s.erase(pick(s.size()), 1 + pick(8));
                    break;
                case 3:
                    s.insert(pick(s.size() + 1), tokens[pick(std::size(tokens))]);
                    break;
                case 4: {
                    const std::string& o = corpus[pick(corpus.size())];
                    size_t at = pick(o.size() + 1);
                    s.insert(pick(s.size() + 1), o.substr(at, pick(64)));
                } break;
                default:
                    if (!s.empty()) {
                        size_t at = pick(s.size());
                        s.insert(at, s.substr(at, pick(32)));
                    }
                    break;
            }
        }
        Run(s);
    }
    std::printf("Done %zu seeds and %lld mutants (seed %u)\n", corpus.size(), runs, seed);
    return 0;
}
