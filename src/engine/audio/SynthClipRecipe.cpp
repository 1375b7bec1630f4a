/*
 * Turns a JSON clip description into a SynthClipRecipe in which written notes and step sequences
 * alike end up as timed notes in hertz. FromJson reads the clip's own fields, then each layer, and
 * each nested object gets a FieldReader that knows its path. All of these readers share one error
 * string: once it is set, further reads do nothing, so the first problem is the one reported. The
 * void helpers signal failure only through that string, which their callers must check. The recipe
 * is built in a local and moved out at the very end.
 */
#include "engine/audio/SynthClipRecipe.h"
#include "engine/ParseNumber.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <sstream>

namespace engine {

namespace {

using nlohmann::json;

// Reads optional numeric fields of one JSON object, remembering the first problem.
class FieldReader {
public:
    // The object and the error are held by reference, so a reader must not outlive either.
    FieldReader(const json& object, std::string path, std::string& error)
        : object(object), path(std::move(path)), error(error) {}

    // A missing key leaves out as it was, so the initial value of the field passed in serves as
    // the JSON default.
    template <typename T>
    void Number(const char* key, T& out, double min, double max) {
        if (!error.empty() || !object.is_object() || !object.contains(key)) return;
        const json& v = object.at(key);
        // Written as "not inside the range" rather than "outside it", so that a NaN, which fails
        // both comparisons, is refused too.
        if (!v.is_number() || !(v.get<double>() >= min && v.get<double>() <= max)) {
            Fail(key, "must be a number from " + Text(min) + " to " + Text(max));
            return;
        }
        // The range check comes first, so the value fits the target type. An integer field drops
        // the fraction: a unison of 2.7 becomes 2.
        out = static_cast<T>(v.get<double>());
    }
    void Bool(const char* key, bool& out) {
        if (!error.empty() || !object.is_object() || !object.contains(key)) return;
        if (!object.at(key).is_boolean()) return Fail(key, "must be true or false");
        out = object.at(key).get<bool>();
    }
    void Fail(const std::string& key, const std::string& reason) {
        // Keeps the first problem only. The path ends in its own separator, so "layers[0]." and
        // "gain" join to "layers[0].gain".
        if (error.empty()) error = path + key + ": " + reason;
    }
    const std::string& Path() const { return path; }
    bool Ok() const { return error.empty(); }

private:
    // A stream prints 30 as "30", where std::to_string would give "30.000000".
    static std::string Text(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    const json& object;
    std::string path;
    std::string& error;
};

// The match is case-sensitive, and out keeps its value when no name fits.
bool ParseWave(const std::string& name, SynthWave& out) {
    static const std::pair<const char*, SynthWave> waves[] = {{"sine", SynthWave::Sine},
                                                              {"triangle", SynthWave::Triangle},
                                                              {"square", SynthWave::Square},
                                                              {"saw", SynthWave::Saw},
                                                              {"noise", SynthWave::Noise}};
    for (auto& [text, wave] : waves)
        if (name == text) {
            out = wave;
            return true;
        }
    return false;
}

// A number is written to hertz before its range is tested, so the caller must not use hertz after
// a false. Text goes through ParsePitch, which applies the same limits.
bool ReadPitch(const json& v, float& hertz) {
    if (v.is_number()) {
        hertz = v.get<float>();
        return hertz >= 20 && hertz <= 20000;
    }
    return v.is_string() && SynthClipRecipe::ParsePitch(v.get<std::string>(), hertz);
}

// Only the pitch is required of a note; the other fields fall back to SynthNote's defaults. A note
// with a bad field is still appended, but the error ends the loop and FromJson then drops the
// whole recipe.
void ReadNotes(const json& notes, SynthLayer& layer, FieldReader& r, std::string& error) {
    if (!notes.is_array()) return r.Fail("notes", "must be an array");
    for (std::size_t i = 0; i < notes.size() && error.empty(); ++i) {
        const json& n = notes[i];
        SynthNote note;
        if (!n.is_object() || !n.contains("pitch") || !ReadPitch(n["pitch"], note.frequency))
            return r.Fail("notes[" + std::to_string(i) + "].pitch", "must be a note name or 20..20000 Hz");
        FieldReader nr(n, r.Path() + "notes[" + std::to_string(i) + "].", error);
        nr.Number("start", note.start, 0, SynthClipRecipe::MAX_SECONDS);
        nr.Number("length", note.length, 0, SynthClipRecipe::MAX_SECONDS);
        nr.Number("velocity", note.velocity, 0, 4);
        layer.notes.push_back(note);
    }
}

// Splits one step into pitches and a length: "G3:2" gives one pitch and 2 steps, "C4+E4" two
// pitches and 1 step. A rest returns true with no pitches, so pitches must come in empty.
bool ReadToken(std::string_view token, std::vector<float>& pitches, int& steps) {
    steps = 1;
    if (auto colon = token.find(':'); colon != std::string_view::npos) {
        auto digits = token.substr(colon + 1);
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), steps);
        // The number must use up everything after the colon, so "C4:2x" and "C4:" are both
        // refused.
        if (ec != std::errc() || p != digits.data() + digits.size() || steps < 1 || steps > 256) return false;
        token = token.substr(0, colon);
    }
    if (token == ".") return true;
    while (!token.empty()) {
        const auto plus = token.find('+');
        float hz = 0;
        if (!SynthClipRecipe::ParsePitch(token.substr(0, plus), hz)) return false;
        pitches.push_back(hz);
        token = plus == std::string_view::npos ? std::string_view() : token.substr(plus + 1);
    }
    // Refuses a length with nothing to play, such as ":2"; a rest has already returned above.
    return !pitches.empty();
}

// Lays the steps out in time and appends them as ordinary notes. With stepSeconds 0.125, "C3 .
// G3:2" puts C3 at 0 s and G3 at 0.25 s, and the next pass begins at 0.5 s.
void ReadSequence(const json& seq, SynthLayer& layer, float stepSeconds, FieldReader& r, std::string& error) {
    if (!seq.is_object() || !seq.contains("steps") || !seq["steps"].is_string())
        return r.Fail("sequence.steps", "must be a text of steps");
    float start = 0;
    int repeat = 1;
    float length = 1;  // of each note, in steps
    FieldReader sr(seq, r.Path() + "sequence.", error);
    sr.Number("start", start, 0, SynthClipRecipe::MAX_SECONDS);
    sr.Number("repeat", repeat, 1, 64);
    sr.Number("length", length, 0.05, 64);
    float velocity = 1;
    sr.Number("velocity", velocity, 0, 4);
    if (!error.empty()) return;
    std::istringstream words(seq["steps"].get<std::string>());
    std::vector<std::string> tokens;
    for (std::string w; words >> w;) tokens.push_back(w);
    float at = start;
    for (int pass = 0; pass < repeat; ++pass) {
        for (const std::string& token : tokens) {
            std::vector<float> pitches;
            int steps = 1;
            if (!ReadToken(token, pitches, steps))
                return r.Fail("sequence.steps", "cannot read the step '" + token + "'");
            // Notes of a chord share one start. The length factor stretches or shortens the sound
            // only; the position below moves by the written steps, so a length above 1 makes
            // neighbouring notes overlap.
            for (float hz : pitches) layer.notes.push_back({hz, at, stepSeconds * length * steps, velocity});
            at += stepSeconds * static_cast<float>(steps);
            // Checked after each step, not at the end, so that a long text repeated 64 times
            // cannot grow the list far past the limit. The count includes notes the layer already
            // had from its "notes" array.
            if (layer.notes.size() > SynthClipRecipe::MAX_NOTES) return r.Fail("sequence", "has too many notes");
        }
    }
}

// A misspelt field would otherwise be ignored without a word.
void CheckKeys(const json& object, std::initializer_list<const char*> known, FieldReader& r) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (const char* k : known) found = found || it.key() == k;
        if (!found) r.Fail(it.key(), "is not a field of this record");
    }
}

