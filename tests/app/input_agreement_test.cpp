// Every input box and scroll bar of the windows accepts and refuses the same
// texts as the command-line option made from the same input table.
#include <QScrollBar>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

#include "calculators/atmosphere_calc.h"
#include "calculators/atmosphere_window.h"
#include "calculators/common_inputs.h"
#include "calculators/intersection_calc.h"
#include "calculators/intersection_window.h"
#include "calculators/magvar_calc.h"
#include "calculators/magvar_window.h"
#include "calculators/point_calc.h"
#include "calculators/point_window.h"
#include "calculators/speed_calc.h"
#include "calculators/speed_window.h"
#include "calculators/tracks_calc.h"
#include "calculators/tracks_window.h"
#include "cli/cli.h"
#include "core/numtext.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

bool CliAccepts(std::vector<std::string> args, const std::string& option, const std::string& text) {
    args.push_back("--" + option + "=" + text);
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    EXPECT_TRUE(status == 0 || status == 2) << err.str();
    return status == 0;
}

// Texts around the box's range and its key filter.
std::vector<std::string> Probes(const InputSpec& s) {
    std::vector<std::string> texts = {"", "-", "0", "-0", "00", "1.5", "1,5", ".5", "5.", "+5",
                                      "1e3", "abc", " 5", "5 ", "--5"};
    const double step = s.real ? 0.01 : 1;
    for (double v : {s.min, s.max, s.min - step, s.max + step, s.min + step, s.max - step}) {
        texts.push_back(NumberText(v));
        texts.push_back(s.real ? FormatMask(v, "0.00") : FormatMask(v, "0"));
    }
    texts.push_back(std::string(static_cast<size_t>(s.maxLength), '1'));
    texts.push_back(std::string(static_cast<size_t>(s.maxLength) + 1, '1'));
    texts.push_back("0" + NumberText(s.max));
    return texts;
}

struct BoxCase {
    const char* name;
    std::function<CalcForm*()> make;
    std::vector<const char*> clicks;  // options chosen before typing
    std::function<InputSpec()> spec;
    std::vector<std::string> cli;     // the command with every other required input
};

class BoxAgreement : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxAgreement, SameTextsAcceptedAndRefused) {
    const BoxCase& c = GetParam();
    ResetProgramState();
    std::unique_ptr<CalcForm> form(c.make());
    form->Show();
    QWidget* w = form->Window();
    for (const char* option : c.clicks) Click(w, option);
    const InputSpec spec = c.spec();
    const QString boxName = QString("InBox%1").arg(spec.index);
    auto* box = Child<QLineEdit>(w, boxName);
    ASSERT_NE(box, nullptr);
    int accepted = 0;
    for (const std::string& text : Probes(spec)) {
        box->clear();
        Type(w, boxName, QString::fromStdString(text));
        const bool windowAccepts =
            box->text().toStdString() == text && InputValid.at(static_cast<size_t>(spec.index));
        EXPECT_EQ(CliAccepts(c.cli, spec.option, text), windowAccepts) << c.name << " '" << text << "'";
        accepted += windowAccepts;
    }
    EXPECT_GE(accepted, 3) << "the probes must reach inside the range";
}

CalcForm* NewAtmosphere() { return new AtmosphereWindow; }
CalcForm* NewSpeed() { return new SpeedWindow; }

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxAgreement,
    ::testing::Values(
        BoxCase{"altitude ft true", NewAtmosphere, {"OptAltUnits0", "OptAlt0"},
                [] { return AtmosphereAltitudeInput(0, 0); }, {"atmosphere"}},
        BoxCase{"altitude ft geopotential", NewAtmosphere, {"OptAltUnits0", "OptAlt1"},
                [] { return AtmosphereAltitudeInput(0, 1); },
                {"atmosphere", "--altitude-type", "geopotential"}},
        BoxCase{"altitude m true", NewAtmosphere, {"OptAltUnits1", "OptAlt0"},
                [] { return AtmosphereAltitudeInput(1, 0); }, {"atmosphere", "--altitude-unit", "m"}},
        BoxCase{"altitude m geopotential", NewAtmosphere, {"OptAltUnits1", "OptAlt1"},
                [] { return AtmosphereAltitudeInput(1, 1); },
                {"atmosphere", "--altitude-unit", "m", "--altitude-type", "geopotential"}},
        BoxCase{"cas", NewSpeed, {"Optinput0"}, [] { return SpeedValueInput(0); },
                {"speed", "--fl", "350"}},
        BoxCase{"tas", NewSpeed, {"Optinput1"}, [] { return SpeedValueInput(1); },
                {"speed", "--fl", "350"}},
        BoxCase{"mach", NewSpeed, {"Optinput2"}, [] { return SpeedValueInput(2); },
                {"speed", "--fl", "350"}},
        BoxCase{"flight level", NewSpeed, {"Optinput0"}, [] { return FlightLevelInput(); },
                {"speed", "--cas", "280"}}));

