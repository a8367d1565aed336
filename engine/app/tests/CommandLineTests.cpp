#include "engine/app/CommandLine.h"
#include "engine/json/JsonValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Kest::CommandLine;
using Kest::CommandLineOption;
using Kest::StringT;

namespace {

enum OptionId { Level = 3, SlowNet = 7, Platform = 11, HelpJson = 35 };

const CommandLineOption kOptions[] = {
    { Level, "-level", "string", "Level", "Starts on the given level" },
    { SlowNet, "-slownet", "bool", "", "" },
    { Platform, "-platform", "string", "", "" },
    { HelpJson, "--help-json", "bool", "Supported arguments", "Prints the options as JSON" },
};

std::string Str(Kest::StringViewT<char> view)
{
    return std::string(view.data() ? view.data() : "", static_cast<size_t>(view.size()));
}

std::string Str(const StringT<char>& text)
{
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

std::vector<std::string> Arguments(const CommandLine& line, int32_t id)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < line.GetArgumentCount(id); ++i)
        out.push_back(Str(line.GetArgument(id, i)));
    return out;
}

CommandLine Parsed(const std::string& text)
{
    CommandLine line;
    line.AddOptions(kOptions, static_cast<int32_t>(std::size(kOptions)));
    line.SetText(StringT<char>(text.data(), static_cast<int32_t>(text.size())));
    line.Parse();
    return line;
}

using Values = std::vector<std::string>;

}

TEST(CommandLine, OptionsCollectTheirValues)
{
    const CommandLine line = Parsed("-level 5 \"two words\" -slownet");
    EXPECT_TRUE(line.HasOption(Level));
    EXPECT_EQ(Arguments(line, Level), (Values { "5", "two words" }));
    EXPECT_TRUE(line.HasOption(SlowNet));
    EXPECT_EQ(line.GetArgumentCount(SlowNet), 0);
    EXPECT_FALSE(line.HasOption(Platform));
}

TEST(CommandLine, TokenRules)
{
    struct Case { const char* text; Values level; bool hasSlowNet; };
    const Case cases[] = {
        { "a b -level 1", { "1" }, false },                        // leading values are dropped
        { "-level 1 -nosuch 2", { "1", "2" }, false },             // unknown options change nothing
        { "-level a\"b", { "ab" }, false },                        // the first quote goes
        { "-level a\"b\"c", { "ab\"c" }, false },                  // only the first
        { "-level \"unclosed rest -slownet", { "unclosed rest -slownet" }, false },
        { "-level \"\" x", { "x" }, false },                       // an empty token is ignored
        { "-level   1    2", { "1", "2" }, false },                 // runs of blanks
        { "\"-level\" 1", { "1" }, false },                        // a quoted option name
        { "-level \"a b\"c", { "a b", "c" }, false },              // a quoted token ends at its quote
        { "   -level 1", { "1" }, false },                         // blanks before the first token
        { "-level 1 -slownet", { "1" }, true },
        { "-LEVEL 1", { }, false },                                // names are case-sensitive
        { "-levelx 1", { }, false },                               // and matched whole
    };
    for (const Case& c : cases) {
        const CommandLine line = Parsed(c.text);
        EXPECT_EQ(Arguments(line, Level), c.level) << c.text;
        EXPECT_EQ(line.HasOption(SlowNet), c.hasSlowNet) << c.text;
    }
    EXPECT_FALSE(Parsed("a b -LEVEL 1").HasOption(Level));
}

TEST(CommandLine, NonPrintableBytesEndTheLine)
{
    struct Case { std::string text; Values level; bool hasSlowNet; };
    const Case cases[] = {
        { "-level 1\t-slownet", { "1" }, false },
        { "-level 1 2\x7F 3 -slownet", { "1", "2" }, false },
        { "-level 1 \xC3\xA9 -slownet", { "1" }, false },
        { "-level 1\n-slownet", { "1" }, false },
        { std::string("-slownet\0-level 1", 17), { }, true },
        { "-slownet \"a\tb\" -level", { }, true },   // also inside a quoted token
    };
    for (const Case& c : cases) {
        const CommandLine line = Parsed(c.text);
        EXPECT_EQ(Arguments(line, Level), c.level);
        EXPECT_EQ(line.HasOption(SlowNet), c.hasSlowNet);
    }
    const CommandLine quoted = Parsed("-slownet \"a\tb\" -level");
    EXPECT_EQ(Arguments(quoted, SlowNet), (Values { "a" }));
}

