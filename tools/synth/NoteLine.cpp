/*
 * Turns a line of text into timed note events. Each token is cut from the right, first the level
 * and then the length, and what remains is a rest or a chord whose names go through the pitch
 * lookup. A running beat position places the events and ends as the line's length. Events are
 * appended to the output as they are read.
 */
#include "tools/synth/NoteLine.h"

#include <cmath>
#include <sstream>

namespace synth {

namespace {

bool ParseNumber(const std::string& s, float& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtof(s.c_str(), &end);
    // The whole string must be consumed, so "1.5x" fails, as do "inf" and "nan".
    return end == s.c_str() + s.size() && std::isfinite(v);
}

}  // namespace

bool NoteFrequency(const std::string& name, float& hz) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2) return false;
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        semitone++, i++;
    else if (name[i] == 'b')
        semitone--, i++;
    // Exactly one octave digit may remain. The length test comes first, so "C#" fails before a
    // digit is read.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return false;
    const int octave = name[i] - '0';
    // A4 gives 12 * 5 + 9 = 69 and so 440 Hz. Cb4 gives 60 - 1 = 59, the same key as B3.
    const int midi = 12 * (octave + 1) + semitone;
    hz = 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
    return true;
}

bool ParseNoteLine(const std::string& line, std::vector<NoteEvent>& out, float& beats, std::string& error) {
    std::istringstream in(line);
    std::string token;
    float at = 0;
    while (in >> token) {
        if (token == "|") continue;
        std::string notes = token;
        float length = 1, level = 1;
        if (const size_t atSign = notes.find('@'); atSign != std::string::npos) {
            if (!ParseNumber(notes.substr(atSign + 1), level) || level < 0) {
                error = "bad level in note '" + token + "'";
                return false;
            }
            notes.resize(atSign);
        }
        if (const size_t colon = notes.find(':'); colon != std::string::npos) {
            if (!ParseNumber(notes.substr(colon + 1), length) || length <= 0) {
                error = "bad length in note '" + token + "'";
                return false;
            }
            notes.resize(colon);
        }
        if (notes != "r") {
            std::istringstream chord(notes);
            std::string one;
            bool any = false;
            while (std::getline(chord, one, '+')) {
                // Notes of a chord share one start and length; the position advances once, after
                // the whole token.
                NoteEvent e{at, length, 0, level};
                if (!NoteFrequency(one, e.hz)) {
                    error = "bad note '" + one + "' in '" + token + "'";
                    return false;
                }
                out.push_back(e);
                any = true;
            }
            // A token such as ":2" leaves no name at all, so the loop never runs and only this
            // check catches it.
            if (!any) {
                error = "empty note '" + token + "'";
                return false;
            }
        }
        at += length;
    }
    beats = at;
    return true;
}

}  // namespace synth
