#pragma once

namespace Kest {

class BasicEffect;
class Effect;
class EffectFactory;
class GLDistanceFieldTechnique;
class GLRenderDevice;
class GLRenderTechniqueFactory;
class GLSkinnedTechnique;
class GLSkinnedTechniqueShortedUniforms;
class GLWaterTechnique;
class GLSurface;
class IndexBuffer;
class RenderDevice;
class RenderDeviceResource;
class RenderGlobals;
class RenderState;
class RenderTechnique;
class RenderTechniqueFactory;
class ReloadableRenderTechnique;
class Sampler;
class Shader;
class SkinnedEffect;
class ShaderProgram;
class Texture2D;
class VertexBuffer;
class WaterEffect;
struct ClearParams;
struct DistanceFieldLayer;
struct DistanceFieldParams;
struct EffectDefinition;
struct Matrix4;
struct RenderStateDescription;
struct SamplerDescription;
struct SkinnedParams;
struct TechniqueDescription;
struct TextureDescription;
struct VertexAttribute;
struct WaterParams;

}
