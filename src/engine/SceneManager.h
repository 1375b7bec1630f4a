#pragma once
// Scenes by name. A scene is a builder that creates its root objects. Loading a scene destroys
// every object not kept by DontDestroyOnLoad, then builds the new scene; a load asked for
// during a frame happens at the end of that frame.

#include <functional>
#include <string>

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Returns false (and logs) for an unknown scene.
    static bool LoadScene(const std::string& name);
    static const std::string& ActiveSceneName();
    static int ActiveSceneHandle();
    static bool IsLoadPending();

    static void ResetStatics();

private:
    friend class Runtime;
    static void RunPendingLoad();  // end of frame
};

}  // namespace engine
