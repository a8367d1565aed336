#include "engine/render/BuiltInShaders.h"

namespace Kest::BuiltInShaders {

namespace {

const char* const VertexHeader = R"(#ifdef GL_ES
precision highp float;
varying lowp vec4 v_color;
varying highp vec2 v_texcoord0;
#else
varying vec4 v_color;
varying vec2 v_texcoord0;
#endif
uniform mat4 u_matrix_mvp;
uniform vec2 u_scale_tex0;
attribute vec3 a_position;
attribute vec4 a_color;
)";

const char* const FragmentHeader = R"(#ifdef GL_ES
precision mediump float;
varying lowp vec4 v_color;
varying highp vec2 v_texcoord0;
#else
varying vec4 v_color;
varying vec2 v_texcoord0;
#endif
)";

const char* const SecondTexcoordVarying = R"(#ifdef GL_ES
varying highp vec2 v_texcoord1;
#else
varying vec2 v_texcoord1;
#endif
)";

const char* const ColorUniform = R"(#ifdef GL_ES
uniform lowp vec4 u_color;
#else
uniform vec4 u_color;
#endif
)";

const char* const Grey = "vec3(0.3, 0.59, 0.11)";

std::string Sampler(int index)
{
    return "uniform sampler2D u_sampler" + std::to_string(index) + ";\n";
}

}

std::string BasicVertex()
{
    return std::string(VertexHeader) + R"(attribute vec2 a_texcoord;
void main()
{
    v_color = a_color;
    v_texcoord0 = a_texcoord * u_scale_tex0;
    gl_Position = vec4(a_position, 1.0) * u_matrix_mvp;
}
)";
}

std::string TwoTexcoordVertex()
{
    return std::string(VertexHeader) + SecondTexcoordVarying + R"(uniform vec2 u_scale_tex1;
attribute vec2 a_texcoord0;
attribute vec2 a_texcoord1;
void main()
{
    v_color = a_color;
    v_texcoord0 = a_texcoord0 * u_scale_tex0;
    v_texcoord1 = a_texcoord1 * u_scale_tex1;
    gl_Position = vec4(a_position, 1.0) * u_matrix_mvp;
}
)";
}

std::string ColorFragment()
{
    return std::string(FragmentHeader) + R"(void main()
{
    gl_FragColor = v_color;
}
)";
}

std::string TexturedFragment()
{
    return std::string(FragmentHeader) + Sampler(0) + R"(void main()
{
    gl_FragColor = v_color * texture2D(u_sampler0, v_texcoord0);
}
)";
}

std::string TexturedMaskedFragment()
{
    return std::string(FragmentHeader) + Sampler(0) + Sampler(1) + R"(void main()
{
    vec4 tex0 = texture2D(u_sampler0, v_texcoord0);
    vec4 tex1 = texture2D(u_sampler1, v_texcoord0);
    gl_FragColor = vec4(v_color.rgb * tex0.rgb, v_color.a * tex1.r);
}
)";
}

