// report.html in a real browser: headless Chromium lays out a report of a known model at the
// two widths engineers use; the rendered DOM must carry exactly the timeline marks, density
// and heatmap cells of triage.json, and no two labels of a picture may overlap. The page and
// its screenshots land in the build folder (tests/triage-screenshots/) for a look by eye.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>

#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/triage/report_fixture.hpp"
#include "triage/report_writers.hpp"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kWidths[] = {1280, 1920};

// Run in the page by the test only (the report itself has no script): the boxes of every text
// of every picture, checked pair by pair, and the smallest font size as drawn.
const char* const kProbe = R"(<script>
(function () {
  const overlaps = [];
  let smallest = 1e9;
  document.querySelectorAll('svg').forEach(function (svg, s) {
    const boxes = Array.from(svg.querySelectorAll('text')).map(function (t) {
      smallest = Math.min(smallest, parseFloat(getComputedStyle(t).fontSize) * svg.getScreenCTM().a);
      return {box: t.getBoundingClientRect(), text: t.textContent};
    });
    const frame = svg.getBoundingClientRect();
    for (let i = 0; i < boxes.length; ++i) {
      const a = boxes[i].box;
      if (a.left < frame.left - 0.5 || a.right > frame.right + 0.5) overlaps.push('outside ' + svg.getAttribute('class') + ': ' + boxes[i].text);
      for (let j = i + 1; j < boxes.length; ++j) {
        const b = boxes[j].box;
        const x = Math.min(a.right, b.right) - Math.max(a.left, b.left);
        const y = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
        if (x > 0.5 && y > 0.5) overlaps.push(svg.getAttribute('class') + ' ' + s + ': ' + boxes[i].text + ' / ' + boxes[j].text);
      }
    }
  });
  document.body.setAttribute('data-overlaps', JSON.stringify(overlaps));
  document.body.setAttribute('data-smallest-font', smallest.toFixed(1));
})();
</script>)";

