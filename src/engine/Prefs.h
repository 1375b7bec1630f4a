#pragma once
// Persistent key-value preferences (int, float, string), kept as one flat JSON object in the data
// folder and written atomically. Changes live in memory until Save (the Runtime also saves when
// it shuts down). Reading a key as another type than it was stored gives the default, except that
// a whole number reads as a float; a number beyond the type's range also gives the default.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

class Prefs {
public:
    static constexpr const char* FILE_NAME = "prefs.json";
    // A few settings and the publisher's variables fit many times over; a larger file is not ours
    // (only its start is read).
    static constexpr std::size_t MAX_FILE_BYTES = 1u << 20;
    // A file that cannot be read whole is kept beside the new one under this suffix (".1", ".2" …
    // after it when the name is taken), never written over.
    static constexpr const char* CORRUPT_SUFFIX = ".corrupt";

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file if anything changed since the last load or save. False on a write error
    // (logged with the path), and while a damaged file that could not be kept aside is in the way.
    static bool Save();

    // Loads the file of the given folder and remembers the folder for Save. A missing file gives
    // empty prefs; one that cannot be read whole gives what can still be read (a damaged or cut
    // entry costs only itself; entries other than top-level numbers and texts are dropped) and one
    // log line naming what was lost, and is kept aside (CORRUPT_SUFFIX) before a new file is written.
    static void Load(const std::filesystem::path& folder);
    static std::filesystem::path FilePath();
    static void ResetStatics();

private:
    static std::string KeepAside();
};

}  // namespace engine
