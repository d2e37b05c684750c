/*
 * Pins down the Engine JSON helpers from outside, by feeding them literal text and comparing what
 * comes back. The readers for integer arrays and integer objects are tested with texts they must
 * take and texts they must refuse with an empty optional, and the writers against exact compact
 * text that is then read again. The general parser is judged by both halves of its result, the
 * value and the error text, and the typed getters are run on a record it has parsed. The tests
 * share no state, so they can run in any order.
 */
#include "platform/Json.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using Engine::JsonIntMembers;

TEST(Json, IntArraysReadSpacedAndCompactTextAlike) {
    struct Case {
        std::string_view text;
        std::vector<int32_t> values;
    };
    // The last but one row holds both ends of int32_t. The lower one is spelled -2147483647 - 1
    // because C++ has no negative literals: 2147483648 by itself does not fit a 32-bit int and
    // would take a wider type.
    const Case cases[] = {
        {"[0, 0, 0, 0]", {0, 0, 0, 0}},
        {"[0,0,0,0]", {0, 0, 0, 0}},
        {" [\n\t1 ,\r\n -2,3 ] \n", {1, -2, 3}},
        {"[]", {}},
        {"[ ]", {}},
        {"[12,12,12,12,12]", {12, 12, 12, 12, 12}},
        {"[2147483647,-2147483648]", {2147483647, -2147483647 - 1}},
        {"[-0]", {0}},
    };
    for (const Case& c : cases) {
        // An empty optional never equals a vector, so a refused "[]" fails here even though the
        // expected vector is empty too.
        EXPECT_EQ(Engine::ParseIntArray(c.text), c.values) << c.text;
    }
}

TEST(Json, IntArraysRefuseEverythingElse) {
    // Numbers are refused for how they are written as well as for their size: 1.0 and 1e2 are
    // whole but not written as integers. 2147483648 is one past the range, and
    // 18446744073709551616 is 2 to the 64th, past 64-bit integers as well.
    for (const std::string_view text :
         {"",        "0",      "[",       "[0,]",  "[,0]",         "[0 0]",         "{}",
          "\"[0]\"", "[1.0]",  "[1e2]",   "[0.5]", "[2147483648]", "[-2147483649]", "[18446744073709551616]",
          "[true]",  "[null]", "[\"1\"]", "[[1]]", "[{}]",         "[0] x",         "[0][1]",
          "[0x10]",  "[01]",   "[+1]",    "[NaN]"}) {
        EXPECT_FALSE(Engine::ParseIntArray(text).has_value()) << text;
    }
}

