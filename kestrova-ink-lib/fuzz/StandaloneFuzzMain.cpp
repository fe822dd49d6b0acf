// Drives the fuzz target where libFuzzer is not available (g++): replays the
// files given as arguments, or feeds random inputs until -max_total_time
// seconds (default 60) have passed.  Options: -max_total_time=S -max_len=N
// -seed=N.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Takes the place of the fuzzing engine: main reads the options, then calls LLVMFuzzerTestOneInput
// once for each given file, or in a timed loop on random buffers. Naming a single file is enough
// to choose replay, and the time, length and seed options then have no effect.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool Option(const std::string& argument, const char* name, long& value)
{
    const std::string prefix = std::string("-") + name + "=";
    if (argument.rfind(prefix, 0) != 0)
        return false;
    value = std::stol(argument.substr(prefix.size()));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    long seconds = 60;
    long maxLength = 4096;
    long seed = static_cast<long>(std::random_device{}());
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Option leaves its value alone unless the name matches, so the defaults stand. An
        // argument that matches none of the three is taken as a file name.
        if (!Option(argument, "max_total_time", seconds) && !Option(argument, "max_len", maxLength)
            && !Option(argument, "seed", seed))
            files.push_back(argument);
    }
    if (!files.empty()) {
        for (const std::string& file : files) {
            std::ifstream stream(file, std::ios::binary);
            // The extra parentheses keep this from being parsed as a function declaration.
            const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(data.data(), data.size());
            std::printf("ran %s (%zu bytes)\n", file.c_str(), data.size());
        }
        return 0;
    }
    std::mt19937_64 random(static_cast<std::uint64_t>(seed));
    std::uniform_int_distribution<long> length(0, maxLength);
    std::vector<std::uint8_t> data;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    long runs = 0;
    // The clock is read between inputs only, so the last one may run past the limit.
    while (std::chrono::steady_clock::now() < end) {
        data.resize(static_cast<std::size_t>(length(random)));
        for (std::uint8_t& byte : data)
            byte = static_cast<std::uint8_t>(random());
        LLVMFuzzerTestOneInput(data.data(), data.size());
        ++runs;
    }
    std::printf("seed %ld: %ld inputs in %ld s\n", seed, runs, seconds);
    return 0;
}
