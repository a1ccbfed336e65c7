// The dialog in which the user chooses devices and options, records a clip and watches it being recorded.
#include <commctrl.h>

#include <cwchar>

#include "media/capture_command.h"
#include "media/capture_settings.h"
#include "media_dialog_ids.h"
#include "model/library.h"
#include "picture_ids.h"
#include "ui/dialog.h"
#include "ui/file_chooser.h"

namespace zkann {
namespace {

// Runs a modal dialog over a capture component and answers the recorded file. The state attached
// to the automation outlives the dialog and is shared with the preview window: settings, component
// and both window handles live there. A user's choice goes from the control into the settings,
// from there to the component, and then the dependent controls are enabled anew. Notifications
// travel the other way, from the component through the preview window to the dialog. Cancel puts
// back the settings saved last, while OK keeps the current ones.
constexpr wchar_t kPreviewClass[] = L"ZKANN13MM";
constexpr int kRateDigits = 2;
// Four digits let the user type a time limit of at most 9999.
constexpr int kTimeLimitDigits = 4;
constexpr int kAllocationDigits = 2;
// Ends the dialog when there is no component. It differs from IDOK, so AnnCaptureClip() answers
// nothing.
constexpr INT_PTR kNoSettings = 3;
// The row holds only the description of the captured files.
constexpr wchar_t kCapturePattern[] = L"|*.avi";

constexpr ControlText kTexts[] = {
    {kCaption, ANN_TEXT_CAPTURE_TITLE},
    {IDC_CAPTURE_DEVICES, ANN_TEXT_CAPTURE_DEVICES},
    {IDC_CAPTURE_VIDEO_DEVICE_LABEL, ANN_TEXT_CAPTURE_VIDEO_DEVICE},
    {IDC_CAPTURE_AUDIO_DEVICE_LABEL, ANN_TEXT_CAPTURE_AUDIO_DEVICE},
    {IDC_CAPTURE_DEVICE_PROPERTIES, ANN_TEXT_CAPTURE_DEVICE_PROPERTIES},
    {IDC_CAPTURE_SIZE_LABEL, ANN_TEXT_CAPTURE_VIDEO_SIZE},
    {IDC_CAPTURE_AUDIO_FORMAT, ANN_TEXT_CAPTURE_AUDIO_FORMAT},
    {IDC_CAPTURE_COMPRESSORS, ANN_TEXT_CAPTURE_COMPRESSORS},
    {IDC_CAPTURE_VIDEO_COMPRESSOR_LABEL, ANN_TEXT_CAPTURE_VIDEO_COMPRESSOR},
    {IDC_CAPTURE_AUDIO_COMPRESSOR_LABEL, ANN_TEXT_CAPTURE_AUDIO_COMPRESSOR},
    {IDC_CAPTURE_VIDEO_COMPRESSOR_PROPERTIES, ANN_TEXT_CAPTURE_VIDEO_COMPRESSOR_PROPERTIES},
    {IDC_CAPTURE_AUDIO_COMPRESSOR_PROPERTIES, ANN_TEXT_CAPTURE_AUDIO_COMPRESSOR_PROPERTIES},
    {IDC_CAPTURE_PROCESSORS, ANN_TEXT_CAPTURE_PROCESSORS},
    {IDC_CAPTURE_VIDEO_PROCESSORS, ANN_TEXT_CAPTURE_VIDEO_PROCESSORS},
    {IDC_CAPTURE_AUDIO_PROCESSORS, ANN_TEXT_CAPTURE_AUDIO_PROCESSORS},
    {IDC_CAPTURE_DISPLAY_MODE, ANN_TEXT_CAPTURE_DISPLAY_MODE},
    {IDC_CAPTURE_PREVIEW, ANN_TEXT_CAPTURE_PREVIEW},
    {IDC_CAPTURE_PREVIEW_AUDIO, ANN_TEXT_CAPTURE_PREVIEW_AUDIO},
    {IDC_CAPTURE_PREVIEW_VIDEO, ANN_TEXT_CAPTURE_PREVIEW_VIDEO},
    {IDC_CAPTURE_PREVIEW_ON_DIALOGS, ANN_TEXT_CAPTURE_SHOW_PREVIEW},
    {IDC_CAPTURE_OPTIONS, ANN_TEXT_CAPTURE_OPTIONS},
    {IDC_CAPTURE_RATE_LABEL, ANN_TEXT_CAPTURE_RATE},
    {IDC_CAPTURE_TIME_LIMIT_USED, ANN_TEXT_CAPTURE_TIME_LIMIT},
    {IDC_CAPTURE_VIDEO, ANN_TEXT_CAPTURE_VIDEO},
    {IDC_CAPTURE_AUDIO, ANN_TEXT_CAPTURE_AUDIO},
    {IDC_CAPTURE_START, ANN_TEXT_CAPTURE_START},
    {IDC_CAPTURE_END, ANN_TEXT_CAPTURE_END},
    {IDC_CAPTURE_CAPTURED_LABEL, ANN_TEXT_CAPTURE_FRAMES_CAPTURED},
    {IDC_CAPTURE_DROPPED_LABEL, ANN_TEXT_CAPTURE_FRAMES_DROPPED},
    {IDC_CAPTURE_FILE_GROUP, ANN_TEXT_CAPTURE_FILE},
    {IDC_CAPTURE_BROWSE, ANN_TEXT_CAPTURE_BROWSE},
    {IDC_CAPTURE_ALLOCATE, ANN_TEXT_CAPTURE_ALLOCATE_FILE},
    {IDC_CAPTURE_MB, ANN_TEXT_CAPTURE_MB},
    {IDOK, ANN_TEXT_CAPTURE_OK},
    {IDC_CAPTURE_SAVE_SETTINGS, ANN_TEXT_CAPTURE_SAVE_SETTINGS},
    {IDCANCEL, ANN_TEXT_CAPTURE_CANCEL},
};

// An empty name or a directory doesn't count as a file. EnableClose() relies on this to offer OK.
bool FileExists(const std::wstring& file) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  return !file.empty() && attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Declared early because PreviewClass needs its address, while its body needs
// CaptureDialog::kNotify.
LRESULT CALLBACK PreviewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The preview window's class, while the library runs.
struct PreviewClass {
  // Class is initialized before this body runs, although it is declared below, so the result of
  // the registration is known here.
  PreviewClass() {
    if (!Class.Registered()) throw std::bad_alloc{};
  }
  WindowClass Class{{.style = CS_HREDRAW | CS_VREDRAW,
                     .lpfnWndProc = PreviewProcedure,
                     .hCursor = LoadCursorW(nullptr, IDC_ARROW),
                     .hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)),
                     .lpszClassName = kPreviewClass}};
};

