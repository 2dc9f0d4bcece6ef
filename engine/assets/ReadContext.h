#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Json.h"

namespace Engine {

class AssetDatabase;
class LayerNames;
class ReferenceTable;

// What a value being read needs to know: the file and the JSON path it sits at (so that every error names both),
// the layer names, the assets it may refer to and the table that binds references to objects of the same file.
class ReadContext {
 public:
  ReadContext(std::string file, const LayerNames& layers, AssetDatabase* assets = nullptr,
              ReferenceTable* references = nullptr);
  ReadContext(const ReadContext&) = delete;
  ReadContext& operator=(const ReadContext&) = delete;

  // Adds a key or an index to the JSON path for as long as it lives.
  class Scope {
   public:
    ~Scope() { _context._path.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    friend class ReadContext;
    explicit Scope(ReadContext& context) : _context(context) {}
    ReadContext& _context;
  };
  [[nodiscard]] Scope At(std::string_view key);
  [[nodiscard]] Scope At(std::size_t index);

  const std::string& file() const { return _file; }
  // The JSON pointer of the value being read ("" for the whole file).
  std::string path() const;

  // Raises LoadError: "expected <expected>, got <value>".
  [[noreturn]] void Expected(std::string_view expected, const Json& got) const;
  [[noreturn]] void Fail(std::string message) const;

  const LayerNames& layers() const { return _layers; }
  // Raise LoadError when the file being read cannot refer to assets or to objects.
  AssetDatabase& assets() const;
  ReferenceTable& references() const;

 private:
  std::string _file;
  const LayerNames& _layers;
  AssetDatabase* _assets;
  ReferenceTable* _references;
  std::vector<std::string> _path;
};

// JSON pointer escaping of one key ("a/b" -> "a~1b").
std::string EscapeJsonPointer(std::string_view key);

}  // namespace Engine
