/*
 * Builds an SVG document as text, with one column per entry of the vector it is given. Plot turns
 * an entry's position and its values into coordinates, and the helpers append elements to one
 * shared stream using that Plot. SVG paints later elements over earlier ones, so the order of the
 * calls in Svg decides what stays visible.
 */
#include "CurveChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

constexpr double kWidth = 960, kHeight = 520;
constexpr double kLeft = 56, kRight = 20;
constexpr double kTopPanel = 40, kTopHeight = 250;   // taps and losing weight
constexpr double kLowPanel = 340, kLowHeight = 120;  // share of first taps
constexpr double kTopScale = 8;                      // the top panel runs from 0 to this

// Formats a coordinate with one decimal, which keeps the file small and its text stable between
// runs.
std::string Num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Maps data to picture coordinates. SVG's y axis points down, so both Y functions subtract from 1
// to put larger values higher up.
class Plot {
  public:
    // The columns share 960 - 56 - 20 = 884 units, so 65 levels get 13.6 each. The floor of 1
    // avoids dividing by zero for an empty list.
    explicit Plot(size_t count) : step_((kWidth - kLeft - kRight) / std::max<size_t>(count, 1)) {}

    // The half step centres a point in its column: with 65 levels, index 0 lands at 56 + 6.8 =
    // 62.8.
    double X(size_t index) const { return kLeft + (index + 0.5) * step_; }
    double step() const { return step_; }
    // Values above kTopScale are held at the panel's upper edge: 0 gives 290, 2 gives 227.5, and
    // both 8 and 12 give 40.
    static double TopY(double value) {
        return kTopPanel + kTopHeight * (1 - std::min(value, kTopScale) / kTopScale);
    }
    // Expects a share from 0 to 1 and does not clamp it: 0 gives 460, 0.5 gives 400, 1 gives 340.
    static double LowY(double share) { return kLowPanel + kLowHeight * (1 - share); }

  private:
    double step_;
};

void Axes(std::ostringstream& svg, const Plot& plot, size_t count) {
    for (int v = 0; v <= kTopScale; v += 2) {
        svg << "<line x1='" << kLeft << "' x2='" << kWidth - kRight << "' y1='"
            << Num(Plot::TopY(v)) << "' y2='" << Num(Plot::TopY(v)) << "' stroke='#ddd'/>"
            << "<text x='" << kLeft - 8 << "' y='" << Num(Plot::TopY(v) + 4)
            << "' text-anchor='end'>" << v << "</text>\n";
    }
    for (int p = 0; p <= 100; p += 50) {
        svg << "<line x1='" << kLeft << "' x2='" << kWidth - kRight << "' y1='"
            << Num(Plot::LowY(p / 100.0)) << "' y2='" << Num(Plot::LowY(p / 100.0))
            << "' stroke='#ddd'/><text x='" << kLeft - 8 << "' y='"
            << Num(Plot::LowY(p / 100.0) + 4) << "' text-anchor='end'>" << p << "%</text>\n";
    }
    // Labels every fourth column to leave room for the text. The label is the position in the list
    // plus one (1, 5, 9), not the entry's number field.
    for (size_t i = 0; i < count; i += 4)
        svg << "<text x='" << Num(plot.X(i)) << "' y='" << kLowPanel + kLowHeight + 18
            << "' text-anchor='middle'>" << i + 1 << "</text>\n";
}

void Markers(std::ostringstream& svg, const Plot& plot, const std::vector<LevelFigures>& levels) {
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelFigures& level = levels[i];
        if (!level.boss && level.newMechanics.empty()) continue;
        // A boss level that also brings in a mechanic gets the boss colour only.
        const char* colour = level.boss ? "#c0392b" : "#27ae60";
        svg << "<line x1='" << Num(plot.X(i)) << "' x2='" << Num(plot.X(i)) << "' y1='" << kTopPanel
            << "' y2='" << kLowPanel + kLowHeight << "' stroke='" << colour
            << "' stroke-dasharray='3,3' stroke-opacity='0.6'/>\n";
    }
}

// Each bar fills 70% of its column, centred on X. A rect grows downwards from its y, so it starts
// at the value and reaches down to the zero line; an empty solution gives height 0.
void Bars(std::ostringstream& svg, const Plot& plot, const std::vector<LevelFigures>& levels) {
    for (size_t i = 0; i < levels.size(); ++i) {
        const double top = Plot::TopY(static_cast<double>(levels[i].shortest.size()));
        svg << "<rect x='" << Num(plot.X(i) - plot.step() * 0.35) << "' y='" << Num(top)
            << "' width='" << Num(plot.step() * 0.7) << "' height='" << Num(Plot::TopY(0) - top)
            << "' fill='#7f9cc2'/>\n";
    }
}

// `value` must return a finished y coordinate, not a raw figure, so the same function can draw in
// either panel.
template <typename Value>
void Line(std::ostringstream& svg, const Plot& plot, const std::vector<LevelFigures>& levels,
          Value value, const char* colour) {
    svg << "<polyline fill='none' stroke='" << colour << "' stroke-width='2' points='";
    for (size_t i = 0; i < levels.size(); ++i)
        svg << Num(plot.X(i)) << ',' << Num(value(levels[i])) << ' ';
    svg << "'/>\n";
}

void Legend(std::ostringstream& svg) {
    svg << "<text x='" << kLeft << "' y='24' font-weight='bold'>Shortest solution (bars, taps) "
        << "and losing orders per winning one (line, powers of two)</text>\n"
        << "<text x='" << kLeft << "' y='" << kLowPanel - 12
        << "' font-weight='bold'>First taps after which the level can still be won</text>\n"
        << "<text x='" << kWidth - kRight << "' y='24' text-anchor='end'>"
        << "<tspan fill='#27ae60'>new mechanic</tspan>  <tspan fill='#c0392b'>boss</tspan>"
        << "</text>\n";
}

}  // namespace

std::string CurveChart::Svg(const std::vector<LevelFigures>& levels) {
    const Plot plot(levels.size());
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kWidth << "' height='" << kHeight
        << "' font-family='sans-serif' font-size='12'>\n<rect width='100%' height='100%' "
           "fill='white'/>\n";
    // Grid and markers come before the bars and curves, so they lie behind the data.
    Axes(svg, plot, levels.size());
    Markers(svg, plot, levels);
    Bars(svg, plot, levels);
    Line(
        svg, plot, levels, [](const LevelFigures& l) { return Plot::TopY(l.losingWeight()); },
        "#e67e22");
    Line(
        svg, plot, levels, [](const LevelFigures& l) { return Plot::LowY(l.firstTapWinShare()); },
        "#2c3e50");
    Legend(svg);
    svg << "<text x='" << (kLeft + kWidth - kRight) / 2 << "' y='" << kHeight - 8
        << "' text-anchor='middle'>level</text>\n</svg>\n";
    return svg.str();
}
