#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "common/CellFormat.h"
#include "common/GeneralNumber.h"

using namespace tesvora::bank;

namespace {

// What the slow path gives: the text a General cell shows for the number `text` spells.
bool printsAsWritten(const std::string& text)
{
    const auto number = parseNumber(text);
    return number && formatNumber(*number) == text;
}

// A random decimal of the shapes cells hold, and some they rarely do: signs, leading and trailing
// zeros, long digit runs, exponents, stray characters.
std::string randomNumberText(std::mt19937_64& random)
{
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    auto digits = [&](int count, bool zerosLikely) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += char('0' + (zerosLikely && pick(2) == 0 ? 0 : pick(10)));
        return out;
    };
    std::string text = pick(4) == 0 ? "-" : pick(20) == 0 ? "+" : "";
    text += pick(3) == 0 ? "0" : digits(1 + pick(18), pick(4) == 0);
    if (pick(2) == 0)
        text += "." + digits(pick(19), pick(3) == 0);
    if (pick(15) == 0)
        text += (pick(2) == 0 ? "E" : "e") + std::string(pick(2) == 0 ? "-" : "") + digits(1 + pick(3), false);
    if (pick(40) == 0)
        text.insert(size_t(pick(int(text.size()) + 1)), 1, " x.-"[pick(4)]);
    return text;
}

} // namespace

TEST(GeneralNumber, NamedShapes)
{
    const struct {
        const char* text;
        bool plain;
    } cases[] = {
        { "0", true },
        { "42", true },
        { "-7", true },
        { "1.5", true },
        { "-0.5", true },
        { "0.0001", true },
        { "123456789012345", true },
        { "12345678.9012345", true },
        { "", false },
        { "-", false },
        { "-0", false }, // General shows 0
        { "007", false },
        { "1.50", false },
        { "1.", false },
        { ".5", false },
        { "+1", false },
        { "0.00001", false }, // 1E-05
        { "1234567890123456", false }, // 1.23456789012346E+15
        { "1e3", false },
        { "1 ", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isGeneralNumberText(c.text), c.plain);
        EXPECT_EQ(printsAsWritten(c.text), c.plain);
    }
}

// The quick answer must agree with parsing and printing: true only where the slow path gives the
// text back, and true wherever that text is a decimal without exponent.
TEST(GeneralNumber, AgreesWithFormatNumberOnManyValues)
{
    std::mt19937_64 random(7);
    size_t plain = 0;
    for (int i = 0; i < 400000; ++i) {
        const std::string text = randomNumberText(random);
        const bool quick = isGeneralNumberText(text);
        const bool slow = printsAsWritten(text);
        const bool exponent = text.find_first_of("Ee") != std::string::npos; // "1E-05" prints as written
        plain += quick;
        if (quick ? !slow : slow && !exponent)
            ADD_FAILURE() << "text \"" << text << "\": quick " << quick;
    }
    EXPECT_GT(plain, 10000u); // the shapes above do reach the quick path
    for (int i = 0; i < 400000; ++i) {
        double value = 0;
        const uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof value);
        if (i % 2 == 0)
            value = double(int64_t(random() % 2000000) - 1000000) / double(1 + random() % 100000);
        const std::string text = formatNumber(value);
        const bool decimal = text.find_first_of("E#") == std::string::npos;
        if (isGeneralNumberText(text) != decimal)
            ADD_FAILURE() << "formatNumber gave \"" << text << "\"";
    }
}
