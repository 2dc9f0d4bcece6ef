/*
 * Adds one enumerator to a C++ source file by editing its text. AddToEnum checks the new name,
 * resolves the path with Confine, reads and splits the file, locates the braces and items with
 * FindEnum, inserts a line, then hands the rejoined text to KeepNameTableInStep. Those three
 * helpers report a refusal through a reason string and an empty or false result, which AddToEnum
 * logs. The file is written once, as the last step, so an earlier refusal changes nothing on disk.
 */
#include "game/Core/Utilities/EnumModifier.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <vector>

#include "engine/assets/AtomicFile.h"
#include "engine/assets/Fields.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace Ostwick::Core::Utilities {
namespace {

namespace fs = std::filesystem;

// These words fit the pattern in IsIdentifier but are reserved by the language, so AddToEnum
// checks them separately. Alternative operator spellings such as bitand and xor are reserved too.
constexpr std::string_view Keywords[] = {
    "alignas",     "alignof",   "and",        "and_eq",    "asm",      "auto",         "bitand",
    "bitor",       "bool",      "break",      "case",      "catch",    "char",         "char8_t",
    "char16_t",    "char32_t",  "class",      "compl",     "concept",  "const",        "consteval",
    "constexpr",   "constinit", "const_cast", "continue",  "co_await", "co_return",    "co_yield",
    "decltype",    "default",   "delete",     "do",        "double",   "dynamic_cast", "else",
    "enum",        "explicit",  "export",     "extern",    "false",    "float",        "for",
    "friend",      "goto",      "if",         "inline",    "int",      "long",         "mutable",
    "namespace",   "new",       "noexcept",   "not",       "not_eq",   "nullptr",      "operator",
    "or",          "or_eq",     "private",    "protected", "public",   "register",     "reinterpret_cast",
    "requires",    "return",    "short",      "signed",    "sizeof",   "static",       "static_assert",
    "static_cast", "struct",    "switch",     "template",  "this",     "thread_local", "throw",
    "true",        "try",       "typedef",    "typeid",    "typename", "union",        "unsigned",
    "using",       "virtual",   "void",       "volatile",  "wchar_t",  "while",        "xor",
    "xor_eq"};

// A line of the file with the break that ended it ("\n", "\r\n", or nothing for a last line without one).
struct Line {
  std::string text;
  std::string end;
};

// Storing each line's own break lets JoinLines rebuild the content byte for byte, even with mixed
// breaks. Content that ends in a break gives no extra empty line, and empty content gives no
// lines.
std::vector<Line> SplitLines(const std::string& content) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  while (pos < content.size()) {
    const std::size_t nl = content.find('\n', pos);
    if (nl == std::string::npos) {
      lines.push_back({content.substr(pos), ""});
      break;
    }
    Line line{content.substr(pos, nl - pos), "\n"};
    // The carriage return must leave the text because Trim strips only spaces and tabs; a blank
    // line ending in \r\n would otherwise look like an item.
    if (!line.text.empty() && line.text.back() == '\r') {
      line.text.pop_back();
      line.end = "\r\n";
    }
    lines.push_back(std::move(line));
    pos = nl + 1;
  }
  return lines;
}

std::string JoinLines(const std::vector<Line>& lines) {
  std::string out;
  for (const Line& line : lines) {
    out += line.text + line.end;
  }
  return out;
}

// The part of a line before a // comment.
std::string_view Code(std::string_view line) {
  return line.substr(0, line.find("//"));
}

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  // A blank string has no first character to keep, and substr would throw on npos.
  if (first == std::string_view::npos) {
    return {};
  }
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool IsIdentifier(const std::string& name) {
  static const std::regex identifier("[A-Za-z_][A-Za-z0-9_]*");
  return std::regex_match(name, identifier);
}

std::optional<std::string> ReadFile(const fs::path& file) {
  // Binary mode prevents \r\n from being translated to \n on Windows, which would lose the breaks
  // SplitLines records.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file named relative to the root, resolved, when it lies inside the root; the reason otherwise.
std::optional<fs::path> Confine(const fs::path& root, const std::string& relative, std::string& why) {
  const fs::path path(relative);
  if (relative.empty()) {
    why = "no file is given";
    return std::nullopt;
  }
  // is_absolute alone is not enough: on Windows a path with only a drive or only a leading
  // separator is not absolute, yet joining it to the base could discard part of the base.
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
    why = "'" + relative + "' is an absolute path; give a path inside the source root";
    return std::nullopt;
  }
  // Normalising folds inner steps first: a/../Enum.h becomes Enum.h and passes, while
  // a/../../Enum.h becomes ../Enum.h and is refused.
  const fs::path normal = path.lexically_normal();
  if (normal.empty() || *normal.begin() == "..") {
    why = "'" + relative + "' leaves the source root";
    return std::nullopt;
  }
  std::error_code ec;
  const fs::path base = fs::canonical(root, ec);
  if (ec) {
    why = "the source root '" + root.string() + "' does not exist";
    return std::nullopt;
  }
  const fs::path resolved = fs::canonical(base / normal, ec);
  if (ec || !fs::is_regular_file(resolved, ec)) {
    why = "The provided file path could not be found!";
    return std::nullopt;
  }
  // The check on the normalised text cannot see symbolic links. canonical has followed them, so a
  // link that points elsewhere shows up here as a path starting with "..".
  const fs::path inside = resolved.lexically_relative(base);
  if (inside.empty() || *inside.begin() == "..") {
    why = "'" + relative + "' leads outside the source root through a link";
    return std::nullopt;
  }
  return resolved;
}

