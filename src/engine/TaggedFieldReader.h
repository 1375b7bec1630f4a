#pragma once
// A field reader for one authored record whose problems go straight to the log under a module
// tag ("[Power Ups]: content/powerups.json: …"), with reads of an object's members by key: a
// member that is absent keeps the target's default (or is an error when required), one that is
// present and wrong is an error and keeps it too.

#include "engine/JsonFieldReader.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class TaggedFieldReader : public JsonFieldReader {
public:
    // Texts read with Text are at most maxText bytes.
    TaggedFieldReader(std::string tag, std::string file, std::size_t maxText);

    void Int(const nlohmann::json& entry, std::string_view key, const std::string& where, int& out, int min, int max);
    void Bool(const nlohmann::json& entry, std::string_view key, const std::string& where, bool& out);
    // Whether out was set.
    bool Text(const nlohmann::json& entry, std::string_view key, const std::string& where, std::string& out,
              bool required = false);

protected:
    void Report(Issue issue) override;

private:
    std::string tag;
    std::size_t maxText;
};

}  // namespace engine
