// Drives a fuzz target where libFuzzer is not available (g++ builds): replays
// the files given as arguments, or, given directories, mutates the seeds they
// hold (random bytes when there are none) until -max_total_time seconds
// (default 60) have passed.  Options: -max_total_time=S -max_len=N -seed=N.
// An input that crashes is written to crash-input first, so it can be replayed.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// The fuzz target linked with this driver defines this. Its return value is ignored here.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// Matches "-name=" at the start, so "-seed=7" stores 7. Without a match value is left alone, which
// keeps the caller's default.
bool Option(const std::string& argument, const char* name, long& value)
{
    const std::string prefix = std::string("-") + name + "=";
    if (argument.rfind(prefix, 0) != 0)
        return false;
    value = std::stol(argument.substr(prefix.size()));
    return true;
}

// A file that cannot be opened gives an empty result, not an error.
Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// The stream closes on return, so the data has been handed to the system before the caller runs
// the target on it.
void WriteFile(const std::filesystem::path& path, const Bytes& data)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// A few byte-level edits of a seed: flips, overwrites with interesting
// values, inserted and erased runs, copied spans and truncation.
void Mutate(Bytes& data, std::mt19937_64& random, std::size_t maxLength)
{
    static constexpr std::uint8_t interesting[] = {0, 1, 0x7f, 0x80, 0xff, '0', '9', '-', '.', '<', '>', '/', '(', ')', '[', ']', ' ', '\n'};
    // Between 1 and 8 edits, each working on the result of the one before; size and position are
    // therefore taken afresh in every round.
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int edit = 0; edit < edits; ++edit) {
        const std::size_t size = data.size();
        const std::size_t at = size ? random() % size : 0;
        switch (random() % 6) {
        case 0:
            if (size)
                data[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
            break;
        case 1:
            if (size)
                data[at] = interesting[random() % sizeof interesting];
            break;
        case 2: {
            // Inserts 1 to 16 copies of a single random byte. This is the one edit that also works
            // on empty data, so an empty seed can grow.
            const std::size_t count = 1 + random() % 16;
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), count, static_cast<std::uint8_t>(random()));
            break;
        }
        case 3:
            if (size) {
                // Clamped to what is left: at position 8 of 10 bytes, at most 2 are erased.
                const std::size_t count = std::min<std::size_t>(size - at, 1 + random() % 64);
                data.erase(data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + count));
            }
            break;
        case 4:
            if (size) {
                const std::size_t from = random() % size;
                const std::size_t count = std::min<std::size_t>(size - from, 1 + random() % 64);
                // Copied out first, because a vector's insert may not take a range of its own
                // elements.
                const Bytes span(data.begin() + static_cast<std::ptrdiff_t>(from), data.begin() + static_cast<std::ptrdiff_t>(from + count));
                data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), span.begin(), span.end());
            }
            break;
        default:
            // Keeps the bytes before at, so at least one is dropped and position 0 empties the
            // data.
            if (size)
                data.resize(at);
            break;
        }
    }
    // Edits may pass the limit on the way; only the final result is cut.
    if (data.size() > maxLength)
        data.resize(maxLength);
}

} // namespace

int main(int argc, char** argv)
{
    long seconds = 60;
    long maxLength = 4096;
    // Printed at the end of a run, so that -seed can repeat the same random draws.
    long seed = static_cast<long>(std::random_device{}());
    std::vector<std::filesystem::path> files;
    std::vector<Bytes> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (Option(argument, "max_total_time", seconds) || Option(argument, "max_len", maxLength) || Option(argument, "seed", seed))
            continue;
        if (argument.rfind("-", 0) == 0)
            continue; // libFuzzer options this driver does not know
        // With an error code a missing path does not throw; it counts as no directory and is taken
        // as a file.
        std::error_code error;
        if (std::filesystem::is_directory(argument, error)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(argument, error))
                if (entry.is_regular_file(error))
                    seeds.push_back(ReadFile(entry.path()));
        } else {
            files.emplace_back(argument);
        }
    }
    // Replay wins over fuzzing: once a file is named, seeds from directories are not used.
    if (!files.empty()) {
        for (const auto& file : files) {
            const Bytes data = ReadFile(file);
            LLVMFuzzerTestOneInput(data.data(), data.size());
            std::printf("ran %s (%zu bytes)\n", file.c_str(), data.size());
        }
        return 0;
    }
    std::mt19937_64 random(static_cast<std::uint64_t>(seed));
    // Raised to at least 1 before the cast, as a negative length would turn into a huge unsigned
    // one.
    const auto limit = static_cast<std::size_t>(std::max(maxLength, 1L));
    // Every seed runs once unmutated, before the clock starts. It is trimmed in place, so later
    // mutations begin from the trimmed bytes too.
    for (Bytes& bytes : seeds) {
        if (bytes.size() > limit)
            bytes.resize(limit);
        WriteFile("crash-input", bytes);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    Bytes data;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    long runs = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (seeds.empty()) {
            // The length ranges from 0 to limit inclusive, so empty inputs are tried as well.
            data.resize(random() % (limit + 1));
            for (std::uint8_t& byte : data)
                byte = static_cast<std::uint8_t>(random());
        } else {
            // Works on a copy, so mutations do not build up in the seed from run to run.
            data = seeds[random() % seeds.size()];
            Mutate(data, random, limit);
        }
        WriteFile("crash-input", data);
        LLVMFuzzerTestOneInput(data.data(), data.size());
        ++runs;
    }
    // A crash ends the process before this point and leaves the file behind. The error code keeps
    // a missing file, as when nothing ran, from throwing.
    std::error_code ignored;
    std::filesystem::remove("crash-input", ignored);
    // The count covers the timed loop only, not the first pass over the seeds.
    std::printf("seed %ld: %ld inputs in %ld s\n", seed, runs, seconds);
    return 0;
}