// The one enum of a file: its name, the lines of its braces and of its last item.
struct EnumBlock {
  std::string name;
  std::size_t open = 0;
  std::size_t close = 0;
  std::optional<std::size_t> lastItem;
  std::vector<std::string> items;
};

// Counts the declarations in the whole file, then reads the body of the single one found. Comments
// are cut off before matching, so an enum mentioned after // does not count.
std::optional<EnumBlock> FindEnum(const std::vector<Line>& lines, std::string& why) {
  static const std::regex declaration(R"(\benum(\s+(class|struct))?\s+([A-Za-z_]\w*))");
  EnumBlock block;
  int count = 0;
  std::size_t at = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string code(Code(lines[i].text));
    for (std::sregex_iterator m(code.begin(), code.end(), declaration), end; m != end; ++m) {
      if (++count == 1) {
        block.name = (*m)[3];
        at = i;
      }
    }
  }
  if (count != 1) {
    why = count == 0 ? "the file declares no enum"
                     : "the file declares " + std::to_string(count) + " enums; it must hold one";
    return std::nullopt;
  }
  std::size_t i = at;
  // The search starts on the declaration's own line, so the brace may stand there or on a later
  // line.
  while (i < lines.size() && Code(lines[i].text).find('{') == std::string_view::npos) {
    ++i;
  }
  if (i == lines.size()) {
    why = "the enum " + block.name + " has no body";
    return std::nullopt;
  }
  block.open = i;
  const std::string_view openCode = Code(lines[i].text);
  if (!Trim(openCode.substr(openCode.find('{') + 1)).empty()) {
    why = "the items of " + block.name + " must stand one per line, after the line of its opening brace";
    return std::nullopt;
  }
  for (++i; i < lines.size(); ++i) {
    const std::string_view code = Code(lines[i].text);
    if (const auto brace = code.find('}'); brace != std::string_view::npos) {
      // With "Win };" a line inserted after the item's line would land outside the braces, so this
      // layout is refused.
      if (!Trim(code.substr(0, brace)).empty()) {
        why = "the last item of " + block.name + " must stand on a line of its own, before the closing brace";
        return std::nullopt;
      }
      block.close = i;
      return block;
    }
    std::string_view rest = Trim(code);
    if (rest.empty()) {
      continue;
    }
    block.lastItem = i;
    // A line may hold several items: "A, B = 2," gives A and B, and the empty piece after the last
    // comma is dropped. Only the names are kept, for the duplicate check in AddToEnum.
    while (!rest.empty()) {
      const auto comma = rest.find(',');
      const std::string_view item = Trim(rest.substr(0, comma));
      if (!item.empty()) {
        block.items.emplace_back(Trim(item.substr(0, item.find('='))));
      }
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
  }
  why = "the enum " + block.name + " is never closed";
  return std::nullopt;
}

