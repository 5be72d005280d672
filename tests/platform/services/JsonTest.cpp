/*
 * Checks a JSON value type from both sides: text goes through Json::Parse into a value, is read or
 * changed through accessors, and goes back to text with Dump. Several tests close that loop and
 * compare the end with the start, so a fault in either half shows. The refusal tests look at the
 * error string that Parse fills instead. A parse result can be empty, so it is checked with
 * ASSERT_TRUE before it is dereferenced; that ends the test rather than reading nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "platform/services/Json.h"
#include "ServicesTestSupport.h"

using Engine::Json;

TEST(Json, ObjectsKeepInsertionOrder) {
    Json o = Json::Object();
    o.Set("zeta", 1);
    o.Set("alpha", true);
    // Indexing with a key that is not there yet adds it at the end, as Set does.
    o["mid"] = "m";
    o.Set("zeta", 2);  // replaced in place, not moved to the end
    EXPECT_EQ(o.Dump(), R"({"zeta":2,"alpha":true,"mid":"m"})");

    auto parsed = Json::Parse(R"({"b":1,"a":2,"c":{"y":1,"x":2}})");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->Members().size(), 3u);
    EXPECT_EQ(parsed->Members()[0].first, "b");
    EXPECT_EQ(parsed->Members()[1].first, "a");
    EXPECT_EQ(parsed->Dump(), R"({"b":1,"a":2,"c":{"y":1,"x":2}})");

    EXPECT_TRUE(parsed->Erase("a"));
    EXPECT_FALSE(parsed->Contains("a"));
    EXPECT_EQ(parsed->Get("c").Get("x").AsInt(), 2);
    // A missing key reads as a null value instead of failing, so a caller can test the result.
    EXPECT_TRUE(parsed->Get("missing").IsNull());
}

TEST(Json, WritesNumbersInTheirShortestExactForm) {
    struct Case { Json value; const char* text; };
    const Case cases[] = {
        {Json(0.6f), "0.6"},        // not 0.6000000238418579, the float's double value
        {Json(1.0f), "1"},
        {Json(-2.5f), "-2.5"},
        {Json(3.4028235e38f), "3.4028235e+38"},
        {Json(0.1), "0.1"},
        {Json(42), "42"},           // integers without a fraction
        {Json(-1), "-1"},
        {Json(std::int64_t{9007199254740993}), "9007199254740993"},  // beyond a double's 53 bits
        {Json(std::nan("")), "null"},
    };
    // NaN has no form in JSON and comes out as null. The large integer is 2^53 + 1, which would
    // print as 9007199254740992 if it passed through a double.
    for (const auto& c : cases) EXPECT_EQ(c.value.Dump(), c.text);
}

TEST(Json, FloatsReadBackBitForBit) {
    // The fixed seed gives the same 2000 bit patterns on each run, so a failure can be repeated.
    std::mt19937 gen(7);
    for (int i = 0; i < 2000; ++i) {
        std::uint32_t bits = gen();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Infinities and NaNs are left out because a JSON number cannot express them.
        if (!std::isfinite(f)) continue;
        auto back = Json::Parse(Json(f).Dump());
        ASSERT_TRUE(back);
        float g = back->AsFloat();
        // Comparing the bytes tells -0.0 from 0.0, which == would take as equal.
        EXPECT_EQ(std::memcmp(&f, &g, sizeof f), 0) << Json(f).Dump();
    }
}

TEST(Json, StringsAreEscapedAndRoundTrip) {
    Json s(std::string("a\"b\\c\n\t\x01 ポプリノ"));
    EXPECT_EQ(s.Dump(), "\"a\\\"b\\\\c\\n\\t\\u0001 ポプリノ\"");
    auto back = Json::Parse(s.Dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);

    // A JSON text kept as a string inside another object, as the book entries are.
    Json inner = Json::Object();
    inner.Set("kind", 3);
    inner.Set("noti", false);
    Json outer = Json::Object();
    outer.Set("lib0", inner.Dump());
    EXPECT_EQ(outer.Dump(), R"({"lib0":"{\"kind\":3,\"noti\":false}"})");
    auto reread = Json::Parse(outer.Dump());
    ASSERT_TRUE(reread);
    // Dumping outer escaped the inner text once; the first parse undid that, so this one reads
    // plain JSON again.
    auto innerBack = Json::Parse(reread->Get("lib0").AsString());
    ASSERT_TRUE(innerBack);
    EXPECT_EQ(*innerBack, inner);
}

TEST(Json, ConvertsBetweenNumberKinds) {
    auto j = Json::Parse(R"({"i":7,"f":3.9,"neg":-3.9,"big":1e12,"b":true,"s":"x"})");
    ASSERT_TRUE(j);
    EXPECT_EQ(j->Get("i").type(), Json::Type::Integer);
    EXPECT_EQ(j->Get("f").type(), Json::Type::Double);
    // The fraction is cut off toward zero: 3.9 gives 3 and -3.9 gives -3, where rounding down
    // would give -4.
    EXPECT_EQ(j->Get("f").ToInt(), 3);
    EXPECT_EQ(j->Get("neg").ToInt(), -3);
    EXPECT_FLOAT_EQ(*j->Get("i").ToFloat(), 7.0f);
    EXPECT_FALSE(j->Get("big").ToInt());        // beyond 32 bits
    EXPECT_EQ(j->Get("big").ToInt64(), 1000000000000);
    EXPECT_FALSE(j->Get("b").ToInt());          // a bool is not a number
    EXPECT_FALSE(j->Get("i").ToBool());
    EXPECT_FALSE(j->Get("i").ToString());
    // The To calls above come back empty when the kind does not fit; AsString returns the given
    // fallback instead.
    EXPECT_EQ(j->Get("s").AsString("fallback"), "x");
    EXPECT_EQ(j->Get("i").AsString("fallback"), "fallback");
}

TEST(Json, RefusesMalformedText) {
    const char* cases[] = {
        "", "   ", "{", "[1,]", "{\"a\":}", "{'a':1}", "{\"a\":1,}", "01", "nul", "1 2", "{} x",
        "\"unterminated", "\"bad \\x escape\"", "\"\\ud800\"",  // a lone surrogate escape
        "{\"a\" 1}", "[1 2]", "NaN", "/* comment */ 1",
    };
    for (const char* text : cases) {
        // A fresh string for each case, so a message left by an earlier one cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(Json::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(Json, RefusesInvalidUtf8) {
    const char* cases[] = {
        "\"\xff\"",                  // never valid
        "\"\xc0\xaf\"",              // overlong "/"
        "\"\xe3\x81\"",              // cut short
        "\"\xed\xa0\x80\"",          // an encoded surrogate
        "\"\xf4\x90\x80\x80\"",      // above U+10FFFF
        "{\"k\xe3\":1}",             // in a key
        "[1]\x80",                   // outside any string
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(Json::Parse(text, &error)) << text;
        // Some of these texts, such as the stray byte after [1], are malformed in other ways too,
        // so the message has to name the encoding.
        EXPECT_NE(error.find("UTF-8"), std::string::npos) << text;
    }
    EXPECT_TRUE(Json::Parse("\"\xe3\x83\x9d\xf0\x9f\x90\x9b\""));  // ポ and a 4-byte bug
}

