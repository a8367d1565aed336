#include "testsupport/media/RecordingCanvas.h"

#include "engine/render/Canvas.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/VertexBuffer.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"
#include "engine/resources/FontTextRenderer.h"
#include "engine/resources/Texture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace Kest::Testing {

// Where a text call began or ended among the vertices the device had not
// drawn yet: primitives of the buffer before vertex split come before it.
// A begin marker places the oldest of the texts waiting to be placed.
struct RecordingCanvas::Marker {
    bool begin { true };
    const VertexBuffer* buffer { nullptr };
    int32_t split { 0 };
};

namespace {

constexpr uint32_t NormalBlend = 0x3737;

// The live recording canvases; fonts find theirs by the canvas they draw on.
std::vector<RecordingCanvas*>& Recorders()
{
    static std::vector<RecordingCanvas*> recorders;
    return recorders;
}

std::string NameOf(const Texture* texture)
{
    return texture ? std::string(texture->GetName().c_str()) : std::string();
}

std::string Number(float value)
{
    if (value == 0.0f || std::fabs(value) < 0.0005f)
        return "0";
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    std::string out(text);
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    return out;
}

std::string Numbers(std::initializer_list<float> values)
{
    std::string out;
    for (float value : values) {
        if (!out.empty())
            out += ',';
        out += Number(value);
    }
    return out;
}

std::string RectText(const RectF& rect)
{
    return Numbers({ rect.x, rect.y, rect.width, rect.height });
}

std::string CornersText(const std::array<PointF, 4>& points)
{
    return Numbers({ points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y, points[3].x,
                     points[3].y });
}

bool IsClipSet(const RectF& clip)
{
    return clip.x != 0.0f || clip.y != 0.0f || clip.width != 0.0f || clip.height != 0.0f;
}

void AppendState(std::string& line, const CanvasCall& call)
{
    line += " color=" + CanvasCall::ColorText(call.color);
    if (call.blend != NormalBlend) {
        char blend[24];
        std::snprintf(blend, sizeof blend, " blend=%x", call.blend);
        line += blend;
    }
    if (call.drawMode != 0)
        line += " mode=" + std::to_string(call.drawMode) + " modecolor=" + CanvasCall::ColorText(call.modeColor);
    if (IsClipSet(call.clip))
        line += " clip=" + RectText(call.clip);
}

std::string LineOf(const CanvasCall& call)
{
    std::string line;
    switch (call.kind) {
    case CanvasCall::Kind::Quad:
        line = "quad tex=" + (call.texture.empty() ? std::string("-") : call.texture);
        if (call.IsAxisAligned())
            line += " src=" + RectText(call.Source()) + " dst=" + RectText(call.Destination());
        else
            line += " corners=" + CornersText(call.corners) + " texels=" + CornersText(call.texels);
        break;
    case CanvasCall::Kind::Line:
        line = "line from=" + Numbers({ call.corners[0].x, call.corners[0].y }) + " to="
            + Numbers({ call.corners[1].x, call.corners[1].y });
        break;
    case CanvasCall::Kind::Triangles:
        line = "triangles tex=" + (call.texture.empty() ? std::string("-") : call.texture) + " vertices="
            + std::to_string(call.vertices.size()) + " indices=" + std::to_string(call.indices.size());
        break;
    case CanvasCall::Kind::Crossfade:
        line = "crossfade tex=" + call.texture + " second=" + call.second + " dst=" + RectText(call.Destination())
            + " factor=" + Number(call.crossfadeFactor) + " mode=" + std::to_string(call.crossfadeMode);
        break;
    case CanvasCall::Kind::Effect:
        line = "effect indices=" + std::to_string(call.indices.size()) + " world="
            + Numbers({ call.world.At(3, 0), call.world.At(3, 1) });
        return line;
    case CanvasCall::Kind::Model:
        return "model indices=" + std::to_string(call.count);
    case CanvasCall::Kind::Text:
        line = "text \"" + call.TextUtf8() + "\" font=" + call.font + " at="
            + Numbers({ call.screenPosition.x, call.screenPosition.y }) + " color=" + CanvasCall::ColorText(call.color);
        return line;
    }
    AppendState(line, call);
    return line;
}

VERTEX_XYZ_C_UV VertexAt(const RecordingDevice::DrawCall& call, int32_t i)
{
    return call.Vertex(i);
}

// A word of a log line: a number (compared within the tolerance) or text.
struct Word {
    bool number { false };
    double value { 0.0 };
    std::string text;
};

bool StartsNumber(const std::string& line, size_t i)
{
    const char c = line[i];
    const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
    const bool sign = c == '-' && i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1]));
    if (!digit && !sign)
        return false;
    if (i == 0)
        return true;
    const char before = line[i - 1];
    // Digits inside names and colours ("Btn2", "#ff00ff80") are text.
    return !std::isalnum(static_cast<unsigned char>(before)) && before != '_' && before != '#' && before != '.';
}

