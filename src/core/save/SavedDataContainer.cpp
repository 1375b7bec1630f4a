/*
 * Moves a record between stored text and live object: Restore parses json into an object of the
 * given type, and FlushObject writes it back, skipping the work when nothing changed.
 */
#include "core/save/SavedDataContainer.h"

#include <utility>

namespace curbside {

SavedDataContainer::SavedDataContainer(std::int32_t hash, std::optional<std::string> json, bool restored)
    : hash(hash), json(std::move(json)), restored(restored) {}

SavedDataContainer::SavedDataContainer(std::int32_t hash, std::unique_ptr<ISaveObject> saveObject,
                                       const SaveRecordType& type)
    : hash(hash), restored(true), saveObject(std::move(saveObject)), recordType(&type) {}

void SavedDataContainer::Restore(const SaveRecordType& type) {
    saveObject = type.fromJson(json, hash);
    recordType = &type;
    restored = true;
    // A snapshot is cast to the type that made it, so one from an earlier type must not survive.
    snapshot.reset();
}

void SavedDataContainer::FlushObject() {
    if (!saveObject) return;
    saveObject->Flush();
    // Without the restored flag, the stored text stays untouched.
    if (!restored) return;
    // The same fields give the same text; json is compared too, since anyone may have set it.
    const bool unchanged = recordType->unchanged && recordType->unchanged(*saveObject, snapshot);
    if (unchanged && json && *json == snapshot->text) return;
    if (!json) json.emplace();
    recordType->toJson(*saveObject, *json);
    // Set only after writing, so the next flush compares json with the text these fields gave.
    if (snapshot) snapshot->text = *json;
}

}  // namespace curbside
