#include "engine/io/MemoryStream.h"
#include "engine/text/Encoding.h"
#include "engine/xml/PLArray.h"
#include "engine/xml/PLDictionary.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kest;
using Kest::Testing::LogRecorder;
using Kest::Testing::RunCommand;
using Kest::Testing::TempDir;

namespace {

StringT<char> P(const std::string& path)
{
    return StringT<char>(path.c_str());
}

// What Python's own plist reader makes of a file, as sorted JSON.
std::string ReadWithPlistlib(const TempDir& dir, const std::string& path)
{
    const std::string out = dir / "plistlib.json";
    const int status = RunCommand("python3 -c 'import json, plistlib, sys; "
                                  "print(json.dumps(plistlib.load(open(sys.argv[1], \"rb\")), sort_keys=True, ensure_ascii=False))' '"
        + path + "' > '" + out + "' 2>&1");
    EXPECT_EQ(status, 0) << TempDir::ReadFile(out);
    return TempDir::ReadFile(out);
}

std::string JsonOf(const PropertyList& list, int32_t depth)
{
    MemoryStream stream;
    list.WriteJson(stream, depth);
    const Array<uint8_t>& bytes = stream.GetBuffer();
    return std::string(reinterpret_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.Count()));
}

const char* kLaunchSettings = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                              "<plist version=\"1.0\">\r\n"
                              "  <dict>\r\n"
                              "    <key>CurrentBuildVersion</key>\r\n"
                              "    <integer>5</integer>\r\n"
                              "    <key>IsFirstLaunch</key>\r\n"
                              "    <true />\r\n"
                              "    <key>SkinMode</key>\r\n"
                              "    <string>Male</string>\r\n"
                              "  </dict>\r\n"
                              "</plist>";

}

TEST(PropertyList, SavesLaunchSettingsInTheExactForm)
{
    TempDir dir;
    const std::string path = dir / "launch.plist";
    PLDictionary settings;
    settings.AddInteger("CurrentBuildVersion", 5);
    settings.AddBool("IsFirstLaunch", true);
    settings.AddString("SkinMode", "Male");
    ASSERT_TRUE(settings.Save(P(path)));
    EXPECT_EQ(TempDir::ReadFile(path), kLaunchSettings);
    EXPECT_EQ(ReadWithPlistlib(dir, path), "{\"CurrentBuildVersion\": 5, \"IsFirstLaunch\": true, \"SkinMode\": \"Male\"}\n");
}

TEST(PropertyList, EveryValueKindReachesPlistlibAndComesBack)
{
    TempDir dir;
    const std::string path = dir / "kinds.plist";
    dir.WriteFile("kinds.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>list</key><array><integer>-3</integer><real>2.5</real><false/><string>s</string>"
        "<dict><key>inner</key><integer>7</integer></dict><array/></array>"
        "<key>empty</key><string></string>"
        "<key>name</key><string>a &amp; b &lt;c&gt; &#x263A;</string>"
        "</dict></plist>\n");
    std::unique_ptr<PropertyList> loaded = PropertyList::Load(P(path));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetKind(), PropertyType::Dictionary);
    auto& dictionary = static_cast<PLDictionary&>(*loaded);
    EXPECT_EQ(dictionary.GetString("name"), "a & b <c> \xE2\x98\xBA");
    EXPECT_EQ(dictionary.GetString("empty"), "");
    const PropertyValue* list = dictionary.Find("list");
    ASSERT_TRUE(list && list->type == PropertyType::Array);
    const PLArray& array = *list->payload.array;
    ASSERT_EQ(array.GetCount(), 6);
    EXPECT_EQ(array.GetValue(0).payload.integer, -3);
    EXPECT_FLOAT_EQ(array.GetValue(1).payload.real, 2.5f);
    EXPECT_EQ(array.GetValue(2).type, PropertyType::Boolean);
    EXPECT_FALSE(array.GetValue(2).payload.boolean);
    EXPECT_EQ(array.GetValue(4).payload.dictionary->GetInteger("inner", 0), 7);
    EXPECT_EQ(array.GetValue(5).payload.array->GetCount(), 0);

    const std::string saved = dir / "saved.plist";
    ASSERT_TRUE(loaded->Save(P(saved)));
    EXPECT_EQ(ReadWithPlistlib(dir, saved),
        "{\"empty\": \"\", \"list\": [-3, 2.5, false, \"s\", {\"inner\": 7}, []], \"name\": \"a & b <c> \xE2\x98\xBA\"}\n");
}