// Null before WM_CREATE has stored the pointer and again after WM_DESTROY has cleared it. Windows
// sends messages in both of these spans, so callers must test the result.
CaptureState* StateOf(HWND preview) {
  return reinterpret_cast<CaptureState*>(GetWindowLongPtrW(preview, GWLP_USERDATA));
}

// Lives for one opening, while the state it refers to belongs to the automation. Once the
// automation is destroyed, state_ must not be touched, so code that comes back from a nested
// dialog or the host has to ask IsAlive() first.
class CaptureDialog final : public Dialog {
 public:
  explicit CaptureDialog(AnnObjectRecord& automation)
      : Dialog(&automation), state_{automation.Attachments.Get<CaptureState>()} {}

  // The preview window hands the component's notifications on to the dialog.
  static constexpr UINT kNotify = ANN_MSG_CAPTURE_NOTIFY;

 private:
  AnnCaptureSettings& Settings() const { return state_.Settings; }
  // Dereferences without a test. OnInit(), OnCommand() and OnCaptureNotify() therefore check the
  // pointer before they call anything that uses it.
  Capture& Component() const { return *state_.Component; }

  // The order matters: the preview window comes first, then the settings go to the component, then
  // the lists are filled from it, and the controls are enabled last, since that depends on the
  // selections and counts found on the way.
  void OnInit() override {
    if (!state_.Component) return End(kNoSettings);
    // Creating the window attaches it to the component, so it has to exist before the settings are
    // applied.
    CreatePreviewWindow();
    state_.PreviewGate = false;
    AnnCaptureApplySettings(state_, kCaptureAllGroups);
    state_.PreviewGate = true;
    AnnCaptureFitPreviewWindow(Window(), state_);
    ShowLight(IDI_LIGHT_RED);
    SetTexts(kTexts);
    // Until this is set, PreviewProcedure() passes no notification on, so none reaches a dialog
    // that is only half filled.
    state_.Dialog = Window();
    FillList(IDC_CAPTURE_VIDEO_DEVICE, CaptureList::VideoDevices, Settings().VideoDevice,
             ANN_TEXT_CAPTURE_NO_DEVICE);
    // Comes after the video device has been selected in the component and before the other lists,
    // which take their indexes from the settings as this call leaves them.
    AnnCaptureReadSettings(state_, kCaptureAllGroups | kCaptureAllocation);
    FillList(IDC_CAPTURE_AUDIO_DEVICE, CaptureList::AudioDevices, Settings().AudioDevice,
             ANN_TEXT_CAPTURE_NO_DEVICE);
    FillList(IDC_CAPTURE_VIDEO_COMPRESSOR, CaptureList::VideoCompressors, Settings().VideoCompressor,
             ANN_TEXT_CAPTURE_NO_COMPRESSOR);
    FillList(IDC_CAPTURE_AUDIO_COMPRESSOR, CaptureList::AudioCompressors, Settings().AudioCompressor,
             ANN_TEXT_CAPTURE_NO_COMPRESSOR);
    FillSizes();
    AnnCaptureShowDisplayMode(Window(), state_);
    ShowOptions();
    ShowFrameCounts();
    ShowFile();
    EnableClose(true);
    EnableAll(true);
    // Filling the controls is no change by the user. The flag is cleared before the copy, because
    // Saved contains it too and Cancel brings it back.
    Settings().Changed = false;
    state_.Saved = Settings();
  }