struct ScrollCase {
    const char* name;
    std::function<CalcForm*()> make;
    std::vector<const char*> clicks;
    std::function<ScrollSpec()> spec;
    std::vector<std::string> cli;
};

class ScrollAgreement : public ::testing::TestWithParam<ScrollCase> {};

// The command line takes the value a bar position stands for; it accepts
// exactly the values of the bar's positions.
TEST_P(ScrollAgreement, SameRange) {
    const ScrollCase& c = GetParam();
    ResetProgramState();
    std::unique_ptr<CalcForm> form(c.make());
    form->Show();
    QWidget* w = form->Window();
    for (const char* option : c.clicks) Click(w, option);
    const ScrollSpec spec = c.spec();
    auto* bar = Child<QScrollBar>(w, QString::fromStdString(spec.name));
    ASSERT_NE(bar, nullptr);
    const std::string mask = spec.decimals ? "0." + std::string(spec.decimals, '0') : "0";
    for (int v = bar->minimum() - 2; v <= bar->maximum() + 2; ++v) {
        const double shown = (spec.origin + v) / std::pow(10.0, spec.decimals);
        const bool onBar = v >= bar->minimum() && v <= bar->maximum();
        EXPECT_EQ(CliAccepts(c.cli, spec.option, FormatMask(shown, mask)), onBar) << c.name << " " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bars, ScrollAgreement,
    ::testing::Values(
        ScrollCase{"atmosphere delta ISA", NewAtmosphere, {"CheckNSA"}, DeltaIsaScroll,
                   {"atmosphere", "--altitude", "0"}},
        ScrollCase{"mslp hPa", NewAtmosphere, {"CheckNSA", "OptUnits0"}, [] { return MslpScroll(0); },
                   {"atmosphere", "--altitude", "0"}},
        ScrollCase{"mslp inHg", NewAtmosphere, {"CheckNSA", "OptUnits1"}, [] { return MslpScroll(1); },
                   {"atmosphere", "--altitude", "0", "--units", "us"}},
        ScrollCase{"speed delta ISA", NewSpeed, {}, DeltaIsaScroll,
                   {"speed", "--cas", "280", "--fl", "350"}}));

}  // namespace

// ---- Navigation windows: coordinate parts, tracks, distances, variations ----


