// Directory search by wildcard: files and directories alike, sorted, bounded copies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/DirectorySearch.h"

namespace {

namespace fs = std::filesystem;

// Runs the wildcard search against a small directory tree built anew for each test. The helper
// collects a complete First/Next run into a vector, so that the tests can compare whole results,
// order included. Relative patterns, short buffers and the bare pattern matcher are checked
// directly.
class DirectorySearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("zentrel-dirsearch-" + std::to_string(getpid()));
        fs::remove_all(dir);
        // A directory whose name fits *.trf, since directories must be listed too.
        fs::create_directories(dir / "Traffic" / "Sub.trf");
        for (const char* name :
             {"Planet.trf", "Bravo.trf", "Alpha.trf", "notes.txt", "a.trf.bak"}) {
            std::ofstream(dir / "Traffic" / name) << "x";
        }
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> All(const std::string& pattern) {
        Platform::DirectorySearch search;
        std::vector<std::string> names;
        char name[64];
        for (bool more = search.First(pattern.c_str(), name, sizeof name); more;
             more = search.Next(name, sizeof name)) {
            names.push_back(name);
        }
        return names;
    }

    fs::path dir;
};

TEST_F(DirectorySearchTest, ListsMatchingEntriesInSortedOrder) {
    const std::string traffic = (dir / "Traffic").string();
    EXPECT_EQ(All(traffic + "/*.trf"),
              (std::vector<std::string>{"Alpha.trf", "Bravo.trf", "Planet.trf", "Sub.trf"}));
    EXPECT_EQ(All(traffic + "/?lpha.*"), (std::vector<std::string>{"Alpha.trf"}));
    EXPECT_EQ(All(traffic + "/Planet.trf"), (std::vector<std::string>{"Planet.trf"}));
    EXPECT_TRUE(All(traffic + "/*.cfg").empty());
    EXPECT_TRUE(All((dir / "Missing").string() + "/*.trf").empty());
}

TEST_F(DirectorySearchTest, RelativePatternsAndBoundedNames) {
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    Platform::DirectorySearch search;
    char name[4];
    // P*.trf fits Planet.trf alone, so the next call already meets the end. Four bytes hold three
    // characters and the terminator, which leaves "Pla".
    ASSERT_TRUE(search.First("./Traffic/P*.trf", name, sizeof name));
    EXPECT_STREQ(name, "Pla");
    EXPECT_FALSE(search.Next(name, sizeof name));
    // Asking again after the end must still give false.
    EXPECT_FALSE(search.Next(name, sizeof name));
    // The working directory belongs to the whole process and must be moved back before TearDown
    // deletes the tree.
    fs::current_path(before);
    EXPECT_FALSE(search.First(nullptr, name, sizeof name));
}

// A pattern has to cover the whole text: '*' may stand for nothing, '?' takes exactly one
// character. "*a" on "banana" needs retries, because the first 'a' found is not the last
// character.
TEST(Wildcard, MatchesStarAndQuestionMark) {
    struct Row {
        const char* pattern;
        const char* text;
        bool match;
    } rows[] = {{"*.trf", "Alpha.trf", true},
                {"*.trf", "Alpha.trf.bak", false},
                {"*", "", true},
                {"?", "", false},
                {"a*b*c", "aXXbYYc", true},
                {"a*b*c", "aXXbYY", false},
                {"P?anet.trf", "Planet.trf", true},
                {"*a", "banana", true},
                {"**x", "x", true}};
    for (const Row& row : rows) {
        EXPECT_EQ(Platform::DirectorySearch::Matches(row.pattern, row.text), row.match)
            << row.pattern << " ~ " << row.text;
    }
}

}  // namespace
