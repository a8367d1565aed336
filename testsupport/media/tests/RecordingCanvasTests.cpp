// The recording canvas against the real canvas it wraps: what the log says
// must be what the canvas handed the device.

#include "engine/render/Canvas.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/RenderTechnique.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceState.h"
#include "engine/resources/Texture.h"
#include "testsupport/media/MonospaceFontFamily.h"
#include "testsupport/media/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Kest;
using Kest::Testing::CanvasCall;
using Kest::Testing::RecordingCanvas;

namespace {

std::shared_ptr<Texture> Loaded(const char* name)
{
    auto texture = std::make_shared<Texture>(StringT<char>(name));
    texture->SetState(ResourceState::Loaded);
    return texture;
}

const Color White(255, 255, 255, 255);
const Color Red(255, 0, 0, 255);

}

TEST(RecordingCanvas, LogsEveryQuadOfABatchWithItsTextureAndRectangles)
{
    RecordingCanvas recording(320, 240);
    Canvas& canvas = recording.GetCanvas();
    const auto frame = Loaded("Images/Frame");
    canvas.FillRect(Red, { 0, 0, 320, 240 });
    canvas.DrawTextureRef(frame, White, { 10, 20, 64, 32 }, { 0, 0, 64, 32 });
    canvas.DrawTextureRef(frame, Color(255, 255, 255, 128), { 80, 20, 64, 32 }, { 64, 0, 64, 32 });

    const auto& calls = recording.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, CanvasCall::Kind::Quad);
    EXPECT_EQ(calls[0].texture, "");
    EXPECT_EQ(calls[0].Destination(), (RectF { 0, 0, 320, 240 }));
    EXPECT_EQ(calls[1].texture, "Images/Frame");
    EXPECT_EQ(calls[1].Destination(), (RectF { 10, 20, 64, 32 }));
    EXPECT_EQ(calls[2].Source(), (RectF { 64, 0, 64, 32 }));
    EXPECT_EQ(calls[2].color.a, 128);
    // The canvas ran unchanged: the two same-texture quads went out in one draw.
    EXPECT_EQ(recording.GetDevice().draws.size(), 2u);
    EXPECT_EQ(recording.WithTexture("Images/Frame").size(), 2u);
    EXPECT_TRUE(recording.Matches("quad tex=- src=0,0,320,240 dst=0,0,320,240 color=#ff0000ff\n"
                                  "quad tex=Images/Frame src=0,0,64,32 dst=10,20,64,32 color=#ffffffff\n"
                                  "quad tex=Images/Frame src=64,0,64,32 dst=80,20,64,32 color=#ffffff80\n"));
}

TEST(RecordingCanvas, CarriesTheStateInForceForEachPrimitive)
{
    RecordingCanvas recording(200, 100, 400, 200);
    Canvas& canvas = recording.GetCanvas();
    canvas.FillRect(White, { 0, 0, 10, 10 });
    canvas.PushState();
    canvas.SetBlendMode(2);
    canvas.SetDrawMode(1);
    canvas.SetModeColor(Color(0, 0, 255, 128));
    canvas.SetClipRect(10, 20, 30, 40);
    canvas.SetAlpha(0.5f);
    canvas.FillRect(White, { 5, 5, 10, 10 });
    canvas.PopState();
    canvas.FillRect(White, { 0, 0, 10, 10 });

    const auto quads = recording.OfKind(CanvasCall::Kind::Quad);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0]->blend, 0x3737u);
    EXPECT_EQ(quads[1]->blend, 0x3131u);
    EXPECT_EQ(quads[1]->drawMode, 1);
    EXPECT_EQ(quads[1]->modeColor, Color(0, 0, 255, 128));
    EXPECT_EQ(quads[1]->clip, (RectF { 10, 20, 30, 40 }));
    // The viewport is twice the logical screen: the scissor is scaled.
    EXPECT_EQ(quads[1]->scissor, (RectI { 20, 40, 60, 80 }));
    EXPECT_EQ(quads[1]->color.a, 127);
    EXPECT_EQ(quads[2]->blend, 0x3737u);
    EXPECT_EQ(quads[2]->clip, (RectF {}));
    EXPECT_TRUE(recording.Matches("quad tex=- src=0,0,10,10 dst=0,0,10,10 color=#ffffffff\n"
                                  "quad tex=- src=5,5,10,10 dst=5,5,10,10 color=#ffffff7f blend=3131 mode=1 "
                                  "modecolor=#0000ff80 clip=10,20,30,40\n"
                                  "quad tex=- src=0,0,10,10 dst=0,0,10,10 color=#ffffffff\n"));
}

