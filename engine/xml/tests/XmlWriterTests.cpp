#include "engine/text/Encoding.h"
#include "engine/xml/XmlWriter.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Kest;
using Kest::Testing::LogRecorder;
using Kest::Testing::RunCommand;
using Kest::Testing::TempDir;

namespace {

StringT<char> P(const std::string& path)
{
    return StringT<char>(path.c_str());
}

// Writes the small document that shows every layout rule.
void WriteSample(XmlWriter& writer)
{
    writer.WriteStartElement(u"r");
    writer.WriteAttribute(u"v", u"1");
    writer.WriteElement(u"a", u"x");
    writer.WriteStartElement(u"b");
    writer.WriteEndElement();
    writer.WriteFullEndElement();
}

const char* kSample = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                      "<r v=\"1\">\r\n"
                      "  <a>x</a>\r\n"
                      "  <b />\r\n"
                      "</r>";

size_t FileCount(const std::filesystem::path& folder)
{
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++count;
    }
    return count;
}

}

TEST(XmlWriter, WritesTheDefaultLayout)
{
    TempDir dir;
    const std::string path = dir / "sample.xml";
    XmlWriter writer(P(path));
    WriteSample(writer);
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(TempDir::ReadFile(path), kSample);
    EXPECT_EQ(FileCount(dir.Path()), 1u); // no temporary file left behind
}

TEST(XmlWriter, EndsARootAtOnceOnOneLine)
{
    TempDir dir;
    const std::string path = dir / "launch.plist";
    {
        XmlWriter writer(P(path));
        writer.WriteStartElement(u"plist");
        writer.WriteAttribute(u"version", u"1.0");
        writer.WriteFullEndElement();
        // No Close: destruction still puts the document in place.
    }
    EXPECT_EQ(TempDir::ReadFile(path), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<plist version=\"1.0\"></plist>");
}

TEST(XmlWriter, CreatesNothingUntilTheFirstCharacter)
{
    TempDir dir;
    const std::string path = dir.WriteFile("kept.xml", "old");
    {
        XmlWriter writer(P(path));
        EXPECT_TRUE(writer.Close());
        EXPECT_TRUE(writer.Close()); // a second close does nothing
    }
    EXPECT_EQ(TempDir::ReadFile(path), "old");
    EXPECT_EQ(FileCount(dir.Path()), 1u);
}

TEST(XmlWriter, EscapesTextAndAttributeValues)
{
    TempDir dir;
    const std::string path = dir / "escaped.xml";
    XmlWriter writer(P(path));
    writer.GetSettings().omitXmlDeclaration = true;
    writer.GetSettings().encoding = XmlEncoding::UTF8;
    writer.WriteStartElement(u"e");
    writer.WriteAttribute(u"q", u"it's <\"x\">");
    writer.WriteString(u"a<b & \"c\"\x01\t\n\r>");
    writer.WriteFullEndElement();
    writer.WriteElement(u"integer", u"");
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(TempDir::ReadFile(path),
        "\xEF\xBB\xBF<e q=\"it&apos;s &lt;&quot;x&quot;&gt;\">a&lt;b &amp; &quot;c&quot;&#1;\t\n\r&gt;</e>\r\n"
        "<integer />");
}

TEST(XmlWriter, PutsEndTagsAfterTextOrOnTheirOwnLine)
{
    TempDir dir;
    const std::string path = dir / "nested.xml";
    XmlWriter writer(P(path));
    writer.WriteStartElement(u"a");
    writer.WriteStartElement(u"b");
    writer.WriteStartElement(u"c");
    writer.WriteString(u"t");
    writer.WriteFullEndElement();
    writer.WriteFullEndElement();
    writer.WriteStartElement(u"d");
    writer.WriteStartAttribute(u"k");
    writer.WriteString(u"v");
    // Ends the pending attribute and start tag first; begun inside an
    // attribute, the end tag still takes a line of its own.
    writer.WriteFullEndElement();
    writer.WriteFullEndElement();
    writer.WriteFullEndElement(); // nothing open: ignored
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(TempDir::ReadFile(path),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<a>\r\n"
        "  <b>\r\n"
        "    <c>t</c>\r\n"
        "  </b>\r\n"
        "  <d k=\"v\">\r\n"
        "  </d>\r\n"
        "</a>");
}

TEST(XmlWriter, HonoursLayoutSettings)
{
    TempDir dir;
    const std::string path = dir / "layout.xml";
    XmlWriter writer(P(path));
    XmlWriterSettings& settings = writer.GetSettings();
    settings.newLineOnAttributes = true;
    settings.indentChars = u"\t";
    settings.newLineChars = u"\n";
    writer.WriteStartElement(u"r");
    writer.WriteAttribute(u"a", u"1");
    writer.WriteAttribute(u"b", u"2");
    writer.WriteStartElement(u"c");
    writer.WriteEndElement();
    writer.WriteEndElement();
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(TempDir::ReadFile(path),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<r a=\"1\"\n\tb=\"2\">\n\t<c />\n</r>");
}

