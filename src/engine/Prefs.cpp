/*
 * Keeps the settings as one JSON object in memory and carries it to and from disk. Setters pass
 * through Store, which marks the state dirty only on a real change; getters pass through Lookup
 * and check type and range before converting. Load has to run before Save can write, because it
 * sets the folder. When Load meets a file it cannot take over whole, it tries to keep that file
 * aside, and a failed try is left pending for Save to repeat before it writes.
 */
#include "engine/Prefs.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PrefsReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace fs = std::filesystem;

namespace {
// Held as one value so that Load and ResetStatics can clear every field by assigning a fresh
// state.
struct PrefsState {
    nlohmann::json values = nlohmann::json::object();
    std::filesystem::path folder;
    bool dirty = false;
    // The file holds what a new one would lose and could not be kept aside yet: it is not
    // written over until it is.
    bool keepAsidePending = false;
    // Limits the keep-aside error to one report per load, however often Save is retried.
    bool keepAsideFailureLogged = false;
};
PrefsState& P() {
    static PrefsState s;
    return s;
}
// The pointer leads into the live object, so use it before the next store, erase or load.
const nlohmann::json* Lookup(const std::string& key) {
    auto& v = P().values;
    auto it = v.find(key);
    return it == v.end() ? nullptr : &*it;
}
void Store(const std::string& key, nlohmann::json value) {
    auto& p = P();
    auto it = p.values.find(key);
    // The library compares numbers across types, so 1 equals 1.0. Without the type test, SetFloat
    // of 1.0 over a stored integer 1 would be skipped and GetInt would go on returning 1.
    if (it != p.values.end() && *it == value && it->type() == value.type()) return;
    p.values[key] = std::move(value);
    p.dirty = true;
}
}  // namespace

