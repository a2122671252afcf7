/*
 * Reads a JSON text of instruments and sounds into a list of sounds ready to render, and evaluates
 * the sweeps and envelopes they carry. Instruments are parsed first because tracks look them up by
 * name; each sound then gathers its own voices and one voice per track note, and may be replaced
 * by its variants. Every helper receives the path of the value it reads and throws with that path
 * when the value is wrong. ParseRecipes catches this at the top, so callers see only a bool and a
 * message.
 */
#include "tools/synth/Recipe.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/synth/NoteLine.h"

namespace synth {

using nlohmann::json;

// With both ends positive the sweep moves by equal ratios, so 100 to 400 is at 200 halfway, where
// a straight line would be at 250. A zero or negative end has no usable ratio and falls back to
// the line.
float Sweep::At(float u) const {
    if (from == to || from <= 0 || to <= 0) return from + (to - from) * u;
    return from * std::pow(to / from, u);
}

// Rises along half a cosine, stays at 1 for the hold, then falls to 0. The comparisons also guard
// the divisions: an attack or release of 0 is passed over before it is used as a divisor. A larger
// curve falls sooner: halfway through the release, curve 1 leaves 0.5 and curve 2 leaves 0.25.
float Envelope::Level(float t) const {
    if (t < 0) return 0;
    if (t < attack) return 0.5f - 0.5f * std::cos(3.14159265f * t / attack);
    t -= attack;
    if (t < hold) return 1;
    t -= hold;
    if (t >= release) return 0;
    return std::pow(1 - t / release, curve);
}

namespace {

// Thrown inside the parser only; ParseRecipes turns it into the message.
struct RecipeError {
    std::string what;
};

// Never returns. Callers rely on this and go straight on to use the value they have just checked.
void Fail(const std::string& where, const std::string& what) {
    throw RecipeError{where + ": " + what};
}

float Number(const json& j, const std::string& where, float lo, float hi) {
    if (!j.is_number()) Fail(where, "expected a number");
    // The value is narrowed to float before the comparison, so a limit such as 0.0005f accepts
    // 0.0005 written in the recipe. Both limits are allowed values.
    const float v = j.get<float>();
    if (!std::isfinite(v) || v < lo || v > hi)
        Fail(where, "must be between " + json(lo).dump() + " and " + json(hi).dump());
    return v;
}

Sweep SweepOf(const json& j, const std::string& where, float lo, float hi) {
    if (j.is_array()) {
        if (j.size() != 2) Fail(where, "expected [from, to]");
        return {Number(j[0], where, lo, hi), Number(j[1], where, lo, hi)};
    }
    const float v = Number(j, where, lo, hi);
    // A single number becomes a sweep with equal ends, which At returns unchanged for any u.
    return {v, v};
}

// Rejects a misspelt field, which would otherwise be ignored and leave its default in place. It
// also proves that j is an object, which the lookups by key after it depend on.
void OnlyKeys(const json& j, const std::string& where, std::initializer_list<const char*> keys) {
    if (!j.is_object()) Fail(where, "expected an object");
    std::set<std::string> allowed(keys.begin(), keys.end());
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!allowed.count(it.key())) Fail(where, "unknown field '" + it.key() + "'");
}

Wave WaveOf(const json& j, const std::string& where) {
    static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},     {"triangle", Wave::Triangle},
                                                       {"square", Wave::Square}, {"saw", Wave::Saw},
                                                       {"noise", Wave::Noise},   {"crackle", Wave::Crackle}};
    // The string test must come first, since get<std::string> throws a library error on any other
    // type and the message would lose its path.
    if (!j.is_string() || !kWaves.count(j.get<std::string>()))
        Fail(where, "expected sine, triangle, square, saw, noise or crackle");
    return kWaves.at(j.get<std::string>());
}

// Sets `out` from j[key] when the field is there; leaves the default otherwise.
void Opt(const json& j, const char* key, const std::string& where, float lo, float hi, float& out) {
    if (j.contains(key)) out = Number(j[key], where + "." + key, lo, hi);
}

// A nested group of fields ("fm", "tremolo", ...), or null when the voice has none.
const json* Group(const json& j, const char* key, const std::string& where,
                  std::initializer_list<const char*> keys) {
    if (!j.contains(key)) return nullptr;
    OnlyKeys(j[key], where + "." + key, keys);
    // Points into j, so the result is usable only while that document lives.
    return &j[key];
}

