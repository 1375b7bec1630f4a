#pragma once
// Base of the components that are drawn. Every live renderer is in one list, in creation
// order, which the drawing walks; a renderer leaves it when it is destroyed. Here a renderer is
// data only: what to draw with (a shared material, per-renderer overrides) and how.

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/MaterialPropertyBlock.h"

#include <vector>

namespace engine {

class Renderer : public Component {
public:
    ~Renderer() override;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value) { enabledFlag = value; }
    // Enabled, on an object active in the hierarchy.
    bool isVisible() const;

    const MaterialPtr& sharedMaterial() const { return material; }
    void SetSharedMaterial(MaterialPtr value) { material = std::move(value); }

    // The block is copied in and out; its values win over the material's.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { properties = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = properties; }
    const MaterialPropertyBlock& PropertyBlock() const { return properties; }
    bool HasPropertyBlock() const { return !properties.isEmpty(); }

    int sortingOrder = 0;  // higher draws later among transparent renderers
    bool castShadows = true;

    static const std::vector<Renderer*>& All();
    static void ResetStatics();

protected:
    Renderer();

private:
    bool enabledFlag = true;
    MaterialPtr material;
    MaterialPropertyBlock properties;
};

}  // namespace engine
