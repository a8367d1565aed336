#pragma once

namespace Kest {

class ProductsPack;

// The width a pack takes as one line of product icons and amounts, measured
// with the line font before the line is built, so callers can centre or
// right-align it. Each entry counts as its small icon's own width plus 4 (the
// main image at a third of its width when there is no small icon and
// largeIcons is set), or, without a picture, its display name and a space;
// then its amount ("%i", or "(x%i)" without a picture) plus 3. The 3 after
// the last amount is left out. An empty pack measures 0.
float MeasureProductsPackLine(const ProductsPack& pack, bool largeIcons);

}