TEST(Json, IntArraysWriteCompactAndReadBack) {
    EXPECT_EQ(Engine::WriteIntArray({}), "[]");
    EXPECT_EQ(Engine::WriteIntArray({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "[1,0,0,0,0,0,0,0,0,0]");
    const std::vector<int32_t> extremes = {-2147483647 - 1, -1, 0, 2147483647};
    EXPECT_EQ(Engine::WriteIntArray(extremes), "[-2147483648,-1,0,2147483647]");
    EXPECT_EQ(Engine::ParseIntArray(Engine::WriteIntArray(extremes)), extremes);
}

TEST(Json, IntObjectsKeepTheirMemberOrder) {
    const auto parsed = Engine::ParseIntObject(R"({ "Health": 1, "Attack" : -1,
        "Caps":2147483647 })");
    const JsonIntMembers expected = {{"Health", 1}, {"Attack", -1}, {"Caps", 2147483647}};
    EXPECT_EQ(parsed, expected);
    // Health before Attack is not alphabetical, so a writer that sorted its members would fail
    // here.
    EXPECT_EQ(Engine::WriteIntObject(expected), R"({"Health":1,"Attack":-1,"Caps":2147483647})");
    EXPECT_EQ(Engine::ParseIntObject("{}"), JsonIntMembers{});
    EXPECT_EQ(Engine::WriteIntObject({}), "{}");

    // Quotes and backslashes must be escaped, and an empty name is legal. Only the round trip is
    // checked, which leaves the writer free in how it escapes.
    const JsonIntMembers awkward = {{"quote\"back\\slash", 3}, {"", 0}, {"Ünïcode", 7}};
    EXPECT_EQ(Engine::ParseIntObject(Engine::WriteIntObject(awkward)), awkward);
    // Text that is not UTF-8 is replaced, never thrown on.
    const std::string written = Engine::WriteIntObject({{"bad\xff", 1}});
    EXPECT_TRUE(Engine::ParseIntObject(written).has_value()) << written;
}

TEST(Json, IntObjectsRefuseEverythingElse) {
    // A repeated name is refused rather than letting one of its values win, and so is a second
    // object after a complete first one.
    for (const std::string_view text :
         {"", "[]", "[0]", "{", "{\"a\":}", "{\"a\":1,}", "{a:1}", "{\"a\":1.5}", "{\"a\":\"1\"}",
          "{\"a\":2147483648}", "{\"a\":{}}", "{\"a\":[1]}", "{\"a\":1} {}", "{\"a\":1,\"a\":2}", "null"}) {
        EXPECT_FALSE(Engine::ParseIntObject(text).has_value()) << text;
    }
}

TEST(Json, ParseReportsWhereTheTextWentWrong) {
    const auto good = Engine::ParseJson(R"({"b":1,"a":[true,"x"]})");
    ASSERT_TRUE(good.value.has_value());
    EXPECT_TRUE(good.error.empty());
    EXPECT_EQ(good.value->dump(), R"({"b":1,"a":[true,"x"]})");

    const auto bad = Engine::ParseJson("{\n  \"a\": 1,\n  \"b\": ]\n}");
    EXPECT_FALSE(bad.value.has_value());
    // The third line is two spaces, "b" in columns 3 to 5, the colon in 6, a space in 7 and the
    // bracket in 8.
    EXPECT_NE(bad.error.find("line 3, column 8"), std::string::npos) << bad.error;
    EXPECT_EQ(bad.error.find("json.exception"), std::string::npos) << bad.error;

    EXPECT_FALSE(Engine::ParseJson("").value.has_value());
    EXPECT_FALSE(Engine::ParseJson("").error.empty());
    // Deep nesting is read without recursion and released the same way.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_TRUE(Engine::ParseJson(deep).value.has_value());
}

TEST(Json, ParseErrorsNameTheLineAndColumnOfTheCharacterThatStoppedReading) {
    struct Case {
        const char* what;
        std::string_view text;
        size_t line;
        size_t column;
    };
    // Lines and columns count from 1. In the two-byte row the bracket is the eighth byte but the
    // seventh character. A number out of range is placed at its last character, so 1e400 after one
    // space gives 6, and an unexpected end is placed one past the last character, so four
    // characters give 5.
    const Case cases[] = {
        {"a stray bracket", "{\n  \"a\": 1,\n  \"b\": ]\n}", 3, 8},
        // An editor counts a character, not its UTF-8 bytes.
        {"after a two-byte letter", "{\"\xc3\xa9\": ]}", 1, 7},
        {"after a three-byte letter on line 2", "[\"\xe2\x82\xac\",\n \"\xe2\x82\xac\", ]", 2, 7},
        // The library reports this one without any position.
        {"a number past double range", "[1,\n 1e400]", 2, 6},
        {"the end of the text", "[1,2", 1, 5},
        {"an empty text", "", 1, 1},
        {"a CR LF line end", "[1,\r\n x]", 2, 2},
    };
    for (const Case& c : cases) {
        const auto parsed = Engine::ParseJson(c.text);
        EXPECT_FALSE(parsed.value.has_value()) << c.what;
        // The closing colon makes the match exact: without it an expected column 1 would also
        // accept column 10.
        const std::string where =
            "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ":";
        EXPECT_TRUE(parsed.error.starts_with(where)) << c.what << ": " << parsed.error;
        EXPECT_EQ(parsed.error.find("json.exception"), std::string::npos) << c.what << ": " << parsed.error;
        EXPECT_EQ(parsed.error.find("parse error at"), std::string::npos) << c.what << ": " << parsed.error;
    }
}

TEST(Json, TypedMembersForLoaders) {
    const auto parsed = Engine::ParseJson(
        R"({"count":3,"big":3000000000,"radius":12.5,"whole":2,"name":"Boss","on":true,"list":[1,2.5]})");
    ASSERT_TRUE(parsed.value.has_value());
    const auto& record = *parsed.value;

    EXPECT_EQ(Engine::GetJsonInt(record, "count"), 3);
    EXPECT_EQ(Engine::GetJsonInt(record, "big"), std::nullopt);
    EXPECT_EQ(Engine::GetJsonInt(record, "radius"), std::nullopt);
    EXPECT_EQ(Engine::GetJsonInt(record, "name"), std::nullopt);
    // A missing member and one of the wrong kind give the same empty answer.
    EXPECT_EQ(Engine::GetJsonInt(record, "missing"), std::nullopt);

    EXPECT_EQ(Engine::GetJsonFloat(record, "radius"), 12.5f);
    // A float getter takes a whole number, but the next check shows that it does not turn a bool
    // into one.
    EXPECT_EQ(Engine::GetJsonFloat(record, "whole"), 2.0f);
    EXPECT_EQ(Engine::GetJsonFloat(record, "on"), std::nullopt);

    EXPECT_EQ(Engine::GetJsonString(record, "name"), "Boss");
    EXPECT_EQ(Engine::GetJsonString(record, "count"), std::nullopt);
    EXPECT_EQ(Engine::GetJsonBool(record, "on"), true);
    EXPECT_EQ(Engine::GetJsonBool(record, "count"), std::nullopt);

    const auto* list = Engine::FindJsonMember(record, "list");
    // These two are assertions because the lines below dereference the pointer and index the
    // array.
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->is_array());
    EXPECT_EQ(Engine::JsonToInt((*list)[0]), 1);
    EXPECT_EQ(Engine::JsonToInt((*list)[1]), std::nullopt);
    EXPECT_EQ(Engine::JsonToFloat((*list)[1]), 2.5f);
    EXPECT_EQ(Engine::FindJsonMember(*list, "count"), nullptr);
    EXPECT_EQ(Engine::GetJsonInt(*list, "count"), std::nullopt);

    const auto huge = Engine::ParseJson("1e300");
    ASSERT_TRUE(huge.value.has_value());
    // 1e300 is a valid double but far above the largest float, about 3.4e38. The answer must be
    // empty rather than infinity.
    EXPECT_EQ(Engine::JsonToFloat(*huge.value), std::nullopt);
}
