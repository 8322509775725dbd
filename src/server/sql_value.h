#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// One bound parameter or one cell of a result: null, a 64-bit integer, text, or bytes.
struct SqlBytes {
    std::string Data;
};
using SqlValue = std::variant<std::monostate, int64_t, std::string, SqlBytes>;

// One row of a result, cells in the order the query names its columns.
struct SqlRow {
    std::vector<SqlValue> Cells;

    bool IsNull(size_t column) const { return std::holds_alternative<std::monostate>(Cells.at(column)); }
    int64_t Int(size_t column) const;
    std::string Text(size_t column) const;  // bytes come back as they are
};
using SqlRows = std::vector<SqlRow>;
using SqlParams = std::vector<SqlValue>;
