/*
 * Hands WavReader files built in memory by MakeWav and checks either the decoded clip or the error
 * text. A result tests true when it holds a clip; otherwise its Error says what the reader
 * expected. The accepted forms have a test each, while the refused ones share a table.
 */
#include "engine/audio/WavReader.h"
#include "WavBytes.h"

#include <gtest/gtest.h>

#include <functional>

using Engine::Audio::WavReader;
using AudioTesting::MakeWav;
using AudioTesting::Samples16;
using AudioTesting::WavSpec;

TEST(WavReader, DecodesSixteenBitStereoAndSkipsChunksItDoesNotNeed) {
    WavSpec spec;
    spec.Channels = 2;
    spec.Frequency = 44100;
    // Six samples over two channels make three frames. The two extreme values show that the full
    // 16-bit range survives.
    spec.Data = Samples16({-32768, 32767, 1000, -1000, 0, 7});
    spec.ExtraChunk = {1, 2, 3}; // odd size: the reader must step over its pad byte
    auto read = WavReader::Read(MakeWav(spec));
    ASSERT_TRUE(read) << read.Error;
    EXPECT_EQ(read.Clip->Frequency(), 44100);
    EXPECT_EQ(read.Clip->Channels(), 2);
    EXPECT_EQ(read.Clip->SampleFrames(), 3);
    EXPECT_EQ(read.Clip->Samples(), (std::vector<int16_t>{-32768, 32767, 1000, -1000, 0, 7}));
    EXPECT_FLOAT_EQ(read.Clip->Length(), 3.0f / 44100.0f);
}

TEST(WavReader, WidensEightBitSamplesAroundTheirMidpoint) {
    WavSpec spec;
    spec.Bits = 8;
    spec.Data = {0, 128, 255};
    auto read = WavReader::Read(MakeWav(spec));
    ASSERT_TRUE(read) << read.Error;
    // Each byte becomes (value - 128) * 256: 0 gives -32768, 128 gives 0 and 255 gives 127 * 256 =
    // 32512, so the top stays short of 32767.
    EXPECT_EQ(read.Clip->Samples(), (std::vector<int16_t>{-32768, 0, 32512}));
}

TEST(WavReader, AcceptsTheExtensibleFormOfPcm) {
    WavSpec spec;
    // The header's own tag is then 0xFFFE, and the reader has to find the PCM tag 1 in the
    // sub-format.
    spec.Extensible = true;
    spec.Data = Samples16({5, -5});
    auto read = WavReader::Read(MakeWav(spec));
    ASSERT_TRUE(read) << read.Error;
    EXPECT_EQ(read.Clip->Samples(), (std::vector<int16_t>{5, -5}));
}

TEST(WavReader, RefusesWhatItCannotPlayAndSaysWhatItExpected) {
    struct Case {
        const char* Name;
        std::function<std::vector<uint8_t>()> Bytes;
        // A fragment to look for inside the error, not the whole message.
        const char* Expected;
    };
    // Turns an edit of a valid spec into a function that builds the file when its case runs. The
    // edit is captured by copy, since the returned function outlives this call.
    auto with = [](std::function<void(WavSpec&)> edit) {
        return [edit] {
            WavSpec spec;
            edit(spec);
            return MakeWav(spec);
        };
    };
    // Data is resized where needed so that the intended fault is met: six 16-bit channels take 12
    // bytes a frame. "no format" drops the data as well, because data without a format before it
    // would also break the order rule.
    const Case cases[] = {
        {"not RIFF", [] { return std::vector<uint8_t>{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}; }, "a RIFF WAVE file"},
        {"too short", [] { return std::vector<uint8_t>{'R', 'I', 'F', 'F'}; }, "a RIFF WAVE file"},
        {"compressed", with([](WavSpec& s) { s.FormatTag = 3; }), "uncompressed PCM samples (format tag 1), not format 3"},
        {"extensible float", with([](WavSpec& s) { s.Extensible = true; s.FormatTag = 3; }), "not format 3"},
        {"24-bit", with([](WavSpec& s) { s.Bits = 24; s.Data = {0, 0, 0}; }), "8- or 16-bit samples, not 24-bit"},
        {"six channels", with([](WavSpec& s) { s.Channels = 6; s.Data.assign(12, 0); }), "one or two channels, not 6"},
        {"zero rate", with([](WavSpec& s) { s.Frequency = 0; }), "a sample rate between"},
        {"bad block size", with([](WavSpec& s) { s.BlockAlignDelta = 2; }), "a block size that matches"},
        {"data first", with([](WavSpec& s) { s.FormatFirst = false; }), "the format chunk before the data chunk"},
        {"no data", with([](WavSpec& s) { s.WithData = false; }), "a data chunk"},
        {"no format", with([](WavSpec& s) { s.WithFormat = false; s.WithData = false; }), "a format chunk"},
        {"half a frame", with([](WavSpec& s) { s.Data = {1, 2, 3}; }), "data made of whole sample frames"},
        {"empty data", with([](WavSpec& s) { s.Data.clear(); }), "at least one sample frame"},
        {"cut short",
         [] {
             WavSpec spec;
             spec.Data = Samples16({1, 2, 3, 4});
             auto bytes = MakeWav(spec);
             // Four samples are eight data bytes; with three cut off, the chunk header still
             // promises eight but five remain.
             bytes.resize(bytes.size() - 3);
             return bytes;
         },
         "it is cut short"},
    };
    for (const Case& c : cases) {
        auto read = WavReader::Read(c.Bytes());
        EXPECT_FALSE(read) << c.Name;
        EXPECT_NE(read.Error.find(c.Expected), std::string::npos) << c.Name << ": " << read.Error;
    }
}
