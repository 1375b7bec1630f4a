#pragma once
// A record kept in the save file under a unique name. Its fields are stored as the JSON text of
// the record (nlohmann to_json/from_json, usually from
// NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT, so that a member missing from a stored text keeps
// the constructor's value).

namespace curbside {

class ISaveObject {
public:
    virtual ~ISaveObject() = default;
    // Called just before the record is turned into JSON: copy state kept elsewhere into the
    // serialised fields.
    virtual void Flush() = 0;
};

}  // namespace curbside
