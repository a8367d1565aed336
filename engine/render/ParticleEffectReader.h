#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

class ParticleEffect;
class XmlReader;

// Reads particle effect documents: "particleEffects" holding "effect"
// elements, each with "emitters" of "emitter_v2" and "trailEmitter"
// descriptions. Element and attribute names are compared without case, except
// the effect's "name" and "FPS"; enumerated words must match exactly; unknown
// elements and attributes are skipped.
class ParticleEffectReader {
public:
    // Appends each effect to the registry as its element starts, with the
    // given file name. Reading ends where the XML reader stops.
    static void Read(XmlReader& reader, const StringT<char>& file);

    // Value syntax of the attributes. Float: the C conversion of the text's
    // start; no number, out of range or not finite gives 0.
    static float ParseFloat(const char* text);
    // True only for "true" in any letter case.
    static bool ParseBool(const char* text);
    // Two numbers apart by white space; a missing one is 0.
    static PointF ParsePoint(const char* text);
    // Up to four integers (decimal, "0x" hexadecimal or leading-zero octal),
    // each clamped to 0..255; a missing one is 255.
    static Color ParseColor(const char* text);
    // An optional sign and decimal digits, up to the first other character.
    static int32_t ParseCount(const char* text);
};

}