// Builds a voice from the struct's defaults, overwriting just the fields that are present.
// Instruments and a sound's own voices both come through here, so they accept the same fields and
// ranges.
Voice VoiceOf(const json& j, const std::string& where) {
    OnlyKeys(j, where,
             {"wave", "pitch", "partials", "fm", "start", "attack", "hold", "release", "curve", "gain",
              "filter", "tremolo", "vibrato", "detune", "density"});
    Voice v;
    // j is const, and indexing a const object with a missing key is not allowed, so each lookup is
    // preceded by contains.
    if (j.contains("wave")) v.wave = WaveOf(j["wave"], where + ".wave");
    if (j.contains("pitch")) v.pitch = SweepOf(j["pitch"], where + ".pitch", 1, 20000);
    if (j.contains("partials")) {
        if (!j["partials"].is_array() || j["partials"].empty())
            Fail(where + ".partials", "expected a list of levels");
        for (const auto& p : j["partials"]) v.partials.push_back(Number(p, where + ".partials", 0, 1));
    }
    Opt(j, "start", where, 0, 600, v.start);
    Opt(j, "attack", where, 0.0005f, 10, v.env.attack);
    Opt(j, "hold", where, 0, 600, v.env.hold);
    Opt(j, "release", where, 0.001f, 20, v.env.release);
    Opt(j, "curve", where, 0.2f, 12, v.env.curve);
    Opt(j, "gain", where, 0, 4, v.gain);
    Opt(j, "detune", where, 0, 100, v.detuneCents);
    Opt(j, "density", where, 1, 20000, v.density);
    if (const json* fm = Group(j, "fm", where, {"ratio", "index", "decay"})) {
        // The group's presence alone turns modulation on: an empty "fm" gives ratio 1 and index 1.
        // An explicit ratio of 0 turns it off again, as the oscillator tests for a ratio above 0.
        v.fmRatio = v.fmIndex = 1;
        Opt(*fm, "ratio", where + ".fm", 0, 16, v.fmRatio);
        Opt(*fm, "index", where + ".fm", 0, 20, v.fmIndex);
        Opt(*fm, "decay", where + ".fm", 0, 10, v.fmDecay);
    }
    if (const json* f = Group(j, "filter", where, {"type", "cutoff", "q"})) {
        static const std::map<std::string, FilterType> kTypes = {{"lowpass", FilterType::LowPass},
                                                                 {"highpass", FilterType::HighPass},
                                                                 {"bandpass", FilterType::BandPass}};
        const json type = f->value("type", json("lowpass"));
        if (!type.is_string() || !kTypes.count(type.get<std::string>()))
            Fail(where + ".filter.type", "expected lowpass, highpass or bandpass");
        v.filter = kTypes.at(type.get<std::string>());
        // The type falls back to lowpass, but the cutoff has no default and must be given.
        if (!f->contains("cutoff")) Fail(where + ".filter", "needs a cutoff");
        v.cutoff = SweepOf((*f)["cutoff"], where + ".filter.cutoff", 10, 20000);
        Opt(*f, "q", where + ".filter", 0.3f, 20, v.resonance);
    }
    if (const json* t = Group(j, "tremolo", where, {"rate", "depth", "sharpness"})) {
        // As with "fm", an empty group is enough to switch the effect on, here at rate 5 and depth
        // 0.5. These defaults must be set before the fields are read, or they would overwrite
        // them.
        v.tremoloRate = 5;
        v.tremoloDepth = 0.5f;
        Opt(*t, "rate", where + ".tremolo", 0, 200, v.tremoloRate);
        Opt(*t, "depth", where + ".tremolo", 0, 1, v.tremoloDepth);
        Opt(*t, "sharpness", where + ".tremolo", 1, 32, v.tremoloSharpness);
    }
    if (const json* t = Group(j, "vibrato", where, {"rate", "cents"})) {
        v.vibratoRate = 5;
        v.vibratoCents = 10;
        Opt(*t, "rate", where + ".vibrato", 0, 40, v.vibratoRate);
        Opt(*t, "cents", where + ".vibrato", 0, 1200, v.vibratoCents);
    }
    return v;
}

