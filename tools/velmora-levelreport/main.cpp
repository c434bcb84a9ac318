// velmora-levelreport CHECK.json LEVELS_DIR DOCS_DIR
//
// Writes DOCS_DIR/levels.md (how the levels are taught and what the checker measured, one
// table line a level) and DOCS_DIR/levels/curve.svg (the difficulty curve) from the output of
// `velmora-levelcheck LEVELS_DIR --json` and the level files themselves. Exit status 1 when
// the checker's output or a level cannot be read, 2 for a bad command line.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CurveChart.h"
#include "LevelReport.h"
#include "app/Simulator.h"
#include "levels/format/LevelLoader.h"
#include "levels/format/LevelMechanics.h"

namespace fs = std::filesystem;
using namespace levels::format;

namespace {

std::optional<nlohmann::json> ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

// The checker's figures and the level file's note and pieces; `known` gathers the mechanics
// of the levels before, so that what is new shows.
std::optional<LevelFigures> Figures(const nlohmann::json& checked, const fs::path& levelsDir,
                                    std::set<Mechanic>& known) {
    LevelFigures figures;
    const fs::path file = levelsDir / checked.value("level", std::string());
    figures.number = Simulator::IdFromFileName(file).value_or(0);
    auto loaded = LevelLoader::LoadFile(file);
    auto raw = ReadJson(file);
    if (!loaded.ok() || !raw) {
        std::fprintf(stderr, "velmora-levelreport: %s cannot be read\n", file.string().c_str());
        return std::nullopt;
    }
    figures.note = raw->value("_note", std::string());
    for (Mechanic m : LevelMechanics::Of(*loaded.level))
        if (known.insert(m).second) figures.newMechanics.emplace_back(LevelMechanics::Name(m));
    figures.boss = loaded.level->typeLevel == TypeLevel::Boss;
    figures.shortest = checked.value("shortest", std::vector<std::string>());
    figures.winning = checked.value("winning", 0);
    figures.losing = checked.value("losing", 0);
    figures.firstTaps = checked.value("firstTaps", 0);
    figures.firstTapsWinning = checked.value("firstTapsWinning", 0);
    return figures;
}

bool Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file);
    out << text;
    if (!out) std::fprintf(stderr, "velmora-levelreport: cannot write %s\n", file.string().c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: velmora-levelreport CHECK.json LEVELS_DIR DOCS_DIR\n");
        return 2;
    }
    auto check = ReadJson(argv[1]);
    if (!check || !check->contains("levels") || !(*check)["levels"].is_array()) {
        std::fprintf(stderr, "velmora-levelreport: %s is not velmora-levelcheck --json output\n",
                     argv[1]);
        return 1;
    }
    std::vector<LevelFigures> levels;
    std::set<Mechanic> known;
    for (const auto& checked : (*check)["levels"]) {
        auto figures = Figures(checked, argv[2], known);
        if (!figures) return 1;
        levels.push_back(std::move(*figures));
    }
    const fs::path docs = argv[3];
    bool ok = Write(docs / "levels.md", LevelReport::Markdown(levels));
    ok = Write(docs / "levels" / "curve.svg", CurveChart::Svg(levels)) && ok;
    return ok ? 0 : 1;
}