TEST(Json, RefusesNestingDeeperThanTheLimit) {
    // Builds balanced arrays, for example [[]] for a depth of 2.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(Json::Parse(nested(Json::DEFAULT_MAX_DEPTH)));
    std::string error;
    EXPECT_FALSE(Json::Parse(nested(Json::DEFAULT_MAX_DEPTH + 1), &error));
    EXPECT_NE(error.find("nesting"), std::string::npos);
    EXPECT_FALSE(Json::Parse(std::string(1000000, '['), &error));  // refused before parsing
    EXPECT_NE(error.find("nesting"), std::string::npos);

    // With a limit of 2 the third object is one too many; the next text stops at two objects, and
    // the plain number inside them adds no level.
    EXPECT_FALSE(Json::Parse(R"({"a":{"b":{}}})", nullptr, 2));
    EXPECT_TRUE(Json::Parse(R"({"a":{"b":1}})", nullptr, 2));
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(Json::Parse("\"" + std::string(100, '[') + "\\\"{\"", nullptr, 1));
}

TEST(Json, ErrorsDoNotQuoteTheText) {
    std::string error;
    // The fault comes right after the secret value, where a message quoting the nearby text would
    // give it away.
    EXPECT_FALSE(Json::Parse(R"({"cipherKey":"SECRET-TEXT" oops})", &error));
    EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
}

TEST(Json, NumbersIgnoreTheLocale) {
    // Has to stay alive through both the parse and the dump, since its destructor puts the earlier
    // locale back.
    ServicesTest::ScopedNonCLocale locale;
    if (!locale.active) GTEST_SKIP() << "locale " << ServicesTest::ScopedNonCLocale::NAME << " unavailable";
    auto j = Json::Parse(R"({"v":0.6,"w":1.25})");
    ASSERT_TRUE(j);
    EXPECT_FLOAT_EQ(j->Get("v").AsFloat(), 0.6f);
    EXPECT_DOUBLE_EQ(j->Get("w").AsDouble(), 1.25);
    Json o = Json::Object();
    o.Set("v", 0.6f);
    o.Set("w", 1.25);
    EXPECT_EQ(o.Dump(), R"({"v":0.6,"w":1.25})");
}

TEST(Json, LargeObjectsFindEveryMemberByKeyAcrossInsertsErasesAndCopies) {
    Json o = Json::Object();
    for (int i = 0; i < 2000; ++i) o.Set("k" + std::to_string(i), i);
    o.Set("k17", -17);  // replaced in its place
    // Removes k0, k3 and so on up to k1998, which is 667 members and leaves 1333. 17 is not a
    // multiple of 3, so the replaced member stays.
    for (int i = 0; i < 2000; i += 3) EXPECT_TRUE(o.Erase("k" + std::to_string(i)));
    EXPECT_FALSE(o.Erase("k0"));
    // Copied after the erases, so lookups in the copy must also match the shifted positions.
    const Json copy = o;
    for (const Json* j : {static_cast<const Json*>(&o), &copy})
        for (int i = 0; i < 2000; ++i) {
            const Json* v = j->Find("k" + std::to_string(i));
            if (i % 3 == 0) {
                EXPECT_EQ(v, nullptr) << i;
            } else {
                ASSERT_TRUE(v) << i;
                EXPECT_EQ(v->AsInt(), i == 17 ? -17 : i);
            }
        }
    ASSERT_EQ(o.Size(), 1333u);
    EXPECT_EQ(o.Members()[0].first, "k1");
    EXPECT_EQ(o.Members()[1332].first, "k1999");
    // A prefix shared by the stored keys must not match; lookup takes the whole key.
    EXPECT_EQ(o.Find("k"), nullptr);
    // A key given twice keeps its first place and takes its last value.
    auto parsed = Json::Parse(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Dump(), R"({"a":3,"b":2})");
}
