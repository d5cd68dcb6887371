// Lists the report keeps in the order their values were first seen: dumps, controllers, kinds,
// and rows under keys.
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

// The row of rows under key, added at the end when there is none yet: rows in the order their
// keys were first seen. A row has a member named key.
template <typename Row>
Row& row_under(std::vector<Row>& rows, const decltype(Row::key)& key) {
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.key == key; });
  if (row != rows.end()) return *row;
  Row added{};
  added.key = key;
  return rows.emplace_back(std::move(added));
}

}  // namespace triage