TEST(RecordingCanvas, PlacesPrimitivesWhereTheTransformPutThem)
{
    RecordingCanvas recording;
    Canvas& canvas = recording.GetCanvas();
    canvas.Translate(100, 50);
    canvas.FillRect(White, { 0, 0, 10, 20 });
    canvas.Rotate(90, 0, 0);
    canvas.FillRect(White, { 0, 0, 10, 20 });
    canvas.ResetTransform();
    canvas.DrawRectOutline(Red, { 1, 2, 3, 4 });

    const auto& calls = recording.Calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].Destination(), (RectF { 100, 50, 10, 20 }));
    // Turned a quarter about the origin, then moved: (x, y) -> (100 - y, 50 + x).
    EXPECT_FALSE(calls[1].IsAxisAligned());
    EXPECT_NEAR(calls[1].corners[1].x, 80.0f, 1e-3f);
    EXPECT_NEAR(calls[1].corners[1].y, 50.0f, 1e-3f);
    EXPECT_NEAR(calls[1].corners[3].x, 100.0f, 1e-3f);
    EXPECT_NEAR(calls[1].corners[3].y, 60.0f, 1e-3f);
    EXPECT_EQ(recording.OfKind(CanvasCall::Kind::Line).size(), 4u);
    EXPECT_TRUE(recording.Matches("quad tex=- src=0,0,10,20 dst=100,50,10,20 color=#ffffffff\n"
                                  "quad tex=- corners=100,50,80,50,80,60,100,60 texels=0,0,0,20,10,20,10,0 "
                                  "color=#ffffffff\n"
                                  "line from=1,2 to=4,2 color=#ff0000ff\n"
                                  "line from=4,2 to=4,6 color=#ff0000ff\n"
                                  "line from=4,6 to=1,6 color=#ff0000ff\n"
                                  "line from=1,6 to=1,2 color=#ff0000ff\n",
                                  0.001f));
}

TEST(RecordingCanvas, LogsTextCallsInDrawingOrderWithTheirGlyphs)
{
    RecordingCanvas recording;
    Canvas& canvas = recording.GetCanvas();
    const auto page = Loaded("Fonts/MonoPage");
    const std::shared_ptr<Font> font = Testing::MakeMonospaceFont(page);
    RecordingCanvas::Watch(*font);

    const auto frame = Loaded("Images/Frame");
    canvas.DrawTextureRef(frame, White, { 0, 0, 64, 32 }, { 0, 0, 64, 32 });
    canvas.Translate(10, 20);
    font->DrawText(canvas, u"Hi", 2, 4, 0, Red, 0, 0.0f);
    canvas.ResetTransform();
    canvas.DrawTextureRef(frame, White, { 0, 40, 64, 32 }, { 0, 0, 64, 32 });
    canvas.FillRect(White, { 0, 0, 1, 1 });

    const auto& calls = recording.Calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].texture, "Images/Frame");
    ASSERT_EQ(calls[1].kind, CanvasCall::Kind::Text);
    EXPECT_EQ(calls[1].text, u"Hi");
    EXPECT_EQ(calls[1].font, "Fonts/Mono/Default/10");
    EXPECT_EQ(calls[1].screenPosition.x, 14.0f);
    EXPECT_EQ(calls[1].transform.translationX, 10.0f);
    // The glyphs: 'H' and 'i' from their cells, 6 apart, and marked as the text's.
    EXPECT_EQ(calls[2].texture, "Fonts/MonoPage");
    EXPECT_EQ(calls[2].textIndex, 1);
    EXPECT_EQ(calls[3].textIndex, 1);
    EXPECT_EQ(calls[3].Destination().x - calls[2].Destination().x, 6.0f);
    EXPECT_EQ(calls[4].texture, "Images/Frame");
    EXPECT_EQ(calls[4].textIndex, -1);
    EXPECT_EQ(calls[5].textIndex, -1);

    const std::string text = recording.ToText();
    EXPECT_NE(text.find("text \"Hi\" font=Fonts/Mono/Default/10 at=14,"), std::string::npos) << text;
    EXPECT_EQ(text.find("Fonts/MonoPage"), std::string::npos) << text;
    EXPECT_NE(recording.ToText(true).find("Fonts/MonoPage"), std::string::npos);
}

TEST(RecordingCanvas, TextsBetweenQuadsOfOneBatchKeepTheirPlace)
{
    // Without a page the texts draw nothing, so both frames stay in one batch
    // around them: the log still shows the calls in order.
    RecordingCanvas recording;
    Canvas& canvas = recording.GetCanvas();
    const std::shared_ptr<Font> font = Testing::MakeMonospaceFont();
    RecordingCanvas::Watch(*font);
    canvas.FillRect(White, { 0, 0, 5, 5 });
    font->DrawText(canvas, u"a", 1, 0, 0, White, 0, 0.0f);
    canvas.FillRect(White, { 5, 5, 5, 5 });
    font->DrawText(canvas, u"b", 1, 0, 0, White, 0, 0.0f);

    EXPECT_EQ(recording.GetDevice().draws.size(), 0u);  // still pending
    const auto& calls = recording.Calls();
    EXPECT_EQ(recording.GetDevice().draws.size(), 1u);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, CanvasCall::Kind::Quad);
    EXPECT_EQ(calls[1].text, u"a");
    EXPECT_EQ(calls[2].kind, CanvasCall::Kind::Quad);
    EXPECT_EQ(calls[3].text, u"b");
}

