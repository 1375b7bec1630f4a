/*
 * Looks a name up in the built-in list by exact match, so "Box" passes and "box" does not.
 */
#include "engine/MeshRenderer.h"

#include <algorithm>

namespace engine {

bool MeshRenderer::IsBuiltInMesh(std::string_view name) {
    return std::find(BUILT_IN_MESHES.begin(), BUILT_IN_MESHES.end(), name) != BUILT_IN_MESHES.end();
}

}  // namespace engine