// Expects l to be an object, which FromJson checks first. The nested readers extend the path,
// giving names such as "layers[0].vibrato.rate".
void ReadLayer(const json& l, SynthLayer& layer, float stepSeconds, FieldReader& r, std::string& error) {
    CheckKeys(l,
              {"wave", "gain", "pulseWidth", "detune", "unison", "spread", "slide", "slideTime", "vibrato", "fm",
               "lowpass", "highpass", "envelope", "notes", "sequence"},
              r);
    if (l.contains("wave") && (!l["wave"].is_string() || !ParseWave(l["wave"].get<std::string>(), layer.wave)))
        return r.Fail("wave", "must be sine, triangle, square, saw or noise");
    r.Number("gain", layer.gain, 0, 4);
    r.Number("pulseWidth", layer.pulseWidth, 0.05, 0.95);
    r.Number("detune", layer.detune, -2400, 2400);
    r.Number("unison", layer.unison, 1, 8);
    r.Number("spread", layer.spread, 0, 100);
    r.Number("slide", layer.slide, -48, 48);
    r.Number("slideTime", layer.slideTime, 0, SynthClipRecipe::MAX_SECONDS);
    r.Number("lowpass", layer.lowpass, 0, 20000);
    r.Number("highpass", layer.highpass, 0, 20000);
    if (l.contains("vibrato")) {
        FieldReader v(l["vibrato"], r.Path() + "vibrato.", error);
        v.Number("rate", layer.vibratoRate, 0, 40);
        v.Number("depth", layer.vibratoDepth, 0, 1200);
    }
    if (l.contains("fm")) {
        FieldReader f(l["fm"], r.Path() + "fm.", error);
        f.Number("ratio", layer.fmRatio, 0, 16);
        f.Number("index", layer.fmIndex, 0, 50);
        f.Number("decay", layer.fmDecay, 0, 1000);
    }
    if (l.contains("envelope")) {
        FieldReader e(l["envelope"], r.Path() + "envelope.", error);
        e.Number("attack", layer.envelope.attack, 0, 10);
        e.Number("decay", layer.envelope.decay, 0, 10);
        e.Number("sustain", layer.envelope.sustain, 0, 1);
        e.Number("release", layer.envelope.release, 0, 10);
    }
    // A layer may have both forms: the sequence's notes are added after the written ones.
    if (error.empty() && l.contains("notes")) ReadNotes(l["notes"], layer, r, error);
    if (error.empty() && l.contains("sequence")) ReadSequence(l["sequence"], layer, stepSeconds, r, error);
    // ReadNotes sets no limit of its own, so a long "notes" array is caught here.
    if (error.empty() && layer.notes.size() > SynthClipRecipe::MAX_NOTES) r.Fail("notes", "has too many notes");
}

}  // namespace