std::vector<Word> WordsOf(const std::string& line)
{
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        if (StartsNumber(line, i)) {
            char* end = nullptr;
            const double value = std::strtod(line.c_str() + i, &end);
            words.push_back({ true, value, {} });
            i = static_cast<size_t>(end - line.c_str());
            continue;
        }
        if (words.empty() || words.back().number)
            words.push_back({});
        words.back().text += line[i];
        ++i;
    }
    return words;
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// Logs each text of a watched font, then draws it with a renderer of the
// same kind the font had (made by a twin font of the same family, style and
// size, which owns it).
class LoggingTextRenderer : public FontTextRenderer {
public:
    LoggingTextRenderer(std::unique_ptr<Font> twin, std::string name)
        : m_twin(std::move(twin))
        , m_name(std::move(name))
    {
    }

    void Draw(const Array<TextRun>& runs, Canvas& canvas, Color color) override
    {
        CanvasCall call;
        call.kind = CanvasCall::Kind::Text;
        call.font = m_name;
        call.color = color;
        call.transform = canvas.GetTransform();
        call.clip = canvas.GetClipRect();
        bool first = true;
        for (const TextRun& run : runs) {
            if (first) {
                call.position = { run.x, run.y };
                call.screenPosition = canvas.TransformPoint(run.x, run.y);
            } else {
                call.text += u'\n';
            }
            first = false;
            call.text.append(run.text, static_cast<size_t>(std::max(run.count, 0)));
        }
        RecordingCanvas::BeginText(canvas, std::move(call));
        if (FontTextRenderer* renderer = m_twin->GetRenderer())
            renderer->Draw(runs, canvas, color);
        RecordingCanvas::EndText(canvas);
    }

private:
    std::unique_ptr<Font> m_twin;
    std::string m_name;
};

}

RectF CanvasCall::Destination() const
{
    return { corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y };
}

RectF CanvasCall::Source() const
{
    return { texels[0].x, texels[0].y, texels[2].x - texels[0].x, texels[2].y - texels[0].y };
}

bool CanvasCall::IsAxisAligned() const
{
    auto aligned = [](const std::array<PointF, 4>& p) {
        return p[0].x == p[1].x && p[2].x == p[3].x && p[0].y == p[3].y && p[1].y == p[2].y;
    };
    return aligned(corners) && aligned(texels);
}

std::string CanvasCall::ColorText(Color color)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", color.r, color.g, color.b, color.a);
    return text;
}

std::string CanvasCall::TextUtf8() const
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

RecordingCanvas::RecordingCanvas(int32_t width, int32_t height, int32_t viewportWidth, int32_t viewportHeight)
    : m_device(std::make_unique<RecordingDevice>())
    , m_factory(std::make_unique<RecordingFactory>())
{
    m_device->viewport = { 0, 0, viewportWidth > 0 ? viewportWidth : width,
                           viewportHeight > 0 ? viewportHeight : height };
    // The log keeps what matters; the device's raw draws stay available too.
    m_device->onDraw = [this](const RecordingDevice::DrawCall& call) { OnDraw(call); };
    m_canvas = std::make_unique<Canvas>(m_device.get(), m_factory.get());
    m_canvas->SetScreenSize(width, height);
    m_canvas->SetOrtho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f);
    Recorders().push_back(this);
}

RecordingCanvas::~RecordingCanvas()
{
    auto& recorders = Recorders();
    recorders.erase(std::remove(recorders.begin(), recorders.end(), this), recorders.end());
    m_device->onDraw = nullptr;
    m_canvas.reset();
}

