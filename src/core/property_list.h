// How the columns of the property list are written, and how a reader of the list takes one of them.
#pragma once

// A reader of core/property_list.inc defines
//   ZKANN_PROPERTY(name, field, types, item, event, rules, exports, key, element)
// to use the columns that it needs, includes the list, and undefines it again. `rules` is a ZKANN_RULES(...);
// `exports`, `key` and `element` are each ZKANN_NONE or one of the forms below, and ZKANN_COLUMN(name,
// column) hands one of them to the macro that its form names, which the reader defines, with the row's name
// first.

#define ZKANN_RULES(...) \
  { __VA_ARGS__ }

// K_AnnGet<stem> and K_AnnSet<stem>, or one of them, whose bodies are only the row; `type` is the public one.
#define ZKANN_PAIR(stem, type) ZKANN_EXPORT_PAIR, stem, type
#define ZKANN_GETTER(stem, type) ZKANN_EXPORT_GETTER, stem, type
#define ZKANN_SETTER(stem, type) ZKANN_EXPORT_SETTER, stem, type

// The code and the text-form name of the older forms' key, read straight into the row.
#define ZKANN_KEY(code, text) ZKANN_LEGACY_KEY, code, text

// The XML element, written as its type says (ByType) or in hexadecimal (Hex).
#define ZKANN_XML(form, text) ZKANN_XML_ELEMENT, form, text

#define ZKANN_NONE ZKANN_NO_COLUMN
#define ZKANN_NO_COLUMN(...)

#define ZKANN_COLUMN(name, ...) ZKANN_COLUMN_OF(name, __VA_ARGS__)
#define ZKANN_COLUMN_OF(name, form, ...) form(name __VA_OPT__(, ) __VA_ARGS__)
