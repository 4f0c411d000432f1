#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/format_settings.hpp"
#include "data/table.hpp"
#include "export/csv_output.hpp"

namespace vezu {

// Writes the records of tables as CSV lines, each with its line end.
//
// Each table gets a plan first: a text field whose rows all share one value
// (the lot summary on every animal) is converted once into a piece of bytes
// together with the separators around it, so a line is its varying values
// with pieces between them. Rows are read a batch at a time, and a batch
// holding anything that needs quotes, conversion or the general money form
// is written the careful way, value by value.
class CsvTableWriter {
public:
    CsvTableWriter(CsvOutput& out, const FormatSettings& fs);

    void write(const Table& table);

private:
    enum class Kind { Text, Integer, Money };
    struct Piece {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    // A field read row by row, the piece written after its value, and where
    // its batch of values is read into.
    struct Column {
        Kind kind = Kind::Text;
        std::size_t field = 0;
        Piece after;
        std::string_view* texts = nullptr;
        std::int64_t* numbers = nullptr;
        bool* nulls = nullptr;
    };

    void plan(const Table& table);
    Piece endPiece(std::string& bytes);
    std::size_t read(const Table& table, std::size_t first, std::size_t count);
    bool batchIsPlain(bool textsArePlain, std::size_t count) const;
    void writePlain(std::size_t count, std::size_t textBytes);
    void writeCarefully(const Table& table, std::size_t first, std::size_t count);

    CsvOutput& out_;
    const FormatSettings& fs_;
    bool separatorIsPlain_;
    std::array<char, 8> separator_{};
    std::size_t separatorLength_;

    // The plan of the table being written.
    std::string pieces_;
    Piece first_;
    std::vector<Column> columns_;
    std::size_t rowRoom_ = 0; // bytes of a line but its texts, at the most
    bool hasMoney_ = false;

    // The batch read, kBatch rows per column.
    std::vector<std::string_view> texts_;
    std::vector<std::int64_t> numbers_;
    std::unique_ptr<bool[]> nulls_;
    std::size_t batchColumns_ = 0;
    std::string careful_;
};

} // namespace vezu