  void CreatePreviewWindow() {
    // Destroying a window left from before also detaches the component from it, through WM_DESTROY
    // in PreviewProcedure().
    if (state_.Preview && IsWindow(state_.Preview)) DestroyWindow(state_.Preview);
    state_.Preview = nullptr;
    // The class must be registered before CreateWindowExW() names it.
    LibraryOwned<PreviewClass>();
    RECT dialog{};
    GetWindowRect(Window(), &dialog);
    // The handle isn't taken from the result: PreviewProcedure() stores it in the state during
    // WM_CREATE, and finds that state through the last argument. The window starts hidden and one
    // pixel in size at the dialog's upper right corner. Being owned by the dialog, it can't
    // outlive it.
    CreateWindowExW(0, kPreviewClass, AnnAutoText(Automation(), ANN_TEXT_CAPTURE_WINDOW_TITLE),
                    WS_OVERLAPPED | WS_CAPTION, dialog.right, dialog.top, 1, 1, Window(), nullptr,
                    LibraryModule(), &state_);
  }

  void ShowLight(int icon) const {
    Send(IDC_CAPTURE_LIGHT, STM_SETICON, reinterpret_cast<WPARAM>(LoadSmallIcon(icon)));
  }

  // Fills a list and selects the same index in the component. Each entry carries its index as its
  // value: for two names the entries are "None" with kNoSelection, then 0 and 1. Reading a
  // selection back therefore needs no correction for the extra first entry.
  void FillList(int id, CaptureList list, int index, AnnTextId none) const {
    const std::vector<std::wstring> names = Component().Names(list);
    Component().Select(list, index);
    Send(id, CB_RESETCONTENT);
    AddEntry(id, AnnAutoText(Automation(), none), kNoSelection);
    for (size_t i = 0; i < names.size(); ++i) AddEntry(id, names[i], static_cast<int>(i));
    SelectOrFirst(id, index);
  }

  void SelectOrFirst(int id, int value) const {
    // The first item after "None".
    constexpr WPARAM kFirstItem = 1;
    SelectEntry(id, value);
    // A stored index may have no entry any more, such as 2 when only one device is left. The first
    // real item is then shown. If the list holds nothing but "None", CB_SETCURSEL fails and the
    // box stays without a selection.
    if (Send(id, CB_GETCURSEL) == CB_ERR) Send(id, CB_SETCURSEL, kFirstItem);
  }

  // The list sorts its texts, so each entry keeps its index in the component's order.
  void FillSizes() const {
    // Although const, this writes SizeCount and Size into the settings. EnableDevices() reads
    // SizeCount, so it has to run after this.
    const std::vector<SIZE> sizes = Component().Sizes();
    Settings().SizeCount = static_cast<int>(sizes.size());
    Settings().Size = Component().SizeSelection();
    Send(IDC_CAPTURE_SIZE, CB_RESETCONTENT);
    for (size_t i = 0; i < sizes.size(); ++i) {
      wchar_t text[100];
      // The buffer is ample: an int takes at most 11 characters, so the longest text has 11 + 3 +
      // 11 = 25 and the terminator.
      std::swprintf(text, std::size(text), L"%d x %d", static_cast<int>(sizes[i].cx),
                    static_cast<int>(sizes[i].cy));
      AddEntry(IDC_CAPTURE_SIZE, text, static_cast<int>(i));
    }
    SelectEntry(IDC_CAPTURE_SIZE, Settings().Size);
  }

  void ShowOptions() {
    // Without this, each number set below would come back through OnCommand() and mark the
    // settings as changed.
    const Quietly quietly{*this};
    // The limit binds what the user types, not what the program sets. Two digits allow a typed
    // rate of up to 99.
    Send(IDC_CAPTURE_RATE, EM_LIMITTEXT, kRateDigits);
    Send(IDC_CAPTURE_TIME_LIMIT, EM_LIMITTEXT, kTimeLimitDigits);
    SetNumber(IDC_CAPTURE_RATE, Settings().Rate);
    SetNumber(IDC_CAPTURE_TIME_LIMIT, Settings().TimeLimit);
    Check(IDC_CAPTURE_TIME_LIMIT_USED, Settings().TimeLimitUsed);
    Check(IDC_CAPTURE_VIDEO, Settings().CaptureVideo);
    Check(IDC_CAPTURE_AUDIO, Settings().CaptureAudio);
  }

  void ShowFrameCounts() const {
    const FrameCounts counts = Component().Counts();
    SetText(IDC_CAPTURE_DROPPED, std::to_wstring(counts.Dropped));
    SetText(IDC_CAPTURE_CAPTURED, std::to_wstring(counts.Captured));
  }