TEST(CommandLine, RepeatedOptionCollectsIntoOneList)
{
    const CommandLine line = Parsed("-level 1 -slownet x -level 2");
    EXPECT_EQ(Arguments(line, Level), (Values { "1", "2" }));
    EXPECT_EQ(Arguments(line, SlowNet), (Values { "x" }));
}

TEST(CommandLine, GetArgumentOutOfRangeIsEmpty)
{
    const CommandLine line = Parsed("-level 5");
    EXPECT_EQ(Str(line.GetArgument(Level, 0)), "5");
    EXPECT_TRUE(line.GetArgument(Level, -1).empty());
    EXPECT_TRUE(line.GetArgument(Level, 1).empty());
    EXPECT_TRUE(line.GetArgument(SlowNet, 0).empty());
    EXPECT_TRUE(line.GetArgument(999, 0).empty());
}

TEST(CommandLine, ParseReplacesValuesButAnEmptyTextKeepsThem)
{
    CommandLine line = Parsed("-level 5");
    line.SetText(StringT<char>("-slownet"));
    line.Parse();
    EXPECT_FALSE(line.HasOption(Level));
    EXPECT_TRUE(line.HasOption(SlowNet));

    line.SetText(StringT<char>());
    line.Parse();
    EXPECT_TRUE(line.HasOption(SlowNet));   // the previous parse stays

    CommandLine noOptions;
    noOptions.SetText(StringT<char>("-level 5"));
    noOptions.Parse();
    EXPECT_FALSE(noOptions.HasOption(Level));
}

TEST(CommandLine, OptionsAccumulateAcrossCalls)
{
    CommandLine line;
    line.AddOptions(kOptions, 1);
    line.AddOptions(kOptions + 1, 1);
    ASSERT_EQ(line.GetOptions().size(), 2u);
    EXPECT_EQ(line.GetOptions()[1].id, SlowNet);
    line.SetText(StringT<char>("-slownet -level 3 -platform p"));
    line.Parse();
    EXPECT_TRUE(line.HasOption(SlowNet));
    EXPECT_EQ(Arguments(line, Level), (Values { "3", "p" }));   // -platform is not registered
    EXPECT_FALSE(line.HasOption(Platform));
}

TEST(CommandLine, HelpJsonDescribesEveryOptionInOrder)
{
    CommandLine line;
    line.AddOptions(kOptions, static_cast<int32_t>(std::size(kOptions)));
    const StringT<char> text = line.GetHelpJson();
    EXPECT_EQ(Str(text).find('\n'), std::string::npos);

    int32_t error = -1;
    const Kest::Json::Value help = Kest::Json::Value::Parse(text, &error);
    ASSERT_EQ(error, 0) << Str(text);
    ASSERT_EQ(help.Size(), 2);
    EXPECT_EQ(Str(help.Find("title").AsString()), "The Vesker Game");
    const Kest::Json::Value& arguments = help.Find("arguments");
    ASSERT_EQ(arguments.Size(), static_cast<int32_t>(std::size(kOptions)));
    for (int32_t i = 0; i < arguments.Size(); ++i) {
        const Kest::Json::Value& record = arguments.At(i);
        EXPECT_EQ(record.Size(), 4);
        EXPECT_EQ(Str(record.Find("name").AsString()), kOptions[i].name);
        EXPECT_EQ(Str(record.Find("type").AsString()), kOptions[i].type);
        EXPECT_EQ(Str(record.Find("title").AsString()), kOptions[i].title);
        EXPECT_EQ(Str(record.Find("description").AsString()), kOptions[i].description);
    }
}

TEST(CommandLine, HelpJsonWithoutOptions)
{
    const CommandLine line;
    const Kest::Json::Value help = Kest::Json::Value::Parse(line.GetHelpJson());
    EXPECT_TRUE(help.Find("arguments").IsArray());
    EXPECT_EQ(help.Find("arguments").Size(), 0);
    EXPECT_EQ(Str(help.Find("title").AsString()), "The Vesker Game");
}

TEST(CommandLine, HelpJsonEscapesTexts)
{
    const CommandLineOption odd[] = { { 1, "-path", "string", "a/b", "say \"x\"" } };
    CommandLine line;
    line.AddOptions(odd, 1);
    const std::string text = Str(line.GetHelpJson());
    EXPECT_NE(text.find("\"a\\/b\""), std::string::npos) << text;
    const Kest::Json::Value help = Kest::Json::Value::Parse(line.GetHelpJson());
    EXPECT_EQ(Str(help.Find("arguments").At(0).Find("description").AsString()), "say \"x\"");
}
