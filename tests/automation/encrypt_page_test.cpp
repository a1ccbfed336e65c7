// The Encrypt page: the key, the kind, and the place in the container.
#include "automation/page_fixture.h"

namespace zkann::test {
namespace {

// Opens the encrypt dialog from the object's menu, types into its fields and compares the object
// and the automation afterwards. The place is shown in whole numbers, though the object keeps
// fractions, so a field that was not edited must not be written back. Input that OK refuses leaves
// the dialog open with the focus on the field at fault.
constexpr int kKey = 26250;
constexpr int kDecryptor = 26267;
constexpr int kLocation[]{26252, 26253, 26254, 26255};

AnnEncryptOptions OptionsOf(AnnHandle object) {
  AnnEncryptOptions options{.Size = sizeof options, .Flags = ANN_ENCRYPT_ENCRYPTOR | ANN_ENCRYPT_KEY};
  EXPECT_EQ(K_AnnGetEncryptOptions(object, &options), ANN_SUCCESS);
  return options;
}

class EncryptPage : public PageDialogTest {
 protected:
  // With .7 the shown 10 proves that the fraction is cut off, as rounding would give 11.
  AnnHandle encrypt = AddBox(page, ANNOBJECT_ENCRYPT, {10.7, 10.7, 20.2, 20.2});
};

TEST_F(EncryptPage, ShowsThePlaceInWholeNumbersAndMovesNothingThatWasNotEdited) {
  K_AnnSetSelected(encrypt, TRUE, 0);
  const AnnRectD before = RectOf(encrypt);
  RunCommand({15, 15}, 141, [&](DialogDriver& dialog) {
    const wchar_t* shown[]{L"10", L"10", L"20", L"20"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog.Text(kLocation[i]), shown[i]);
    dialog.Type(kKey, L"123");
    dialog.Click(kDecryptor);
    dialog.Click(IDOK);
    EXPECT_FALSE(IsOpen(dialog));
  });
  EXPECT_EQ(RectOf(encrypt), before);
  EXPECT_EQ(OptionsOf(encrypt).Key, 123u);
  EXPECT_EQ(OptionsOf(encrypt).Encryptor, 0u);
  // The automation takes over the key, but it stands as encryptor while the object is now a
  // decryptor.
  EXPECT_EQ(OptionsOf(automation).Key, 123u);
  EXPECT_EQ(OptionsOf(automation).Encryptor, 1u);
}

TEST_F(EncryptPage, AnEmptyPlaceIsRefusedAtTheEdgeThatMakesItSo) {
  K_AnnSetSelected(encrypt, TRUE, 0);
  RunCommand({15, 15}, 141, [&](DialogDriver& dialog) {
    struct Case {
      const wchar_t* Values[4];
      int Focused;
    };
    // A right edge equal to the left is blamed on the right field, a bottom equal to the top on
    // the bottom field, and text that is no number on its own field.
    for (const Case& refused :
         {Case{{L"10", L"10", L"10", L"50"}, kLocation[2]}, Case{{L"10", L"50", L"60", L"50"}, kLocation[3]},
          Case{{L"x", L"10", L"60", L"50"}, kLocation[0]}}) {
      for (int i = 0; i < 4; ++i) dialog.Type(kLocation[i], refused.Values[i]);
      dialog.Click(IDOK);
      EXPECT_TRUE(IsOpen(dialog));
      EXPECT_EQ(GetFocus(), dialog.Item(refused.Focused));
    }
    const wchar_t* accepted[]{L"20", L"30", L"120", L"90"};
    for (int i = 0; i < 4; ++i) dialog.Type(kLocation[i], accepted[i]);
    dialog.Click(IDOK);
  });
  EXPECT_EQ(RectOf(encrypt), (AnnRectD{20, 30, 120, 90}));
  // Four changed edges make one step, and the refused attempts add none.
  EXPECT_EQ(UndoSteps(), 1u);
}

}  // namespace
}  // namespace zkann::test
