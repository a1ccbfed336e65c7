// The 8-bit twins of the text token table's exports.
#include <string>

#include "api/ansi/conversions.h"
#include "zkann/ansi.h"

using namespace zkann;

namespace {

// One byte of the code page; 0 for a byte that is no character by itself.
wchar_t WideCharacterOf(char character) {
  const auto wide = ToWideStrictly({&character, 1});
  return wide && wide->size() == 1 ? (*wide)[0] : L'\0';
}

// A token character that takes two bytes has no 8-bit form here.
char NarrowCharacterOf(wchar_t character) {
  const std::string narrow = ToNarrow({&character, 1});
  return narrow.size() == 1 ? narrow[0] : '?';
}

// The 8-bit form of a token that the enumeration reports, with the strings that it points to.
class NarrowToken {
 public:
  explicit NarrowToken(const AnnTextToken& wide)
      : description_(wide.Description ? ToNarrow(wide.Description) : std::string{}),
        value_(wide.Value ? ToNarrow(wide.Value) : std::string{}) {
    record_.Size = sizeof(AnnTextTokenA);
    record_.Token = NarrowCharacterOf(wide.Token);
    record_.Description = wide.Description ? description_.c_str() : nullptr;
    record_.Value = wide.Value ? value_.c_str() : nullptr;
    record_.Type = wide.Type;
    record_.Reserved = wide.Reserved;
  }
  NarrowToken(const NarrowToken&) = delete;
  NarrowToken& operator=(const NarrowToken&) = delete;

  const AnnTextTokenA* get() const { return &record_; }

 private:
  std::string description_;
  std::string value_;
  AnnTextTokenA record_{};
};

struct HostCallback {
  AnnTextTokenCallbackA Callback;
  void* UserData;
};

int ZKANN_CALL CallHost(int32_t count, int32_t index, const AnnTextToken* token, void* context) {
  const auto& host = *static_cast<const HostCallback*>(context);
  if (!token) return host.Callback(count, index, nullptr, host.UserData);
  const NarrowToken narrow{*token};
  return host.Callback(count, index, narrow.get(), host.UserData);
}

}  // namespace

int ZKANN_CALL K_AnnInsertTextTokenTableA(AnnHandle automation, const AnnTextTokenA* token) {
  if (!token) return K_AnnInsertTextTokenTable(automation, nullptr);
  if (token->Size != sizeof(AnnTextTokenA)) return ANN_ERR_STRUCT_SIZE;
  return WithWide(
      [&](const wchar_t* description, const wchar_t* value) {
        const AnnTextToken wide{sizeof(AnnTextToken), WideCharacterOf(token->Token),
                                description,          value,
                                token->Type,          token->Reserved};
        return K_AnnInsertTextTokenTable(automation, &wide);
      },
      token->Description, token->Value);
}

int ZKANN_CALL K_AnnDeleteTextTokenTableA(AnnHandle automation, char token) {
  return Guarded([&] { return K_AnnDeleteTextTokenTable(automation, WideCharacterOf(token)); });
}

// Without a callback there is nothing to adapt: the wide function refuses it.
int ZKANN_CALL K_AnnEnumerateTextTokenTableA(AnnHandle automation, AnnTextTokenCallbackA callback,
                                             void* userData) {
  if (!callback) return K_AnnEnumerateTextTokenTable(automation, nullptr, userData);
  HostCallback host{callback, userData};
  return K_AnnEnumerateTextTokenTable(automation, CallHost, &host);
}
