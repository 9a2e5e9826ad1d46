/*
 * Builds WAVE files byte by byte in memory and checks what AudioClip::FromWav makes of them: exact
 * samples for PCM and ADPCM, and a refusal with a message for bytes it cannot read. Put16 and
 * Put32 write the numbers, and Wav puts the chunks around them with matching sizes, so a bad case
 * only has to spoil one field. The last test leaves these helpers aside and decodes the sound
 * files in the assets folder.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;

// Low byte first, as RIFF stores its numbers: 0x1234 becomes the bytes 34 12.
void Put16(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

// The low half goes first, so 0x00010002 becomes 02 00 01 00.
void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A RIFF WAVE file around `data` with the given format fields.
std::string Wav(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t blockAlign,
                std::uint16_t bits, const std::string& data)
{
    // Built apart from the body so that its size is known when the chunk header is written: 2 + 2
    // + 4 + 4 + 2 + 2 = 16 bytes.
    std::string fmt;
    Put16(fmt, tag);
    Put16(fmt, channels);
    Put32(fmt, rate);
    Put32(fmt, rate * blockAlign);
    Put16(fmt, blockAlign);
    Put16(fmt, bits);
    std::string body = "WAVE";
    body += "fmt ";
    Put32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt;
    body += "data";
    Put32(body, static_cast<std::uint32_t>(data.size()));
    body += data;
    std::string file = "RIFF";
    // The RIFF size counts from "WAVE" on and leaves out the 8 bytes of tag and size before it.
    // With 2 bytes of data it is 4 + 24 + 10 = 38, in a file of 46 bytes.
    Put32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

TEST(AudioClipTest, ReadsSixteenBitPcmAndMixesStereoDown)
{
    std::string mono;
    // The cast keeps the bit pattern, so -1000 is written as 0xFC18 and must come back as -1000.
    for (const std::int16_t s : {0, 1000, -1000, 32767})
        Put16(mono, static_cast<std::uint16_t>(s));
    std::string error;
    const auto clip = AudioClip::FromWav(Wav(1, 1, 22050, 2, 16, mono), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{0, 1000, -1000, 32767}));

    std::string stereo;
    // Left and right alternate, and each pair is averaged: (100 + 300) / 2 = 200 and (-200 - 400)
    // / 2 = -300.
    for (const std::int16_t s : {100, 300, -200, -400})
        Put16(stereo, static_cast<std::uint16_t>(s));
    const auto down = AudioClip::FromWav(Wav(1, 2, 44100, 4, 16, stereo), error);
    ASSERT_TRUE(down) << error;
    EXPECT_EQ(down->samples, (std::vector<std::int16_t>{200, -300}));
}

// One block by hand: header sample 0 at step index 0, then the codes 7 and 0. Code 7 adds 7/8 + 7 + 7/2 + 7/4
// of step 7 (integer shifts: 0 + 7 + 3 + 1 = 11) and raises the index by 8; code 0 adds step 16 >> 3 = 2.
TEST(AudioClipTest, DecodesImaAdpcmAsTheReferenceDecoderDoes)
{
    // The header takes 4 bytes: the sample in two, the step index, and a zero. One byte with two
    // codes follows, which makes the block size of 5 passed below and three samples in all.
    std::string block;
    Put16(block, 0);
    block += '\0';
    block += '\0';
    block += static_cast<char>(0x07);   // low nibble first
    std::string error;
    const auto clip = AudioClip::FromWav(Wav(0x11, 1, 22050, 5, 4, block), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{0, 11, 13}));
}

// The bytes are a std::string because many cases contain zeros, where a C string would end.
struct BadCase {
    const char* name;
    std::string bytes;
};

TEST(AudioClipTest, RefusesWhatItCannotReadAndSaysWhy)
{
    std::string two;
    Put16(two, 0);
    std::string longChunk = Wav(1, 1, 22050, 2, 16, two);
    // Offset 40 is the low byte of the data size: 12 bytes of RIFF header, 24 of the format chunk
    // and the 4 of "data" come before it. The size goes from 2 to 255.
    longChunk[40] = static_cast<char>(0xFF);   // the data chunk's size now runs past the end
    // Literals with zeros inside are given their length, or they would be cut at the first zero.
    // In the last case 0x59 is 89, one above the highest step index.
    const BadCase cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX0000WAVEfmt "},
        {"no data chunk", std::string("RIFF\x04\0\0\0WAVE", 12)},
        {"8-bit PCM", Wav(1, 1, 22050, 1, 8, "\x80\x80")},
        {"stereo ADPCM", Wav(0x11, 2, 22050, 10, 4, std::string(10, '\0'))},
        {"a compressed format", Wav(0x55, 1, 22050, 1, 0, "xx")},
        {"a rate of 0", Wav(1, 1, 0, 2, 16, two)},
        {"a chunk past the end", longChunk},
        {"a step index above 88", Wav(0x11, 1, 22050, 5, 4, std::string("\0\0\x59\0\0", 5))},
    };
    for (const BadCase& c : cases) {
        // A new string for each case, so that a message left by one cannot satisfy the check of
        // the next.
        std::string error;
        EXPECT_FALSE(AudioClip::FromWav(c.bytes, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

// The generator's files are what the game plays: each must decode, be short where it is an effect, and be
// loud enough to hear without clipping.
TEST(AudioClipTest, EveryGeneratedSoundDecodes)
{
    const std::filesystem::path folder = std::filesystem::path(YOLK_ASSETS_DIR) / "Sound";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".wav")
            continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        const auto clip = AudioClip::FromWav(bytes, error);
        ASSERT_TRUE(clip) << entry.path() << ": " << error;
        EXPECT_EQ(clip->sampleRate, 22050) << entry.path();
        const bool music = entry.path().stem() == "music";
        EXPECT_LT(clip->Seconds(), music ? 60.0f : 1.5f) << entry.path();
        EXPECT_GT(clip->Seconds(), 0.02f) << entry.path();
        // The peak is an int, so a sample of -32768 counts as 32768 and fails the upper check as
        // 32767 does.
        int peak = 0;
        for (const std::int16_t s : clip->samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << entry.path();
        EXPECT_LT(peak, 32767) << entry.path();
    }
    // A sound added to or removed from the folder has to change this number. It also keeps an
    // empty folder from passing, since the loop would then check nothing.
    EXPECT_EQ(files, 14);
}

}  // namespace
