#pragma once
// A line of music for one instrument: notes separated by spaces, "C4", "F#3" or "Bb2", a chord joined by
// "+", a rest "r", each followed by ":beats" (default 1) and "@level" (default 1). "|" marks bars for
// the reader and is skipped.
#include <string>
#include <vector>

namespace synth {

struct NoteEvent {
    float beat = 0;   // where it starts
    float beats = 1;  // how long it is held
    float hz = 0;
    float level = 1;
};

// Parses a line; false with a message naming the bad token. `beats` receives the line's total length.
bool ParseNoteLine(const std::string& line, std::vector<NoteEvent>& out, float& beats, std::string& error);

// "A4" -> 440; false for anything that is not a note name with an octave.
bool NoteFrequency(const std::string& name, float& hz);

}  // namespace synth
