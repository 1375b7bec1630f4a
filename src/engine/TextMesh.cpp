/*
 * Each text mesh adds itself to one shared list when constructed and erases itself when destroyed;
 * the list does not own them.
 */
#include "engine/TextMesh.h"

#include "engine/GameObject.h"
#include "engine/Statics.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_STATICS(TextMesh);

namespace {
std::vector<TextMesh*>& TextMeshes() {
    static std::vector<TextMesh*> texts;
    return texts;
}
}  // namespace

TextMesh::TextMesh() {
    TextMeshes().push_back(this);
}

TextMesh::~TextMesh() {
    // Removes nothing if ResetStatics has already emptied the list.
    std::erase(TextMeshes(), this);
}

const std::vector<TextMesh*>& TextMesh::All() {
    return TextMeshes();
}

void TextMesh::ResetStatics() {
    TextMeshes().clear();
}

bool TextMesh::isVisible() const {
    const GameObject* o = gameObject();
    return enabledFlag && o && o->activeInHierarchy();
}

}  // namespace engine
