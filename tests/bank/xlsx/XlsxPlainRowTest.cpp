// The quick reader of plainly written rows must give exactly what expat gives, and leave every
// other row to expat.
#include <gtest/gtest.h>

#include "xlsx/XlsxPlainRow.h"

using namespace tesvora::bank;

namespace {

// The root that every row is parsed inside for expat. It declares the default namespace and binds
// x14ac, so a row carrying x14ac attributes is well formed there, just as the quick reader is told
// that prefix is bound.
const std::string kRoot = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\">";
// The only prefix the quick reader may treat as bound. Any other prefix, as in unboundPrefix, must
// make it leave the row to expat.
const std::vector<std::string> kPrefixes = { "x14ac" };

const XlsxContext& context()
{
    // Built once and shared by both readers, so shared strings and date styles resolve alike on
    // each side. Shared string 1 holds the literal text _x0041_, and the escapedSharedString case
    // reads it by index 1.
    static const XlsxContext context = [] {
        XlsxContext made;
        made.strings = SharedStrings::parse(Bytes("<sst><si><t>题目</t></si><si><t>_x0041_</t></si></sst>")).value();
        made.dateStyles = { -1, 0 };
        return made;
    }();
    return context;
}

// The row as expat reads it inside the root; nothing when expat finds it damaged.
std::optional<XlsxRowCells> expatCells(const std::string& row)
{
    XlsxRowCells cells;
    // The row number is dropped, so each cell compares as (column, text) only, the same shape
    // readPlainXlsxRow fills.
    SheetCellHandler handler(
        context(), [&](int, int col, std::string text) { cells.emplace_back(col, text); }, 0);
    // The row sits between the root's opening tag and its close, so namespace bindings and
    // end-of-document checks apply. A false return means expat rejected the text.
    if (!parseXml({ kRoot, row, "</worksheet>" }, handler, "row"))
        return std::nullopt;
    return cells;
}

struct RowCase {
    const char* name;
    const char* row;
    bool plain; // read without expat
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RowCase& rowCase, std::ostream* out)
{
    *out << rowCase.name;
}

class XlsxPlainRowTest : public testing::TestWithParam<RowCase> { };

TEST_P(XlsxPlainRowTest, GivesWhatExpatGivesOrLeavesTheRowToIt)
{
    const RowCase& rowCase = GetParam();
    XlsxRowCells cells;
    TextBudget budget;
    // A fresh budget per case. A false return means the row is left to expat, and its cells are
    // then not compared.
    const bool plain = readPlainXlsxRow(rowCase.row, kPrefixes, context(), cells, budget);
    EXPECT_EQ(rowCase.plain, plain);
    if (plain) {
        // Only rows the quick reader accepts are compared. A declined row passes on the expected
        // false alone, whatever expat makes of it.
        const auto expected = expatCells(rowCase.row);
        ASSERT_TRUE(expected) << "read as plain, but expat finds it damaged";
        EXPECT_EQ(*expected, cells);
    }
}

// The true cases cover attributes the quick reader may skip, inline strings beside a stray value,
// missing or empty references, lower-case references, CRLF whitespace between tags and empty
// elements. The false cases each need real XML handling: entities, a CR inside text (which XML
// line-end handling rewrites), namespace declarations, duplicate or unspaced attributes, comments,
// rich text, extra or misnested elements, bad UTF-8, control characters and text after the row.
INSTANTIATE_TEST_SUITE_P(Rows, XlsxPlainRowTest,
    testing::Values(RowCase { "excel",
                        "<row r=\"1\" spans=\"1:3\" x14ac:dyDescent=\"0.25\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                        "<c r=\"B1\" s=\"1\"><v>45000</v></c><c r=\"C1\" t=\"str\"><f>SUM(B1)</f><v>x</v></c></row>",
                        true },
        RowCase { "escapedSharedString", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>", true },
        RowCase { "inlineStringWithValue",
            "<row r=\"2\"><c r=\"D2\" t=\"inlineStr\"><v>0</v><is><t xml:space=\"preserve\">内联 </t></is></c></row>",
            true },
        RowCase { "cellsWithoutReferences", "<row><c><v>1</v></c><c/><c><v>3</v></c></row>", true },
        RowCase {
            "emptyReferenceAndType", "<row r=\"1\"><c r=\"\"><v>1</v></c><c r=\"B1\" t=\"\"><v>2</v></c></row>", true },
        RowCase { "lowerCaseReference", "<row r=\"1\"><c r=\"c1\"><v>1</v></c></row>", true },
        RowCase { "windowsLineEnds", "<row r=\"1\">\r\n\t<c r=\"A1\">\r\n\t\t<v>1</v>\r\n\t</c>\r\n</row>", true },
        RowCase { "emptyValueAndFormula", "<row r=\"1\"><c r=\"A1\"><f/><v/></c></row>", true },
        RowCase { "entityInValue", "<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&lt;</v></c></row>", false },
        RowCase { "undefinedEntity", "<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&xxe;</v></c></row>", false },
        RowCase { "carriageReturnInValue", "<row r=\"1\"><c r=\"A1\" t=\"str\"><v>a\rb</v></c></row>", false },
        RowCase { "unboundPrefix", "<row r=\"1\" foo:bar=\"1\"><c r=\"A1\"><v>1</v></c></row>", false },
        RowCase { "namespaceDeclaration", "<row r=\"1\" xmlns:foo=\"u\"><c r=\"A1\"><v>1</v></c></row>", false },
        RowCase { "duplicateAttribute", "<row r=\"1\"><c r=\"A1\" r=\"B1\"><v>1</v></c></row>", false },
        RowCase { "noSpaceBetweenAttributes", "<row r=\"1\"><c r=\"A1\"t=\"s\"><v>1</v></c></row>", false },
        RowCase {
            "richInlineString", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><t>a</t></r></is></c></row>", false },
        RowCase { "comment", "<row r=\"1\"><!-- note --><c r=\"A1\"><v>1</v></c></row>", false },
        RowCase { "twoValues", "<row r=\"1\"><c r=\"A1\"><v>1</v><v>2</v></c></row>", false },
        RowCase { "otherElement", "<row r=\"1\"><c r=\"A1\"><v>1</v><extLst/></c></row>", false },
        RowCase { "mismatchedClose", "<row r=\"1\"><c r=\"A1\"><v>1</c></v></row>", false },
        RowCase { "badUtf8", "<row r=\"1\"><c r=\"A1\" t=\"str\"><v>\xC3\x28</v></c></row>", false },
        RowCase { "controlCharacter", "<row r=\"1\"><c r=\"A1\" t=\"str\"><v>a\x01</v></c></row>", false },
        RowCase { "textAfterTheRow", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>x", false }),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

} // namespace