  // OnCommand() has no case for the file's control, so the name changes through Browse() alone.
  // The allocation does have one, and needs the quiet scope.
  void ShowFile() {
    const Quietly quietly{*this};
    Send(IDC_CAPTURE_ALLOCATION, EM_LIMITTEXT, kAllocationDigits);
    SetText(IDC_CAPTURE_FILE, Settings().File);
    SetText(IDC_CAPTURE_ALLOCATION, std::to_wstring(Settings().Allocation));
  }

  bool Has(CaptureDialogKind kind) const { return Component().HasDialog(kind); }
  bool HasVideoDevice() const { return Settings().VideoDevice != kNoSelection; }
  bool HasAudioDevice() const { return Settings().AudioDevice != kNoSelection; }

  // In this and the following methods, "on" is false while a clip is being recorded. A control
  // that needs more, such as a dialog of the component, also depends on the current selection, so
  // the matching method must run again after every choice that affects it.
  void EnableDevices(bool on) const {
    for (const int id : {IDC_CAPTURE_DEVICES, IDC_CAPTURE_VIDEO_DEVICE_LABEL, IDC_CAPTURE_VIDEO_DEVICE,
                         IDC_CAPTURE_AUDIO_DEVICE_LABEL, IDC_CAPTURE_AUDIO_DEVICE, IDC_CAPTURE_SIZE_LABEL}) {
      Enable(id, on);
    }
    Enable(IDC_CAPTURE_DEVICE_PROPERTIES, on && Has(CaptureDialogKind::VideoDevice));
    Enable(IDC_CAPTURE_SIZE, on && Settings().SizeCount > 0);
    Enable(IDC_CAPTURE_AUDIO_FORMAT, on && Has(CaptureDialogKind::AudioFormat));
  }

  void EnableCompressors(bool on) const {
    for (const int id :
         {IDC_CAPTURE_COMPRESSORS, IDC_CAPTURE_VIDEO_COMPRESSOR_LABEL, IDC_CAPTURE_VIDEO_COMPRESSOR,
          IDC_CAPTURE_AUDIO_COMPRESSOR_LABEL, IDC_CAPTURE_AUDIO_COMPRESSOR}) {
      Enable(id, on);
    }
    Enable(IDC_CAPTURE_VIDEO_COMPRESSOR_PROPERTIES, on && Has(CaptureDialogKind::VideoCompressor));
    Enable(IDC_CAPTURE_AUDIO_COMPRESSOR_PROPERTIES, on && Has(CaptureDialogKind::AudioCompressor));
  }

  void EnableProcessors(bool on) const {
    Enable(IDC_CAPTURE_PROCESSORS, on);
    Enable(IDC_CAPTURE_VIDEO_PROCESSORS, on && Has(CaptureDialogKind::VideoProcessors));
    Enable(IDC_CAPTURE_AUDIO_PROCESSORS, on && Has(CaptureDialogKind::AudioProcessors));
  }

  void EnableDisplayMode(bool on) const {
    Enable(IDC_CAPTURE_DISPLAY_MODE, on);
    Enable(IDC_CAPTURE_PREVIEW, on);
    for (const int id :
         {IDC_CAPTURE_PREVIEW_AUDIO, IDC_CAPTURE_PREVIEW_VIDEO, IDC_CAPTURE_PREVIEW_ON_DIALOGS}) {
      // Follows the stored setting, not the check box, so ChoosePreview() stores its values before
      // it calls this.
      Enable(id, on && Settings().Preview);
    }
  }

  void EnableOptions(bool on) const {
    for (const int id : {IDC_CAPTURE_OPTIONS, IDC_CAPTURE_RATE_LABEL, IDC_CAPTURE_RATE,
                         IDC_CAPTURE_TIME_LIMIT_USED, IDC_CAPTURE_LIGHT}) {
      Enable(id, on);
    }
    // Follows the check box, not the setting. ReadNumber() brings the box in line with the setting
    // before it comes here.
    Enable(IDC_CAPTURE_TIME_LIMIT, on && IsChecked(IDC_CAPTURE_TIME_LIMIT_USED));
    Enable(IDC_CAPTURE_VIDEO, on && HasVideoDevice());
    Enable(IDC_CAPTURE_AUDIO, on && HasAudioDevice());
    for (const int id :
         {IDC_CAPTURE_CAPTURED_LABEL, IDC_CAPTURE_CAPTURED, IDC_CAPTURE_DROPPED_LABEL, IDC_CAPTURE_DROPPED}) {
      // Enabled even when everything else is off, because the counts are updated during the
      // recording.
      Enable(id, true);
    }
  }

