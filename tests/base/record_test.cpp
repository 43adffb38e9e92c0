/*
 * Checks how described structs and classes turn into JSON and back. Shape carries one field of
 * each kind under test, and most tests compare its whole JSON text, which also covers the private
 * field. Reading is strict unless told otherwise: one bad field then refuses the whole text, while
 * the lenient policy skips just the bad fields.
 */
#include "base/record.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

// The gap at 1 gives the tests a number that lies between valid values and still must be refused.
enum class Colour { None = -1, Red = 0, Green = 2 };
BOOST_DESCRIBE_ENUM(Colour, None, Red, Green)

struct Point {
    int X = 0;
    int Y = 0;
};
BOOST_DESCRIBE_STRUCT(Point, (), (X, Y))

class Shape {
public:
    std::string Name = "shape";
    Colour Fill = Colour::Red;
    std::vector<Point> Corners;
    std::array<int, 2> Pair{1, 2};
    bool Closed = false;
    double Scale = 1.0;

    int Secret() const { return _secret; }
    void SetSecret(int secret) { _secret = secret; }
    // Runs as part of reading; a text that is not empty refuses the record. Four corners pass and
    // five fail.
    std::string CheckRecord() const { return Corners.size() > 4 ? "too many corners" : ""; }

private:
    int _secret = 7;
    int _notSaved = 3;

    // Sets which fields are saved and in what order. _notSaved is not listed, so it never reaches
    // the JSON.
    ZELK_FIELDS(Shape, Name, Fill, Corners, Pair, Closed, Scale, _secret)
};

TEST(Record, WritesFieldsInDeclarationOrderWithoutWhiteSpace) {
    Shape shape;
    shape.Corners = {{1, 2}, {-3, 4}};
    shape.Fill = Colour::None;
    EXPECT_EQ(ToJson(shape), R"({"Name":"shape","Fill":-1,"Corners":[{"X":1,"Y":2},{"X":-3,"Y":4}],)"
                             R"("Pair":[1,2],"Closed":false,"Scale":1.0,"_secret":7})");
}

TEST(Record, ReadsBackEqualAndKeepsMissingFields) {
    Shape shape;
    // The quote and the line break have to be escaped on writing and restored on reading.
    shape.Name = "tri\"angle\n";
    shape.Corners = {{0, 0}, {5, 0}, {0, 5}};
    shape.SetSecret(42);
    std::string text = ToJson(shape);

    Shape read;
    ASSERT_TRUE(FromJson(text, read).Empty());
    EXPECT_EQ(ToJson(read), text);

    Shape partial;
    partial.Name = "kept";
    ASSERT_TRUE(FromJson(R"({"Closed":true,"Unknown":5})", partial).Empty());
    EXPECT_EQ(partial.Name, "kept");
    EXPECT_TRUE(partial.Closed);
}

TEST(Record, AFailedStrictReadChangesNothing) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    // The object cases begin with a good Name, so a read that stored fields before finding the
    // error would show up as a changed shape.
    const Case cases[] = {
        {R"({"Name":"x","Closed":1})", "Closed: expected true or false"},
        {R"({"Name":"x","Fill":1})", "Fill: no such value: 1"},
        {R"({"Name":"x","Corners":[{"X":1},{"Y":"2"}]})", "Corners[1].Y: expected an integer"},
        {R"({"Name":"x","Pair":[1,2,3]})", "Pair: expected an array of 2"},
        {R"({"Name":"x","_secret":4294967296})", "_secret: out of range: 4294967296"},
        {R"({"Name":"x","Corners":[{},{},{},{},{}]})", "too many corners"},
        {R"({"Name":"x",)", "not valid JSON"},
        {R"([1])", "expected an object"},
    };
    for (const Case& c : cases) {
        Shape shape;
        std::string before = ToJson(shape);
        ReadErrors errors = FromJson(c.Text, shape);
        EXPECT_EQ(errors.Text(), c.Error) << c.Text;
        EXPECT_EQ(ToJson(shape), before) << c.Text;
    }
}

TEST(Record, KeepBadFieldsReadsEveryGoodField) {
    Shape shape;
    ReadErrors errors =
        FromJson(R"({"Name":"kept","Pair":[9],"Fill":2,"Closed":"yes"})", shape, ReadPolicy::KeepBadFields);
    // The two errors are Pair, with one number where two are needed, and Closed, a string. Both
    // fields keep their defaults.
    EXPECT_EQ(errors.Messages.size(), 2u);
    EXPECT_EQ(shape.Name, "kept");
    EXPECT_EQ(shape.Fill, Colour::Green);
    EXPECT_EQ(shape.Pair, (std::array<int, 2>{1, 2}));
    EXPECT_FALSE(shape.Closed);
}

TEST(Record, EnumNames) {
    EXPECT_EQ(EnumName(Colour::Green), "Green");
    EXPECT_EQ(EnumName(static_cast<Colour>(9)), "9");
}

} // namespace
} // namespace zelk
