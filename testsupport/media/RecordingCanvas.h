#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/CanvasTransform.h"
#include "engine/render/Matrix4.h"
#include "engine/render/VertexFormats.h"
#include "testsupport/media/RecordingDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Kest {
class Canvas;
class Font;
}

namespace Kest::Testing {

// One entry of a recording canvas's log: a primitive as the drawing context
// handed it to the device (every quad of a batch is an entry of its own), or
// a text call.
struct CanvasCall {
    enum class Kind {
        Quad,      // images, textures, glyphs and filled rectangles (AddQuad and what ends in it)
        Line,      // DrawLine, DrawRectOutline
        Triangles, // DrawTexturedMesh, DrawBitmapMesh, DrawMeshWithEffect: one entry per draw call
                   // (meshes of one texture drawn in a row share it)
        Crossfade, // a two-texture quad
        Effect,    // DrawWithEffect: caller geometry with the caller's technique
        Model,     // Draw3D: a model's own buffers (not read)
        Text,      // a font drawing a text (fonts given to RecordingCanvas::Watch)
    };

    Kind kind { Kind::Quad };
    // Resource names; empty when untextured. second is a crossfade's second texture.
    std::string texture;
    std::string second;
    // Where the primitive lands, in screen pixels: the transform in force
    // when it was written is already applied (the context batches across
    // transform changes, so only the result is known). Quads and crossfades:
    // top-left, bottom-left, bottom-right, top-right; lines: the two ends.
    std::array<PointF, 4> corners {};
    // Texel corners in the same order (crossfades: of the first texture).
    std::array<PointF, 4> texels {};
    // The colour written (opacity applied), of the first vertex.
    Color color;
    // The state in force: blend descriptor, draw mode and mode colour as the
    // technique received them; the clip rectangle (logical pixels, all 0 for
    // none) and the device scissor.
    uint32_t blend { 0 };
    int32_t drawMode { 0 };
    Color modeColor;
    float crossfadeFactor { 0.0f };
    int32_t crossfadeMode { 0 };
    RectF clip;
    RectI scissor;
    // Triangles and effect draws: the vertices (screen pixels for triangles)
    // and indices as drawn.
    std::vector<VERTEX_XYZ_C_UV> vertices;
    std::vector<uint16_t> indices;
    // Effect draws and models: the world matrix; text: the canvas transform at the call.
    Matrix4 world;
    CanvasTransform transform;
    // Text: the lines as laid out (joined by "\n"), the font as
    // "family/style/size", the pen position of the first line before and
    // after the transform, and the colour asked for.
    std::u16string text;
    std::string font;
    PointF position;
    PointF screenPosition;
    // Models: the index count drawn.
    int32_t count { 0 };
    // Primitives drawn by a text call: the index of its Text entry, else -1.
    int32_t textIndex { -1 };

    // The destination and source as rectangles (corners 0 and 2); meaningful
    // when IsAxisAligned.
    RectF Destination() const;
    RectF Source() const;
    bool IsAxisAligned() const;
    // "#rrggbbaa"
    static std::string ColorText(Color color);
    std::string TextUtf8() const;
};

// The engine's real Canvas running unchanged over a RecordingDevice, with an
// ordered log of what it drew.
//
//     RecordingCanvas recording(800, 600);
//     widget.Draw(recording.GetCanvas());
//     EXPECT_EQ(recording.OfKind(CanvasCall::Kind::Quad).size(), 2u);
//     EXPECT_TRUE(recording.Matches("quad tex=Images/Frame src=0,0,64,32 dst=10,20,64,32 color=#ffffffff\n"));
//
// The log is built from what reaches the device, so it shows exactly what a
// GPU would draw, in drawing order; the raw draw calls stay in
// GetDevice().draws (how the canvas batched). Positions are where the
// primitives land on screen: the canvas applies its transform as it writes
// vertices and batches across transform changes, so the transform in force
// is logged for texts (and effect draws, as their world matrix) only.
// Reading the log (Calls, OfKind, ToText, Matches) first flushes the canvas
// so that pending geometry is in it.
// Texts are logged when a font given to Watch draws on this canvas; the
// glyph quads that follow carry the text's index.
//
// The canvas can also be one made elsewhere on this device (the widget
// manager's): pass it to Observe.
class RecordingCanvas {
public:
    // The logical screen and the device viewport, in pixels; a viewport of
    // another size scales the scissor as a window of that size would.
    explicit RecordingCanvas(int32_t width = 1024, int32_t height = 768, int32_t viewportWidth = 0,
                             int32_t viewportHeight = 0);
    ~RecordingCanvas();
    RecordingCanvas(const RecordingCanvas&) = delete;
    RecordingCanvas& operator=(const RecordingCanvas&) = delete;

