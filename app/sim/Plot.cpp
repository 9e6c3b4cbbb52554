// The design-review plot of a bot run: coins and income per second over game
// time on a log scale, the milestones marked where they happened.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/sim/Bots.h"

namespace sim {

namespace {

// The margins leave 850 by 430 units for the curves; the title, decade labels and hour labels sit
// in the border around them.
constexpr double kWidth = 960, kHeight = 540;
constexpr double kLeft = 80, kRight = 30, kTop = 50, kBottom = 60;

// Goes character by character, so the '&' of an entity it writes is not escaped again. Quotes pass
// unchanged, which suits text between tags but not attribute values.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

}  // namespace

bool WriteSvg(const std::string& path, const BotRun& run, const BotReport& report) {
  // Keeps the division in `x` away from zero for a run of no length.
  const double hours = std::max(run.hours, 1e-6);
  double lo = 0, hi = 1;  // decades shown
  bool any = false;
  for (const Sample& s : report.samples) {
    for (double v : {s.coins, s.income}) {
      if (v <= 0) continue;
      const double d = std::log10(v);
      // The first positive value replaces the defaults of 0 and 1; later ones only widen the
      // range.
      lo = any ? std::min(lo, d) : d;
      hi = any ? std::max(hi, d) : d;
      any = true;
    }
  }
  // Rounds outwards to whole decades: values from 50 to 30000 have logarithms 1.7 to 4.48 and give
  // 0 to 5. `lo` never exceeds 0, and `hi` stays at least one above it, so `y` never divides by
  // zero.
  lo = std::floor(std::min(lo, 0.0));
  hi = std::max(std::ceil(hi), lo + 1);
  const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  auto x = [&](double seconds) { return kLeft + plotW * std::clamp(seconds / 3600.0 / hours, 0.0, 1.0); };
  // SVG's y grows downwards, hence the `1.0 -`. Zero and negative values have no logarithm and are
  // drawn on the bottom edge, so the curve stays unbroken.
  auto y = [&](double v) {
    const double d = v > 0 ? std::log10(v) : lo;
    return kTop + plotH * (1.0 - (d - lo) / (hi - lo));
  };

  std::ostringstream svg;
  svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kWidth << "' height='" << kHeight
      << "' font-family='sans-serif' font-size='12'>\n<rect width='100%' height='100%' fill='white'/>\n";
  svg << "<text x='" << kLeft << "' y='28' font-size='16' font-weight='bold'>Cubeworks: " << Escape(run.bot)
      << " bot, " << run.hours << " h of play</text>\n";
  // Decade grid and labels.
  const int step = std::max(1, static_cast<int>((hi - lo) / 10));
  for (int d = static_cast<int>(lo); d <= static_cast<int>(hi); d += step) {
    const double yy = kTop + plotH * (1.0 - (d - lo) / (hi - lo));
    svg << "<line x1='" << kLeft << "' x2='" << kWidth - kRight << "' y1='" << yy << "' y2='" << yy
        << "' stroke='#e4e4e4'/><text x='" << kLeft - 8 << "' y='" << yy + 4 << "' text-anchor='end'>1e" << d
        << "</text>\n";
  }
  // Holds the hour labels to about a dozen: 30 hours give a step of 3, with labels from 0 to 30.
  const int hourStep = std::max(1, static_cast<int>(std::ceil(hours / 12)));
  for (int h = 0; h <= static_cast<int>(hours); h += hourStep) {
    const double xx = x(h * 3600.0);
    svg << "<text x='" << xx << "' y='" << kHeight - kBottom + 18 << "' text-anchor='middle'>" << h << " h</text>\n";
  }
  svg << "<rect x='" << kLeft << "' y='" << kTop << "' width='" << plotW << "' height='" << plotH
      << "' fill='none' stroke='#888'/>\n";
  // Milestones: a dashed line each, labelled along it.
  for (const Milestone& m : report.milestones) {
    const double xx = x(m.time);
    svg << "<line x1='" << xx << "' x2='" << xx << "' y1='" << kTop << "' y2='" << kTop + plotH
        << "' stroke='#c9a227' stroke-dasharray='3,3'/><text transform='translate(" << xx + 3 << ',' << kTop + 8
        << ") rotate(90)' font-size='10' fill='#8a6d00'>" << Escape(m.what) << "</text>\n";
  }
  // Draws one curve over all samples; `pick` chooses the field, so both curves share the same
  // axes.
  auto series = [&](auto pick, const char* colour) {
    svg << "<polyline fill='none' stroke='" << colour << "' stroke-width='2' points='";
    for (const Sample& s : report.samples) svg << x(s.time) << ',' << y(pick(s)) << ' ';
    svg << "'/>\n";
  };
  series([](const Sample& s) { return s.coins; }, "#2a7ab9");
  series([](const Sample& s) { return s.income; }, "#d1495b");
  svg << "<text x='" << kLeft + 10 << "' y='" << kTop + plotH - 24 << "' fill='#2a7ab9'>coins in the wallet</text>\n";
  svg << "<text x='" << kLeft + 10 << "' y='" << kTop + plotH - 10 << "' fill='#d1495b'>income per second</text>\n";
  svg << "<text x='" << kLeft + plotW / 2 << "' y='" << kHeight - 15 << "' text-anchor='middle'>game time</text>\n";
  svg << "</svg>\n";
  std::ofstream out(path);
  out << svg.str();
  out.close();
  // Closing first flushes the buffer, so a failed write shows here as well as a file that could
  // not be opened.
  return !out.fail();
}

}  // namespace sim
