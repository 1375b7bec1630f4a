/*
 * Turns one stored preference string into a list of shared variables and back. Init reads and
 * checks the text, keeps it in saveString and parses it into playerVars; from then on getters and
 * setters work on that list alone. Nearly all of them go through TryGetVar, which creates what is
 * missing. Save joins the list again and writes it to the preferences, leaving saveString as it
 * was loaded.
 */
#include "publisher/ManagerSave.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Statics.h"
#include "publisher/PlayerVarText.h"

#include <algorithm>
#include <limits>

namespace curbside {

namespace {
constexpr const char* QUIDORA_ID = "QuidoraID";
constexpr const char* QUIDORA_TIMER = "QuidoraTimer";
constexpr const char* QUIDORA_RESET = "QuidoraReset";
// Must equal ManagerQuidora::NO_ID, which IsQuidora compares with the stored id. If the two
// differed, a player without an id would count as having one.
constexpr const char* NO_QUIDORA_ID = "-1";
}  // namespace

bool ManagerSave::isInit = false;
std::string ManagerSave::saveString;
ManagerSave::VarList ManagerSave::playerVars;

ENGINE_REGISTER_STATICS(ManagerSave);

void ManagerSave::ResetStatics() {
    isInit = false;
    saveString.clear();
    playerVars.clear();
}

// Runs once until ResetStatics. A rejected text also counts as initialised, so the list stays
// empty and the preference is not read again.
void ManagerSave::Init() {
    if (isInit) return;
    if (engine::Prefs::HasKey(PREFS_KEY)) {
        engine::Log::Info("TovSav found, Loading");
        std::string text;
        if (ReadStoredText(text)) {
            saveString = std::move(text);
            playerVars = SaveStringToPlayerVars();
        }
    }
    // Set last, so nothing called above may go through PlayerVars: it would find the flag still
    // false and enter Init again without end.
    isInit = true;
}

// A stored value of another type, or one too long to be ours, is not read at all: the list
// starts empty and the next save replaces it with a good one.
bool ManagerSave::ReadStoredText(std::string& text) {
    // Two reads with different fallbacks tell a stored text from a value of another type. A text
    // comes back the same both times; otherwise each read returns its own fallback, "\x01" and
    // then "\x02", and the comparison fails. One read could not tell a fallback from a stored text
    // equal to it.
    text = engine::Prefs::GetString(PREFS_KEY, "\x01");
    if (text != engine::Prefs::GetString(PREFS_KEY, "\x02")) {
        engine::Log::Warning("ManagerSave: the stored TovSav is not a text; starting with an empty list");
        return false;
    }
    // The limit is 64 × 1024 = 65536 bytes; a text of exactly that size is still accepted. Save
    // uses the same comparison, so whatever it writes passes here.
    if (text.size() > MAX_SAVE_STRING_BYTES) {
        engine::Log::Warning(
            "ManagerSave: the stored TovSav is {0} bytes, more than the {1} accepted; starting with "
            "an empty list",
            text.size(), MAX_SAVE_STRING_BYTES);
        return false;
    }
    return true;
}

ManagerSave::VarList ManagerSave::SaveStringToPlayerVars() {
    engine::Log::Info("Start init SaveString to PlayerVar");
    VarList vars;
    std::size_t dropped = 0;
    for (std::string_view piece : PlayerVarText::Split(saveString, PlayerVarText::VAR_SEPARATOR)) {
        // Empty pieces, as from an empty text or two separators in a row, are skipped without
        // counting as unreadable.
        if (piece.empty()) continue;
        std::optional<PlayerVarText::Entry> entry = PlayerVarText::ReadPiece(piece);
        if (!entry) {
            ++dropped;
            continue;
        }
        engine::Log::Info("New player Var : {0}, value : {1}", entry->name, entry->value);
        // Stored order is kept and duplicate names are not merged, so the first of them remains
        // the one that lookups find.
        vars.push_back(std::make_shared<PlayerVar>(std::move(entry->name), std::move(entry->value)));
    }
    if (dropped > 0) engine::Log::Warning("ManagerSave: unreadable entries of TovSav dropped: {0}", dropped);
    return vars;
}

std::string ManagerSave::PlayerVarsToSaveString() {
    std::string text;
    bool first = true;
    // Reached through PlayerVars, so a Save made before Init first loads the stored list instead
    // of overwriting it with an empty one.
    for (const auto& var : PlayerVars()) {
        // Separators go only between entries: three variables give two, and an empty list gives an
        // empty text.
        if (!first) text.append(PlayerVarText::VAR_SEPARATOR);
        text.append(var->GetSaveString());
        first = false;
    }
    return text;
}

// A list too long to load again would cost every variable at the next start; the stored one is
// kept instead.
void ManagerSave::Save() {
    std::string text = PlayerVarsToSaveString();
    if (text.size() > MAX_SAVE_STRING_BYTES) {
        engine::Log::Warning("ManagerSave: the variables take {0} bytes, more than the {1} a load accepts; not saved",
                             text.size(), MAX_SAVE_STRING_BYTES);
        // Only the write is skipped; the changed values stay in memory for the rest of the run.
        return;
    }
    engine::Prefs::SetString(PREFS_KEY, text);
    // Purchases and first-launch flags live here; a phone may kill the app without a quit.
    engine::Prefs::Save();
}

const ManagerSave::VarList& ManagerSave::PlayerVars() {
    Init();
    return playerVars;
}

// A linear search from the front. The result shares ownership with the list, so a change made
// through it alters the stored variable and goes out with the next Save.
std::shared_ptr<PlayerVar> ManagerSave::Var(const std::string& name) {
    const VarList& vars = PlayerVars();
    auto it = std::find_if(vars.begin(), vars.end(), [&](const auto& var) { return var->varName == name; });
    return it == vars.end() ? nullptr : *it;
}

std::shared_ptr<PlayerVar> ManagerSave::GetVar(const std::string& name) {
    return Var(name);
}

bool ManagerSave::TryGetVar(const std::string& name, std::shared_ptr<PlayerVar>& var) {
    // This lookup also runs Init, and has to come before the append below: a load that followed it
    // would replace the list and lose the new variable.
    var = Var(name);
    if (var) return true;
    engine::Log::Info("ManagerSave: var {0} doesn't exist, creating one", name);
    var = std::make_shared<PlayerVar>(name);
    playerVars.push_back(var);
    return false;
}

bool ManagerSave::GetBool(const std::string& name, bool defaultValue) {
    std::shared_ptr<PlayerVar> var;
    if (TryGetVar(name, var)) return var->BoolValue();
    // The default joins the list, so the next Save from any setter writes it too. Later calls find
    // the variable and no longer use the default they pass.
    var->SetBoolValue(defaultValue);
    return defaultValue;
}

std::int32_t ManagerSave::GetInt(const std::string& name, std::int32_t defaultValue) {
    std::shared_ptr<PlayerVar> var;
    if (TryGetVar(name, var)) return var->IntValue();
    var->SetIntValue(defaultValue);
    return defaultValue;
}

std::string ManagerSave::GetString(const std::string& name, const std::string& defaultValue) {
    std::shared_ptr<PlayerVar> var;
    // A variable that exists with a null value gives the empty text, not defaultValue; the default
    // is used only when the name was missing.
    if (TryGetVar(name, var)) return var->StringValue().value_or(std::string());
    var->SetStringValue(defaultValue);
    return defaultValue;
}

void ManagerSave::SetBool(const std::string& name, bool value, bool shouldSave) {
    std::shared_ptr<PlayerVar> var;
    // The result can be ignored, because var is filled in whether the variable was found or
    // created.
    TryGetVar(name, var);
    var->SetBoolValue(value);
    if (shouldSave) Save();
}

void ManagerSave::SetInt(const std::string& name, std::int32_t value, bool shouldSave) {
    std::shared_ptr<PlayerVar> var;
    TryGetVar(name, var);
    var->SetIntValue(value);
    // Passing false lets several changes share one write, but they stay in memory until some later
    // Save.
    if (shouldSave) Save();
}

void ManagerSave::SetString(const std::string& name, const std::string& value, bool shouldSave) {
    std::shared_ptr<PlayerVar> var;
    TryGetVar(name, var);
    var->SetStringValue(value);
    if (shouldSave) Save();
}

// Counters only grow toward a bound; wrapping round would turn a large count negative.
void ManagerSave::IncreaseInt(const std::string& name, std::int32_t amount, bool shouldSave) {
    std::shared_ptr<PlayerVar> var;
    TryGetVar(name, var);
    // Added in 64 bits so that the sum cannot overflow before it is clamped: 2147483647 + 1 gives
    // 2147483648, which is stored as 2147483647. On a missing name an amount of 1 stores 0, since
    // the start is -1.
    std::int64_t sum = static_cast<std::int64_t>(var->IntValue()) + amount;
    sum = std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
    var->SetIntValue(static_cast<std::int32_t>(sum));
    if (shouldSave) Save();
}

std::string ManagerSave::QuidoraID() {
    // The first read on a new install adds the variable with "-1", so later saves contain it even
    // though no id was assigned.
    return GetString(QUIDORA_ID, NO_QUIDORA_ID);
}

void ManagerSave::SetQuidoraID(const std::string& value) {
    SetString(QUIDORA_ID, value, true);
}

std::int32_t ManagerSave::Quidora20Timer() {
    return GetInt(QUIDORA_TIMER, 0);
}

void ManagerSave::SetQuidora20Timer(std::int32_t value) {
    SetInt(QUIDORA_TIMER, value, true);
}

std::int32_t ManagerSave::Quidora20Reset() {
    return GetInt(QUIDORA_RESET, 0);
}

void ManagerSave::SetQuidora20Reset(std::int32_t value) {
    SetInt(QUIDORA_RESET, value, true);
}

}  // namespace curbside