// A music track: one voice per note, the instrument's envelope held for the note when `held`.
void AddTrack(const json& t, const std::map<std::string, Voice>& instruments, float beatSeconds, Sound& s,
              float& seconds, const std::string& where) {
    OnlyKeys(t, where, {"instrument", "notes", "gain", "held", "transpose"});
    if (!t.contains("instrument") || !t["instrument"].is_string()) Fail(where, "needs an instrument name");
    const std::string name = t["instrument"].get<std::string>();
    if (!instruments.count(name)) Fail(where + ".instrument", "no instrument '" + name + "'");
    if (!t.contains("notes") || !t["notes"].is_string()) Fail(where, "needs a notes line");
    std::vector<NoteEvent> events;
    float beats = 0;
    std::string error;
    // The note parser knows only the bad token; the prefix added here says which sound and track
    // it belongs to.
    if (!ParseNoteLine(t["notes"].get<std::string>(), events, beats, error)) Fail(where + ".notes", error);
    const float gain = Number(t.value("gain", json(1)), where + ".gain", 0, 4);
    const bool held = t.value("held", false);
    const float shift =
        std::pow(2.0f, Number(t.value("transpose", json(0)), where + ".transpose", -48, 48) / 12);
    const Voice& base = instruments.at(name);
    for (const NoteEvent& e : events) {
        Voice v = base;
        // The note replaces the instrument's own pitch, including any sweep, with a constant one.
        // The rest of the voice is kept, apart from its start, its gain and, for held tracks, its
        // hold.
        v.pitch = {e.hz * shift, e.hz * shift};
        v.start = e.beat * beatSeconds;
        v.gain = base.gain * gain * e.level;
        // The attack is taken out of the note's length so that the release begins where the note
        // ends. At 0.5 seconds a beat, a 2-beat note with a 0.1 second attack holds for 0.9. A
        // note shorter than the attack gets no hold, and the attack still runs in full.
        if (held) v.env.hold = std::max(0.0f, e.beats * beatSeconds - v.env.attack);
        s.voices.push_back(v);
    }
    // The longest track sets the length. Rests count, because beats is the end position of the
    // line and not of its last note.
    seconds = std::max(seconds, beats * beatSeconds);
}

// Builds one sound, with its own voices first and the track notes after them. Tracks must be read
// before the length is settled, since they can supply it.
Sound SoundOf(const json& j, const std::map<std::string, Voice>& instruments, const std::string& where) {
    OnlyKeys(j, where,
             {"name", "seconds", "peak", "rate", "loop", "echo", "reverb", "voices", "bpm", "tracks",
              "variants", "comment"});
    Sound s;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        Fail(where, "needs a name");
    s.name = j["name"].get<std::string>();
    // From here on messages carry the sound's name as well as its index.
    const std::string at = where + " '" + s.name + "'";
    if (s.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
        Fail(at + ".name", "use lower-case letters, digits and '_' only");
    if (j.contains("rate")) s.rate = static_cast<int>(Number(j["rate"], at + ".rate", 8000, 96000));
    if (j.contains("peak")) s.peak = Number(j["peak"], at + ".peak", 0.01f, 0.99f);
    // A value that is present but not a boolean makes value() throw a library error, which
    // ParseRecipes also catches.
    s.loop = j.value("loop", false);
    if (j.contains("echo")) {
        const json& e = j["echo"];
        OnlyKeys(e, at + ".echo", {"delay", "feedback", "mix"});
        // The defaults pass through the same range check as given values, so an empty "echo"
        // yields a delay of 0.2, feedback of 0.3 and mix of 0.3.
        s.echoDelay = Number(e.value("delay", json(0.2)), at + ".echo.delay", 0.01f, 2);
        s.echoFeedback = Number(e.value("feedback", json(0.3)), at + ".echo.feedback", 0, 0.9f);
        s.echoMix = Number(e.value("mix", json(0.3)), at + ".echo.mix", 0, 1);
    }
    if (j.contains("reverb")) s.reverb = Number(j["reverb"], at + ".reverb", 0, 1);
    if (j.contains("voices")) {
        if (!j["voices"].is_array()) Fail(at + ".voices", "expected a list");
        for (size_t i = 0; i < j["voices"].size(); ++i)
            s.voices.push_back(VoiceOf(j["voices"][i], at + ".voices[" + std::to_string(i) + "]"));
    }
    float music = 0;
    if (j.contains("tracks")) {
        if (!j.contains("bpm")) Fail(at, "tracks need a bpm");
        // Seconds per beat: 120 bpm gives 0.5.
        const float beat = 60.0f / Number(j["bpm"], at + ".bpm", 20, 1200);
        if (!j["tracks"].is_array()) Fail(at + ".tracks", "expected a list");
        for (size_t i = 0; i < j["tracks"].size(); ++i)
            AddTrack(j["tracks"][i], instruments, beat, s, music, at + ".tracks[" + std::to_string(i) + "]");
    }
    // An explicit length wins over the music's. Without it, 8 beats at 120 bpm make 4 seconds, and
    // the release of the last note adds nothing to that.
    if (j.contains("seconds"))
        s.seconds = Number(j["seconds"], at + ".seconds", 0.01f, 120);
    else if (music > 0)
        s.seconds = music;
    else
        Fail(at, "needs seconds");
    // Also reached when the tracks hold only rests, since a rest creates no voice.
    if (s.voices.empty()) Fail(at, "has no voices");
    return s;
}

// A variant plays the same recipe higher or lower and faster or slower (a small bar falls higher).
Sound VariantOf(const Sound& base, const json& v, const std::string& where) {
    OnlyKeys(v, where, {"name", "pitch", "stretch", "peak"});
    // Starts from a full copy, so rate, loop, echo and reverb carry over unchanged.
    Sound s = base;
    if (!v.contains("name") || !v["name"].is_string()) Fail(where, "needs a name");
    s.name = v["name"].get<std::string>();
    const float pitch = Number(v.value("pitch", json(1)), where + ".pitch", 0.125f, 8);
    const float stretch = Number(v.value("stretch", json(1)), where + ".stretch", 0.125f, 8);
    if (v.contains("peak")) s.peak = Number(v["peak"], where + ".peak", 0.01f, 0.99f);
    s.seconds *= stretch;
    for (Voice& voice : s.voices) {
        voice.pitch = {voice.pitch.from * pitch, voice.pitch.to * pitch};
        // The cutoff moves with the pitch so that the filter keeps its place relative to the note.
        // It is capped at 20000, the highest cutoff a recipe may state: 15000 at pitch 2 stays at
        // 20000.
        voice.cutoff = {std::min(20000.0f, voice.cutoff.from * pitch),
                        std::min(20000.0f, voice.cutoff.to * pitch)};
        // Every time in the voice is scaled together with the sound's length, which keeps its
        // shape: with stretch 0.5, a voice starting at 1 of 4 seconds starts at 0.5 of 2.
        voice.start *= stretch;
        voice.env.attack *= stretch;
        voice.env.hold *= stretch;
        voice.env.release *= stretch;
        voice.fmDecay *= stretch;
    }
    return s;
}

}  // namespace