std::string OverlayFragment(int kind, bool masked)
{
    // c is the textured colour, g the grey of the texture.
    static const char* const Single[7] = {
        "mix(c.rgb, u_color.rgb, u_color.a)",
        "c.rgb + u_color.rgb",
        "c.rgb * u_color.rgb",
        "mix(v_color.rgb * g, v_color.rgb * tex0.rgb, u_color.a)",
        "mix(v_color.rgb * g, u_color.rgb, u_color.a)",
        "v_color.rgb * g + u_color.rgb * u_color.a",
        "v_color.rgb * g * u_color.rgb",
    };
    static const char* const Masked[7] = {
        "mix(tex0.rgb * v_color.rgb, u_color.rgb, u_color.a)",
        "tex0.rgb * v_color.rgb + u_color.rgb",
        "tex0.rgb * v_color.rgb * u_color.rgb",
        "g * v_color.rgb",
        "mix(v_color.rgb * g, u_color.rgb, u_color.a)",
        "v_color.rgb * g + u_color.rgb",
        "v_color.rgb * g * u_color.rgb",
    };
    if (kind < 1 || kind > 7)
        return {};
    std::string source = std::string(FragmentHeader) + ColorUniform + Sampler(0);
    if (masked)
        source += Sampler(1);
    source += "void main()\n{\n";
    source += "    vec4 tex0 = texture2D(u_sampler0, v_texcoord0);\n";
    source += "    vec4 c = v_color * tex0;\n";
    source += std::string("    float g = dot(tex0.rgb, ") + Grey + ");\n";
    const std::string rgb = masked ? Masked[kind - 1] : Single[kind - 1];
    if (masked) {
        source += "    float a = v_color.a * texture2D(u_sampler1, v_texcoord0).r;\n";
        source += "    gl_FragColor = vec4(" + rgb + ", a);\n";
    } else {
        source += "    gl_FragColor = vec4(" + rgb + ", c.a);\n";
    }
    source += "}\n";
    return source;
}

std::string CrossfadeFragment(bool mask, int texturesOfA, int texturesOfB)
{
    const int samplerCount = texturesOfA + texturesOfB;
    std::string source = std::string(FragmentHeader) + SecondTexcoordVarying;
    for (int i = 0; i < samplerCount; ++i)
        source += Sampler(i);
    if (!mask)
        source += "uniform float uniformBlendingFactor;\n";
    source += "void main()\n{\n";
    if (texturesOfA == 2)
        source += "    vec4 c1 = vec4(texture2D(u_sampler0, v_texcoord0).rgb, texture2D(u_sampler1, v_texcoord0).r);\n";
    else
        source += "    vec4 c1 = texture2D(u_sampler0, v_texcoord0);\n";
    const std::string first = std::to_string(texturesOfA);
    const std::string second = std::to_string(texturesOfA + 1);
    if (texturesOfB == 2)
        source += "    vec4 c2 = vec4(texture2D(u_sampler" + first + ", v_texcoord1).rgb, texture2D(u_sampler" + second
            + ", v_texcoord1).r);\n";
    else
        source += "    vec4 c2 = texture2D(u_sampler" + first + ", v_texcoord1);\n";
    // A fully transparent texel takes the other side's colour, so fading from
    // nothing to a picture does not darken the picture's edges.
    if (!mask || texturesOfA == 2) {
        source += "    if (c1.a == 0.0)\n        c1.rgb = c2.rgb;\n";
        source += "    if (c2.a == 0.0)\n        c2.rgb = c1.rgb;\n";
    }
    if (mask)
        source += "    gl_FragColor = vec4(c1.rgb, c1.a * c2.a);\n";
    else
        source += "    gl_FragColor = v_color * mix(c1, c2, uniformBlendingFactor);\n";
    source += "}\n";
    return source;
}

