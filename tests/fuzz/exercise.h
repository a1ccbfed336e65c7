// Uses whatever an input gives as a host would: loads it, draws, burns in, hit-tests and saves it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "zkann/zkann.h"

namespace zkann::fuzz {

class Exerciser {
 public:
  Exerciser();
  ~Exerciser();
  Exerciser(const Exerciser&) = delete;
  Exerciser& operator=(const Exerciser&) = delete;

  // What went wrong, a line each; empty when nothing did. The number picks the image writer.
  std::string Run(std::string_view data, bool image, bool metafile, uint64_t number);
  // Whether the first page loaded as annotations in the last run.
  bool Loaded() const { return loaded_; }

 private:
  void Check(const char* call, int status);
  void LoadPages(std::string_view data, bool image, uint64_t number);
  void UseTree(AnnHandle tree);
  void Draw(AnnHandle tree);
  void BurnIn(AnnHandle tree);
  void HitTest(AnnHandle tree);
  void MeasureObjects(AnnHandle tree);
  void Save(AnnHandle tree);
  void CheckXmlRoundTrip(const std::string& saved);
  void UsePicture(std::string_view data, int page, AnnHandle tree, uint64_t number);
  void UseMetafile(std::string_view data);

  std::string faults_;
  bool loaded_ = false;
  HDC dc_;
  HBITMAP screen_;
  HGDIOBJ original_;
};

}  // namespace zkann::fuzz
