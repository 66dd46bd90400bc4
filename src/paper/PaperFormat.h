#pragma once

#include <optional>
#include <string_view>

namespace tesvora::paper {

// The kinds of file a paper or an answer key is saved as.
enum class PaperFormat {
    Text, // the text itself in GB18030, CR LF line ends (".doc", ".txt")
    Docx, // a Word document
    Pdf,
};

// The format the extension of `fileName` asks for, ignoring case: ".doc" and ".txt" Text, ".docx"
// Docx, ".pdf" Pdf. Nothing for any other extension, for none, and for "".
std::optional<PaperFormat> formatFromFileName(std::string_view fileName);

} // namespace tesvora::paper
