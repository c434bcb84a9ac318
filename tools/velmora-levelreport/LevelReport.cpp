/*
 * Assembles a Markdown page from a fixed introduction and one table row per entry, in the order
 * given. The introduction ends with the table's header, so the rows written after it complete that
 * table. Free text passes through Cell, which keeps it from breaking a row.
 */
#include "LevelReport.h"

#include <cstdio>
#include <sstream>

namespace {

// The last two lines are the header and alignment rows of a nine-column table. Nothing may come
// between them and the first row, and a change of columns here needs the same change in Markdown.
const char* const kIntro = R"(# The levels

Velmora has 65 levels, each one file in `assets/levels` (see `level-format.md`). Every level
is designed by hand; its `_note` says what it teaches or tests. Each mechanic is brought in
by a level that teaches it alone (the "New" column), and later levels mix it with what came
before; `tests/levelformat/CurriculumTest.cpp` holds the game to that.

The figures below are measured, not guessed: `velmora-levelcheck --json` plays every level
on the headless game and searches tap sequences, shortest first, each tap followed by letting
play settle.

- **Taps**: the shortest winning tap sequence (recorded in `assets/levels/solutions.json`).
- **Winning / losing**: tap orders of the search that win (all of the shortest length) and
  that lose the level; orders that reach a position already seen are not played on.
- **First taps**: of the first taps that change anything, those after which the level can
  still be won within three taps more than the shortest solution (and the checker's depth
  of 8): how forgiving the start is.

Renew this page with `bash scripts/level-report.sh` and the pictures with
`bash scripts/render-level-previews.sh`.

![The difficulty curve](levels/curve.svg)

The curve climbs in waves: a level that brings in a mechanic (green) is gentle, the levels
after it mix the new piece with the old ones and grow harder, the levels before a boss (red)
climb towards it, and a breather follows each boss.

| Level | New | Taps | Shortest solution | Winning | Losing | First taps | What it teaches | Preview |
|---:|---|---:|---|---:|---:|---:|---|---|
)";

// Puts the separator before every item but the first, so an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& items, const char* separator) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? separator : "") + items[i];
    return out;
}

// A note may hold characters that end a table cell.
std::string Cell(std::string text) {
    // A bare pipe would start a new cell and a line break would end the row, so "a|b" becomes
    // "a\|b" and a line break becomes a space.
    std::string out;
    for (char c : text) {
        if (c == '|')
            out += "\\|";
        else if (c == '\n')
            out += ' ';
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string LevelReport::Markdown(const std::vector<LevelFigures>& levels) {
    std::ostringstream md;
    md << kIntro;
    for (const LevelFigures& level : levels) {
        std::string fresh = Joined(level.newMechanics, ", ");
        // The boss mark shares the "New" column with the mechanics, and needs the comma only when
        // some are listed.
        if (level.boss) fresh += fresh.empty() ? "boss level" : ", boss level";
        char share[64];
        // Two ints and " of " take at most 26 characters, so the buffer cannot cut the text short.
        std::snprintf(share, sizeof share, "%d of %d", level.firstTapsWinning, level.firstTaps);
        // The cells follow the header's order. The picture link is relative to the page and built
        // from the level's number.
        md << "| " << level.number << " | " << Cell(fresh) << " | " << level.shortest.size()
           << " | " << Joined(level.shortest, " → ") << " | " << level.winning << " | "
           << level.losing << " | " << share << " | " << Cell(level.note)
           << " | [picture](levels/Level" << level.number << ".png) |\n";
    }
    return md.str();
}