  void EnableFileGroup(bool on) const {
    for (const int id : {IDC_CAPTURE_FILE_GROUP, IDC_CAPTURE_BROWSE, IDC_CAPTURE_FILE, IDC_CAPTURE_ALLOCATION,
                         IDC_CAPTURE_MB}) {
      Enable(id, on);
    }
    // The shift turns bytes into whole megabytes, rounded down. A file of 5767168 bytes (5.5 MB)
    // gives 5, so the button is offered for an allocation of 6 but not of 5: allocating is there
    // to make a file larger.
    const uint64_t megabytes = CaptureFileSize(Settings().File) >> 20;
    Enable(IDC_CAPTURE_ALLOCATE, on && megabytes <= UINT32_MAX && megabytes < Settings().Allocation);
  }

  // Start and End exclude each other: "on" means idle and offers Start, off means recording and
  // offers End. Without any device neither is offered.
  void EnableStartEnd(bool on) const {
    const bool device = HasVideoDevice() || HasAudioDevice();
    Enable(IDC_CAPTURE_START, device && on);
    Enable(IDC_CAPTURE_END, device && !on);
  }

  void EnableAll(bool on) const {
    EnableDevices(on);
    EnableCompressors(on);
    EnableProcessors(on);
    EnableDisplayMode(on);
    EnableOptions(on);
    EnableFileGroup(on);
    EnableStartEnd(on);
  }

