/*
 * Turns the bytes of a WAV file into mono 16-bit samples. FromWav walks the RIFF chunks, noting
 * the format, the sample data and an optional sample count, and decodes only after the walk, so
 * the order of the chunks does not matter. The format tag picks DecodePcm or DecodeAdpcm, which
 * append to the clip's samples, or set the error and return false. The small byte readers check no
 * bounds, so the code calling them settles the sizes first.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {

namespace {

constexpr std::uint16_t FORMAT_PCM = 0x0001;
constexpr std::uint16_t FORMAT_IMA_ADPCM = 0x0011;
// Two hours of sound at 48 kHz: any longer is not a clip of this game.
constexpr std::size_t MAX_SAMPLES = std::size_t{48000} * 7200;

std::uint16_t U16(std::string_view b, std::size_t at)
{
    // Low byte first, as RIFF stores numbers: the bytes 0x80 0xBB give 0xBB80, which is 48000.
    // Going through unsigned char keeps a byte above 0x7F from spreading its sign over the high
    // byte.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t U32(std::string_view b, std::size_t at)
{
    return static_cast<std::uint32_t>(U16(b, at)) | static_cast<std::uint32_t>(U16(b, at + 2)) << 16;
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

// Looked up by step index, which is why that index must stay within 0 to 88.
constexpr std::array<int, 89> STEPS{
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Looked up by a code's low three bits: small codes (0 to 3) move one step down, larger ones up to
// eight steps up, so the step size follows how fast the signal moves.
constexpr std::array<int, 8> INDEX_SHIFT{-1, -1, -1, -1, 2, 4, 6, 8};

// One nibble of IMA ADPCM: the predictor and step index move as every decoder since 1992 moves them.
std::int16_t DecodeNibble(int code, int& predictor, int& index)
{
    const int step = STEPS[static_cast<std::size_t>(index)];
    // An eighth of the step is added for every code; bits 4, 2 and 1 add the whole, half and
    // quarter step, and bit 8 is the sign. From predictor 0 and index 8 (step 16), code 5 gives 2
    // + 16 + 4 = 22, and the index moves to 12 (step 23).
    int delta = step >> 3;
    if (code & 4)
        delta += step;
    if (code & 2)
        delta += step >> 1;
    if (code & 1)
        delta += step >> 2;
    predictor = std::clamp(code & 8 ? predictor - delta : predictor + delta, -32768, 32767);
    index = std::clamp(index + INDEX_SHIFT[static_cast<std::size_t>(code & 7)], 0, 88);
    return static_cast<std::int16_t>(predictor);
}

bool DecodeAdpcm(std::string_view data, const Format& f, std::vector<std::int16_t>& out, std::string& error)
{
    // A block is a 4-byte header and at least one byte of codes. The lower limit also keeps a
    // blockAlign of 0 from stalling the loop below.
    if (f.channels != 1 || f.blockAlign < 5) {
        error = "IMA ADPCM must be mono with blocks of at least 5 bytes";
        return false;
    }
    // Each block starts afresh from its own header. A block of 256 bytes gives 1 + 2 * 252 = 505
    // samples; the last may be shorter, and a tail under 4 bytes is dropped.
    for (std::size_t block = 0; block + 4 <= data.size(); block += f.blockAlign) {
        const std::size_t end = std::min(data.size(), block + f.blockAlign);
        int predictor = static_cast<std::int16_t>(U16(data, block));
        int index = static_cast<unsigned char>(data[block + 2]);
        // DecodeNibble reads STEPS before it clamps the index, so a bad one has to be caught here.
        if (index > 88) {
            error = "an IMA ADPCM block starts with a step index above 88";
            return false;
        }
        out.push_back(static_cast<std::int16_t>(predictor));
        for (std::size_t i = block + 4; i < end; ++i) {
            const auto byte = static_cast<unsigned char>(data[i]);
            // The low half of the byte is the earlier sample.
            out.push_back(DecodeNibble(byte & 0x0F, predictor, index));
            out.push_back(DecodeNibble(byte >> 4, predictor, index));
        }
        if (out.size() > MAX_SAMPLES) {
            error = "longer than two hours";
            return false;
        }
    }
    return true;
}

bool DecodePcm(std::string_view data, const Format& f, std::vector<std::int16_t>& out, std::string& error)
{
    if (f.bitsPerSample != 16 || (f.channels != 1 && f.channels != 2)) {
        error = "PCM must be 16-bit mono or stereo";
        return false;
    }
    const std::size_t frameBytes = 2u * f.channels;
    // Rounds down, so an incomplete frame at the end is dropped.
    const std::size_t frames = data.size() / frameBytes;
    if (frames > MAX_SAMPLES) {
        error = "longer than two hours";
        return false;
    }
    out.reserve(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t at = i * frameBytes;
        // Summed as int, because two 16-bit samples can exceed 16 bits: 30000 and 20000 make
        // 50000, halved to 25000.
        int sum = static_cast<std::int16_t>(U16(data, at));
        if (f.channels == 2)
            sum = (sum + static_cast<std::int16_t>(U16(data, at + 2))) / 2;
        out.push_back(static_cast<std::int16_t>(sum));
    }
    return true;
}

}  // namespace

std::optional<AudioClip> AudioClip::FromWav(std::string_view bytes, std::string& error)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    std::optional<std::string_view> data;
    // Can only shorten the clip: a count above the decoded length is ignored.
    std::optional<std::uint32_t> factSamples;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap,
        // while body + size could where size_t has 32 bits.
        if (size > bytes.size() - body) {
            error = "the chunk \"" + std::string(id) + "\" runs past the end of the file";
            return std::nullopt;
        }
        if (id == "fmt " && size >= 16) {
            // Bytes 8 to 11 hold the byte rate, which neither decoder needs, so the reads jump
            // from offset 4 to 12.
            format = Format{U16(bytes, body), U16(bytes, body + 2), U32(bytes, body + 4), U16(bytes, body + 12),
                            U16(bytes, body + 14)};
        } else if (id == "fact" && size >= 4) {
            factSamples = U32(bytes, body);
        } else if (id == "data") {
            // A view into the caller's bytes, not a copy. If the chunk occurs twice, the later one
            // counts.
            data = bytes.substr(body, size);
        }
        at = body + size + (size & 1u);   // chunks are padded to an even length
    }
    if (!format || !data) {
        error = "no \"fmt \" or no \"data\" chunk";
        return std::nullopt;
    }
    // Also makes sure that the rate is not zero and fits the int it is stored in.
    if (format->sampleRate < 1000 || format->sampleRate > 192000) {
        error = "a sample rate of " + std::to_string(format->sampleRate) + " Hz";
        return std::nullopt;
    }
    AudioClip clip;
    clip.sampleRate = static_cast<int>(format->sampleRate);
    bool decoded = false;
    if (format->tag == FORMAT_PCM)
        decoded = DecodePcm(*data, *format, clip.samples, error);
    else if (format->tag == FORMAT_IMA_ADPCM)
        decoded = DecodeAdpcm(*data, *format, clip.samples, error);
    else
        error = "the format " + std::to_string(format->tag) + " (only 16-bit PCM and IMA ADPCM are read)";
    if (!decoded)
        return std::nullopt;
    // The last ADPCM block is padded; the fact chunk says where the sound really ends.
    if (factSamples && *factSamples < clip.samples.size())
        clip.samples.resize(*factSamples);
    return clip;
}

}  // namespace engine
