/*
 * Keeps the shared list of renderers: the constructor appends, the destructor erases. The list is
 * a function-local static, so it exists as soon as the first renderer asks for it.
 */
#include "engine/Renderer.h"

#include "engine/GameObject.h"
#include "engine/Statics.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_STATICS(Renderer);

namespace {
std::vector<Renderer*>& Renderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

Renderer::Renderer() {
    Renderers().push_back(this);
}

Renderer::~Renderer() {
    std::erase(Renderers(), this);
}

const std::vector<Renderer*>& Renderer::All() {
    return Renderers();
}

void Renderer::ResetStatics() {
    Renderers().clear();
}

bool Renderer::isVisible() const {
    // A renderer without an object counts as invisible.
    const GameObject* o = gameObject();
    return enabledFlag && o && o->activeInHierarchy();
}

}  // namespace engine