void Prefs::SetInt(const std::string& key, int value) {
    Store(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Store(key, static_cast<double>(value));
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Store(key, value);
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    const auto* v = Lookup(key);
    if (!v) return defaultValue;
    // Must come before the signed test, which also accepts unsigned values. Read as signed,
    // 18446744073709551615 would turn into -1 and pass the range check; here it gives the default.
    if (v->is_number_unsigned()) {
        auto n = v->get<std::uint64_t>();
        return n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(n) : defaultValue;
    }
    if (!v->is_number_integer()) return defaultValue;
    auto n = v->get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() ? static_cast<int>(n)
                                                                                        : defaultValue;
}

// A whole number is a float too: a hand-edited "volume": 0 means silence.
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    const auto* v = Lookup(key);
    if (!v || !v->is_number()) return defaultValue;
    double d = v->get<double>();
    // The range is checked before narrowing: 1e300 is a finite double but fits no float, so it
    // gives the default.
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    const auto* v = Lookup(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

bool Prefs::HasKey(const std::string& key) {
    return Lookup(key) != nullptr;
}

void Prefs::DeleteKey(const std::string& key) {
    if (P().values.erase(key) > 0) P().dirty = true;
}

void Prefs::DeleteAll() {
    // Tested before the clearing below, which would make it always look empty.
    if (!P().values.empty()) P().dirty = true;
    P().values = nlohmann::json::object();
}

std::filesystem::path Prefs::FilePath() {
    return P().folder / FILE_NAME;
}

bool Prefs::Save() {
    auto& p = P();
    if (p.folder.empty()) return false;
    std::error_code ec;
    // With nothing changed, a file that has gone missing is still written again.
    if (!p.dirty && fs::exists(FilePath(), ec)) return true;
    if (p.keepAsidePending) {
        fs::path keptAs;
        std::string error;
        if (!Files::KeepAside(FilePath(), CORRUPT_SUFFIX, keptAs, error)) {
            if (!p.keepAsideFailureLogged)
                Log::Error("[Prefs]: preferences not saved, so as not to write over the damaged file: {0}", error);
            p.keepAsideFailureLogged = true;
            return false;
        }
        if (!keptAs.empty()) Log::Warning("[Prefs]: the damaged preferences file is kept as {0}", keptAs.string());
        // Cleared before the write, so if writing fails the next Save does not keep the file aside
        // twice.
        p.keepAsidePending = false;
    }
    // A text set by the game need not be valid UTF-8; it is written with replacement characters.
    std::string text = p.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    if (!Files::WriteAtomic(FilePath(), text, error)) {
        Log::Error("[Prefs]: preferences not saved: {0}", error);
        return false;
    }
    // Reached only after a successful write; a failed one stays dirty and is tried again.
    p.dirty = false;
    return true;
}

// Whatever a new file would lose is kept aside first; the file itself stays in place until a
// new one replaces it whole, so a run that ends before its first save finds it again.
void Prefs::Load(const std::filesystem::path& folder) {
    auto& p = P();
    // Unsaved changes are discarded here, even if reading then fails. The folder is set next
    // because FilePath and KeepAside depend on it.
    p = PrefsState{};
    p.folder = folder;
    fs::path file = FilePath();
    std::error_code ec;
    if (fs::status(file, ec).type() == fs::file_type::not_found) return;
    std::string text, error;
    bool cut = false;
    if (!Files::ReadPrefix(file, text, error, MAX_FILE_BYTES, cut)) {
        Log::Warning("[Prefs]: {0}; using defaults{1}", error, KeepAside());
        return;
    }
    PrefsReader::Result read = PrefsReader::Read(text);
    // Counted now, since the values are moved out below.
    const std::size_t kept = read.values.size();
    const std::string dropped =
        read.droppedCount == 0 ? std::string()
                               : fmt::format(" ({0} lost: {1})", read.droppedCount, PrefsReader::DescribeDropped(read));
    p.values = std::move(read.values);
    // Checked first, because a text cut at the limit usually fails to parse as well and would be
    // reported as damaged.
    if (cut) {
        p.dirty = true;
        Log::Warning(
            "[Prefs]: {0} is too large for a preferences file (over {1} bytes); {2} entries were read from "
            "its start{3}{4}",
            file.string(), MAX_FILE_BYTES, kept, dropped, KeepAside());
    } else if (!read.wellFormed && text.find_first_not_of(" \t\r\n") == std::string::npos) {
        p.dirty = true;  // nothing in it to lose; the next save replaces it with a good file
        Log::Warning("[Prefs]: {0} is empty; using defaults", file.string());
    } else if (!read.wellFormed && kept == 0 && read.droppedCount == 0) {
        p.dirty = true;
        Log::Warning("[Prefs]: {0} is not a valid preferences file; using defaults{1}", file.string(), KeepAside());
    } else if (!read.wellFormed) {
        p.dirty = true;
        Log::Warning("[Prefs]: {0} is damaged; {1} entries were read{2}{3}", file.string(), kept, dropped, KeepAside());
    } else if (read.droppedCount > 0) {
        // The JSON is sound, but memory now holds less than the file, so the next Save has to
        // write.
        p.dirty = true;
        Log::Warning("[Prefs]: {0} entries of {1} are not a number or a text and were dropped: {2}{3}",
                     read.droppedCount, file.string(), PrefsReader::DescribeDropped(read), KeepAside());
    }
}

// The end of the line that reports a file the game cannot read whole.
std::string Prefs::KeepAside() {
    auto& p = P();
    fs::path keptAs;
    std::string error;
    if (!Files::KeepAside(FilePath(), CORRUPT_SUFFIX, keptAs, error)) {
        p.keepAsidePending = true;
        // The returned text goes into Load's warning, so Save need not report the same failure
        // again.
        p.keepAsideFailureLogged = true;
        return "; it cannot be kept aside (" + error + ") and is not written over";
    }
    return keptAs.empty() ? std::string() : "; the file is kept as " + keptAs.filename().string();
}

void Prefs::ResetStatics() {
    // The folder is forgotten too, so Save returns false until the next Load.
    P() = PrefsState{};
}

}  // namespace engine