TEST(RecordingCanvas, ClearStartsAFreshLog)
{
    RecordingCanvas recording;
    recording.GetCanvas().FillRect(White, { 0, 0, 5, 5 });
    EXPECT_EQ(recording.Calls().size(), 1u);
    recording.Clear();
    EXPECT_TRUE(recording.Calls().empty());
    EXPECT_TRUE(recording.GetDevice().draws.empty());
    recording.GetCanvas().FillRect(White, { 0, 0, 5, 5 });
    EXPECT_EQ(recording.Calls().size(), 1u);
}

TEST(RecordingCanvas, GoldenTextComparesNumbersWithinTheTolerance)
{
    struct Case {
        const char* expected;
        const char* actual;
        float tolerance;
        bool same;
    };
    const Case cases[] = {
        { "quad dst=10,20", "quad dst=10.004,19.996", 0.01f, true },
        { "quad dst=10,20", "quad dst=10.02,20", 0.01f, false },
        { "quad color=#ff0000ff", "quad color=#ff0000fe", 1.0f, false },  // colours are words
        { "quad tex=Images/Btn2", "quad tex=Images/Btn3", 5.0f, false },    // so are names
        { "line from=-1,2", "line from=-1.001,2", 0.01f, true },
        { "quad\nline", "quad", 0.01f, false },                             // a missing line
        { "quad  \n\n", "quad", 0.01f, true },                              // blank lines and trailing spaces
        { "text \"a b\"", "text \"a  b\"", 0.01f, false },
    };
    for (const Case& c : cases) {
        const std::string difference = RecordingCanvas::CompareLogText(c.expected, c.actual, c.tolerance);
        EXPECT_EQ(difference.empty(), c.same) << c.expected << " / " << c.actual << ": " << difference;
    }
    EXPECT_NE(RecordingCanvas::CompareLogText("a\nb 1\n", "a\nb 2\n", 0.5f).find("line 2"), std::string::npos);
}

namespace {

class NoTechnique : public RenderTechnique {
public:
    void Apply(RenderDevice*, const void*) override {}
};

}

TEST(RecordingCanvas, LogsMeshesAndEffectDrawsWithTheirVertices)
{
    RecordingCanvas recording;
    Canvas& canvas = recording.GetCanvas();
    const auto trail = Loaded("Images/Trail");
    const uint16_t indices[] = { 0, 1, 2 };
    const VERTEX_XYZ_C_UV vertices[] = {
        { 0, 0, 0, Red, 0, 0 },
        { 10, 0, 0, Red, 8, 0 },
        { 0, 10, 0, Red, 0, 8 },
    };
    canvas.Translate(5, 5);
    canvas.DrawTexturedMesh(trail, indices, 3, vertices, 3);
    NoTechnique technique;
    canvas.DrawWithEffect(&technique, nullptr, PrimitiveKind::Triangles, indices, 3, vertices, sizeof vertices);

    const auto& calls = recording.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, CanvasCall::Kind::Triangles);
    EXPECT_EQ(calls[0].texture, "Images/Trail");
    ASSERT_EQ(calls[0].vertices.size(), 3u);
    EXPECT_EQ(calls[0].vertices[1].x, 15.0f);  // moved by the transform
    EXPECT_EQ(calls[0].vertices[1].u, 8.0f);
    EXPECT_EQ(calls[1].kind, CanvasCall::Kind::Effect);
    EXPECT_EQ(calls[1].vertices[1].x, 10.0f);  // caller memory as given, the transform in the world matrix
    EXPECT_EQ(calls[1].world.At(3, 0), 5.0f);
    EXPECT_TRUE(recording.Matches("triangles tex=Images/Trail vertices=3 indices=3 color=#ff0000ff\n"
                                  "effect indices=3 world=5,5\n"));
}

TEST(RecordingCanvas, KeepsTextsInPlaceWhenTheQuadBatchWrapsAround)
{
    // More quads than the batch holds: it draws the full buffer and starts
    // again at its first slot.
    RecordingCanvas recording;
    Canvas& canvas = recording.GetCanvas();
    const std::shared_ptr<Font> font = Testing::MakeMonospaceFont();
    RecordingCanvas::Watch(*font);
    const int total = Canvas::QuadCapacity + 100;
    for (int i = 0; i < total; ++i) {
        canvas.FillRect(White, { static_cast<float>(i), 0, 1, 1 });
        if (i == 10 || i == Canvas::QuadCapacity + 50)
            font->DrawText(canvas, u"x", 1, 0, 0, White, 0, 0.0f);
    }
    const auto& calls = recording.Calls();
    ASSERT_EQ(calls.size(), static_cast<size_t>(total + 2));
    EXPECT_EQ(calls[11].kind, CanvasCall::Kind::Text);
    EXPECT_EQ(calls[Canvas::QuadCapacity + 52].kind, CanvasCall::Kind::Text);
    EXPECT_EQ(calls[Canvas::QuadCapacity + 53].Destination().x, static_cast<float>(Canvas::QuadCapacity + 51));
    EXPECT_EQ(recording.GetDevice().draws.size(), 2u);
}
