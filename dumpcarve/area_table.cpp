#include "dumpcarve/area_table.hpp"

#include <array>

namespace dumpcarve {

namespace {

constexpr Area ring(std::string_view name) { return {name, AreaKind::headered, 0}; }

// The trace block: the trace rings, the detach area, the hardware-status area and the two
// hardware-register areas that no engineer needs as files.
constexpr std::array trace_areas = {
    ring("s1inter"),
    ring("s1host"),
    ring("s1drv"),
    ring("s1module"),
    ring("s1job"),
    ring("s1ssb"),
    ring("s1err"),
    ring("s1fail"),
    ring("s1down"),
    ring("s1luc"),
    ring("s1link"),
    ring("s1fend"),
    ring("s1onope"),
    ring("s1bobs"),
    ring("s1blink"),
    ring("s1bmodu"),
    ring("s1fcint"),
    ring("s1fcmodu"),
    Area{"s1detach", AreaKind::fixed, 56576},
    Area{"s1hard", AreaKind::fixed, 10240},
    Area{"hreginf0", AreaKind::skipped, 5120},
    Area{"hreginf1", AreaKind::skipped, 5120},
};
static_assert(trace_areas.size() == 22);

// The GIJI block: five rings.
constexpr std::array giji_areas = {
    ring("s1gijif"),
    ring("s1premf"),
    ring("s1easyf"),
    ring("s1beasyf"),
    ring("s1preof"),
};
static_assert(giji_areas.size() == 5);

}  // namespace

std::span<const Area> trace_area_table() { return trace_areas; }
std::span<const Area> giji_area_table() { return giji_areas; }

}  // namespace dumpcarve