namespace {

using CliFor = std::function<std::vector<std::string>(const std::string& text)>;

struct NavBoxCase {
    const char* name;
    std::function<CalcForm*()> make;
    std::vector<const char*> clicks;
    InputSpec spec;
    CliFor cli;  // the command line with the text in place of the box
};

class NavBoxAgreement : public ::testing::TestWithParam<NavBoxCase> {};

bool CliTakes(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    EXPECT_TRUE(status == 0 || status == 2) << err.str();
    return status == 0;
}

TEST_P(NavBoxAgreement, SameTextsAcceptedAndRefused) {
    const NavBoxCase& c = GetParam();
    ResetProgramState();
    std::unique_ptr<CalcForm> form(c.make());
    form->Show();
    QWidget* w = form->Window();
    for (const char* option : c.clicks) Click(w, option);
    const QString boxName = QString("InBox%1").arg(c.spec.index);
    auto* box = Child<QLineEdit>(w, boxName);
    ASSERT_NE(box, nullptr);
    int accepted = 0;
    for (const std::string& text : Probes(c.spec)) {
        box->clear();
        Type(w, boxName, QString::fromStdString(text));
        const bool windowAccepts =
            box->text().toStdString() == text && InputValid.at(static_cast<size_t>(c.spec.index));
        EXPECT_EQ(CliTakes(c.cli(text)), windowAccepts) << c.name << " '" << text << "'";
        accepted += windowAccepts;
    }
    EXPECT_GE(accepted, 3) << "the probes must reach inside the range";
}

CalcForm* NewTracks() { return new TracksWindow; }
CalcForm* NewPoint() {
    auto* w = new PointWindow;
    w->DistUnit = 0;
    return w;
}
CalcForm* NewIntersection() { return new IntersectionWindow; }
CalcForm* NewMagVar() { return new MagVarWindow; }

// A point "N<d>:<m>:<s>,E<d>:<m>:<s>" with one part replaced by text.
std::string PointWith(int part, const std::string& text) {
    std::string p[6] = {"45", "30", "15", "002", "20", "10"};
    p[part] = text;
    return "N" + p[0] + ":" + p[1] + ":" + p[2] + ",E" + p[3] + ":" + p[4] + ":" + p[5];
}

std::vector<NavBoxCase> NavBoxCases() {
    std::vector<NavBoxCase> cases;
    const PointInputs from = TracksOriginInputs(), to = TracksDestinationInputs();
    const std::vector<InputSpec> fromBoxes = AllBoxes(from), toBoxes = AllBoxes(to);
    for (int part = 0; part < 6; ++part) {
        cases.push_back({"tracks origin part", NewTracks, {}, fromBoxes[part], [part](const std::string& t) {
                             return std::vector<std::string>{"tracks", "--from", PointWith(part, t), "--to", "N1,E1"};
                         }});
        cases.push_back({"tracks destination part", NewTracks, {}, toBoxes[part], [part](const std::string& t) {
                             return std::vector<std::string>{"tracks", "--from", "N1,E1", "--to", PointWith(part, t)};
                         }});
        cases.push_back({"point origin part", NewPoint, {}, AllBoxes(PointOriginInputs())[part],
                         [part](const std::string& t) {
                             return std::vector<std::string>{"point", "--from", PointWith(part, t), "--track", "1", "--distance", "1"};
                         }});
        cases.push_back({"intersection second point part", NewIntersection, {},
                         AllBoxes(IntersectionPointInputs(1))[part], [part](const std::string& t) {
                             return std::vector<std::string>{"intersect", "--from1", "N0,E0", "--track1", "45",
                                                             "--from2", PointWith(part, t), "--track2", "300"};
                         }});
    }
    const std::vector<InputSpec> mv = AllBoxes(MagVarPointInputs());
    for (int part = 0; part < 4; ++part) {
        cases.push_back({"magvar coordinate part", NewMagVar, {}, mv[part], [part](const std::string& t) {
                             std::string p[4] = {"48", "51", "002", "21"};
                             p[part] = t;
                             return std::vector<std::string>{"magvar", "--lat", "N" + p[0] + ":" + p[1],
                                                             "--lon", "E" + p[2] + ":" + p[3]};
                         }});
    }
    cases.push_back({"magvar altitude", NewMagVar, {}, MagVarAltitudeInput(), [](const std::string& t) {
                         return std::vector<std::string>{"magvar", "--lat", "N1", "--lon", "E1", "--altitude=" + t};
                     }});
    cases.push_back({"point track", NewPoint, {}, PointTrackInput(), [](const std::string& t) {
                         return std::vector<std::string>{"point", "--from", "N1,E1", "--track=" + t, "--distance", "1"};
                     }});
    cases.push_back({"point variation", NewPoint, {"OptTRK1"}, PointVariationInput(), [](const std::string& t) {
                         // An empty box is the option left out.
                         std::vector<std::string> a = {"point", "--from", "N1,E1", "--track", "1", "--distance", "1", "--magnetic"};
                         if (!t.empty()) a.push_back("--variation=" + t);
                         return a;
                     }});
    const char* units[4] = {"nm", "km", "m", "ft"};
    const char* clicks[4] = {"OptDist0", "OptDist1", "OptDist2", "OptDist3"};
    for (int u = 0; u < 4; ++u) {
        const std::string unit = units[u];
        cases.push_back({"point distance", NewPoint, {clicks[u]}, PointDistanceInput(u), [unit](const std::string& t) {
                             return std::vector<std::string>{"point", "--from", "N1,E1", "--track", "1",
                                                             "--unit", unit, "--distance=" + t};
                         }});
    }
    for (int p = 0; p < 2; ++p) {
        cases.push_back({"intersection track", NewIntersection, {}, IntersectionTrackInput(p), [p](const std::string& t) {
                             std::vector<std::string> a = {"intersect", "--from1", "N0,E0", "--from2", "N1,E1"};
                             a.push_back(p == 0 ? "--track2" : "--track1");
                             a.push_back("300");
                             a.push_back((p == 0 ? "--track1=" : "--track2=") + t);
                             return a;
                         }});
        cases.push_back({"intersection variation", NewIntersection, {"OptTRK1"}, IntersectionVariationInput(p),
                         [p](const std::string& t) {
                             std::vector<std::string> a = {"intersect", "--from1", "N0,E0", "--track1", "45", "--from2",
                                                           "N1,E1", "--track2", "300", "--magnetic"};
                             if (!t.empty()) a.push_back((p == 0 ? "--variation1=" : "--variation2=") + t);
                             return a;
                         }});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Navigation, NavBoxAgreement, ::testing::ValuesIn(NavBoxCases()));

}  // namespace