  // The system menu's Close goes with Cancel, so neither is offered during a recording. OK needs a
  // file that exists at this moment, so this must be called again whenever the file is chosen,
  // allocated or recorded.
  void EnableClose(bool on) const {
    EnableMenuItem(GetSystemMenu(Window(), FALSE), SC_CLOSE, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    Enable(IDCANCEL, on);
    Enable(IDC_CAPTURE_SAVE_SETTINGS, on && Settings().Changed);
    Enable(IDOK, on && FileExists(Settings().File));
  }

  void Changed() const {
    // Set before EnableClose(), which reads it to enable the button that saves the settings.
    Settings().Changed = true;
    EnableClose(true);
  }

  void OnCommand(int id, int code) override {
    // The automation is tested before state_ is read, since the state goes with it.
    if (quiet_ || !Automation()->IsAlive() || !state_.Component) return;
    // Sent when the user accepts an entry, not while he moves through the open list. Devices,
    // sizes and compressors are thus applied once for each choice.
    const bool chosen = code == CBN_SELENDOK;
    switch (id) {
      case IDC_CAPTURE_VIDEO_DEVICE: return chosen ? ChooseVideoDevice() : void();
      case IDC_CAPTURE_AUDIO_DEVICE: return chosen ? ChooseAudioDevice() : void();
      case IDC_CAPTURE_SIZE: return chosen ? ChooseSize() : void();
      case IDC_CAPTURE_VIDEO_COMPRESSOR:
        return chosen ? ChooseCompressor(id, Settings().VideoCompressor, kCaptureVideoCompressor) : void();
      case IDC_CAPTURE_AUDIO_COMPRESSOR:
        return chosen ? ChooseCompressor(id, Settings().AudioCompressor, kCaptureAudioCompressor) : void();
      case IDC_CAPTURE_DEVICE_PROPERTIES: return ShowDeviceDialog();
      case IDC_CAPTURE_AUDIO_FORMAT: return ShowComponentDialog(CaptureDialogKind::AudioFormat, true);
      case IDC_CAPTURE_VIDEO_COMPRESSOR_PROPERTIES:
        return ShowComponentDialog(CaptureDialogKind::VideoCompressor, true);
      case IDC_CAPTURE_AUDIO_COMPRESSOR_PROPERTIES:
        return ShowComponentDialog(CaptureDialogKind::AudioCompressor, true);
      case IDC_CAPTURE_AUDIO_PROCESSORS:
        return ShowComponentDialog(CaptureDialogKind::AudioProcessors, false);
      case IDC_CAPTURE_VIDEO_PROCESSORS:
        return ShowComponentDialog(CaptureDialogKind::VideoProcessors, false);
      case IDC_CAPTURE_PREVIEW:
      case IDC_CAPTURE_PREVIEW_AUDIO:
      case IDC_CAPTURE_PREVIEW_VIDEO: return ChoosePreview(id);
      case IDC_CAPTURE_PREVIEW_ON_DIALOGS: return ChoosePreviewOnDialogs();
      case IDC_CAPTURE_RATE: return ReadNumber(id, Settings().Rate);
      case IDC_CAPTURE_TIME_LIMIT: return ReadNumber(id, Settings().TimeLimit);
      case IDC_CAPTURE_TIME_LIMIT_USED: return ReadCheck(id, Settings().TimeLimitUsed);
      case IDC_CAPTURE_VIDEO: return ReadCheck(id, Settings().CaptureVideo);
      case IDC_CAPTURE_AUDIO: return ReadCheck(id, Settings().CaptureAudio);
      case IDC_CAPTURE_START: return Start();
      case IDC_CAPTURE_END: return StopCapture();
      case IDC_CAPTURE_BROWSE: return Browse();
      case IDC_CAPTURE_ALLOCATE: return Allocate();
      case IDC_CAPTURE_ALLOCATION: return ReadAllocation();
      case IDC_CAPTURE_SAVE_SETTINGS: return SaveSettings();
      case IDOK: return End(IDOK);
      // Saved holds the settings from the opening or from the last save. With a rate of 25 saved
      // and 30 entered afterwards, Cancel goes back to 25.
      case IDCANCEL: Settings() = state_.Saved; return End(IDCANCEL);
    }
  }

  void ChooseVideoDevice() {
    const WaitCursor waiting;
    Settings().VideoDevice = SelectedEntry(IDC_CAPTURE_VIDEO_DEVICE).value_or(kNoSelection);
    // The device must be applied before FillSizes(), which asks the component for the sizes, and
    // that must come before EnableDevices(), which needs their number.
    AnnCaptureApplySettings(state_, kCaptureVideoDevice);
    FillSizes();
    EnableDevices(true);
    EnableStartEnd(true);
    EnableOptions(true);
    Changed();
  }

  void ChooseAudioDevice() {
    const WaitCursor waiting;
    Settings().AudioDevice = SelectedEntry(IDC_CAPTURE_AUDIO_DEVICE).value_or(kNoSelection);
    AnnCaptureApplySettings(state_, kCaptureAudioDevice);
    EnableDevices(true);
    EnableStartEnd(true);
    EnableOptions(true);
    Changed();
  }

  void ChooseSize() {
    const WaitCursor waiting;
    // Without a selection the former size stays and is applied again.
    if (const std::optional<int> size = SelectedEntry(IDC_CAPTURE_SIZE)) Settings().Size = *size;
    AnnCaptureApplySettings(state_, kCaptureSize);
    EnableDevices(true);
    Changed();
  }

  // The reference points into the settings, so storing the choice there is what
  // AnnCaptureApplySettings() sees. It must be the field that belongs to the group.
  void ChooseCompressor(int id, int& compressor, CaptureGroup group) {
    const WaitCursor waiting;
    compressor = SelectedEntry(id).value_or(kNoSelection);
    AnnCaptureApplySettings(state_, group);
    EnableCompressors(true);
    Changed();
  }

  // The device's dialog may have buttons with the ids of this one's, and its messages must not end this one.
  void ShowDeviceDialog() {
    SetWindowLongPtrW(Item(IDOK), GWLP_ID, IDC_CAPTURE_HIDDEN_OK);
    SetWindowLongPtrW(Item(IDCANCEL), GWLP_ID, IDC_CAPTURE_HIDDEN_CANCEL);
    Component().ShowDialog(CaptureDialogKind::VideoDevice, Window());
    // The buttons are now found under their temporary ids. Both must get their own back, or OK and
    // Cancel would no longer reach their cases in OnCommand().
    SetWindowLongPtrW(Item(IDC_CAPTURE_HIDDEN_OK), GWLP_ID, IDOK);
    SetWindowLongPtrW(Item(IDC_CAPTURE_HIDDEN_CANCEL), GWLP_ID, IDCANCEL);
    // The device's dialog can change the size behind the settings' back, so the size is read again
    // and compared. A different size counts as a change and is applied; a missing one is applied
    // too, even if it was missing before.
    const int before = Settings().Size;
    AnnCaptureReadSettings(state_, kCaptureSize);
    if (Settings().Size != before) Settings().Changed = true;
    if (Settings().Size != before || Settings().Size == kNoSelection)
      AnnCaptureApplySettings(state_, kCaptureSize);
    FillSizes();
  }

  void ShowComponentDialog(CaptureDialogKind kind, bool changes) {
    const WaitCursor waiting;
    Component().ShowDialog(kind, Window());
    if (changes) Settings().Changed = true;
  }

  // If both sources end up off, the other one is switched on. When audio was the only source and
  // the user clears it, id is the audio box and video becomes true; when video was the only one,
  // audio does.
  void ChoosePreview(int id) {
    bool preview = IsChecked(IDC_CAPTURE_PREVIEW);
    bool video = IsChecked(IDC_CAPTURE_PREVIEW_VIDEO);
    bool audio = IsChecked(IDC_CAPTURE_PREVIEW_AUDIO);
    // One source always stays: the one that the user did not just switch off.
    if (!video && !audio) (id == IDC_CAPTURE_PREVIEW_AUDIO ? video : audio) = true;
    AnnCaptureSettings& settings = Settings();
    if (preview == settings.Preview && video == settings.PreviewVideo && audio == settings.PreviewAudio) {
      return AnnCaptureShowDisplayMode(Window(), state_);
    }
    settings.Preview = preview;
    settings.PreviewVideo = video;
    settings.PreviewAudio = audio;
    AnnCaptureApplySettings(state_, kCapturePreview);
    Changed();
    AnnCaptureShowDisplayMode(Window(), state_);
    // Needed after the new value is stored, because the three dependent boxes follow it.
    EnableDisplayMode(true);
  }

  void ChoosePreviewOnDialogs() {
    const bool checked = IsChecked(IDC_CAPTURE_PREVIEW_ON_DIALOGS);
    // OnCommand() passes on any notification of the box, whatever its code. One that leaves the
    // check as it was ends here, without applying anything.
    if (checked == Settings().PreviewOnDialogs) return;
    Settings().PreviewOnDialogs = checked;
    AnnCaptureApplySettings(state_, kCapturePreviewOnDialogs);
    Changed();
  }

  // Runs while the user types. Text that gives no number leaves the last value in place, and the
  // field isn't rewritten, so typing can go on undisturbed.
  void ReadNumber(int id, double& value) {
    const std::optional<double> number = Number(id);
    if (number && *number != value) value = *number;
    Check(IDC_CAPTURE_TIME_LIMIT_USED, Settings().TimeLimitUsed);
    EnableOptions(true);
    Changed();
  }

  void ReadCheck(int id, bool& value) {
    if (IsChecked(id) == value) return;
    value = IsChecked(id);
    Check(id, value);
    EnableOptions(true);
    Changed();
  }

  // Takes the options from the controls once more and writes them back. A rate that can't be read
  // is thereby replaced on screen by the last one stored. The time limit isn't read here, since
  // ReadNumber() has stored it already.
  void ReadOptions() {
    Settings().TimeLimitUsed = IsChecked(IDC_CAPTURE_TIME_LIMIT_USED);
    Settings().CaptureVideo = IsChecked(IDC_CAPTURE_VIDEO);
    Settings().CaptureAudio = IsChecked(IDC_CAPTURE_AUDIO);
    if (const std::optional<double> rate = Number(IDC_CAPTURE_RATE)) Settings().Rate = *rate;
    ShowOptions();
    EnableOptions(true);
  }

  // A box that is disabled has no device behind it, whatever its check says.
  void Start() {
    // Both answers are taken before ReadOptions(), which sets and enables the boxes anew.
    const bool video = IsChecked(IDC_CAPTURE_VIDEO) && IsWindowEnabled(Item(IDC_CAPTURE_VIDEO));
    const bool audio = IsChecked(IDC_CAPTURE_AUDIO) && IsWindowEnabled(Item(IDC_CAPTURE_AUDIO));
    ReadOptions();
    if (!video && !audio) return;
    const AnnCaptureSettings& settings = Settings();
    // A limit that isn't in use is passed as 0: with 60 entered, the job gets 60 if the box is
    // checked and 0 if not.
    const CaptureJob job{.File = settings.File,
                         .Video = video,
                         .Audio = audio,
                         .FrameRate = settings.Rate,
                         .TimeLimit = settings.TimeLimitUsed ? settings.TimeLimit : 0};
    // If the component doesn't start, the controls stay as they are and the user can try again.
    if (!Component().Start(job)) return;
    // Switching everything off is also what enables the End button, through EnableStartEnd().
    EnableAll(false);
    EnableClose(false);
  }

  void StopCapture() {
    Component().Stop();
    Idle();
  }

  // Can run twice for one recording, from StopCapture() and from the component's notification. It
  // just shows and enables, so a second run does no harm. The file may exist only now, which
  // EnableClose() takes into account for OK.
  void Idle() const {
    ShowLight(IDI_LIGHT_RED);
    ShowFrameCounts();
    EnableAll(true);
    EnableClose(true);
  }

  void Browse() {
    // The pattern is appended to the description, so that a text "Clips" becomes the filter
    // "Clips|*.avi".
    const std::optional<std::wstring> file = ChooseFileToSave(
        Window(), AnnAutoText(Automation(), ANN_TEXT_CAPTURE_FILE_TITLE),
        std::wstring{AnnAutoText(Automation(), ANN_TEXT_CAPTURE_FILE_FILTER)} + kCapturePattern,
        Settings().File, Settings().AskBeforeOverwriting);
    // The automation may have been destroyed while the chooser was open, and the settings with it.
    if (!file || !Automation()->IsAlive()) return;
    Settings().File = *file;
    ShowFile();
    // The new file has its own size, so whether allocating makes sense must be decided again.
    EnableFileGroup(true);
    Changed();
  }

  void Allocate() const {
    {
      const WaitCursor waiting;
      // The inner block ends the wait cursor before the controls are updated.
      AnnCaptureApplySettings(state_, kCaptureAllocation);
    }
    // The file's size and existence may both be different now: the first decides about the
    // Allocate button, the second, in the next call, about OK.
    EnableFileGroup(true);
    EnableClose(true);
  }

  void ReadAllocation() {
    const std::optional<uint32_t> megabytes = Unsigned(IDC_CAPTURE_ALLOCATION);
    if (megabytes && *megabytes != Settings().Allocation) Settings().Allocation = *megabytes;
    // Compares the file with the number just stored. Typing 50 for a file of 20 MB enables
    // Allocate, typing 10 disables it.
    EnableFileGroup(true);
    Changed();
  }

  void SaveSettings() {
    ReadOptions();
    // Cleared before the copy, so that a later Cancel doesn't bring the mark back, and before
    // EnableClose(), which then disables the save button.
    Settings().Changed = false;
    state_.Saved = Settings();
    EnableClose(true);
  }

  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM) override {
    switch (message) {
      case WM_CLOSE: End(IDCANCEL); return TRUE;
      case kNotify: OnCaptureNotify(wParam); return TRUE;
      case WM_DESTROY: OnDestroy(); return FALSE;
      default: return FALSE;
    }
  }

