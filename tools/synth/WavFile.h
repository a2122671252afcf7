#pragma once
// Mono 16-bit PCM WAV files: what the synthesiser writes and the tests read back.
#include <filesystem>
#include <string>
#include <vector>

namespace synth {

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate,
              std::string& error);
// Reads a mono or stereo 16-bit PCM file (stereo is averaged); false with a message otherwise.
bool ReadWav(const std::filesystem::path& file, std::vector<float>& samples, int& rate, std::string& error);

}  // namespace synth
