// An encrypt object's key, whether it encrypts or decrypts, and where it lies in its container.
#include <algorithm>
#include <cmath>

#include "automation/pages/pages.h"
#include "automation/unanswered.h"
#include "core/option_records.h"
#include "core/shape.h"
#include "geometry/matrix.h"
#include "page_dialog_ids.h"

namespace zkann {
namespace {

// Implements the property page for an object's encryption key, its role as encryptor or decryptor,
// and its rectangle. ShowValues fills the controls from the current object, OnControl follows the
// user's edits, ReadEntries checks the entries and stores them in members, and WriteValues applies
// those members. The place is shown in the container's coordinates and converted back to the
// object's when written. A flag records whether the place was edited, and without it the rectangle
// is neither checked nor written. For a selection the place is disabled.
constexpr int kLongestKey = 9;
// The order left, top, right, bottom is relied on: ShowValues and ReadEntries pair these with
// their value arrays by index.
constexpr int kLocationEdits[]{IDC_ENCRYPT_LEFT, IDC_ENCRYPT_TOP, IDC_ENCRYPT_RIGHT, IDC_ENCRYPT_BOTTOM};
constexpr int kLocationControls[]{IDC_ENCRYPT_LOCATION, IDC_ENCRYPT_LEFT_LABEL, IDC_ENCRYPT_TOP_LABEL,
                                  IDC_ENCRYPT_RIGHT_LABEL, IDC_ENCRYPT_BOTTOM_LABEL};

// Maps two opposite corners only, which is the whole rectangle for a matrix that scales and
// shifts. Doubling and adding 10 turns {5, 5, 20, 15} into {20, 20, 50, 40}.
AnnRectD Corners(const AnnMatrix& matrix, const AnnRectD& rect) {
  const AnnPointD topLeft = Transform(matrix, {rect.left, rect.top});
  const AnnPointD bottomRight = Transform(matrix, {rect.right, rect.bottom});
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// key_, encryptor_ and location_ hold the entries between ReadEntries and WriteValues, so
// WriteValues relies on a ReadEntries that returned true. location_ is filled only when
// locationEdited_ is set.
class EncryptPage final : public PropertyPage {
 public:
  explicit EncryptPage(AnnObjectRecord& automation)
      : PropertyPage(automation, {IDD_ENCRYPT, IDD_ENCRYPT_TAB}, ANN_TEXT_ENCRYPT_TITLE) {}

 private:
  static constexpr ControlText kTexts[]{{kCaption, ANN_TEXT_ENCRYPT_TITLE},
                                        {IDC_ENCRYPT_KEY_LABEL, ANN_TEXT_ENCRYPT_KEY},
                                        {IDC_ENCRYPT_TYPE, ANN_TEXT_ENCRYPT_TYPE},
                                        {IDC_ENCRYPT_ENCRYPTOR, ANN_TEXT_ENCRYPT_ENCRYPTOR},
                                        {IDC_ENCRYPT_DECRYPTOR, ANN_TEXT_ENCRYPT_DECRYPTOR},
                                        {IDC_ENCRYPT_LOCATION, ANN_TEXT_ENCRYPT_LOCATION},
                                        {IDC_ENCRYPT_LEFT_LABEL, ANN_TEXT_ENCRYPT_LEFT},
                                        {IDC_ENCRYPT_TOP_LABEL, ANN_TEXT_ENCRYPT_TOP},
                                        {IDC_ENCRYPT_RIGHT_LABEL, ANN_TEXT_ENCRYPT_RIGHT},
                                        {IDC_ENCRYPT_BOTTOM_LABEL, ANN_TEXT_ENCRYPT_BOTTOM},
                                        {IDOK, ANN_TEXT_ENCRYPT_OK},
                                        {IDCANCEL, ANN_TEXT_ENCRYPT_CANCEL},
                                        {IDC_APPLY, ANN_TEXT_TEXT_APPLY}};

  std::span<const ControlText> Texts() const override { return kTexts; }

  // The types whose encryption values the page reads. For others it shows key 0 and the decryptor.
  static bool HasOptions(const AnnObjectRecord& object) {
    return object.Type == ANNOBJECT_ENCRYPT || object.Type == ANNOBJECT_AUTOMATION;
  }

  void ShowValues(AnnObjectRecord& current) override {
    // Nine digits reach 999,999,999 at most, which fits a uint32_t.
    Send(IDC_ENCRYPT_KEY, EM_LIMITTEXT, kLongestKey);
    const bool known = HasOptions(current);
    SetUnsigned(IDC_ENCRYPT_KEY, known ? current.Encryption().EncryptKey : 0);
    const AnnRectD location = Corners(ObjectToContainer(current), current.Derived().LogicalBounds);
    const double values[]{location.left, location.top, location.right, location.bottom};
    for (size_t i = 0; i < std::size(kLocationEdits); ++i) {
      // Cuts toward zero, so 12.9 shows as 12 and -3.7 as -3. The shown numbers are therefore not
      // exact enough to write back unedited.
      SetSigned(kLocationEdits[i], static_cast<int32_t>(std::trunc(values[i])));
    }
    ShowType(known && current.Encryption().Encryptor, known && current.Encryption().NeverEncrypted, true);
    // Must come after the edits are filled: setting their text can raise EN_CHANGE, which
    // OnControl would take for an edit by the user.
    locationEdited_ = false;
  }

  // A decryptor that has done its work cannot become an encryptor again, nor move.
  void ShowType(bool encryptor, bool neverEncrypted, bool setRadios) const {
    // OnControl passes false, since the click itself has already set the radios.
    if (setRadios) {
      Check(IDC_ENCRYPT_ENCRYPTOR, encryptor);
      Check(IDC_ENCRYPT_DECRYPTOR, !encryptor);
    }
    Enable(IDC_ENCRYPT_KEY_LABEL, true);
    Enable(IDC_ENCRYPT_ENCRYPTOR, encryptor || neverEncrypted);
    // When the automation is current it stands for a selection, which has no single place to show
    // or change.
    const bool placed = !IsAutomationCurrent();
    for (const int id : kLocationControls) Enable(id, placed);
    for (const int id : kLocationEdits) {
      Enable(id, placed);
      // With encryptor and neverEncrypted both false the numbers can still be read and copied but
      // not changed.
      Send(id, EM_SETREADONLY, !encryptor && !neverEncrypted);
    }
  }

  bool IsEdit(int, int code) const override { return code == EN_CHANGE; }

  void OnControl(int id, int code) override {
    if (code == EN_CHANGE && std::ranges::find(kLocationEdits, id) != std::end(kLocationEdits)) {
      locationEdited_ = true;
    }
    if (id != IDC_ENCRYPT_ENCRYPTOR && id != IDC_ENCRYPT_DECRYPTOR) return;
    const AnnObjectRecord* current = Current();
    if (!current) return;
    const bool encryptor = id == IDC_ENCRYPT_ENCRYPTOR;
    ShowType(encryptor, HasOptions(*current) && current->Encryption().NeverEncrypted, false);
    // Compared with the stored role, so clicking the role the object already has does not mark the
    // page as edited.
    if (encryptor != (HasOptions(*current) && current->Encryption().Encryptor)) MarkEdited();
  }

  bool ReadEntries() override {
    const std::optional<uint32_t> key = Unsigned(IDC_ENCRYPT_KEY);
    if (!key) return Refuse(IDC_ENCRYPT_KEY);
    key_ = *key;
    // A place that was not edited is not written, so it is not checked either: a narrow object shows as
    // whole numbers that may look empty.
    if (!IsAutomationCurrent() && locationEdited_) {
      int32_t values[4]{};
      for (size_t i = 0; i < std::size(kLocationEdits); ++i) {
        const std::optional<int32_t> value = ReadSigned(kLocationEdits[i]);
        if (!value) return Refuse(kLocationEdits[i]);
        values[i] = *value;
      }
      // Equal edges are refused too: left 10 with right 10 is an empty rectangle. The right or
      // bottom edit is named as the one to correct.
      if (values[0] >= values[2]) return Refuse(IDC_ENCRYPT_RIGHT);
      if (values[1] >= values[3]) return Refuse(IDC_ENCRYPT_BOTTOM);
      location_ = {static_cast<double>(values[0]), static_cast<double>(values[1]),
                   static_cast<double>(values[2]), static_cast<double>(values[3])};
    }
    encryptor_ = IsChecked(IDC_ENCRYPT_ENCRYPTOR);
    return true;
  }

  // Only the key becomes the default; the object moves only when its place was edited, since a place shown
  // in whole numbers would move it a little otherwise.
  void WriteValues() override {
    AnnEncryptOptions options{.Size = sizeof options,
                              .Flags = ANN_ENCRYPT_ENCRYPTOR | ANN_ENCRYPT_KEY,
                              .Encryptor = encryptor_,
                              .Key = key_};
    AnnObjectRecord* current = Current();
    if (!current) return;
    Ignore(AnnSetEncryptOptions(*current, options, ANN_FLAG_CHECK_MENU), kUnansweredEdit);
    if (IsAutomationCurrent()) {
      if (AnnObjectRecord* container = AnnContainerOf(Automation())) {
        // The container gets the key and the role together, with the flags permitted for a
        // selection.
        Ignore(AnnSetEncryptOptions(*container, options, kPermittedSelectionFlags), kUnansweredEdit);
      }
      return;
    }
    // Clears the role flag so that the automation's default takes the key and keeps its own
    // Encryptor setting.
    options.Flags &= ~ANN_ENCRYPT_ENCRYPTOR;
    if (Automation().IsAlive()) Ignore(AnnSetEncryptOptions(Automation(), options, 0), kUnansweredEdit);
    // Looked up again because the writes above may have removed the object.
    current = Current();
    if (!current || !locationEdited_) return;
    const AnnRectD rect = Corners(ContainerToObject(*current), location_);
    const AnnRectD& now = current->Derived().LogicalBounds;
    // Skips the write when the converted place equals the present one, so retyping the same
    // numbers does not set the rectangle.
    if (rect.left != now.left || rect.top != now.top || rect.right != now.right ||
        rect.bottom != now.bottom) {
      Ignore(AnnSetRect(*current, rect), kUnansweredEdit);
    }
  }

  // After an apply the shown place counts as unedited again, so the next apply does not set the
  // rectangle unless it is edited once more.
  void Applied() override { locationEdited_ = false; }

  uint32_t key_ = 0;
  bool encryptor_ = true;
  bool locationEdited_ = false;
  AnnRectD location_{};
};

}  // namespace

// EncryptPage is local to this file, so callers get it through the base class and own the result.
std::unique_ptr<PropertyPage> AnnMakeEncryptPage(AnnObjectRecord& automation) {
  return std::make_unique<EncryptPage>(automation);
}

}  // namespace zkann
