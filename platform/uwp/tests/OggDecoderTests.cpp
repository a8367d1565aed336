#include "platform/uwp/OggDecoder.h"

#include "AudioTestFiles.h"
#include "engine/io/File.h"
#include "engine/io/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

using namespace Kest;
using Kest::Testing::MakeOggTone;
using Kest::Testing::TempDir;
using Kest::Testing::TestTone;

namespace {

// Reads inside [cutFrom, cutTo) fail once the end of the data was visited,
// as a file that loses its middle while the decoder runs: the decoder's
// opening scan sees the full length, the decoding finds the data missing.
class CutOffStream : public MemoryStream {
public:
    CutOffStream(const std::string& bytes, int32_t cutFrom, int32_t cutTo)
        : MemoryStream(bytes.data(), static_cast<int32_t>(bytes.size())), m_cutFrom(cutFrom), m_cutTo(cutTo)
    {
    }

protected:
    int32_t DoRead(void* destination, int32_t count) override
    {
        const int32_t position = GetPosition();
        if (position >= m_cutTo)
            m_endVisited = true;
        else if (m_endVisited && position + count > m_cutFrom)
            return position < m_cutFrom ? MemoryStream::DoRead(destination, m_cutFrom - position) : -1;
        return MemoryStream::DoRead(destination, count);
    }

private:
    int32_t m_cutFrom { 0 };
    int32_t m_cutTo { 0 };
    bool m_endVisited { false };
};

int16_t PeakOf(const DecodedPcm& pcm, int channel)
{
    const int16_t* samples = reinterpret_cast<const int16_t*>(pcm.data.get());
    const uint32_t count = pcm.bytes / 2;
    int peak = 0;
    for (uint32_t i = channel; i < count; i += pcm.format.channels)
        peak = std::max(peak, std::abs(int(samples[i])));
    return static_cast<int16_t>(peak);
}

}

TEST(OggDecoder, DecodesWholeFilesInTheirOwnFormat)
{
    struct Case {
        TestTone tone;
    };
    const Case cases[] = {
        { { 1, 22050, 0.5, 440.0, 440.0, 0.5 } },
        { { 2, 44100, 0.25, 440.0, 0.0, 0.5 } }, // right channel silent
        { { 2, 48000, 1.0, 300.0, 600.0, 0.25 } },
    };
    TempDir folder;
    int index = 0;
    for (const Case& c : cases) {
        const std::string name = "tone" + std::to_string(index++);
        const std::string path = MakeOggTone(folder, name, c.tone);
        ASSERT_FALSE(path.empty());
        auto stream = File::OpenRead(path.c_str());
        ASSERT_TRUE(stream);
        DecodedPcm pcm;
        ASSERT_EQ(DecodeOgg(*stream, false, pcm), OggDecodeResult::Decoded) << name;

        EXPECT_EQ(pcm.format.formatTag, WaveFormatPcm);
        EXPECT_EQ(pcm.format.channels, c.tone.channels);
        EXPECT_EQ(pcm.format.samplesPerSec, uint32_t(c.tone.rate));
        EXPECT_EQ(pcm.format.bitsPerSample, 16);
        EXPECT_EQ(pcm.format.blockAlign, c.tone.channels * 2);
        EXPECT_EQ(pcm.format.avgBytesPerSec, uint32_t(c.tone.rate * c.tone.channels * 2));
        const uint32_t expectedBytes = uint32_t(Testing::ToneFrames(c.tone)) * c.tone.channels * 2;
        EXPECT_EQ(pcm.announcedBytes, expectedBytes) << name;
        EXPECT_EQ(pcm.bytes, expectedBytes) << name;

        // Lossy, but the level survives within a few percent.
        const double peak = c.tone.amplitude * 32767.0;
        EXPECT_NEAR(PeakOf(pcm, 0), peak, peak * 0.08) << name;
        if (c.tone.channels == 2 && c.tone.rightHz == 0.0) {
            EXPECT_LT(PeakOf(pcm, 1), 200) << name;
        }
        // Sounds leave the stream open; the caller deletes it.
        EXPECT_TRUE(stream->IsOpen());
    }
}

