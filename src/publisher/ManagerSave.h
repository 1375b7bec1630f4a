#pragma once
// The publisher layer's own small persistent state: a flat list of named text variables, kept
// apart from the game's save file as one string under the preference "TovSav". Every setter
// called with shouldSave writes the whole string back and flushes the preferences, so a value is
// on disk as soon as it changes.
//
// Init loads the stored list once; the boot sequence calls it first. Any other call made before
// it runs Init itself, so nothing set early can overwrite what was stored. Lookups take the first
// variable of a name; variables are never removed.

#include "publisher/PlayerVar.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace curbside {

class ManagerSave {
public:
    using VarList = std::vector<std::shared_ptr<PlayerVar>>;

    static constexpr const char* PREFS_KEY = "TovSav";
    // The variables in use take a few hundred bytes; a longer stored text is not ours.
    static constexpr std::size_t MAX_SAVE_STRING_BYTES = 64u << 10;

    static void Init();
    // Writes nothing (logged) when the list has grown past MAX_SAVE_STRING_BYTES.
    static void Save();
    // Parses the string read at Init; unreadable entries are dropped, with one line for them all.
    static VarList SaveStringToPlayerVars();
    static std::string PlayerVarsToSaveString();

    // The first variable of that name, or null.
    static std::shared_ptr<PlayerVar> GetVar(const std::string& name);
    // False when the name is missing: the variable is then created with a null value, appended
    // and handed out all the same.
    static bool TryGetVar(const std::string& name, std::shared_ptr<PlayerVar>& var);

    // A missing variable is created holding the default (not saved), and the default returned.
    static bool GetBool(const std::string& name, bool defaultValue);
    static std::int32_t GetInt(const std::string& name, std::int32_t defaultValue);
    // A variable that was never set reads as the empty text, as it would after a reload.
    static std::string GetString(const std::string& name, const std::string& defaultValue);

    static void SetBool(const std::string& name, bool value, bool shouldSave);
    static void SetInt(const std::string& name, std::int32_t value, bool shouldSave);
    static void SetString(const std::string& name, const std::string& value, bool shouldSave);
    // A missing or unreadable value counts as -1; the sum stops at the ends of the int range.
    static void IncreaseInt(const std::string& name, std::int32_t amount, bool shouldSave);

    // "QuidoraID" ("-1": none yet), "QuidoraTimer" and "QuidoraReset"; setters save at once.
    static std::string QuidoraID();
    static void SetQuidoraID(const std::string& value);
    static std::int32_t Quidora20Timer();
    static void SetQuidora20Timer(std::int32_t value);
    static std::int32_t Quidora20Reset();
    static void SetQuidora20Reset(std::int32_t value);

    static bool IsInit() { return isInit; }
    static const std::string& SaveString() { return saveString; }
    static const VarList& PlayerVars();

    static void ResetStatics();

private:
    static std::shared_ptr<PlayerVar> Var(const std::string& name);
    static bool ReadStoredText(std::string& text);

    static bool isInit;
    static std::string saveString;
    static VarList playerVars;
};

}  // namespace curbside