// A file that cannot be opened reads as an empty string, which the screenshot test then rejects by
// its size check.
std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_text(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Builds the switches shared by the DOM dump and the screenshot runs. The caller names a profile
// folder inside its temporary folder, so no state comes from, or stays in, the user's own browser
// profile.
std::vector<std::string> chromium_words(int width, int height, const std::string& profile) {
  std::vector<std::string> words = {"--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                    "--hide-scrollbars", "--user-data-dir=" + profile,
                                    "--window-size=" + std::to_string(width) + "," + std::to_string(height)};
  if (geteuid() == 0) words.insert(words.begin(), "--no-sandbox");  // the sandbox refuses root
  return words;
}

// Every element that opens with `<tag class="name"`, as its attribute map.
std::vector<std::map<std::string, std::string>> elements(const std::string& dom, const std::string& tag,
                                                         const std::string& name) {
  std::vector<std::map<std::string, std::string>> found;
  // The closing quote is part of the search text, so class must be the first attribute and hold
  // this one name: "mark" does not match "mark wide".
  const std::string open = "<" + tag + " class=\"" + name + "\"";
  const std::regex attribute(R"(([a-z-]+)="([^"]*)\")");
  for (std::size_t at = dom.find(open); at != std::string::npos; at = dom.find(open, at + 1)) {
    // The head stops before the first '>', so the attributes of child elements stay out of the
    // map. This relies on attribute values that hold no '>' themselves.
    const std::string head = dom.substr(at, dom.find('>', at) - at);
    std::map<std::string, std::string> attributes;
    // From `<g class="mark" data-lane="2"` this collects class = mark and data-lane = 2. The
    // default-constructed iterator marks the end of the matches.
    for (std::sregex_iterator it(head.begin(), head.end(), attribute), end; it != end; ++it) {
      attributes[(*it)[1]] = (*it)[2];
    }
    found.push_back(std::move(attributes));
  }
  return found;
}

// dump() would put quotes around a string, while the DOM attributes hold bare text; a number such
// as 3 becomes "3" either way.
std::string text_of(const json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// Renders one sample report for each test. SetUp produces the page and the JSON from the same
// Report, so the JSON can supply the expected values for what Chromium draws. Tests that inspect
// the DOM load the copy with the probe, and the screenshots use the page without it.
class Browser : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing browser gives
    // this one message.
    ASSERT_TRUE(std::string(CHROMIUM_PROGRAM).find("NOTFOUND") == std::string::npos && fs::exists(CHROMIUM_PROGRAM))
        << "Chromium is missing: tools/install-deps.sh installs the Debian package chromium";
    report_ = triage_test::sample_report(20000);
    html_ = triage::report_html(report_);
    document_ = json::parse(triage::triage_json(report_));
    write_text(dir_.file("report.html"), html_);
    std::string probe = html_;
    // The script goes before the last closing body tag, so every picture has been parsed by the
    // time it measures the labels.
    probe.insert(probe.rfind("</body>"), kProbe);
    write_text(dir_.file("probe.html"), probe);
  }

  // Returns the page as Chromium serialises it after running the probe, so the data- attributes
  // the script sets on the body are included. The check on the status does not stop the test,
  // since a function that returns a value cannot use ASSERT.
  std::string dom_at(int width) {
    std::vector<std::string> words = chromium_words(width, 1000, dir_.file("profile-dom"));
    words.push_back("--dump-dom");
    words.push_back("file://" + dir_.file("probe.html"));
    const test_support::RunResult run = test_support::run_program(CHROMIUM_PROGRAM, words, dir_.path(), "", 60);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  }

  triage::Report report_;
  std::string html_;
  json document_;
  test_support::TempDir dir_;
};

TEST_F(Browser, TimelineMarksAndDensityAreThoseOfTheJson) {
  const std::string dom = dom_at(1280);
  const json& timeline = document_["traces"][0]["timeline"];
  const auto marks = elements(dom, "g", "mark");
  // The search spans the whole page, so equal counts also mean that no picture holds marks beyond
  // those of the first trace.
  ASSERT_EQ(marks.size(), timeline["marks"].size());
  // Without this, a sample with no marks would pass the loop below without comparing anything.
  ASSERT_FALSE(marks.empty());
  // Marks are paired by position: the page must draw them in the order the JSON lists them.
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const json& mark = timeline["marks"][i];
    SCOPED_TRACE(mark.dump());
    EXPECT_EQ(marks[i].at("data-lane"), text_of(mark["lane"]));
    EXPECT_EQ(marks[i].at("data-power-on"), text_of(mark["power_on"]));
    EXPECT_EQ(marks[i].at("data-start-ms"), text_of(mark["start_ms"]));
    EXPECT_EQ(marks[i].at("data-count"), text_of(mark["count"]));
    EXPECT_EQ(marks[i].at("data-level"), text_of(mark["level"]));
  }
  // The shaded runs of each lane add up to the lane's entries.
  std::map<std::string, std::uint64_t> drawn;
  // A lane may be drawn as several rectangles; runs of 120 and 30 entries, for instance, add up to
  // 150.
  for (const auto& run : elements(dom, "rect", "density")) drawn[run.at("data-lane")] += std::stoull(run.at("data-entries"));
  const json& lanes = document_["traces"][0]["lanes"];
  // A lane gets into the map only through a rectangle, so this also demands at least one for each
  // lane of the JSON.
  ASSERT_EQ(drawn.size(), lanes.size());
  for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
    EXPECT_EQ(drawn[std::to_string(lane)], lanes[lane]["entries"].get<std::uint64_t>()) << lane;
  }
}