TEST(OggDecoder, MusicDecodingClosesTheStream)
{
    TempDir folder;
    const std::string path = MakeOggTone(folder, "music", { 1, 22050, 0.2 });
    auto stream = File::OpenRead(path.c_str());
    ASSERT_TRUE(stream);
    DecodedPcm pcm;
    ASSERT_EQ(DecodeOgg(*stream, true, pcm), OggDecodeResult::Decoded);
    EXPECT_FALSE(stream->IsOpen());
}

TEST(OggDecoder, GarbageIsUnreadable)
{
    const std::string cases[] = {
        std::string(),
        "not an ogg file at all, just text",
        std::string("OggS") + std::string(200, '\x7f'),
    };
    for (const std::string& bytes : cases) {
        MemoryStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
        DecodedPcm pcm;
        EXPECT_EQ(DecodeOgg(stream, false, pcm), OggDecodeResult::Unreadable) << bytes.size();
        EXPECT_EQ(pcm.data, nullptr);
        EXPECT_EQ(pcm.bytes, 0u);
    }
}

TEST(OggDecoder, ShortDataPlaysOnlyWhatDecoded)
{
    TempDir folder;
    const TestTone tone { 2, 44100, 4.0 };
    const std::string path = MakeOggTone(folder, "short", tone);
    const std::string bytes = TempDir::ReadFile(path);
    ASSERT_GT(bytes.size(), 8000u);
    // The stream announces the whole length, then its data stop three quarters in.
    const int32_t size = static_cast<int32_t>(bytes.size());
    CutOffStream stream(bytes, size * 3 / 4, size - 1000);
    DecodedPcm pcm;
    ASSERT_EQ(DecodeOgg(stream, false, pcm), OggDecodeResult::Decoded);
    const uint32_t frameBytes = 2 * 2;
    EXPECT_EQ(pcm.announcedBytes, uint32_t(Testing::ToneFrames(tone)) * frameBytes);
    EXPECT_LT(pcm.bytes, pcm.announcedBytes);
    EXPECT_GT(pcm.bytes, 0u);
    EXPECT_EQ(pcm.bytes % pcm.format.blockAlign, 0u);
}

TEST(OggDecoder, SeekCallbackFollowsTheOriginAndReportsFailure)
{
    const std::string bytes(100, 'x');
    MemoryStream stream(bytes.data(), 100);
    struct Case {
        int64_t offset;
        int whence;
        int result;
        long position; // afterwards
    };
    const Case cases[] = {
        { 10, SEEK_SET, 0, 10 },
        { 5, SEEK_CUR, 0, 15 },
        { -20, SEEK_END, 0, 80 },
        { 0, SEEK_END, 0, 100 },
        { -1, SEEK_SET, -1, 100 },
        { int64_t(1) << 32, SEEK_SET, -1, 100 }, // beyond 32-bit positions: no wrap-around
        { 3, 99, -1, 100 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OggSeek(&stream, c.offset, c.whence), c.result) << c.offset << " " << c.whence;
        EXPECT_EQ(OggTell(&stream), c.position) << c.offset << " " << c.whence;
    }
}

TEST(OggDecoder, ReadCallbackAnswersBytes)
{
    const std::string bytes = "0123456789";
    MemoryStream stream(bytes.data(), 10);
    char buffer[16] = {};
    EXPECT_EQ(OggRead(buffer, 1, 4, &stream), 4u);
    EXPECT_EQ(OggRead(buffer, 2, 4, &stream), 6u); // only 6 bytes were left
    EXPECT_EQ(OggRead(buffer, 1, 4, &stream), 0u);
    EXPECT_EQ(OggClose(&stream), 0);
    EXPECT_FALSE(stream.IsOpen());
}
