#include "link/XmlFile.h"

#include <cerrno>
#include <fstream>
#include <new>
#include <string>
#include <system_error>

#include "link/AtomicFile.h"
#include "link/LinkTexts.h"
#include "link/ProfileError.h"

namespace {

class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, std::size_t size) override {
    out_.append(static_cast<const char*>(data), size);
  }

 private:
  std::string& out_;
};

[[noreturn]] void ThrowFileError(std::error_code error, const std::filesystem::path& file) {
  throw std::system_error(error, "Cannot read " + file.string());
}

}  // namespace

std::unique_ptr<pugi::xml_document> NewXmlDocument() {
  auto document = std::make_unique<pugi::xml_document>();
  pugi::xml_node declaration = document->append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  return document;
}

std::unique_ptr<pugi::xml_document> ReadXmlFile(const std::filesystem::path& file,
                                                std::uintmax_t maxSize) {
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) {
    ThrowFileError(std::make_error_code(std::errc::is_a_directory), file);
  }
  std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) ThrowFileError(error, file);
  if (size > maxSize) throw ProfileError(FileTooLargeText + file.string());

  // Read straight into a buffer that the document takes over, so the text is neither zeroed
  // nor copied again by the parser.
  std::ifstream in(file, std::ios::binary);
  if (!in) ThrowFileError(std::error_code(errno ? errno : EIO, std::generic_category()), file);
  auto document = std::make_unique<pugi::xml_document>();
  const std::size_t capacity = static_cast<std::size_t>(size);
  void* buffer = pugi::get_memory_allocation_function()(capacity > 0 ? capacity : 1);
  if (buffer == nullptr) throw std::bad_alloc();
  in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(capacity));
  const std::size_t length = static_cast<std::size_t>(in.gcount());
  // The document owns the buffer from here on, also when parsing fails.
  pugi::xml_parse_result result = document->load_buffer_inplace_own(
      buffer, length, pugi::parse_default | pugi::parse_declaration);
  if (!result) {
    throw ProfileError(file.filename().string() + ": " + result.description() + " (at byte " +
                       std::to_string(result.offset) + ")");
  }
  if (!document->document_element()) {
    throw ProfileError(file.filename().string() + ": no root element");
  }
  return document;
}

void WriteXmlFile(const pugi::xml_document& document, const std::filesystem::path& file) {
  std::string text;
  StringWriter writer(text);
  document.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
  WriteFileAtomically(file, text);
}

std::filesystem::path SetAsideUnreadable(const std::filesystem::path& file) {
  constexpr int kMaxBackups = 1000;
  for (int n = 1; n <= kMaxBackups; ++n) {
    std::filesystem::path backup = file;
    backup += UnreadableFileSuffix;
    if (n > 1) backup += std::to_string(n);
    std::error_code error;
    if (std::filesystem::symlink_status(backup, error).type() ==
        std::filesystem::file_type::not_found) {
      std::filesystem::rename(file, backup);  // throws std::filesystem::filesystem_error
      return backup;
    }
  }
  throw std::system_error(std::make_error_code(std::errc::file_exists),
                          "No free backup name for " + file.string());
}
