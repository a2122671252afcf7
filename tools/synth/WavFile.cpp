/*
 * Converts between float samples and WAV files, holding the whole file in memory in both
 * directions. Put and Get handle numbers byte by byte, lowest first, so the result does not depend
 * on the machine's byte order. WriteWav emits a fixed 44-byte header and then the samples, while
 * ReadWav walks the chunks and skips those it does not need. Both report failure by returning
 * false with a message.
 */
#include "tools/synth/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace synth {

namespace {

void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The caller must make sure the bytes exist. Going through uint8_t stops a negative char from
// spreading its sign over the higher bytes.
uint32_t Get(const std::string& in, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
    return v;
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate,
              std::string& error) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // This size leaves out the 8 bytes of the tag and the size itself: 44 - 8 = 36.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, static_cast<uint32_t>(rate), 4);
    Put(out, static_cast<uint32_t>(rate * 2), 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (float x : samples) {
        // Clamping comes first, so 1.2 becomes 32767 rather than wrapping to a negative value.
        const long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        Put(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))), 2);
    }
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f || !f.write(out.data(), static_cast<std::streamsize>(out.size()))) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

// On failure samples is untouched, but rate may already have been overwritten.
bool ReadWav(const std::filesystem::path& file, std::vector<float>& samples, int& rate, std::string& error) {
    std::ifstream f(file, std::ios::binary);
    if (!f) {
        error = "cannot read " + file.string();
        return false;
    }
    const std::string in((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (in.size() < 12 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0) {
        error = file.string() + " is not a WAV file";
        return false;
    }
    int channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= in.size();) {
        const std::string id = in.substr(at, 4);
        const size_t size = Get(in, at + 4, 4);
        const size_t body = at + 8;
        // A chunk that claims more bytes than remain ends the walk and leads to the error below.
        if (body + size > in.size()) break;
        if (id == "fmt " && size >= 16) {
            if (Get(in, body, 2) != 1) break;
            channels = static_cast<int>(Get(in, body + 2, 2));
            rate = static_cast<int>(Get(in, body + 4, 4));
            bits = static_cast<int>(Get(in, body + 14, 2));
        } else if (id == "data" && bits == 16 && (channels == 1 || channels == 2)) {
            const size_t frames = size / (2 * static_cast<size_t>(channels));
            samples.assign(frames, 0.0f);
            for (size_t i = 0; i < frames; ++i) {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum +=
                        static_cast<float>(static_cast<int16_t>(Get(in, body + (i * channels + c) * 2, 2))) /
                        32768.0f;
                samples[i] = sum / static_cast<float>(channels);
            }
            return true;
        }
        // Chunks are padded to an even length, so one of 5 bytes takes up 6.
        at = body + size + (size & 1);
    }
    error = file.string() + " is not a mono or stereo 16-bit PCM WAV file";
    return false;
}

}  // namespace synth