Canvas& RecordingCanvas::GetCanvas()
{
    return m_observed ? *m_observed : *m_canvas;
}

void RecordingCanvas::Observe(Canvas* canvas)
{
    m_observed = canvas;
}

void RecordingCanvas::Watch(Font& font)
{
    const std::shared_ptr<FontFamily>& family = font.GetFamily();
    if (!family)
        return;
    const auto size = static_cast<int32_t>(font.GetMetrics().size);
    auto twin = std::make_unique<Font>(family, family->FindStyle(font.GetStyleName()), size);
    std::string name = std::string(family->GetName().c_str()) + "/"
        + (font.GetStyleName().Size() > 0 ? std::string(font.GetStyleName().c_str()) : std::string("-")) + "/"
        + std::to_string(size);
    font.SetRenderer(std::make_unique<LoggingTextRenderer>(std::move(twin), std::move(name)));
}

RecordingCanvas* RecordingCanvas::Find(const Canvas& canvas)
{
    for (RecordingCanvas* recorder : Recorders()) {
        if (&recorder->GetCanvas() == &canvas)
            return recorder;
    }
    return nullptr;
}

void RecordingCanvas::BeginText(Canvas& canvas, CanvasCall text)
{
    RecordingCanvas* recorder = Find(canvas);
    if (!recorder)
        return;
    const RecordingDevice::Pending pending = recorder->m_device->GetPendingVertices();
    recorder->m_waitingTexts.push_back(std::move(text));
    Marker marker { true, pending.buffer, pending.firstVertex + pending.count };
    if (!pending.buffer && recorder->m_markers.empty())
        recorder->PlaceMarker(marker);
    else
        recorder->m_markers.push_back(std::move(marker));
}

void RecordingCanvas::EndText(Canvas& canvas)
{
    RecordingCanvas* recorder = Find(canvas);
    if (!recorder)
        return;
    const RecordingDevice::Pending pending = recorder->m_device->GetPendingVertices();
    Marker marker { false, pending.buffer, pending.firstVertex + pending.count };
    if (!pending.buffer && recorder->m_markers.empty())
        recorder->PlaceMarker(marker);
    else
        recorder->m_markers.push_back(std::move(marker));
}

void RecordingCanvas::PlaceMarker(const Marker& marker)
{
    if (marker.begin) {
        m_calls.push_back(std::move(m_waitingTexts[m_waitingHead]));
        if (++m_waitingHead == m_waitingTexts.size()) {
            m_waitingTexts.clear();
            m_waitingHead = 0;
        }
        m_openText = static_cast<int32_t>(m_calls.size()) - 1;
    } else {
        m_openText = -1;
    }
}

void RecordingCanvas::PlaceMarkersBefore(const RecordingDevice::DrawCall& call, int32_t vertexIndex)
{
    while (!m_markers.empty()) {
        const Marker& marker = m_markers.front();
        if (marker.buffer == call.buffer && vertexIndex < marker.split)
            return;
        PlaceMarker(marker);
        m_markers.pop_front();
    }
}

void RecordingCanvas::PlaceAllMarkers()
{
    for (const Marker& marker : m_markers)
        PlaceMarker(marker);
    m_markers.clear();
}

CanvasCall& RecordingCanvas::NewEntry()
{
    CanvasCall& entry = m_calls.emplace_back();
    entry.textIndex = m_openText;
    return entry;
}

void RecordingCanvas::StateOf(CanvasCall& entry, const RecordingDevice::DrawCall& call) const
{
    const RecordingDevice::AppliedTechnique& applied = call.applied;
    entry.texture = NameOf(applied.texture);
    entry.second = NameOf(applied.second);
    entry.blend = applied.blend;
    entry.drawMode = static_cast<int32_t>(applied.drawMode);
    entry.modeColor = applied.modeColor;
    entry.crossfadeFactor = applied.crossfadeFactor;
    entry.crossfadeMode = applied.crossfadeMode;
    entry.scissor = call.scissor;
    entry.clip = (m_observed ? *m_observed : *m_canvas).GetClipRect();
}