  // A recording can end without the End button, by completion or by an error, and both lead to the
  // idle state as StopCapture() does.
  void OnCaptureNotify(WPARAM what) {
    if (!state_.Component) return;
    switch (what) {
      case ANN_CAPTURE_NOTIFY_STARTED: return ShowLight(IDI_LIGHT_BRIGHT_GREEN);
      case ANN_CAPTURE_NOTIFY_COMPLETE:
      case ANN_CAPTURE_NOTIFY_ERROR_ABORT: return Idle();
      case ANN_CAPTURE_NOTIFY_FRAMES: return ShowFrameCounts();
    }
  }

  // The preview window is owned by the dialog and ends with it; neither handle may be used again.
  void OnDestroy() {
    if (state_.Preview && IsWindow(state_.Preview)) DestroyWindow(state_.Preview);
    // The state lives on after the dialog, so a handle left here would be found by the next
    // opening.
    state_.Preview = nullptr;
    state_.Dialog = nullptr;
  }

  // Setting a control's text sends the notifications of a user's change.
  struct Quietly : zkann::Pinned {
    // The destructor sets false rather than the former value, so these scopes must not be nested:
    // the inner one would end the silence of the outer. The notifications are sent while the text
    // is being set, so they all fall within the scope.
    explicit Quietly(CaptureDialog& dialog) : Quiet{dialog.quiet_} { Quiet = true; }
    ~Quietly() { Quiet = false; }
    bool& Quiet;
  };

