#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace AudioTesting {

// A WAV file in memory, built field by field so a test can break exactly one of them.
struct WavSpec {
    uint16_t FormatTag = 1;
    uint16_t Channels = 1;
    uint32_t Frequency = 22050;
    uint16_t Bits = 16;
    int16_t BlockAlignDelta = 0;          // added to the correct block size
    std::vector<uint8_t> Data = {0, 0};   // the data chunk's bytes
    bool FormatFirst = true;              // false: the data chunk comes before the format chunk
    bool WithFormat = true;
    bool WithData = true;
    bool Extensible = false;              // format tag 0xFFFE with this FormatTag as sub-format
    std::vector<uint8_t> ExtraChunk;      // an odd-sized chunk the reader must skip (before fmt)
};

inline void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, value & 0xFFFFu);
    PutU16(out, value >> 16);
}
inline void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
inline void PutChunk(std::vector<uint8_t>& out, const char* tag, const std::vector<uint8_t>& body) {
    PutTag(out, tag);
    PutU32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2) out.push_back(0);
}

inline std::vector<uint8_t> MakeWav(const WavSpec& spec) {
    std::vector<uint8_t> format;
    PutU16(format, spec.Extensible ? 0xFFFEu : spec.FormatTag);
    PutU16(format, spec.Channels);
    PutU32(format, spec.Frequency);
    const uint16_t block = static_cast<uint16_t>(spec.Channels * spec.Bits / 8 + spec.BlockAlignDelta);
    PutU32(format, spec.Frequency * block);
    PutU16(format, block);
    PutU16(format, spec.Bits);
    if (spec.Extensible) {
        PutU16(format, 22);          // extension size
        PutU16(format, spec.Bits);   // valid bits
        PutU32(format, 0);           // channel mask
        PutU16(format, spec.FormatTag);
        for (int i = 0; i < 14; ++i) format.push_back(0);
    }
    std::vector<uint8_t> chunks;
    if (!spec.ExtraChunk.empty()) PutChunk(chunks, "LIST", spec.ExtraChunk);
    if (spec.FormatFirst && spec.WithFormat) PutChunk(chunks, "fmt ", format);
    if (spec.WithData) PutChunk(chunks, "data", spec.Data);
    if (!spec.FormatFirst && spec.WithFormat) PutChunk(chunks, "fmt ", format);

    std::vector<uint8_t> file;
    PutTag(file, "RIFF");
    PutU32(file, static_cast<uint32_t>(chunks.size() + 4));
    PutTag(file, "WAVE");
    file.insert(file.end(), chunks.begin(), chunks.end());
    return file;
}

// Little-endian 16-bit samples as data bytes.
inline std::vector<uint8_t> Samples16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes;
    for (int16_t sample : samples) PutU16(bytes, static_cast<uint16_t>(sample));
    return bytes;
}

} // namespace AudioTesting
