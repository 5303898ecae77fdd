/*
 * Encodes and decodes the tag/length/bytes chunk format, keeps the seeds a target registers, and
 * manages on-disk fixture files for targets. initialize stores the seeds in a lazily built
 * registry, and registeredSeeds returns them. A -seeds_out flag instead writes the seeds to disk
 * and ends the process.
 */
#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace qdt {
namespace fuzz {

Chunks& Chunks::add(uint8_t tag, const Bytes& bytes)
{
    // Payloads longer than 65535 bytes are cut. A 70000-byte payload writes a length of 65535 and
    // only its first 65535 bytes.
    const size_t length = bytes.size() > 0xFFFF ? 0xFFFF : bytes.size();
    _bytes.push_back(tag);
    // Low byte first: a length of 300 is written as 0x2C, then 0x01.
    _bytes.push_back(static_cast<uint8_t>(length));
    _bytes.push_back(static_cast<uint8_t>(length >> 8));
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.begin() + static_cast<long>(length));
    return *this;
}

Chunks& Chunks::add(uint8_t tag, std::string_view text)
{
    return add(tag, textBytes(text));
}

bool ChunkReader::next(uint8_t& tag, std::string_view& bytes)
{
    if (_size == 0)
        return false;
    tag = _data[0];
    // With fewer than 3 bytes left, the header takes whatever bytes remain and the length is 0. A
    // 2-byte tail therefore gives its tag and an empty chunk, and ends the input.
    size_t length = _size >= 3 ? size_t{_data[1]} | size_t{_data[2]} << 8 : 0;
    const size_t header = _size >= 3 ? 3 : _size;
    // A declared length past the end shrinks to the bytes actually left, so a chunk never reads
    // beyond _size.
    length = std::min(length, _size - header);
    bytes = std::string_view(reinterpret_cast<const char*>(_data + header), length);
    _data += header + length;
    _size -= header + length;
    return true;
}

Bytes textBytes(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

namespace {
// A function-local static is built on first use, so initialize can fill it from
// LLVMFuzzerInitialize whatever the order of static initialization.
std::vector<Bytes>& seedRegistry()
{
    static std::vector<Bytes> seeds;
    return seeds;
}
} // namespace

const std::vector<Bytes>& registeredSeeds()
{
    return seedRegistry();
}

void initialize(int argc, char** argv, const std::vector<Bytes>& seeds)
{
    // Replaces any seeds registered earlier instead of adding to them.
    seedRegistry() = seeds;
    static const char flag[] = "-seeds_out=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, sizeof flag - 1) != 0)
            continue;
        const std::filesystem::path directory = argv[i] + sizeof flag - 1;
        std::filesystem::create_directories(directory);
        for (size_t n = 0; n < seeds.size(); ++n) {
            std::ofstream out(directory / ("seed-" + std::to_string(n)), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seeds[n].data()), static_cast<std::streamsize>(seeds[n].size()));
            if (!out) {
                std::fprintf(stderr, "cannot write the seeds into %s\n", directory.c_str());
                std::exit(1);
            }
        }
        std::printf("%zu seeds written into %s\n", seeds.size(), directory.c_str());
        // Only the first -seeds_out argument is acted on, because the process exits here.
        std::exit(0);
    }
}

FixtureDirectory::FixtureDirectory() : _directory("qdt-fuzz") {}

std::string FixtureDirectory::write(const std::string& relative, std::string_view content) const
{
    const std::filesystem::path file = _directory.path(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    return file.string();
}

void FixtureDirectory::clear() const
{
    for (const auto& entry : std::filesystem::directory_iterator(_directory.path()))
        std::filesystem::remove_all(entry.path());
}

}  // namespace fuzz
}  // namespace qdt