  CaptureState& state_;
  bool quiet_ = false;
};

LRESULT CALLBACK PreviewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return EnterLibrary(LRESULT{0}, [&]() -> LRESULT {
    if (message == WM_CREATE) {
      // This is the pointer that CreatePreviewWindow() passes as the last argument of
      // CreateWindowExW().
      auto* state = static_cast<CaptureState*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      state->Preview = window;
      if (state->Component) state->Component->Attach(window);
      return 0;
    }
    CaptureState* state = StateOf(window);
    if (state && message == WM_DESTROY) {
      // The component must let go of the window before the window is gone.
      if (state->Component) state->Component->Detach();
      // Cleared only if the state still means this window and not another one that has taken its
      // place.
      if (state->Preview == window) state->Preview = nullptr;
      // More messages follow WM_DESTROY, and they must no longer find the state.
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    if (state && message == ANN_MSG_CAPTURE_NOTIFY && state->Dialog) {
      SendMessageW(state->Dialog, CaptureDialog::kNotify, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
  });
}

}  // namespace

// Prepares the settings, runs the dialog and answers the chosen file. The state exists once
// AnnEnsureCaptureObject() has succeeded, which is why that comes first.
std::optional<std::wstring> AnnCaptureClip(HWND owner, AnnObjectRecord& automation) {
  if (!AnnEnsureCaptureObject(automation)) return std::nullopt;
  CaptureState& state = automation.Attachments.Get<CaptureState>();
  AnnCaptureSettings& settings = state.Settings;
  if (settings.File.empty()) settings.File = AnnAutoText(&automation, ANN_TEXT_CAPTURE_DEFAULT_FILE);
  // A count of -1 means that no device has been found yet. With two cameras the count becomes 2
  // and the first one is chosen; with none it stays -1, so the next opening looks again. Once set,
  // the user's choice is left alone.
  if (settings.VideoDeviceCount == -1) {
    const int count = static_cast<int>(state.Component->Names(CaptureList::VideoDevices).size());
    if (count != 0) settings.VideoDeviceCount = count, settings.VideoDevice = 0;
  }
  if (settings.AudioDeviceCount == -1) {
    const int count = static_cast<int>(state.Component->Names(CaptureList::AudioDevices).size());
    // Unlike video, sound starts without a device, and the user has to choose one.
    if (count != 0) settings.AudioDeviceCount = count, settings.AudioDevice = kNoSelection;
  }
  CaptureDialog dialog{automation};
  const INT_PTR ended = dialog.RunModal(owner, IDD_CAPTURE);
  // The devices stay chosen, but nothing shows or listens between two openings.
  if (automation.IsAlive() && state.Component) state.Component->SetPreview({.Enabled = false});
  // Covers Cancel, a missing component and an automation destroyed meanwhile. In the last case the
  // state is gone as well, so the file below must not be read.
  if (ended != IDOK || !automation.IsAlive()) return std::nullopt;
  return state.Settings.File;
}

}  // namespace zkann
