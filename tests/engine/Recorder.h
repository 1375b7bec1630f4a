/*
 * Turns the lifecycle calls a component receives into text lines of the form tag.Call, in call
 * order, so a test can compare them with an expected list. Several recorders may share one
 * journal, and Only picks one tag's lines out again.
 */
#pragma once
// A behaviour that writes every lifecycle call it gets into a shared journal.

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace enginetest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Behaviour {
public:
    // The journal is borrowed and has to outlive the recorder, because OnDestroy still writes to
    // it.
    Recorder(Journal* journal, std::string tag) : journal(journal), tag(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Runs after the note, so lines caused by the hook follow this one.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy();
    }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Unfocus"); }

    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

private:
    void Note(const char* what) { journal->push_back(tag + "." + what); }
    Journal* journal;
    std::string tag;
};

// Journal entries of one tag, in order.
inline Journal Only(const Journal& j, const std::string& tag) {
    Journal out;
    // Matching the dot as well keeps tag a from picking up ab.Update; a.Start comes out as Start.
    for (auto& e : j)
        if (e.rfind(tag + ".", 0) == 0) out.push_back(e.substr(tag.size() + 1));
    return out;
}

}  // namespace enginetest