    // The canvas to draw with: the own one, or the observed one.
    Canvas& GetCanvas();
    RecordingDevice& GetDevice() { return *m_device; }
    RecordingFactory& GetFactory() { return *m_factory; }

    // Logs the drawing of another canvas made over GetDevice() and
    // GetFactory() instead of the own one (null: the own one again).
    void Observe(Canvas* canvas);

    // Makes the font log its texts when it draws on a recording canvas. The
    // font keeps drawing as before (through a renderer like its own).
    static void Watch(Font& font);

    // The log, in drawing order. Flushes the canvas first.
    const std::vector<CanvasCall>& Calls();
    std::vector<const CanvasCall*> OfKind(CanvasCall::Kind kind);
    // Quads, triangles and crossfades of the texture (by resource name).
    std::vector<const CanvasCall*> WithTexture(const std::string& name);
    // Forgets the log and the device's draws (after a flush).
    void Clear();

    // One line per entry (see Matches for the form). Glyph primitives of
    // texts are left out unless asked for: the text line stands for them.
    std::string ToText(bool withGlyphs = false);
    // Compares ToText with an expected text, numbers within the tolerance and
    // every other word exactly; the failure names the first differing line.
    //   quad tex=<name> src=x,y,w,h dst=x,y,w,h color=#rrggbbaa [blend=..] [mode=.. modecolor=..] [clip=..]
    //   (a quad that is not axis-aligned gives corners=x,y,x,y,x,y,x,y texels=...)
    //   line from=x,y to=x,y color=..
    //   triangles tex=<name> vertices=n indices=n
    //   crossfade tex=<a> second=<b> dst=.. factor=.. mode=..
    //   effect indices=n world=tx,ty
    //   model indices=n
    //   text "<text>" font=<family/style/size> at=x,y color=..
    // blend is printed when not normal (3737), clip when set.
    ::testing::AssertionResult Matches(const std::string& expected, float tolerance = 0.01f,
                                       bool withGlyphs = false);

    // Compares two log texts as Matches does; empty when they agree, else a
    // description of the first difference.
    static std::string CompareLogText(const std::string& expected, const std::string& actual, float tolerance);

    // Called by watched fonts around a text call on a canvas (any canvas).
    static void BeginText(Canvas& canvas, CanvasCall text);
    static void EndText(Canvas& canvas);

private:
    struct Marker;

    void OnDraw(const RecordingDevice::DrawCall& call);
    // A new entry at the end of the log (the reference lives until the next one).
    CanvasCall& NewEntry();
    void PlaceMarkersBefore(const RecordingDevice::DrawCall& call, int32_t vertexIndex);
    void PlaceAllMarkers();
    void PlaceMarker(const Marker& marker);
    void Settle();
    void StateOf(CanvasCall& entry, const RecordingDevice::DrawCall& call) const;
    static RecordingCanvas* Find(const Canvas& canvas);

    std::unique_ptr<RecordingDevice> m_device;
    std::unique_ptr<RecordingFactory> m_factory;
    std::unique_ptr<Canvas> m_canvas;
    Canvas* m_observed { nullptr };
    std::vector<CanvasCall> m_calls;
    std::deque<Marker> m_markers;
    // Texts whose begin marker is not placed yet, from m_waitingHead on (a
    // vector: a deque would allocate for each of these large entries).
    std::vector<CanvasCall> m_waitingTexts;
    size_t m_waitingHead { 0 };
    // The Text entry whose glyphs are being drawn, or -1.
    int32_t m_openText { -1 };
    int32_t m_textDepth { 0 };
};

}
