// What every fuzz target of the tree shares.
//
// Structured inputs are a run of chunks, each a tag byte, a little-endian
// 16-bit length and that many bytes (fewer when the input ends first), so a
// seed is written by code as readably as a test fixture:
//
//   qdt::fuzz::Chunks seed;
//   seed.add(SdrRecord, SimulatedIpmiBmc::fullSensorRecord(0x30, 1, 1, 3, "CPU Temp"));
//
// Every target's LLVMFuzzerInitialize calls qdt::fuzz::initialize with its
// seeds: run with -seeds_out=DIR, the target writes them into DIR and exits
// (scripts/fuzz does this before the first run of a target). The test build
// links each target's source with a replay main instead of libFuzzer, which
// feeds it the seeds it registered, so a target's source is exercised by
// every test run.
#ifndef QDT_FUZZING_FUZZSUPPORT_H
#define QDT_FUZZING_FUZZSUPPORT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ScratchDirectory.h"

namespace qdt {
namespace fuzz {

using Bytes = std::vector<uint8_t>;

// Builds a chunked input.
class Chunks {
public:
    Chunks& add(uint8_t tag, const Bytes& bytes);
    Chunks& add(uint8_t tag, std::string_view text);
    const Bytes& bytes() const { return _bytes; }
    operator Bytes() const { return _bytes; }

private:
    Bytes _bytes;
};

// Reads a chunked input.
class ChunkReader {
public:
    ChunkReader(const uint8_t* data, size_t size) : _data(data), _size(size) {}

    // False at the end of the input.
    bool next(uint8_t& tag, std::string_view& bytes);
    static Bytes toBytes(std::string_view bytes) { return Bytes(bytes.begin(), bytes.end()); }

private:
    const uint8_t* _data;
    size_t _size;
};

// Registers the target's seeds and handles -seeds_out=DIR (writes each seed
// as DIR/seed-N and exits); every other argument is left to libFuzzer.
void initialize(int argc, char** argv, const std::vector<Bytes>& seeds);

// The seeds the target registered through initialize().
const std::vector<Bytes>& registeredSeeds();

// Bytes of a text, for seeds of plain-text readers.
Bytes textBytes(std::string_view text);

// A private directory that is removed with everything in it when the object
// goes; fixture files are written below it.
class FixtureDirectory {
public:
    FixtureDirectory();

    const std::string& path() const { return _directory.path(); }
    // Writes (replaces) the file at `relative`, creating its directories.
    std::string write(const std::string& relative, std::string_view content) const;
    // Removes everything below the directory, keeping it.
    void clear() const;

private:
    ScratchDirectory _directory;
};

}  // namespace fuzz
}  // namespace qdt

#endif
