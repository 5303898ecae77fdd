// The main of a fuzz target's replay program: the target's own source run
// without libFuzzer on the seeds it registers, then on any input files named
// on the command line (a crash input, say). A fault aborts, as under libFuzzer.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void replay(const qdt::fuzz::Bytes& input)
{
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

} // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    const std::vector<qdt::fuzz::Bytes>& seeds = qdt::fuzz::registeredSeeds();
    if (seeds.empty()) {
        std::fprintf(stderr, "the target registered no seeds\n");
        return 1;
    }
    for (const qdt::fuzz::Bytes& seed : seeds)
        replay(seed);
    // A seed mutated at either end shows a reader that trusts a length.
    for (const qdt::fuzz::Bytes& seed : seeds) {
        replay(qdt::fuzz::Bytes(seed.begin(), seed.begin() + static_cast<long>(seed.size() / 2)));
        qdt::fuzz::Bytes flipped = seed;
        for (uint8_t& byte : flipped)
            byte = static_cast<uint8_t>(~byte);
        replay(flipped);
    }
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        replay(qdt::fuzz::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    std::printf("%zu seeds replayed\n", seeds.size());
    return 0;
}