void RecordingCanvas::OnDraw(const RecordingDevice::DrawCall& call)
{
    const int32_t count = call.VertexCount();
    // Caller memory: an effect draw with its own technique and world matrix.
    if (!call.buffer) {
        PlaceMarkersBefore(call, 0);
        CanvasCall& entry = NewEntry();
        entry.kind = CanvasCall::Kind::Effect;
        StateOf(entry, call);
        entry.indices = call.indices;
        if (call.stride == static_cast<int32_t>(sizeof(VERTEX_XYZ_C_UV))) {
            for (int32_t i = 0; i < count; ++i)
                entry.vertices.push_back(VertexAt(call, i));
        }
        if (m_factory->globals)
            entry.world = m_factory->globals->world;
        return;
    }
    const Canvas& canvas = m_observed ? *m_observed : *m_canvas;
    if (call.stride == 0 || canvas.GetPipelineMode() == Canvas::Pipeline3D) {
        PlaceMarkersBefore(call, 0);
        CanvasCall& entry = NewEntry();
        entry.kind = CanvasCall::Kind::Model;
        StateOf(entry, call);
        entry.count = call.count;
        if (m_factory->globals)
            entry.world = m_factory->globals->world;
        return;
    }
    const bool quads = call.buffer->GetSize() == Canvas::QuadCapacity * 4 * static_cast<int32_t>(sizeof(VERTEX_XYZ_C_UV));
    if (call.stride == static_cast<int32_t>(sizeof(VERTEX_XYZ_C_UV2))) {
        // Crossfade quads: four vertices each, six indices.
        for (int32_t q = 0; q + 6 <= count; q += 6) {
            const int32_t base = call.baseVertex + call.indices[static_cast<size_t>(q)];
            PlaceMarkersBefore(call, base);
            CanvasCall& entry = NewEntry();
            entry.kind = CanvasCall::Kind::Crossfade;
            StateOf(entry, call);
            const int32_t order[4] = { q, q + 1, q + 2, q + 4 };
            for (int i = 0; i < 4; ++i) {
                const VERTEX_XYZ_C_UV2 v = call.Vertex2(order[i]);
                entry.corners[static_cast<size_t>(i)] = { v.x, v.y };
                entry.texels[static_cast<size_t>(i)] = { v.u1, v.v1 };
                if (i == 0)
                    entry.color = v.color;
            }
        }
    } else if (quads && call.kind == PrimitiveKind::Triangles && call.indexed) {
        // The quad batch writes b, b+1, b+2, b+2, b+3, b for corners
        // top-left, bottom-left, bottom-right, top-right.
        for (int32_t q = 0; q + 6 <= count; q += 6) {
            const int32_t base = call.baseVertex + call.indices[static_cast<size_t>(q)];
            PlaceMarkersBefore(call, base);
            CanvasCall& entry = NewEntry();
            entry.kind = CanvasCall::Kind::Quad;
            StateOf(entry, call);
            const int32_t order[4] = { q, q + 1, q + 2, q + 4 };
            for (int i = 0; i < 4; ++i) {
                const VERTEX_XYZ_C_UV v = VertexAt(call, order[i]);
                entry.corners[static_cast<size_t>(i)] = { v.x, v.y };
                entry.texels[static_cast<size_t>(i)] = { v.u, v.v };
                if (i == 0)
                    entry.color = v.color;
            }
        }
    } else if (call.kind == PrimitiveKind::Lines && !call.indexed) {
        for (int32_t i = 0; i + 2 <= count; i += 2) {
            PlaceMarkersBefore(call, call.first + i);
            CanvasCall& entry = NewEntry();
            entry.kind = CanvasCall::Kind::Line;
            StateOf(entry, call);
            const VERTEX_XYZ_C_UV a = VertexAt(call, i);
            const VERTEX_XYZ_C_UV b = VertexAt(call, i + 1);
            entry.corners[0] = { a.x, a.y };
            entry.corners[1] = { b.x, b.y };
            entry.color = a.color;
        }
    } else {
        PlaceMarkersBefore(call, call.firstVertexIndex);
        CanvasCall& entry = NewEntry();
        entry.kind = CanvasCall::Kind::Triangles;
        StateOf(entry, call);
        entry.indices = call.indices;
        // The distinct vertices in buffer order, the indices relative to the first.
        int32_t lowest = 0;
        int32_t highest = -1;
        for (uint16_t index : call.indices) {
            if (highest < 0 || index < lowest)
                lowest = index;
            highest = std::max(highest, static_cast<int32_t>(index));
        }
        std::vector<bool> seen(static_cast<size_t>(std::max(0, highest - lowest + 1)));
        entry.vertices.resize(seen.size());
        for (int32_t i = 0; i < count; ++i) {
            const int32_t index = call.indexed ? call.indices[static_cast<size_t>(i)] - lowest : i;
            if (index >= 0 && static_cast<size_t>(index) < seen.size() && !seen[static_cast<size_t>(index)]) {
                seen[static_cast<size_t>(index)] = true;
                entry.vertices[static_cast<size_t>(index)] = VertexAt(call, i);
            }
        }
        if (!call.indexed) {
            entry.vertices.clear();
            for (int32_t i = 0; i < count; ++i)
                entry.vertices.push_back(VertexAt(call, i));
        }
        for (uint16_t& index : entry.indices)
            index = static_cast<uint16_t>(index - lowest);
        if (!entry.vertices.empty())
            entry.color = entry.vertices.front().color;
    }
    // Texts whose split lies at the end of this draw follow it.
    while (!m_markers.empty() && m_markers.front().buffer == call.buffer) {
        PlaceMarker(m_markers.front());
        m_markers.pop_front();
    }
}

