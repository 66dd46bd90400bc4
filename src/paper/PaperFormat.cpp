#include "PaperFormat.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tesvora::paper {

std::optional<PaperFormat> formatFromFileName(std::string_view fileName)
{
    const std::size_t dot = fileName.find_last_of("./");
    if (dot == std::string_view::npos || fileName[dot] != '.')
        return std::nullopt;
    std::string extension(fileName.substr(dot + 1));
    std::transform(
        extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == "doc" || extension == "txt")
        return PaperFormat::Text;
    if (extension == "docx")
        return PaperFormat::Docx;
    if (extension == "pdf")
        return PaperFormat::Pdf;
    return std::nullopt;
}

} // namespace tesvora::paper
