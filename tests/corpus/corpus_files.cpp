// Finds the corpus that the test script fetched.
#include "corpus/corpus_files.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <fstream>
#include <iterator>

namespace zkann::test {
namespace {

// Works on its own copy of the text. The cast is there because towlower returns a wint_t, which is
// wider than the stored character may be.
std::wstring Lower(std::wstring text) {
  std::ranges::transform(text, text.begin(),
                         [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return text;
}

std::filesystem::path CorpusRoot() {
  // An unset variable gives a null pointer, from which no path may be built; an empty path stands
  // for it.
  const wchar_t* root = _wgetenv(L"ZKANN_CORPUS");
  return root ? std::filesystem::path{root} : std::filesystem::path{};
}

}  // namespace

bool HasCorpus() { return !CorpusRoot().empty() && std::filesystem::is_directory(CorpusRoot()); }

std::vector<std::filesystem::path> CorpusFiles(const std::wstring& folder,
                                               const std::vector<std::wstring>& extensions) {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path root = CorpusRoot() / folder;
  std::error_code error;
  // The root is tested apart, because an empty one joined with `folder` would be a relative path
  // and could find a folder below the current directory.
  if (CorpusRoot().empty() || !std::filesystem::is_directory(root, error)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
    if (entry.is_regular_file() && std::ranges::count(extensions, Lower(entry.path().extension().wstring())))
      files.push_back(entry.path());
  }
  // Directories are listed in no set order; sorting keeps the index in a test's name the same from
  // run to run.
  std::ranges::sort(files);
  return files;
}

Bytes ReadCorpusFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file "b-1.emf" in folder "a" becomes "a_b_1". The extension is dropped, so two files can get
// one name; the suites put an index in front.
std::string ParameterName(const std::filesystem::path& file) {
  const std::filesystem::path parent = file.parent_path().filename();
  std::string name = parent.string() + "_" + file.stem().string();
  std::ranges::replace_if(
      name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

}  // namespace zkann::test
