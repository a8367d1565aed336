#pragma once

#include "engine/render/RenderTechnique.h"

#include <memory>

namespace Kest {

// A slot for a technique that can be replaced while effects keep pointing at
// the slot: effects made from a definition survive a reload of its shaders.
class ReloadableRenderTechnique : public RenderTechnique {
public:
    ReloadableRenderTechnique() = default;
    ~ReloadableRenderTechnique() override;

    // Forwards to the held technique; nothing while the slot is empty.
    void Apply(RenderDevice* device, const void* params) override;

    // Deletes the technique held before.
    void SetTechnique(std::unique_ptr<RenderTechnique> technique) { m_technique = std::move(technique); }
    RenderTechnique* GetTechnique() const { return m_technique.get(); }

private:
    std::unique_ptr<RenderTechnique> m_technique;
};

}
