/*
 * Reads a result cell as a number or as text whatever type the database answered with, so queries
 * need not care which one ran them.
 */
#include "server/sql_value.h"

#include <stdexcept>

int64_t SqlRow::Int(size_t column) const {
    const SqlValue& cell = Cells.at(column);
    if (const auto* number = std::get_if<int64_t>(&cell)) return *number;
    // PostgreSQL answers in text; a count or an id read so is still a number.
    if (const auto* text = std::get_if<std::string>(&cell)) return std::stoll(*text);
    // Null reads as 0 here and as "" in Text; callers that must tell them apart need IsNull.
    if (std::holds_alternative<std::monostate>(cell)) return 0;
    throw std::runtime_error("column " + std::to_string(column) + " is not a number");
}

std::string SqlRow::Text(size_t column) const {
    const SqlValue& cell = Cells.at(column);
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    if (const auto* bytes = std::get_if<SqlBytes>(&cell)) return bytes->Data;
    if (const auto* number = std::get_if<int64_t>(&cell)) return std::to_string(*number);
    return "";
}
