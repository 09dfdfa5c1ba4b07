#pragma once

#include <ostream>
#include <string>

// Qt-free, for the rules tests and the window tests alike.
namespace veltary::test {

// Table rows print as their names in failure messages and name their test cases. In the
// including file's own unnamed namespace, where argument-dependent lookup finds them for its
// row types.
namespace {
template <typename Row>
requires requires(const Row& r) {
    std::string(r.name);
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

constexpr auto rowName = [](const auto& info) { return std::string(info.param.name); };
}  // namespace

}  // namespace veltary::test