TEST(PropertyList, NonAsciiTextSurvivesRepeatedRoundTrips)
{
    TempDir dir;
    const std::string path = dir / "names.plist";
    const StringT<char> name("Игрок «Ёж» & 東京");
    PLDictionary first;
    first.AddString("PlayerName", name);
    first.AddWString("WideName", Utf8ToWide(name));
    first.AddString(name, "key too");
    ASSERT_TRUE(first.Save(P(path)));
    const std::string firstBytes = TempDir::ReadFile(path);
    EXPECT_NE(firstBytes.find("<string>Игрок «Ёж» &amp; 東京</string>"), std::string::npos);
    EXPECT_EQ(ReadWithPlistlib(dir, path),
        "{\"PlayerName\": \"Игрок «Ёж» & 東京\", \"WideName\": \"Игрок «Ёж» & 東京\", \"Игрок «Ёж» & 東京\": \"key too\"}\n");

    // Three load-save cycles leave the file byte for byte as it was.
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::unique_ptr<PropertyList> loaded = PropertyList::Load(P(path));
        ASSERT_TRUE(loaded);
        auto& dictionary = static_cast<PLDictionary&>(*loaded);
        EXPECT_EQ(dictionary.GetString("PlayerName"), name);
        EXPECT_EQ(dictionary.GetWString("WideName"), Utf8ToWide(name));
        EXPECT_EQ(dictionary.GetString(name), "key too");
        ASSERT_TRUE(loaded->Save(P(path)));
        EXPECT_EQ(TempDir::ReadFile(path), firstBytes) << cycle;
    }

    // A file written by plistlib itself (its DOCTYPE line taken out, which
    // the engine's reader does not take) loads with the same text.
    const std::string foreign = dir / "foreign.plist";
    ASSERT_EQ(RunCommand("python3 -c 'import plistlib, sys; "
                         "data = plistlib.dumps({\"PlayerName\": \"Игрок «Ёж» & 東京\"}).decode(); "
                         "open(sys.argv[1], \"w\").write(\"\\n\".join(l for l in data.splitlines() if not l.startswith(\"<!DOCTYPE\")))' '"
                  + foreign + "'"),
        0);
    std::unique_ptr<PropertyList> fromPython = PropertyList::Load(P(foreign));
    ASSERT_TRUE(fromPython);
    EXPECT_EQ(static_cast<PLDictionary&>(*fromPython).GetString("PlayerName"), name);
}

TEST(PropertyList, AddingNeverReplaces)
{
    PLDictionary dictionary;
    dictionary.AddString("k", "text");
    dictionary.AddInteger("k", 3);
    dictionary.AddString("k", "other");
    EXPECT_EQ(dictionary.GetCount(), 1);
    EXPECT_EQ(dictionary.GetString("k"), "text");
    EXPECT_EQ(dictionary.GetInteger("k", -1), -1);
    EXPECT_EQ(dictionary.GetBool("missing", true), true);
    EXPECT_FLOAT_EQ(dictionary.GetReal("k", 1.5f), 1.5f);
    EXPECT_EQ(dictionary.GetString("K"), ""); // keys keep their case
}

TEST(PropertyList, AnEmptyStringSavesShortAndLoadsAsNull)
{
    TempDir dir;
    const std::string path = dir / "empty.plist";
    PLDictionary dictionary;
    dictionary.AddString("e", "");
    dictionary.AddReal("r", 0.25f);
    ASSERT_TRUE(dictionary.Save(P(path)));
    const std::string text = TempDir::ReadFile(path);
    EXPECT_NE(text.find("    <string />\r\n"), std::string::npos);
    EXPECT_NE(text.find("    <real>0.250000</real>\r\n"), std::string::npos);
    std::unique_ptr<PropertyList> loaded = PropertyList::Load(P(path));
    ASSERT_TRUE(loaded);
    const PropertyValue* value = static_cast<PLDictionary&>(*loaded).Find("e");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, PropertyType::String);
    EXPECT_EQ(value->payload.string, nullptr);
}

