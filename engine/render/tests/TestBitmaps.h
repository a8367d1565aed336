#pragma once

#include "engine/core/Geometry.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/ResourceBase.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/Texture.h"

#include <memory>
#include <vector>

namespace Kest::Testing {

// Bitmaps showing the textures a test gives them, the way the resource layer
// hands them out: each with its own sub-texture at an origin of the texture.
class TestBitmaps {
public:
    // A null texture gives a bitmap without a sub-texture.
    Bitmap* Add(int32_t width, int32_t height, std::shared_ptr<Texture> texture, PointI origin = {},
                float scale = 1.0f)
    {
        auto bitmap = std::make_unique<Bitmap>();
        bitmap->SetSize(width, height);
        bitmap->SetScale(scale);
        if (texture) {
            std::shared_ptr<SubTexture> subTexture = SubTexture::Create();
            subTexture->SetTexture(texture, { origin.x, origin.y, width, height }, false);
            bitmap->SetSubTexture(std::move(subTexture));
        }
        m_bitmaps.push_back(std::move(bitmap));
        return m_bitmaps.back().get();
    }

    // Drops every bitmap (and so its texture share), e.g. before the device goes.
    void Clear() { m_bitmaps.clear(); }

    // Whether drawing stamped the bitmap in the current collection epoch.
    static bool WasUsed(const Bitmap* bitmap) { return bitmap->GetLastUseEpoch() == ResourceBase::GetCollectionEpoch(); }

private:
    std::vector<std::unique_ptr<Bitmap>> m_bitmaps;
};

// A texture resource that counts as loaded, for identity and load checks.
inline std::shared_ptr<Texture> MakeLoadedTexture()
{
    auto texture = std::make_shared<Texture>();
    texture->SetState(ResourceState::Loaded);
    return texture;
}

}
