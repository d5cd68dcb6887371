// Lists the report keeps in the order their values were first seen: dumps, controllers, kinds.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace triage {

// Adds value to values unless they hold it already.
template <typename T>
void add_once(std::vector<T>& values, T value) {
  if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(std::move(value));
}

}  // namespace triage
