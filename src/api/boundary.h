// What every export does at the border: resolve the handle, check records, and hand strings out.
#pragma once

#include <algorithm>
#include <functional>
#include <string_view>

#include "model/lifetime.h"
#include "model/object.h"
#include "platform/kernel/status.h"

namespace zkann {

// `work` takes the record and answers a status, or nothing for success.
template <typename Work>
Status WithObject(AnnHandle handle, Work&& work) noexcept {
  AnnObjectRecord* object = FindObject(handle);
  if (!object) return ANN_ERR_INVALID_PARAMETER;
  return EnterLibrary([&] { return work(*object); });
}

// An object of another type is an invalid parameter.
template <typename Work>
Status WithObjectOf(TypeSet types, AnnHandle handle, Work&& work) noexcept {
  const AnnObjectRecord* object = FindObject(handle);
  return object && types.Has(object->Type) ? WithObject(handle, work) : Status{ANN_ERR_INVALID_PARAMETER};
}

template <typename Work>
Status WithAutomation(AnnHandle handle, Work&& work) noexcept {
  return WithObjectOf({ANNOBJECT_AUTOMATION}, handle, work);
}

template <typename Work>
Status WithContainer(AnnHandle handle, Work&& work) noexcept {
  return WithObjectOf({ANNOBJECT_CONTAINER}, handle, work);
}

// For the exports that only read one value: `read` takes the record and answers it.
template <typename Out, typename Read>
Status ReadObject(AnnHandle handle, Out* out, Read&& read) noexcept {
  if (!out) return ANN_ERR_INVALID_PARAMETER;
  return WithObject(handle, [&](AnnObjectRecord& object) { *out = read(object); });
}

// The same for a value that only some types have; the others answer ANN_ERR_NOT_SUPPORTED.
template <typename Out, typename Read>
Status ReadObjectOf(TypeSet types, AnnHandle handle, Out* out, Read&& read) noexcept {
  const AnnObjectRecord* object = FindObject(handle);
  return out && object && !types.Has(object->Type) ? Status{ANN_ERR_NOT_SUPPORTED}
                                                   : ReadObject(handle, out, read);
}

// For one of an automation's own settings: `read` is a member of its area, or a function of that.
template <typename Out, typename Read>
Status ReadAutomation(AnnHandle handle, Out* out, Read&& read) noexcept {
  if (!out) return ANN_ERR_INVALID_PARAMETER;
  return WithAutomation(handle,
                        [&](AnnObjectRecord& object) { *out = std::invoke(read, object.Automation()); });
}

template <typename Out, typename Value>
void StoreIfAsked(Out* out, const Value& value) {
  if (out) *out = value;
}

// A record that the host has filled.
template <typename Record>
Status CheckRecord(const Record* record) {
  if (!record) return ANN_ERR_INVALID_PARAMETER;
  return record->Size == sizeof(Record) ? ANN_SUCCESS : ANN_ERR_STRUCT_SIZE;
}

// A record that the library is to fill, whose size comes as an argument.
template <typename Record>
Status PrepareRecord(Record* record, uint32_t size) {
  if (!record) return ANN_ERR_INVALID_PARAMETER;
  if (size != sizeof(Record)) return ANN_ERR_STRUCT_SIZE;
  record->Size = sizeof(Record);
  return ANN_SUCCESS;
}

inline std::wstring_view TextOrEmpty(const wchar_t* text) { return text ? text : L""; }

// For a text that is used across events, during which the host might free it.
inline std::wstring CopyOfText(const wchar_t* text) { return std::wstring(TextOrEmpty(text)); }

// With the terminator, but 0 for no text.
inline uint32_t StringSize(std::wstring_view text) {
  return text.empty() ? 0 : static_cast<uint32_t>(text.size() + 1);
}

// A buffer that is too small gets an empty string.
inline Status CopyString(std::wstring_view text, wchar_t* buffer, uint32_t capacity) {
  if (capacity > 0) buffer[0] = L'\0';
  if (text.size() >= capacity) return ANN_ERR_INVALID_PARAMETER;
  *std::ranges::copy(text, buffer).out = L'\0';
  return ANN_SUCCESS;
}

// The string getters' contract: without a buffer, `size` receives the size needed.
inline Status GiveString(std::wstring_view text, wchar_t* buffer, uint32_t* size) {
  if (!size) return ANN_ERR_INVALID_PARAMETER;
  if (buffer) return CopyString(text, buffer, *size);
  *size = StringSize(text);
  return ANN_SUCCESS;
}

}  // namespace zkann
