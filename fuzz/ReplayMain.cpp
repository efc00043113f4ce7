// A fuzz target without libFuzzer: feeds every file that its arguments name to
// LLVMFuzzerTestOneInput, once each, in order. The tests build every target so and
// run it over its seed inputs (fuzz/seeds.txt).
//
// Each argument is a file name pattern, expanded here (the tests start the program
// without a shell); a plain file name matches itself. A pattern that matches no
// file, or no argument at all, fails the run: a replay over nothing would pass
// for ever and check nothing.
#include <glob.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The regular files that match the pattern, in name order.
std::vector<std::string> filesMatching(const char* pattern)
{
    std::vector<std::string> files;
    glob_t found{};
    if (glob(pattern, 0, nullptr, &found) == 0) {
        for (std::size_t i = 0; i < found.gl_pathc; ++i) {
            if (std::filesystem::is_regular_file(found.gl_pathv[i]))
                files.emplace_back(found.gl_pathv[i]);
        }
    }
    globfree(&found);
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    const char* program = argv[0];
    if (argc < 2) {
        std::fprintf(stderr, "%s: no seed inputs given (its line in fuzz/seeds.txt names them)\n", program);
        return 2;
    }
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::vector<std::string> files = filesMatching(argv[i]);
        if (files.empty()) {
            std::fprintf(stderr, "%s: no seed input matches %s\n", program, argv[i]);
            return 2;
        }
        for (const std::string& file : files) {
            std::ifstream in(file, std::ios::binary);
            if (!in.is_open()) {
                std::fprintf(stderr, "%s: cannot read %s\n", program, file.c_str());
                return 2;
            }
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // Named before it runs, so that a report or a crash that follows names it.
            std::fprintf(stderr, "%s: %s\n", program, file.c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    std::fprintf(stderr, "%s: %d inputs replayed\n", program, replayed);
    return 0;
}