// On failure error is set and out is left as it was, since the sounds are gathered in a local list
// and moved over only once all of them are good. On success whatever out held before is replaced.
bool ParseRecipes(const std::string& text, std::vector<Sound>& out, std::string& error) {
    json root;
    try {
        // The last two arguments make bad syntax throw and let recipes contain comments.
        root = json::parse(text, nullptr, true, true);
    } catch (const json::parse_error& e) {
        error = std::string("not JSON: ") + e.what();
        return false;
    }
    try {
        OnlyKeys(root, "recipes", {"instruments", "sounds", "comment"});
        std::map<std::string, Voice> instruments;
        if (root.contains("instruments")) {
            const json& list = root["instruments"];
            if (!list.is_object()) Fail("instruments", "expected an object of named voices");
            for (auto it = list.begin(); it != list.end(); ++it)
                instruments[it.key()] = VoiceOf(it.value(), "instruments." + it.key());
        }
        std::set<std::string> names;
        if (!root.contains("sounds") || !root["sounds"].is_array()) Fail("recipes", "needs a list of sounds");
        std::vector<Sound> sounds;
        const json& list = root["sounds"];
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = "sounds[" + std::to_string(i) + "]";
            Sound s = SoundOf(list[i], instruments, where);
            std::vector<Sound> made;
            // A sound with variants yields only those. Its own name is not entered in the set, so
            // a variant may reuse it.
            if (list[i].contains("variants")) {
                const json& vs = list[i]["variants"];
                if (!vs.is_array() || vs.empty()) Fail(where + ".variants", "expected a list");
                for (size_t k = 0; k < vs.size(); ++k)
                    made.push_back(VariantOf(s, vs[k], where + ".variants[" + std::to_string(k) + "]"));
            } else {
                made.push_back(std::move(s));
            }
            for (Sound& m : made) {
                // Names are compared across all sounds and variants; insert reports false when the
                // name is already there.
                if (!names.insert(m.name).second) Fail(where, "the name '" + m.name + "' is used twice");
                sounds.push_back(std::move(m));
            }
        }
        out = std::move(sounds);
        return true;
    } catch (const RecipeError& e) {
        error = e.what;
        // Catches type errors raised by the library itself, such as a "held" that is a string.
        // These messages carry no recipe path.
        return false;
    } catch (const json::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace synth