// Adds the item to the enum's EnumNames table in `text`, when the file has one. False (with the reason) when there
// is a table this cannot edit.
bool KeepNameTableInStep(std::string& text, const std::string& enumName, const std::string& item, std::string& why) {
  static const std::regex table(R"(EnumTable<\s*([\w:]+)\s*,\s*(\d+)\s*>\s*EnumNames\s*\(\s*([\w:]+)\s*\))");
  std::smatch m;
  std::string::const_iterator from = text.cbegin();
  while (std::regex_search(from, text.cend(), m, table)) {
    const std::string type = m[1];
    // Keeps what follows the last colon, the form FindEnum reports: UIManager::UIType gives
    // UIType. A table for another enum is stepped over and the search goes on behind it.
    const std::string last = type.substr(type.rfind(':') == std::string::npos ? 0 : type.rfind(':') + 1);
    if (last != enumName) {
      from = m[0].second;
      continue;
    }
    // Match positions count from where this search began, so the distance from the start of the
    // text is added to get an offset into the whole text.
    const std::size_t sizeAt = static_cast<std::size_t>(m.position(2) + (from - text.cbegin()));
    const std::size_t sizeLength = static_cast<std::size_t>(m.length(2));
    const std::size_t bodyAt = static_cast<std::size_t>(m[0].second - text.cbegin());
    const std::size_t bodyEnd = text.find("}};", bodyAt);
    static const std::regex pair(R"(\{\s*([\w:]*::)?(\w+)\s*,\s*"[^"]*"\s*\})");
    std::smatch p;
    std::size_t insertAt = std::string::npos;
    std::string qualifier;
    if (bodyEnd != std::string::npos) {
      // The extra character takes in the first brace of "}};", which closes the last pair when the
      // table ends in just two braces. Without it the pattern would miss that pair.
      const std::string body = text.substr(bodyAt, bodyEnd + 1 - bodyAt);
      // Runs through to the last pair, so the new one goes right behind it and borrows its
      // qualifier: after {T::None, "None"}, an item Draw is added as {T::Draw, "Draw"}.
      for (std::sregex_iterator it(body.begin(), body.end(), pair), end; it != end; ++it) {
        insertAt = bodyAt + static_cast<std::size_t>(it->position(0) + it->length(0));
        qualifier = (*it)[1];
      }
    }
    if (insertAt == std::string::npos) {
      why = fmt::format(
          "the file's name table EnumNames({0}) is not a list of {{{0}::Item, \"Item\"}} pairs; add the "
          "item by hand",
          type);
      return false;
    }
    text.insert(insertAt, fmt::format(", {{{}{}, \"{}\"}}", qualifier, item, item));
    text.replace(sizeAt, sizeLength, std::to_string(std::stoul(m[2]) + 1));
    return true;
  }
  return true;
}

}  // namespace

void EnumModifier::Describe(Engine::Fields<EnumModifier>& f) {
  f.Add("filePathInScriptsFolder", &EnumModifier::filePathInScriptsFolder)
      .Add("newItemName", &EnumModifier::newItemName);
}

bool EnumModifier::AddToEnum(const std::filesystem::path& sourceRoot) const {
  auto refuse = [&](const std::string& why) {
    Engine::Log::Error("{}: {}", filePathInScriptsFolder, why);
    return false;
  };
  if (!IsIdentifier(newItemName)) {
    return refuse("'" + newItemName + "' is not a C++ identifier (letters, digits and _, not starting with a digit)");
  }
  if (std::find(std::begin(Keywords), std::end(Keywords), newItemName) != std::end(Keywords)) {
    return refuse("'" + newItemName + "' is a C++ keyword and cannot name an item");
  }
  std::string why;
  const std::optional<fs::path> file = Confine(sourceRoot, filePathInScriptsFolder, why);
  if (!file) {
    return refuse(why);
  }
  const std::optional<std::string> content = ReadFile(*file);
  if (!content) {
    return refuse("The provided file path could not be found!");
  }
  std::vector<Line> lines = SplitLines(*content);
  const std::optional<EnumBlock> block = FindEnum(lines, why);
  if (!block) {
    return refuse(why);
  }
  if (std::find(block->items.begin(), block->items.end(), newItemName) != block->items.end()) {
    return refuse("Enum already has this item!");
  }
  // An enum without items takes the new line straight after its opening brace.
  const std::size_t after = block->lastItem.value_or(block->open);
  Line& previous = lines[after];
  const std::string indent = previous.text.substr(0, previous.text.find_first_not_of(" \t"));
  if (block->lastItem) {
    const std::string_view code = Code(previous.text);
    // The comma goes behind the code but before a trailing comment: "Win = 1  // last" becomes
    // "Win = 1,  // last". A line recorded as lastItem holds some code, so codeEnd is at least 1.
    const std::size_t codeEnd = code.find_last_not_of(" \t") + 1;
    if (code[codeEnd - 1] != ',') {
      previous.text.insert(codeEnd, ",");
    }
  }
  const std::string itemIndent = block->lastItem ? indent : indent + "  ";
  // The new line copies the break of the line before it, which is never empty because the closing
  // brace stands on a later line.
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after) + 1,
               Line{itemIndent + newItemName, lines[after].end});
  std::string text = JoinLines(lines);
  // Works on the text in memory before anything is written, so a table that cannot be edited stops
  // the change while the enum in the file is still as it was.
  if (!KeepNameTableInStep(text, block->name, newItemName, why)) {
    return refuse(why);
  }
  try {
    Engine::WriteFileAtomically(*file, text);
  } catch (const Engine::Error& e) {
    return refuse(e.what());
  }
  Engine::Log::Info("{} has been added to the enum!", newItemName);
  return true;
}

}  // namespace Ostwick::Core::Utilities
