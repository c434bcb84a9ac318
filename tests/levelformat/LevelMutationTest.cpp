/*
 * Feeds the loader thousands of damaged levels and checks that each one either loads or is refused
 * in the agreed form. Half of the inputs are damaged as raw text, which mostly tries the parser;
 * the other half are changed as parsed documents, so they stay valid JSON and reach the checks on
 * meaning. One random generator drives all choices, so each input depends on the draws before it.
 * A level that loads is also written, reloaded and compared, which tests the writer on data nobody
 * typed by hand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "LevelFixtures.h"
#include "levels/format/LevelLoader.h"
#include "levels/format/LevelWriter.h"

using levels::format::LevelLoader;
using levels::format::LevelWriter;
using nlohmann::json;

namespace {

// Mutated level files, made from the valid fixtures with a fixed seed so that a failure can be
// replayed. Every result must be a level or one line that starts with the file's name; a level
// that loads must also survive being written out and read again.
class Mutator {
  public:
    // The standard fixes the generator's sequence but not how the distribution maps it to a range,
    // so replay a failure with the same standard library.
    explicit Mutator(unsigned seed) : random_(seed) {}

    std::string MutateText(std::string text) {
        int steps = Pick(1, 3);
        // A step can erase the whole text, and Index needs at least one character, so the loop
        // stops there.
        for (int i = 0; i < steps && !text.empty(); ++i) {
            switch (Pick(0, 5)) {
                case 0:
                    // Any byte value, so control characters and broken UTF-8 occur too.
                    text[Index(text)] = static_cast<char>(Pick(0, 255));
                    break;
                case 1:
                    // Near the end fewer characters may remain than asked for; erase then stops at
                    // the end of the text.
                    text.erase(Index(text), static_cast<size_t>(Pick(1, 8)));
                    break;
                case 2:
                    text.insert(Index(text), Token());
                    break;
                case 3: {
                    size_t from = Index(text);
                    // Copies up to 40 characters to another place, which can repeat keys or list
                    // entries as well as break the syntax.
                    std::string chunk = text.substr(from, static_cast<size_t>(Pick(1, 40)));
                    text.insert(Index(text), chunk);
                    break;
                }
                case 4:
                    text = ReplaceNumber(text);
                    break;
                default:
                    text = SwapStrings(text);
                    break;
            }
        }
        return text;
    }

    // Changes the parsed document: a value replaced, a field dropped, a list entry doubled or
    // dropped, so that the mutations reach the checks behind the syntax.
    std::string MutateValue(const std::string& text) {
        json document = json::parse(text);
        int steps = Pick(1, 2);
        for (int i = 0; i < steps; ++i) {
            // The pointer is looked up again in every step, since an edit may move or remove what
            // it pointed to.
            json* container = RandomContainer(document);
            // With no entries the pick below would run from 0 to -1, which is not a valid range.
            if (container->empty()) continue;
            auto it = container->begin();
            std::advance(it, Pick(0, static_cast<int>(container->size()) - 1));
            // An object loses a field in 1 of 4 cases and has a value replaced in the other 3. A
            // list has an entry doubled in 1, dropped in 1 and replaced in 2.
            switch (Pick(0, 3)) {
                case 0:
                    if (container->is_object()) {
                        container->erase(it);
                        break;
                    }
                    // The copy goes to the end of the list, so a doubled hole brings its id along
                    // a second time.
                    container->push_back(*it);
                    break;
                case 1:
                    if (container->is_array()) {
                        container->erase(it);
                        break;
                    }
                    [[fallthrough]];
                default:
                    *it = RandomValue();
                    break;
            }
        }
        return document.dump();
    }

  private:
    // Both ends are included and low must not exceed high. Every call advances the shared
    // generator, so adding or removing one changes all later mutations.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    size_t Index(const std::string& text) {
        return static_cast<size_t>(Pick(0, static_cast<int>(text.size()) - 1));
    }

    std::string Token() {
        // Mixes punctuation that upsets the structure with whole values and fields that may still
        // fit where they land.
        static const char* tokens[] = {
            "{",  "}",     "[",          "]",          ",",
            ":",  "\"",    "null",       "true",       "-1",
            "0",  "1e999", "2147483648", "\"a\"",      "\"start\"",
            "[]", "{}",    "\\u0000",    "\"_x\": 1,", "\"kind\": \"boss\","};
        return tokens[Pick(0, std::size(tokens) - 1)];
    }

    std::string ReplaceNumber(const std::string& text) {
        // Also finds digits inside strings, so "Level1_1" offers two matches and a variant name or
        // an id can change as well.
        static const std::regex number(R"(-?\d+(\.\d+)?)");
        // The matches hold iterators into text, so text must stay untouched while they are used;
        // the edit is made on a copy.
        std::vector<std::smatch> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
             it != std::sregex_iterator(); ++it) {
            found.push_back(*it);
        }
        if (found.empty()) return text;
        // Small counts sit beside values just past a limit: 1000001 is one over the largest power,
        // and the last one is one over the largest unsigned 64-bit number.
        static const char* values[] = {"-1",
                                       "0",
                                       "1",
                                       "3",
                                       "4",
                                       "9",
                                       "10",
                                       "0.5",
                                       "-0",
                                       "1e38",
                                       "1000001",
                                       "-2147483649",
                                       "18446744073709551616"};
        const std::smatch& match = found[static_cast<size_t>(Pick(0, found.size() - 1))];
        std::string result = text;
        result.replace(static_cast<size_t>(match.position()), static_cast<size_t>(match.length()),
                       values[Pick(0, std::size(values) - 1)]);
        return result;
    }

    // Overwrites one quoted string with a copy of another, keys and values alike. The source stays
    // in place, so the result can hold the same key twice. Picking the same match for both leaves
    // the text unchanged.
    std::string SwapStrings(const std::string& text) {
        static const std::regex quoted(R"("[^"\\]*")");
        std::vector<std::smatch> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted);
             it != std::sregex_iterator(); ++it) {
            found.push_back(*it);
        }
        if (found.size() < 2) return text;
        const std::smatch& target = found[static_cast<size_t>(Pick(0, found.size() - 1))];
        std::string source = found[static_cast<size_t>(Pick(0, found.size() - 1))].str();
        std::string result = text;
        result.replace(static_cast<size_t>(target.position()), static_cast<size_t>(target.length()),
                       source);
        return result;
    }

    // An object or list somewhere in the document, deeper ones as likely as shallow ones.
    json* RandomContainer(json& root) {
        json* node = &root;
        // Goes one level deeper with a chance of 2 in 3 as long as there are children to enter: it
        // stops at the root 1 time in 3, one level down 2 times in 9.
        while (Pick(0, 2) != 0) {
            std::vector<json*> children;
            for (auto& child : *node) {
                // Empty containers are passed over because they have no entry to change.
                if ((child.is_object() || child.is_array()) && !child.empty()) {
                    children.push_back(&child);
                }
            }
            if (children.empty()) break;
            node = children[static_cast<size_t>(Pick(0, static_cast<int>(children.size()) - 1))];
        }
        return node;
    }

    // Mostly values that are valid somewhere in a level, such as a hole id, a point or a variant
    // name, so that they fail on meaning or range rather than on syntax. The last list repeats "a"
    // to provoke the duplicate checks.
    json RandomValue() {
        switch (Pick(0, 9)) {
            case 0:
                return nullptr;
            case 1:
                return Pick(-3, 12);
            case 2:
                return 0.25 * Pick(-8, 8);
            case 3:
                return "start";
            case 4:
                return json::array();
            case 5:
                return json::object();
            case 6:
                return json::array({0, 1});
            case 7:
                return Pick(0, 1) == 1;
            case 8:
                return "Level1_2";
            default:
                return json::array({"a", "b", "a"});
        }
    }

    std::mt19937 random_;
};

TEST(LevelMutations, MutatedFilesLoadOrAreRefusedWithOneLine) {
    const std::vector<std::string> names = {"minimal.json", "full.json", "second.json"};
    std::vector<std::string> texts;
    for (const auto& name : names) texts.push_back(levelformat_test::ReadFixture(name));

    Mutator mutator(20261222u);
    int loaded = 0;
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        // The file changes with i % 3 and the kind of mutation with i % 2, so every six rounds
        // pair each file with both kinds, 500 times each over the run.
        const std::string& name = names[i % names.size()];
        std::string text = i % 2 == 0 ? mutator.MutateText(texts[i % texts.size()])
                                      : mutator.MutateValue(texts[i % texts.size()]);
        auto result = LevelLoader::LoadString(text, name);
        if (result.ok()) {
            ++loaded;
            EXPECT_TRUE(result.error.empty());
            auto again = LevelLoader::LoadString(LevelWriter::Write(*result.level), name);
            // Stops the test on failure, as the next line dereferences the reloaded level; the
            // message carries the input needed to reproduce it.
            ASSERT_TRUE(again.ok()) << "iteration " << i << ": " << again.error << "\n" << text;
            EXPECT_EQ(*again.level, *result.level) << "iteration " << i << "\n" << text;
        } else {
            ++refused;
            ASSERT_EQ(result.error.rfind(name + ": ", 0), 0u) << "iteration " << i;
            EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
            // The name, a colon and a blank take size + 2 characters, so a longer line must also
            // give a reason.
            EXPECT_GT(result.error.size(), name.size() + 2);
        }
        for (const auto& warning : result.warnings) {
            EXPECT_EQ(warning.rfind(name + ": ", 0), 0u) << warning;
        }
    }
    // Both outcomes must occur, or the mutations are not reaching the checks.
    EXPECT_GT(loaded, 80);
    EXPECT_GT(refused, 1500);
}

}  // namespace
