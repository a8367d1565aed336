#pragma once

#include "engine/resources/Bitmap.h"
#include "engine/resources/Image.h"
#include "engine/graphics/ImageDecoder.h"

#include <memory>
#include <vector>

namespace Kest::Testing {

// Valid bitmaps of given sizes without pixels, living as long as this object,
// for code that only measures or places the images it is given.
class SizedBitmaps {
public:
    Image Make(int32_t width, int32_t height)
    {
        ImageInfo info;
        info.width = width;
        info.height = height;
        auto bitmap = std::make_unique<Bitmap>();
        bitmap->SetInfo(info);
        bitmap->SetValid(true);
        const Image image = Image::FromBitmap(bitmap.get());
        m_bitmaps.push_back(std::move(bitmap));
        return image;
    }

private:
    std::vector<std::unique_ptr<Bitmap>> m_bitmaps;
};

}
