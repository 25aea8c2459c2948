#include "link/XmlFile.h"

#include <algorithm>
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

// Whether `file` is a plain file (not a link) that holds exactly `text`. Any doubt (a file that
// cannot be read, a link, a folder) says no, and the write goes ahead as it would.
bool HoldsExactly(const std::filesystem::path& file, const std::string& text) {
  std::error_code error;
  if (std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::regular) {
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size != text.size()) return false;
  std::ifstream in(file, std::ios::binary);
  std::string held(text.size(), '\0');
  if (!in.read(held.data(), static_cast<std::streamsize>(held.size()))) return false;
  // Nothing more behind it (the file may have grown since its size was read).
  return in.peek() == std::ifstream::traits_type::eof() && held == text;
}

// The text was converted to UTF-8 while parsing; a declaration that names another encoding would
// make the next read convert it again. A file without a declaration gets one.
void DeclareUtf8(pugi::xml_document& document) {
  pugi::xml_node declaration = document.first_child();
  if (declaration.type() != pugi::node_declaration) {
    declaration = document.prepend_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
  }
  // The encoding goes right after the version, where a declaration must have it.
  pugi::xml_attribute encoding = declaration.attribute("encoding");
  if (!encoding) {
    pugi::xml_attribute version = declaration.attribute("version");
    encoding = version ? declaration.insert_attribute_after("encoding", version)
                       : declaration.prepend_attribute("encoding");
  }
  encoding = "utf-8";
}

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
      buffer, length, pugi::parse_default | pugi::parse_declaration | pugi::parse_comments);
  if (!result) {
    throw ProfileError(file.filename().string() + ": " + result.description() + " (at byte " +
                       std::to_string(result.offset) + ")");
  }
  if (!document->document_element()) {
    throw ProfileError(file.filename().string() + ": no root element");
  }
  if (XmlDepth(*document) > MaxXmlDepth) {
    throw ProfileError(file.filename().string() + ": " + TooDeepText + std::to_string(MaxXmlDepth));
  }
  DeclareUtf8(*document);
  return document;
}

int XmlDepth(const pugi::xml_node& node) {
  // Iterative, so that no nesting can exhaust the stack.
  int deepest = 0;
  int depth = 0;
  pugi::xml_node at = node.first_child();
  while (at && at != node) {
    if (at.type() == pugi::node_element) deepest = std::max(deepest, depth + 1);
    if (at.first_child()) {
      at = at.first_child();
      ++depth;
      continue;
    }
    while (at != node && !at.next_sibling()) {
      at = at.parent();
      --depth;
    }
    if (at != node) at = at.next_sibling();
  }
  return deepest;
}

void WriteXmlFile(const pugi::xml_document& document, const std::filesystem::path& file) {
  std::string text;
  StringWriter writer(text);
  const unsigned format =
      XmlDepth(document) <= MaxXmlDepth ? pugi::format_indent : pugi::format_raw;
  document.save(writer, "  ", format, pugi::encoding_utf8);
  // Saving again what the file holds (the main page saves after the screen editor's save, for
  // one) would change nothing but cost a synced write.
  if (HoldsExactly(file, text)) return;
  WriteFileAtomically(file, text);
}

std::filesystem::path SetAsideUnreadable(const std::filesystem::path& file) {
  constexpr int kMaxBackups = 1000;
  for (int n = 1; n <= kMaxBackups; ++n) {
    std::filesystem::path backup = file;
    backup += UnreadableFileSuffix;
    if (n > 1) backup += std::to_string(n);
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::symlink_status(backup, error).type();
    if (type == std::filesystem::file_type::not_found) {
      std::filesystem::rename(file, backup);  // throws std::filesystem::filesystem_error
      return backup;
    }
    // A name the file system refuses (too long, say) is no taken name: report why.
    if (error) throw std::system_error(error, "Cannot set aside " + file.string());
  }
  throw std::system_error(std::make_error_code(std::errc::file_exists),
                          "No free backup name for " + file.string());
}
