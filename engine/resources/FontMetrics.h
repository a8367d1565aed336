#pragma once

namespace Kest {

// The line metrics of a font, in pixels: as read from a descriptor (at its
// base size) or scaled to a font's size.
struct FontMetrics {
    float size { 0.0f };
    float height { 0.0f };    // line height
    float ascent { 0.0f };
    float spacing { 0.0f };   // extra pen advance after every drawn character
    float vspacing { 0.0f };  // extra space between lines
    float usize { 0.0f };     // height of the upper reference line
    float lsize { 0.0f };     // height of the lower reference line
    float sdfSpread { 0.0f }; // distance-field spread; 0 for bitmap fonts
};

}
