/*
 * Turns the bytes of a WAV file into a clip of 16-bit samples. The chunks are walked in file
 * order: a format chunk is checked and remembered, and the first data chunk is converted by it and
 * ends the walk. A file that does not fit gives a null clip and a phrase naming what was expected,
 * which the helpers pass up unchanged. Loading from a path only adds a size limit and then runs
 * the same walk.
 */
#include "engine/audio/WavReader.h"

#include "engine/FileAccess.h"

#include <iterator>
#include <optional>
#include <vector>

namespace Engine::Audio {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Little-endian, with no bounds check: the caller makes sure at + 1 is inside. Bytes 44 AC (hex)
// give 0xAC44, or 44100.
uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
    // Each byte is widened to unsigned before its shift; a plain int shifted by 24 could run into
    // the sign bit.
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}
// The array size of 5 admits only four-letter literals; their closing zero is not compared.
bool TagIs(std::span<const uint8_t> bytes, size_t at, const char (&tag)[5]) {
    for (size_t i = 0; i < 4; ++i)
        if (bytes[at + i] != static_cast<uint8_t>(tag[i])) return false;
    return true;
}

struct Format {
    uint16_t Channels = 0;
    uint32_t Frequency = 0;
    uint16_t BitsPerSample = 0;
    uint16_t BlockAlign = 0;
};

WavReadResult Fail(std::string expected) { return WavReadResult{nullptr, std::move(expected)}; }

// The "fmt " chunk, or what is wrong with it.
std::optional<std::string> ReadFormat(std::span<const uint8_t> chunk, Format& out) {
    if (chunk.size() < 16) return "a format chunk of at least 16 bytes";
    uint16_t tag = ReadU16(chunk, 0);
    if (tag == kFormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (chunk.size() < 40) return "an extensible format chunk of 40 bytes";
        // The GUID fills bytes 24 to 39, hence the 40 bytes asked for above.
        tag = ReadU16(chunk, 24);
    }
    if (tag != kFormatPcm) return "uncompressed PCM samples (format tag 1), not format " + std::to_string(tag);
    out.Channels = ReadU16(chunk, 2);
    out.Frequency = ReadU32(chunk, 4);
    out.BlockAlign = ReadU16(chunk, 12);
    out.BitsPerSample = ReadU16(chunk, 14);
    if (out.Channels != 1 && out.Channels != 2) return "one or two channels, not " + std::to_string(out.Channels);
    if (out.BitsPerSample != 8 && out.BitsPerSample != 16)
        return "8- or 16-bit samples, not " + std::to_string(out.BitsPerSample) + "-bit";
    if (out.Frequency < 1000 || out.Frequency > 192000)
        return "a sample rate between 1000 and 192000 Hz, not " + std::to_string(out.Frequency);
    // 16-bit stereo must give 2 * 16 / 8 = 4. Passing this also means BlockAlign is never zero,
    // which the remainder taken in Read depends on.
    if (out.BlockAlign != out.Channels * out.BitsPerSample / 8) return "a block size that matches channels and sample size";
    return std::nullopt;
}

} // namespace

WavReadResult WavReader::Read(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) return Fail("a RIFF WAVE file");

    std::optional<Format> format;
    size_t at = 12;
    // A tail of fewer than 8 bytes cannot hold a chunk header and ends the walk quietly.
    while (at + 8 <= bytes.size()) {
        const uint32_t size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap, while
        // body + size could where size_t has 32 bits.
        if (size > bytes.size() - body) return Fail("chunks that fit inside the file (it is cut short)");
        std::span<const uint8_t> chunk = bytes.subspan(body, size);
        if (TagIs(bytes, at, "fmt ")) {
            Format read;
            if (auto problem = ReadFormat(chunk, read)) return Fail(*problem);
            format = read;
        } else if (TagIs(bytes, at, "data")) {
            if (!format) return Fail("the format chunk before the data chunk");
            // For 16-bit samples this also makes the size even, so the loop below never reads past
            // the chunk.
            if (size % format->BlockAlign != 0) return Fail("data made of whole sample frames");
            if (size == 0) return Fail("at least one sample frame of data");
            std::vector<int16_t> samples;
            if (format->BitsPerSample == 8) {
                samples.reserve(size);
                // Unsigned 8-bit audio is silent at 128: 0 becomes -32768, 128 becomes 0 and 255
                // becomes 32512.
                for (uint8_t value : chunk) samples.push_back(static_cast<int16_t>((value - 128) * 256));
            } else {
                samples.reserve(size / 2);
                for (size_t i = 0; i < size; i += 2) samples.push_back(static_cast<int16_t>(ReadU16(chunk, i)));
            }
            return WavReadResult{std::make_shared<AudioClip>(static_cast<int>(format->Frequency), format->Channels,
                                                             std::move(samples)),
                                 {}};
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1u);
    }
    return Fail(format ? "a data chunk" : "a format chunk");
}

WavReadResult WavReader::ReadFile(const std::string& path) {
    // A minute of CD-quality stereo is about 10 MB; the game's sounds are short effects.
    constexpr size_t kMaxWavBytes = size_t(64) << 20;
    ReadResult<std::string> read = FileAccess::Read(path, kMaxWavBytes);
    if (!read) return Fail(read.Problem());
    // This copy needs to live only through the call, since the clip gets its own samples.
    std::vector<uint8_t> bytes(read->begin(), read->end());
    return Read(bytes);
}

} // namespace Engine::Audio
