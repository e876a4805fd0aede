/*
 * Checks the mapping between the names users give and the file names that stand for them. Encoding
 * replaces troublesome bytes with a percent sign and two hex digits, and decoding has to give back
 * the exact name. Names too long for a file are cut and flagged, so a caller knows that the file
 * name alone no longer holds the whole name.
 */
#include "collections/file_names.h"

#include <gtest/gtest.h>

#include <string>

#include "collections/collection_limits.h"

namespace quorvel {
namespace {

struct NameCase {
    const char* label;
    // A std::string and not a char pointer, because one case holds a NUL byte in its middle.
    std::string name;
    std::string file_name;  // the encoded stem
};

class FileNameTable : public ::testing::TestWithParam<NameCase> {};

// Each name becomes a portable file name and decodes back to exactly itself.
TEST_P(FileNameTable, EncodesPortablyAndReversibly) {
    const NameCase& c = GetParam();
    const std::string encoded = encode_file_name(c.name);
    EXPECT_EQ(encoded, c.file_name);
    EXPECT_EQ(decode_file_name(encoded), c.name);
    EXPECT_EQ(encoded.find('/'), std::string::npos);
    EXPECT_EQ(encoded.find('\0'), std::string::npos);
    EXPECT_FALSE(encoded.starts_with('.'));
}

// Escaping is kept to what needs it: "con" is a reserved device name on Windows and changes its
// first letter to %63, while "console" stays as it is. A percent sign becomes %25, so that a name
// containing one is not taken for an escape when decoded.
INSTANTIATE_TEST_SUITE_P(
    Names, FileNameTable,
    ::testing::Values(
        NameCase{"plain", "Get users", "Get users"},
        NameCase{"unicode", "Zürich – 東京 ✓", "Zürich – 東京 ✓"},
        NameCase{"slash", "a/b\\c", "a%2Fb%5Cc"},
        NameCase{"nul_and_controls", std::string("a\0b\tc", 5), "a%00b%09c"},
        NameCase{"percent", "100% done", "100%25 done"}, NameCase{"leading_dot", ".env", "%2Eenv"},
        NameCase{"dot_dot", "..", "%2E%2E"}, NameCase{"trailing_dot_space", "end. ", "end.%20"},
        NameCase{"leading_space", " x", "%20x"},
        NameCase{"windows_marks", "a:b*c?d\"e<f>g|h", "a%3Ab%2Ac%3Fd%22e%3Cf%3Eg%7Ch"},
        NameCase{"device_name", "con", "%63on"},
        NameCase{"device_with_extension", "NUL.txt", "%4EUL.txt"},
        NameCase{"device_prefix_only", "console", "console"},
        NameCase{"invalid_utf8", "a\xff\xc3", "a%FF%C3"}, NameCase{"empty", "", "%"},
        NameCase{"lone_percent", "%", "%25"}),
    [](const ::testing::TestParamInfo<NameCase>& row) { return std::string(row.param.label); });

TEST(FileNames, HandMadeNamesDecodeAsWritten) {
    // A percent sign without two hex digits after it stands for itself. In the last case 41 and 62
    // are the codes of A and b.
    EXPECT_EQ(decode_file_name("50%"), "50%");
    EXPECT_EQ(decode_file_name("a%zzb"), "a%zzb");
    EXPECT_EQ(decode_file_name("%41%62"), "Ab");
}

TEST(FileNames, LongNamesAreCutAtAWholeCharacterAndSaySo) {
    const std::string name(300, 'x');
    const RequestFileName file = request_file_name(name);
    EXPECT_TRUE(file.cut);
    // With one-byte letters the cut can use the full limit, and the suffix counts towards it.
    EXPECT_EQ(file.file_name.size(), file_name_max_bytes);
    EXPECT_TRUE(file.file_name.ends_with(request_file_suffix));

    std::string wide;
    for (int i = 0; i < 150; ++i) {
        wide += "ü";  // two bytes each: a cut must not split one
    }
    const RequestFileName cut = request_file_name(wide + "/");
    const std::string stem =
        cut.file_name.substr(0, cut.file_name.size() - request_file_suffix.size());
    EXPECT_TRUE(cut.cut);
    // Two bytes per letter make an even length the sign that no letter was split. The decoded stem
    // must also be an exact beginning of the name.
    EXPECT_EQ(stem.size() % 2, 0u);
    EXPECT_EQ(decode_file_name(stem), wide.substr(0, stem.size()));

    EXPECT_FALSE(request_file_name("short").cut);
    EXPECT_EQ(request_file_name("short").file_name, "short.request.json");
}

TEST(FileNames, FolderNamesNeverCollideWithTheCollectionsOwnEntries) {
    // With the flag set, a reserved name has its first letter escaped, e as %65 or c as %63.
    // Without it the name passes unchanged, and decoding undoes the escape either way.
    EXPECT_EQ(folder_file_name_for("environments", true).file_name, "%65nvironments");
    EXPECT_EQ(folder_file_name_for("collection.json", true).file_name, "%63ollection.json");
    EXPECT_EQ(folder_file_name_for("environments", false).file_name, "environments");
    EXPECT_EQ(decode_file_name(folder_file_name_for("folder.json", true).file_name), "folder.json");
}

}  // namespace
}  // namespace quorvel