TEST(PropertyList, RefusesMalformedDocuments)
{
    struct Case {
        const char* body;
        const char* logged;   // the reader's message, or "" for a quiet refusal
    };
    const Case cases[] = {
        { "<root><dict/></root>", "" },
        { "<plist><integer>3</integer></plist>", "" },
        { "<plist><dict><integer>3</integer></dict></plist>", "" },
        { "<plist><dict><key>a</key><date>x</date></dict></plist>", "End of an element expected." },
        { "<plist><array><integer/></array></plist>", "Integer value expected." },
        { "<plist><array><real></real></array></plist>", "Float value expected." },
        { "<plist><dict><key/><true/></dict></plist>", "String value expected." },
        // Cut right after a list's start tag.
        { "<plist><array>", "" },
        { "<plist><dict><key>a</key><dict>", "" },
        { "<plist><array><array><array>", "" },
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.WriteFile("bad.plist", c.body);
        LogRecorder log;
        EXPECT_FALSE(PropertyList::Load(P(path))) << c.body;
        if (*c.logged) {
            ASSERT_EQ(log.Lines().size(), 1u) << c.body;
            EXPECT_NE(log.Lines()[0].find(c.logged), std::string::npos) << log.Lines()[0];
        }
    }
    EXPECT_FALSE(PropertyList::Load(P(dir / "missing.plist")));
}

TEST(PropertyList, RefusesListsNestedBeyondTheLimit)
{
    struct Case { int depth; bool loads; };
    const Case cases[] = {
        { PropertyList::MaxDepth, true },
        { PropertyList::MaxDepth + 1, false },
        { 30000, false },
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::string body = "<plist>";
        for (int i = 0; i + 1 < c.depth; ++i)
            body += i % 2 ? "<dict><key>k</key>" : "<array>";
        body += "<array></array>";
        for (int i = c.depth - 2; i >= 0; --i)
            body += i % 2 ? "</dict>" : "</array>";
        body += "</plist>";
        const std::string path = dir.WriteFile("deep.plist", body);
        LogRecorder log;
        EXPECT_EQ(PropertyList::Load(P(path)) != nullptr, c.loads) << c.depth;
        if (!c.loads) {
            ASSERT_EQ(log.Lines().size(), 1u) << c.depth;
            EXPECT_NE(log.Lines()[0].find("[PropertyList]: lists nested deeper than 512 levels"), std::string::npos)
                << log.Lines()[0];
        }
    }
}

TEST(PropertyList, DumpsJson)
{
    TempDir dir;
    const std::string path = dir.WriteFile("dump.plist",
        "<plist><dict><key>a</key><integer>1</integer><key>b</key><array><true/><string>x</string></array></dict></plist>");
    std::unique_ptr<PropertyList> list = PropertyList::Load(P(path));
    ASSERT_TRUE(list);
    EXPECT_EQ(JsonOf(*list, 0), "\"a\":1,\n\"b\":[\n\ttrue,\n\t\"x\"\n]\n");
    EXPECT_EQ(JsonOf(*list, -1), "\"a\":1,\"b\":[true,\"x\"]");
}

TEST(PropertyList, AFailedSaveKeepsThePreviousFile)
{
    TempDir dir;
    const std::string path = dir / "gone/launch.plist";
    PLDictionary dictionary;
    dictionary.AddInteger("CurrentBuildVersion", 1);
    LogRecorder log;
    EXPECT_FALSE(dictionary.Save(P(path)));

    // A target that is a folder cannot be replaced; the folder stays as it was.
    const std::string folder = dir / "launch.plist";
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(dictionary.Save(P(folder)));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}