void RecordingCanvas::Settle()
{
    GetCanvas().Flush();
    PlaceAllMarkers();
}

const std::vector<CanvasCall>& RecordingCanvas::Calls()
{
    Settle();
    return m_calls;
}

std::vector<const CanvasCall*> RecordingCanvas::OfKind(CanvasCall::Kind kind)
{
    std::vector<const CanvasCall*> found;
    for (const CanvasCall& call : Calls()) {
        if (call.kind == kind)
            found.push_back(&call);
    }
    return found;
}

std::vector<const CanvasCall*> RecordingCanvas::WithTexture(const std::string& name)
{
    std::vector<const CanvasCall*> found;
    for (const CanvasCall& call : Calls()) {
        if (call.kind != CanvasCall::Kind::Text && call.kind != CanvasCall::Kind::Line && call.texture == name)
            found.push_back(&call);
    }
    return found;
}

void RecordingCanvas::Clear()
{
    Settle();
    m_calls.clear();
    m_device->draws.clear();
    m_openText = -1;
}

std::string RecordingCanvas::ToText(bool withGlyphs)
{
    std::string text;
    for (const CanvasCall& call : Calls()) {
        if (!withGlyphs && call.textIndex >= 0)
            continue;
        text += LineOf(call);
        text += '\n';
    }
    return text;
}

std::string RecordingCanvas::CompareLogText(const std::string& expected, const std::string& actual, float tolerance)
{
    const std::vector<std::string> want = LinesOf(expected);
    const std::vector<std::string> got = LinesOf(actual);
    const size_t lines = std::max(want.size(), got.size());
    for (size_t i = 0; i < lines; ++i) {
        const std::string wantLine = i < want.size() ? want[i] : "(nothing)";
        const std::string gotLine = i < got.size() ? got[i] : "(nothing)";
        bool same = i < want.size() && i < got.size();
        if (same) {
            const std::vector<Word> a = WordsOf(wantLine);
            const std::vector<Word> b = WordsOf(gotLine);
            same = a.size() == b.size();
            for (size_t w = 0; same && w < a.size(); ++w) {
                if (a[w].number != b[w].number)
                    same = false;
                else if (a[w].number)
                    same = std::fabs(a[w].value - b[w].value) <= tolerance;
                else
                    same = a[w].text == b[w].text;
            }
        }
        if (!same) {
            return "line " + std::to_string(i + 1) + " differs:\n  expected: " + wantLine + "\n  actual:   " + gotLine;
        }
    }
    return {};
}

::testing::AssertionResult RecordingCanvas::Matches(const std::string& expected, float tolerance, bool withGlyphs)
{
    const std::string actual = ToText(withGlyphs);
    const std::string difference = CompareLogText(expected, actual, tolerance);
    if (difference.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << difference << "\nwhole log:\n" << actual;
}

}
