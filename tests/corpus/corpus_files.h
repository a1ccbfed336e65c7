// Files that other programs wrote, from the test data of other projects' sources, which the test script
// fetches and names in ZKANN_CORPUS.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel/bytes.h"

namespace zkann::test {

// The files under a folder of the corpus whose extensions are among `extensions` (lower case, with the dot),
// in a stable order; none when the corpus is not there.
std::vector<std::filesystem::path> CorpusFiles(const std::wstring& folder,
                                               const std::vector<std::wstring>& extensions);

// Whether the test script named a corpus, so that a test can say why it has nothing to do.
bool HasCorpus();

Bytes ReadCorpusFile(const std::filesystem::path& file);

// A readable name for a test parameter: the file's name, with what GoogleTest refuses made underscores.
std::string ParameterName(const std::filesystem::path& file);

}  // namespace zkann::test