TEST(XmlWriter, WritesEachEncodingWithItsMark)
{
    TempDir dir;
    struct Case {
        XmlEncoding encoding;
        const char* declared;
        const char* mark;
        const char* iconvSource;
    };
    const Case cases[] = {
        { XmlEncoding::UTF16, "utf-16", "\xFF\xFE", "UTF-16" },
        { XmlEncoding::UTF16BE, "unicodeFFFE", "\xFE\xFF", "UTF-16" },
        { XmlEncoding::Windows1251, "windows-1251", "", "CP1251" },
    };
    const StringT<char16_t> text = Utf8ToWide(StringViewT<char>("Привет, мир"));
    for (const Case& c : cases) {
        const std::string path = dir / (std::string("out-") + c.declared + ".xml");
        XmlWriter writer(P(path));
        writer.GetSettings().encoding = c.encoding;
        writer.WriteElement(u"t", text);
        ASSERT_TRUE(writer.Close());
        const std::string bytes = TempDir::ReadFile(path);
        ASSERT_EQ(bytes.compare(0, std::strlen(c.mark), c.mark), 0) << c.declared;
        const std::string back = dir / "back.txt";
        ASSERT_EQ(RunCommand(std::string("iconv -f ") + c.iconvSource + " -t UTF-8 '" + path + "' > '" + back + "'"), 0);
        EXPECT_EQ(TempDir::ReadFile(back),
            std::string("<?xml version=\"1.0\" encoding=\"") + c.declared + "\"?>\r\n<t>Привет, мир</t>")
            << c.declared;
    }
}

TEST(XmlWriter, WritesUtf16WithTwoBytesForEveryCharacter)
{
    TempDir dir;
    const std::string path = dir / "wide.xml";
    XmlWriter writer(P(path));
    writer.GetSettings().encoding = XmlEncoding::UTF16;
    writer.WriteElement(u"a", u"b");
    ASSERT_TRUE(writer.Close());
    const std::string bytes = TempDir::ReadFile(path);
    const std::string expected = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n<a>b</a>";
    ASSERT_EQ(bytes.size(), 2 + 2 * expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bytes[2 + 2 * i], expected[i]);
        EXPECT_EQ(bytes[3 + 2 * i], '\0');
    }
}

TEST(XmlWriter, ReportsAFolderThatDoesNotExist)
{
    TempDir dir;
    const std::string path = dir / "no/such/folder/profiles.xml";
    LogRecorder log;
    XmlWriter writer(P(path));
    WriteSample(writer);
    EXPECT_TRUE(writer.HasFailed());
    EXPECT_FALSE(writer.Close());
    EXPECT_FALSE(writer.Close());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Root ignores folder permissions, so the refusal is shown by an unprivileged
// child process when the tests run as root.
TEST(XmlWriter, KeepsTheOldFileWhenTheFolderIsReadOnly)
{
    TempDir dir;
    const std::string folder = dir / "locked";
    const std::string path = dir.WriteFile("locked/profiles.xml", "previous");
    chmod(dir.Path().c_str(), 0755);
    chmod(folder.c_str(), 0555);
    chmod(path.c_str(), 0644);

    auto attempt = [&]() {
        XmlWriter writer(P(path));
        WriteSample(writer);
        return writer.Close();
    };
    if (geteuid() != 0) {
        EXPECT_FALSE(attempt());
    } else {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(2);
            _exit(attempt() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 2)
            GTEST_SKIP() << "privileges cannot be dropped here";
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_EQ(TempDir::ReadFile(path), "previous");
    EXPECT_EQ(FileCount(folder), 1u);
}

// A write that fails part-way (a full disk, a size limit) must not cost the
// previous document.
TEST(XmlWriter, KeepsTheOldFileWhenAWriteFailsMidway)
{
    TempDir dir;
    const std::string path = dir.WriteFile("profiles.xml", "previous");
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    bool closed = true;
    {
        XmlWriter writer(P(path));
        rlimit limited = saved;
        limited.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &limited);
        writer.WriteStartElement(u"Profiles");
        for (int i = 0; i < 100; ++i)
            writer.WriteElement(u"Player", u"a long enough text to pass the limit");
        writer.WriteFullEndElement();
        closed = writer.Close();
        setrlimit(RLIMIT_FSIZE, &saved);
    }
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(closed);
    EXPECT_EQ(TempDir::ReadFile(path), "previous");
    EXPECT_EQ(FileCount(dir.Path()), 1u);
}

TEST(XmlWriter, ReplacesTheTargetAndKeepsItsMode)
{
    TempDir dir;
    const std::string path = dir.WriteFile("profiles.xml", "previous");
    chmod(path.c_str(), 0640);
    XmlWriter writer(P(path));
    WriteSample(writer);
    ASSERT_TRUE(writer.Close());
    writer.WriteStartElement(u"late"); // after Close: dropped, the file is not reopened
    EXPECT_EQ(TempDir::ReadFile(path), kSample);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}
