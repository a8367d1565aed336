#pragma once

#include <string>

namespace Kest {

// Sources of the built-in programs: GLSL for OpenGL ES 2 that also compiles
// as desktop GLSL (precision qualifiers only under GL_ES). Every position is a
// row vector multiplied on the left of "u_matrix_mvp".
namespace BuiltInShaders {

// Colour, texture coordinate 0 scaled by "u_scale_tex0", position.
std::string BasicVertex();
// As the basic one, with texture coordinate 1 scaled by "u_scale_tex1".
std::string TwoTexcoordVertex();

// The vertex colour.
std::string ColorFragment();
// The vertex colour times the texture.
std::string TexturedFragment();
// Colour from the first texture, alpha from the red of the second.
std::string TexturedMaskedFragment();
// Overlay operations 1 to 7 with "u_color"; empty for other kinds.
std::string OverlayFragment(int kind, bool masked);
// Crossfade of resource A (one texture, or colour and alpha textures) with
// resource B by "uniformBlendingFactor" (mix), or A's colour with its alpha
// multiplied by B's (mask).
std::string CrossfadeFragment(bool mask, int texturesOfA, int texturesOfB);

// Skinned models: the position blended from eight bone influences, each bone
// a rotation quaternion ("u_blend_rotation_components") and a translation
// with one scale ("u_blend_translation_scale_components"), for at most
// SkinnedBoneLimit bones; texture coordinate 0 scaled by "u_scale_tex0"; no
// vertex colour.
constexpr int SkinnedBoneLimit = 60;
std::string SkinnedVertex();
// The colour operations of skinned models, with t the texture,
// d "uniformDiffuseColor" and o "uniformOverlayColor".
enum class SkinnedColor {
    TextureOnly, // t
    Mix,         // kind 1: rgb = mix(d * t, o, o.a)
    Add,         // kind 2: rgb = (d * t) + o
    Multiply,    // kind 3: rgb = (d * t) * o
    Grey,        // kind 4: rgb = d * grey(t), alpha of t
    GreyAdd,     // kind 6: rgb = d * grey(t) + o, alpha of t
    Diffuse,     // every other kind: d * t
};
constexpr int SkinnedColorCount = 7;
std::string SkinnedFragment(SkinnedColor color);

}

}