std::string SkinnedVertex()
{
    return "#define BONES_LIMIT " + std::to_string(SkinnedBoneLimit) + "\n" + R"(#ifdef GL_ES
precision highp float;
varying highp vec2 v_texcoord0;
#else
varying vec2 v_texcoord0;
#endif
uniform mat4 u_matrix_mvp;
uniform vec2 u_scale_tex0;
uniform vec4 u_blend_rotation_components[BONES_LIMIT];
uniform vec4 u_blend_translation_scale_components[BONES_LIMIT];
attribute vec3 a_position;
attribute vec2 a_texcoord;
attribute vec4 a_indices0;
attribute vec4 a_indices1;
attribute vec4 a_weights0;
attribute vec4 a_weights1;

// Scale, then rotate by the unit quaternion, then translate, for a row
// vector on the left: column k holds output coordinate k.
mat4 BoneMatrix(float index)
{
    int i = int(index);
    vec4 q = u_blend_rotation_components[i];
    vec4 ts = u_blend_translation_scale_components[i];
    float s = ts.w;
    vec3 row0 = vec3(1.0 - 2.0 * (q.y * q.y + q.z * q.z), 2.0 * (q.x * q.y - q.z * q.w), 2.0 * (q.x * q.z + q.y * q.w));
    vec3 row1 = vec3(2.0 * (q.x * q.y + q.z * q.w), 1.0 - 2.0 * (q.x * q.x + q.z * q.z), 2.0 * (q.y * q.z - q.x * q.w));
    vec3 row2 = vec3(2.0 * (q.x * q.z - q.y * q.w), 2.0 * (q.y * q.z + q.x * q.w), 1.0 - 2.0 * (q.x * q.x + q.y * q.y));
    return mat4(vec4(row0 * s, ts.x), vec4(row1 * s, ts.y), vec4(row2 * s, ts.z), vec4(0.0, 0.0, 0.0, 1.0));
}

void main()
{
    mat4 blend = BoneMatrix(a_indices0.x) * a_weights0.x;
    blend += BoneMatrix(a_indices0.y) * a_weights0.y;
    blend += BoneMatrix(a_indices0.z) * a_weights0.z;
    blend += BoneMatrix(a_indices0.w) * a_weights0.w;
    blend += BoneMatrix(a_indices1.x) * a_weights1.x;
    blend += BoneMatrix(a_indices1.y) * a_weights1.y;
    blend += BoneMatrix(a_indices1.z) * a_weights1.z;
    blend += BoneMatrix(a_indices1.w) * a_weights1.w;
    vec4 model = vec4(a_position, 1.0) * blend;
    v_texcoord0 = a_texcoord * u_scale_tex0;
    gl_Position = model * u_matrix_mvp;
}
)";
}

std::string SkinnedFragment(SkinnedColor color)
{
    std::string source = R"(#ifdef GL_ES
precision mediump float;
varying highp vec2 v_texcoord0;
#else
varying vec2 v_texcoord0;
#endif
)";
    source += Sampler(0);
    if (color != SkinnedColor::TextureOnly) {
        source += R"(#ifdef GL_ES
uniform lowp vec4 uniformDiffuseColor;
uniform lowp vec4 uniformOverlayColor;
#else
uniform vec4 uniformDiffuseColor;
uniform vec4 uniformOverlayColor;
#endif
)";
    }
    source += "void main()\n{\n";
    source += "    vec4 t = texture2D(u_sampler0, v_texcoord0);\n";
    switch (color) {
    case SkinnedColor::TextureOnly:
        source += "    gl_FragColor = t;\n";
        break;
    case SkinnedColor::Mix:
        source += "    vec4 c = uniformDiffuseColor * t;\n";
        source += "    gl_FragColor = vec4(mix(c.rgb, uniformOverlayColor.rgb, uniformOverlayColor.a), c.a);\n";
        break;
    case SkinnedColor::Add:
        source += "    vec4 c = uniformDiffuseColor * t;\n";
        source += "    gl_FragColor = vec4(c.rgb + uniformOverlayColor.rgb, c.a);\n";
        break;
    case SkinnedColor::Multiply:
        source += "    vec4 c = uniformDiffuseColor * t;\n";
        source += "    gl_FragColor = vec4(c.rgb * uniformOverlayColor.rgb, c.a);\n";
        break;
    case SkinnedColor::Grey:
        source += std::string("    float g = dot(t.rgb, ") + Grey + ");\n";
        source += "    gl_FragColor = vec4(uniformDiffuseColor.rgb * g, t.a);\n";
        break;
    case SkinnedColor::GreyAdd:
        source += std::string("    float g = dot(t.rgb, ") + Grey + ");\n";
        source += "    gl_FragColor = vec4(uniformDiffuseColor.rgb * g + uniformOverlayColor.rgb, t.a);\n";
        break;
    case SkinnedColor::Diffuse:
        source += "    gl_FragColor = uniformDiffuseColor * t;\n";
        break;
    }
    source += "}\n";
    return source;
}

}
