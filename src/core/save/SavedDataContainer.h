#pragma once
// One named record of the save: the hash of its name, its stored JSON text, and — once its owner
// has asked for it in this run — the live record itself. Only hash, json and the restored flag
// go into the file.

#include "core/save/ISaveObject.h"
#include "core/save/SaveRecordSnapshot.h"
#include "core/save/SaveRecordType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace curbside {

class SavedDataContainer {
public:
    SavedDataContainer() = default;
    SavedDataContainer(std::int32_t hash, std::optional<std::string> json, bool restored = false);
    // A container for a record created in this run: live and restored from the start.
    SavedDataContainer(std::int32_t hash, std::unique_ptr<ISaveObject> saveObject, const SaveRecordType& type);

    std::int32_t hash = 0;
    std::optional<std::string> json;  // empty optional: the stored text is null

    bool Restored() const { return restored; }
    void SetRestored(bool value) { restored = value; }

    ISaveObject* SaveObject() const { return saveObject.get(); }
    const SaveRecordType* RecordType() const { return recordType; }
    // Builds the live record from json (a fresh one when the text does not read) and binds the
    // container to the type.
    void Restore(const SaveRecordType& type);
    // Flush on the live record, then, when restored, json becomes the record's text: written
    // anew unless the record's fields and json are both as the last flush left them.
    void FlushObject();

private:
    bool restored = false;
    std::unique_ptr<ISaveObject> saveObject;
    const SaveRecordType* recordType = nullptr;
    // Made by recordType for saveObject; dropped whenever either changes.
    std::unique_ptr<SaveRecordSnapshot> snapshot;
};

}  // namespace curbside
