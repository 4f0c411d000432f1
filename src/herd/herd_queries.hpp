#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "herd/herd_result_rows.hpp"

namespace vezu {

// A parameter of a statement ($1, $2, ... in its text): a number, a text, or
// a list of texts that HerdDialect::textList takes apart.
using HerdParam = std::variant<std::int64_t, std::string_view, std::span<const std::string>>;

// How a backend runs a read: the statement's rows, read one at a time. The
// text views of the parameters need only last through the call.
class HerdQueries {
public:
    virtual ~HerdQueries() = default;
    virtual std::unique_ptr<HerdResultRows> rows(const std::string& sql,
                                                 std::initializer_list<HerdParam> params) = 0;
};

} // namespace vezu