// The first character decides the form: a digit means hertz, anything else must be a note name
// with its octave. hertz is written only on success.
bool SynthClipRecipe::ParsePitch(std::string_view text, float& hertz) {
    if (text.empty()) return false;
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        float value = 0;
        if (!ParseNumber(text, value) || value < 20 || value > 20000) return false;
        hertz = value;
        return true;
    }
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semitone = semitones[letter - 'A'];
    std::size_t i = 1;
    // Only a lower-case 'b' is a flat, and the letter itself is already consumed, so "bb3" reads
    // as B flat. The semitone may leave 0..11: "Cb4" gives -1, which lands on B3 below.
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) semitone += text[i++] == '#' ? 1 : -1;
    int octave = 0;
    auto [p, ec] = std::from_chars(text.data() + i, text.data() + text.size(), octave);
    if (ec != std::errc() || p != text.data() + text.size() || octave < 0 || octave > 9) return false;
    // MIDI numbering, where A4 is 12 * 5 + 9 = 69 and so exactly 440 Hz. "F#5" is 12 * 6 + 6 = 78,
    // nine semitones higher, about 740 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    const float hz = 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
    // The lowest octave is only partly usable: C0, about 16.4 Hz, is refused, while E0, about 20.6
    // Hz, passes.
    if (hz < 20 || hz > 20000) return false;
    hertz = hz;
    return true;
}

bool SynthClipRecipe::FromJson(const nlohmann::json& json, SynthClipRecipe& out, std::string& error) {
    // Needed before any read: FieldReader takes a non-empty error for an earlier failure and would
    // skip every field.
    error.clear();
    if (!json.is_object()) {
        error = "the clip must be an object";
        return false;
    }
    SynthClipRecipe recipe;
    // The tempo is not kept in the recipe; it serves only to turn sequence steps into seconds.
    float bpm = 120;
    int stepsPerBeat = 4;
    FieldReader r(json, "", error);
    CheckKeys(json, {"duration", "loop", "gain", "peak", "bpm", "stepsPerBeat", "layers"}, r);
    r.Number("duration", recipe.duration, 0, MAX_SECONDS);
    r.Bool("loop", recipe.loop);
    r.Number("gain", recipe.gain, 0, 4);
    r.Number("peak", recipe.peak, 0, 1);
    r.Number("bpm", bpm, 20, 400);
    r.Number("stepsPerBeat", stepsPerBeat, 1, 16);
    if (!error.empty()) return false;
    const nlohmann::json* list = json.contains("layers") ? &json["layers"] : nullptr;
    if (!list || !list->is_array() || list->empty() || list->size() > MAX_LAYERS) {
        error = "layers: must be an array of 1 to " + std::to_string(MAX_LAYERS) + " layers";
        return false;
    }
    // The defaults give 60 / 120 / 4 = 0.125 seconds. The range checks above keep both divisors
    // from being zero.
    const float stepSeconds = 60.0f / bpm / static_cast<float>(stepsPerBeat);
    for (std::size_t i = 0; i < list->size() && error.empty(); ++i) {
        SynthLayer layer;
        FieldReader lr((*list)[i], "layers[" + std::to_string(i) + "].", error);
        if (!(*list)[i].is_object())
            lr.Fail("", "must be an object");
        else
            ReadLayer((*list)[i], layer, stepSeconds, lr, error);
        recipe.layers.push_back(std::move(layer));
    }
    if (!error.empty()) return false;
    out = std::move(recipe);
    return true;
}

}  // namespace engine