TEST_F(Browser, HeatmapCellsAndSuspectsAreThoseOfTheJson) {
  const std::string dom = dom_at(1280);
  const auto cells = elements(dom, "g", "cell");
  std::size_t expected_cells = 0;
  for (const json& diagnosis : document_["loop_diagnosis"]) expected_cells += diagnosis["cells"].size();
  // Must hold before the slicing below, which indexes cells by the counts in the JSON.
  ASSERT_EQ(cells.size(), expected_cells);
  // Cells by controller, path, loop, unit and drive (-1 for the controller's own block).
  std::map<std::string, const std::map<std::string, std::string>*> drawn;
  // The DOM list is flat, so the pictures are told apart by counting. With 40 and 12 cells, the
  // first diagnosis owns indices 0 to 39 and the second 40 to 51. This needs the pictures in the
  // order of loop_diagnosis.
  std::size_t offset = 0;
  for (std::size_t d = 0; d < document_["loop_diagnosis"].size(); ++d) {
    const json& diagnosis = document_["loop_diagnosis"][d];
    std::map<std::string, const std::map<std::string, std::string>*> in_picture;
    for (std::size_t i = offset; i < offset + diagnosis["cells"].size(); ++i) {
      const auto& c = cells[i];
      // Controller 0, path 0, loop 1, unit 4 and drive 7 give the key "001/4/7". The map stores
      // pointers into cells, which stays unchanged while they are used.
      in_picture[c.at("data-ctl") + c.at("data-path") + c.at("data-loop") + "/" + c.at("data-unit") + "/" +
                 c.at("data-drive")] = &c;
    }
    offset += diagnosis["cells"].size();
    for (const json& cell : diagnosis["cells"]) {
      const std::string unit = cell.contains("unit") ? text_of(cell["unit"]) : "-1";
      const std::string drive = cell.contains("drive") ? text_of(cell["drive"]) : "-1";
      const std::string key = text_of(cell["ctl"]) + text_of(cell["path"]) + text_of(cell["loop"]) + "/" + unit + "/" + drive;
      SCOPED_TRACE(diagnosis["file"].get<std::string>() + " " + key);
      // Looked up before the uses of operator[] below, which would insert a null pointer for an
      // absent key.
      ASSERT_TRUE(in_picture.contains(key));
      const json& evacuation = cell["evacuation"];
      // The page shows one number per cell, the sum of the three counters: 5 writes, 2 reads and 1
      // link make 8.
      const std::uint64_t total = evacuation["write"].get<std::uint64_t>() + evacuation["read"].get<std::uint64_t>() +
                                  evacuation["link"].get<std::uint64_t>();
      EXPECT_EQ(in_picture[key]->at("data-total"), std::to_string(total));
      // Works out the expected flag from the suspects list. A controller suspect marks the cell
      // without a unit on the same loop, and a drive suspect marks the cell whose unit and drive
      // equal its unit and number. Other parts leave the flag as it is.
      bool suspect = false;
      for (const json& s : diagnosis["suspects"]) {
        const bool same_loop = s["ctl"] == cell["ctl"] && s["path"] == cell["path"] && s["loop"] == cell["loop"];
        if (!same_loop) continue;
        if (s["part"] == "controller" && !cell.contains("unit")) suspect = true;
        if (s["part"] == "drive" && cell.contains("unit") && s["unit"] == cell["unit"] && s["number"] == cell["drive"]) {
          suspect = true;
        }
      }
      EXPECT_EQ(in_picture[key]->at("data-suspect"), suspect ? "1" : "0");
    }
  }
  // Enclosures the isolation names are outlined as groups: Unit-4/ENC-1 of CTL0/PATH0/LOOP1 among them.
  bool unit4 = false;
  for (const auto& group : elements(dom, "rect", "suspect-enclosure")) {
    // One matching outline is enough; further outlines in the page do not affect the result.
    unit4 = unit4 || (group.at("data-ctl") == "0" && group.at("data-path") == "0" && group.at("data-loop") == "1" &&
                      group.at("data-unit") == "4");
  }
  EXPECT_TRUE(unit4);
}

TEST_F(Browser, LabelsNeitherOverlapNorShrinkAtEitherWidth) {
  for (int width : kWidths) {
    SCOPED_TRACE(width);
    const std::string dom = dom_at(width);
    std::smatch found;
    // Quotes inside an attribute value are serialised as entities, so the pattern takes in the
    // whole list and a failure shows the labels concerned.
    ASSERT_TRUE(std::regex_search(dom, found, std::regex(R"(data-overlaps="([^"]*)\")")));
    EXPECT_EQ(found[1].str(), "[]");
    ASSERT_TRUE(std::regex_search(dom, found, std::regex(R"(data-smallest-font="([0-9.]+)\")")));
    // The probe multiplies the computed font size by the picture's scale, so this bounds the size
    // on screen, not the one in the style.
    EXPECT_GE(std::stod(found[1].str()), 10.0) << "a label is drawn smaller than 10 px";
  }
}

TEST_F(Browser, ScreenshotsAtBothWidths) {
  fs::create_directories(TRIAGE_SCREENSHOT_DIR);
  write_text(std::string(TRIAGE_SCREENSHOT_DIR) + "/report.html", html_);
  for (int width : kWidths) {
    SCOPED_TRACE(width);
    const std::string shot = std::string(TRIAGE_SCREENSHOT_DIR) + "/report-" + std::to_string(width) + ".png";
    // A picture left by an earlier run would otherwise pass the checks below even if Chromium
    // wrote nothing.
    fs::remove(shot);
    // The window height sets how much of the page the picture shows, hence 3200 here against 1000
    // for the DOM dump.
    std::vector<std::string> words = chromium_words(width, 3200, dir_.file("profile-shot"));
    words.push_back("--screenshot=" + shot);
    words.push_back("file://" + dir_.file("report.html"));
    const test_support::RunResult run = test_support::run_program(CHROMIUM_PROGRAM, words, dir_.path(), "", 60);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string png = read_text(shot);
    // A PNG file starts with an 8-byte signature whose second to fourth bytes spell "PNG". The
    // size is asserted first because substr throws when its start lies past the end.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
  }
}

}  // namespace
