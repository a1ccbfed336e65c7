// The modal dialog in which a video object's clip plays.
#include "media/player_dialog.h"

#include <commctrl.h>

#include <array>
#include <cwchar>

#include "media_dialog_ids.h"
#include "model/library.h"
#include "picture_ids.h"
#include "platform/multimedia/player.h"
#include "ui/dialog.h"
#include "ui/dialog_layout.h"
#include "ui/work_area.h"

namespace zkann {
namespace {

constexpr UINT_PTR kBlinkTimer = 1;
constexpr UINT kBlinkMilliseconds = 100;

// The balance and volume in hundredths of a decibel, the speed in thousandths.
constexpr int kBalanceLimit = 5000;
constexpr int kQuietest = -4000;
constexpr int kFastest = 2000;
constexpr double kSpeedScale = 1000;
constexpr double kSlowestRate = 0.25;
constexpr int kPositionStep = 500;

struct IconButton {
  int Id;
  int Icon;
  AnnTextId Tip;
};

// In the order of their tab stops, which is the order in which the tips are added.
constexpr std::array kButtons{
    IconButton{IDC_PLAYER_PLAY, IDI_PLAY, ANN_TEXT_PLAYER_PLAY},
    IconButton{IDC_PLAYER_STOP, IDI_STOP, ANN_TEXT_PLAYER_STOP},
    IconButton{IDC_PLAYER_REWIND, IDI_REWIND, ANN_TEXT_PLAYER_REWIND},
    IconButton{IDC_PLAYER_FORWARD, IDI_FORWARD, ANN_TEXT_PLAYER_FORWARD},
    IconButton{IDC_PLAYER_NEXT_FRAME, IDI_NEXT_FRAME, ANN_TEXT_PLAYER_NEXT_FRAME},
    IconButton{IDC_PLAYER_PREVIOUS_FRAME, IDI_PREVIOUS_FRAME, ANN_TEXT_PLAYER_PREVIOUS_FRAME},
    IconButton{IDC_PLAYER_GO_TO_SELECTION_END, IDI_GO_TO_SELECTION_END,
               ANN_TEXT_PLAYER_GOTO_END_OF_SELECTION},
    IconButton{IDC_PLAYER_GO_TO_SELECTION_START, IDI_GO_TO_SELECTION_START,
               ANN_TEXT_PLAYER_GOTO_START_OF_SELECTION},
    IconButton{IDC_PLAYER_SET_SELECTION_START, IDI_SET_SELECTION_START,
               ANN_TEXT_PLAYER_SET_START_OF_SELECTION},
    IconButton{IDC_PLAYER_SET_SELECTION_END, IDI_SET_SELECTION_END, ANN_TEXT_PLAYER_SET_END_OF_SELECTION},
};

constexpr ControlText kTexts[] = {
    {kCaption, ANN_TEXT_PLAYER_TITLE},
    {IDC_PLAYER_BALANCE_LABEL, ANN_TEXT_PLAYER_BALANCE},
    {IDC_PLAYER_VOLUME_LABEL, ANN_TEXT_PLAYER_VOLUME},
    {IDC_PLAYER_SPEED_LABEL, ANN_TEXT_PLAYER_SPEED},
};

// The controls right of the frame, and those below it.
constexpr int kRightFirst = IDC_PLAYER_BUTTONS, kRightLast = IDC_PLAYER_SET_SELECTION_END;
constexpr int kBelowFirst = IDC_PLAYER_POSITION, kBelowLast = IDC_PLAYER_LIGHT;

// Icons from the library's own resources are shared, and stay until the library is unloaded.
SIZE FrameBorder() {
  return {
      GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXFIXEDFRAME) + GetSystemMetrics(SM_CXEDGE) + 1,
      GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYEDGE) + 1};
}

class PlayerDialog final : public Dialog {
 public:
  PlayerDialog(const std::wstring& file, AnnObjectRecord* automation) : Dialog(automation), file_{file} {}

  Status Result() const { return result_; }

 private:
  void OnInit() override {
    SetTexts(kTexts);
    if (file_.empty()) return Fail(ANN_ERR_MEDIA_FILE);
    {
      const WaitCursor waiting;
      player_ = Player::Open(file_, Item(IDC_PLAYER_VIDEO), Window());
    }
    if (!player_) return Fail(ANN_ERR_MEDIA_FILE);
    InitControls();
    for (const IconButton& button : kButtons) SetIconButton(button.Id, button.Icon, button.Tip, true);
    ShowState(ANN_PLAYER_STOPPED);
    blink_ = false;
    player_->Run();
    result_ = ANN_FAILURE;
  }

  void Fail(Status result) {
    result_ = result;
    End(IDCANCEL);
  }

  void InitControls() {
    if (const std::optional<SIZE> picture = player_->VideoSize()) player_->ShowVideo(Layout(*picture));
    player_->SetLevels(levels_);
    SetBar(IDC_PLAYER_BALANCE, -kBalanceLimit, kBalanceLimit, levels_.Balance);
    SetBar(IDC_PLAYER_VOLUME, kQuietest, 0, levels_.Volume);
    SetBar(IDC_PLAYER_SPEED, 0, kFastest, static_cast<int>(levels_.Rate * kSpeedScale));
    InitPositionBar();
    ShowTime(IDC_PLAYER_START_TIME, IDC_PLAYER_START_FRAME, {});
    ShowTime(IDC_PLAYER_END_TIME, IDC_PLAYER_END_FRAME, player_->End());
    SetTimer(Window(), kBlinkTimer, kBlinkMilliseconds, nullptr);
    tips_ = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, Window(), nullptr, LibraryModule(), nullptr);
  }

  // Negative limits don't fit the packed form of a range.
  void SetBar(int id, int least, int most, int position) const {
    Send(id, TBM_SETRANGEMIN, FALSE, least);
    Send(id, TBM_SETRANGEMAX, TRUE, most);
    Send(id, TBM_SETPOS, TRUE, position);
  }

  void InitPositionBar() {
    Send(IDC_PLAYER_POSITION, TBM_CLEARTICS, FALSE);
    Send(IDC_PLAYER_POSITION, TBM_SETRANGE, FALSE, MAKELPARAM(0, Player::kEndPosition));
    Send(IDC_PLAYER_POSITION, TBM_SETLINESIZE, 0, kPositionStep);
    Send(IDC_PLAYER_POSITION, TBM_SETPAGESIZE, 0, kPositionStep);
    Send(IDC_PLAYER_POSITION, TBM_SETSEL, FALSE, MAKELPARAM(0, Player::kEndPosition));
    Send(IDC_PLAYER_POSITION, TBM_SETTIC, 0, 0);
    Send(IDC_PLAYER_POSITION, TBM_SETTIC, 0, Player::kEndPosition);
    SetPosition(std::max(BarPosition(), 0), true);
  }

  // Answers the picture's size in the frame, which is smaller than the clip's when the screen is.
  SIZE Layout(SIZE picture) {
    const SIZE border = FrameBorder();
    RECT frame{};
    GetWindowRect(Item(IDC_PLAYER_VIDEO), &frame);
    MapWindowPoints(HWND_DESKTOP, Window(), reinterpret_cast<POINT*>(&frame), 2);
    const int roomX = frame.right - frame.left - 2 * border.cx;
    const int roomY = std::abs(frame.bottom - frame.top) - 2 * border.cy;
    int w = picture.cx, h = picture.cy;
    if (w <= roomX && h <= roomY) {
      const POINT at{frame.left + (roomX - w) / 2, frame.top + (roomY - h) / 2};
      MoveFrame({at.x - border.cx, at.y - border.cy, at.x + w + border.cx, at.y + h + border.cy});
      return picture;
    }
    ShrinkToWorkArea(w, h, roomX, roomY);
    const int dx = std::max(w - roomX, 0), dy = std::max(h - roomY, 0);
    GrowBy(dx, dy);
    if (dx > 0) {
      frame.right += dx;
    } else {
      frame.left += (roomX - w) / 2;
      frame.right -= (roomX - w + 1) / 2;
    }
    if (dy > 0) {
      frame.bottom += dy;
    } else {
      frame.top += (roomY - h) / 2;
      frame.bottom -= (roomY - h + 1) / 2;
    }
    MoveFrame(frame);
    return {frame.right - frame.left - 2 * border.cx, frame.bottom - frame.top - 2 * border.cy};
  }

  // Keeps the proportions of a picture that would make the dialog larger than the screen's work area.
  void ShrinkToWorkArea(int& w, int& h, int roomX, int roomY) const {
    RECT dialog{};
    GetWindowRect(Window(), &dialog);
    const RECT work = AnnWorkAreaOf(Window());
    const int spareX = work.right - work.left - (dialog.right - dialog.left);
    const int spareY = work.bottom - work.top - (dialog.bottom - dialog.top);
    if (w > roomX && spareX < w - roomX) {
      const int narrower = std::max(spareX, 0) + roomX;
      h = MulDiv(h, narrower, w);
      w = narrower;
    }
    if (h > roomY && spareY < h - roomY) {
      const int lower = std::max(spareY, 0) + roomY;
      w = MulDiv(w, lower, h);
      h = lower;
    }
  }

  // The controls right of the picture move right, those below it down and half as far right.
  void GrowBy(int dx, int dy) const {
    if (dx || dy) AnnGrowDlgItem(Window(), 0, dx, dy);
    for (int id = kRightFirst; dx > 0 && id <= kRightLast; ++id) AnnMoveDlgItem(Window(), id, dx, 0);
    for (int id = kBelowFirst; (dx > 0 || dy > 0) && id <= kBelowLast; ++id) {
      AnnMoveDlgItem(Window(), id, dx / 2, dy);
    }
  }

  void MoveFrame(const RECT& frame) const {
    SetWindowPos(Item(IDC_PLAYER_VIDEO), nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }

  void SetIconButton(int id, int icon, AnnTextId tip, bool add) {
    Send(id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(LoadSmallIcon(icon)));
    std::wstring text = AnnAutoText(Automation(), tip);
    TTTOOLINFOW tool{.cbSize = TTTOOLINFOW_V1_SIZE,
                     .uFlags = TTF_IDISHWND | TTF_SUBCLASS,
                     .hwnd = Window(),
                     .uId = reinterpret_cast<UINT_PTR>(Item(id)),
                     .lpszText = text.data()};
    SendMessageW(tips_, add ? TTM_ADDTOOLW : TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  }

  int BarPosition() const { return static_cast<int>(Send(IDC_PLAYER_POSITION, TBM_GETPOS)); }

  void SetPosition(int position, bool seek) {
    Send(IDC_PLAYER_POSITION, TBM_SETPOS, TRUE, position);
    if (seek) player_->Seek(position);
    ShowTime(IDC_PLAYER_CURRENT_TIME, IDC_PLAYER_CURRENT_FRAME, player_->Current());
  }

  void ShowTime(int timeEdit, int frameEdit, const ClipTime& time) const {
    const int seconds = static_cast<int>(time.Seconds);
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"%02d:%02d", seconds / 60, seconds % 60);
    SetText(timeEdit, text);
    SetText(frameEdit, std::to_wstring(time.Frame));
  }

  void ShowState(int state) {
    if (state < ANN_PLAYER_NOT_READY || state > ANN_PLAYER_RUNNING) return;
    SetPlayButton(state != ANN_PLAYER_RUNNING);
    Enable(IDC_PLAYER_PLAY, state != ANN_PLAYER_NOT_READY);
    Enable(IDC_PLAYER_STOP, state == ANN_PLAYER_PAUSED || state == ANN_PLAYER_RUNNING);
    EnableSeekButtons(state == ANN_PLAYER_STOPPED || state == ANN_PLAYER_PAUSED);
  }

  void SetPlayButton(bool showPlay) {
    SetIconButton(IDC_PLAYER_PLAY, showPlay ? IDI_PLAY : IDI_PAUSE,
                  showPlay ? ANN_TEXT_PLAYER_PLAY : ANN_TEXT_PLAYER_PAUSE, false);
    ShowLight(showPlay ? IDI_LIGHT_RED : IDI_LIGHT_DARK_GREEN);
  }

  void ShowLight(int icon) const {
    Send(IDC_PLAYER_LIGHT, STM_SETICON, reinterpret_cast<WPARAM>(LoadSmallIcon(icon)));
  }

  void EnableSeekButtons(bool enable) {
    for (const int id : {IDC_PLAYER_SET_SELECTION_START, IDC_PLAYER_SET_SELECTION_END,
                         IDC_PLAYER_GO_TO_SELECTION_START, IDC_PLAYER_GO_TO_SELECTION_END}) {
      Enable(id, enable);
    }
    const PlayerMoves moves = player_->PossibleMoves();
    Enable(IDC_PLAYER_REWIND, enable && moves.Rewind);
    Enable(IDC_PLAYER_FORWARD, enable && moves.Forward);
    Enable(IDC_PLAYER_PREVIOUS_FRAME, enable && moves.PreviousFrame);
    Enable(IDC_PLAYER_NEXT_FRAME, enable && moves.NextFrame);
  }

  void OnCommand(int id, int) override {
    if (!player_) return;
    switch (id) {
      case IDC_PLAYER_PLAY: player_->State() == ANN_PLAYER_RUNNING ? player_->Pause() : player_->Run(); break;
      case IDC_PLAYER_STOP: player_->Stop(); break;
      case IDC_PLAYER_REWIND: player_->Rewind(); break;
      case IDC_PLAYER_FORWARD: player_->FastForward(); break;
      case IDC_PLAYER_GO_TO_SELECTION_START:
        SetPosition(static_cast<int>(Send(IDC_PLAYER_POSITION, TBM_GETSELSTART)), true);
        break;
      case IDC_PLAYER_GO_TO_SELECTION_END:
        SetPosition(static_cast<int>(Send(IDC_PLAYER_POSITION, TBM_GETSELEND)), true);
        break;
      case IDC_PLAYER_PREVIOUS_FRAME: player_->PreviousFrame(); break;
      case IDC_PLAYER_NEXT_FRAME: player_->NextFrame(); break;
      case IDC_PLAYER_SET_SELECTION_START: player_->MarkSelectionStart(); break;
      case IDC_PLAYER_SET_SELECTION_END: player_->MarkSelectionEnd(); break;
      case IDOK:
      case IDCANCEL: End(id); break;
    }
  }

  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_HSCROLL:
      case WM_VSCROLL: OnScroll(GetDlgCtrlID(reinterpret_cast<HWND>(lParam))); return TRUE;
      case WM_TIMER: OnTimer(wParam); return TRUE;
      case ANN_MSG_PLAYER_NOTIFY: OnPlayerNotify(wParam, lParam); return TRUE;
      case WM_DESTROY: OnDestroy(); return FALSE;
      default: return FALSE;
    }
  }

  void OnScroll(int id) {
    if (!player_) return;
    const int position = static_cast<int>(Send(id, TBM_GETPOS));
    switch (id) {
      case IDC_PLAYER_POSITION: return SetPosition(position, true);
      case IDC_PLAYER_BALANCE: levels_.Balance = position; break;
      case IDC_PLAYER_VOLUME: levels_.Volume = position; break;
      case IDC_PLAYER_SPEED: levels_.Rate = std::max(position / kSpeedScale, kSlowestRate); break;
      default: return;
    }
    player_->SetLevels(levels_);
  }

  // The position comes from the player's notifications; the timer only makes the light blink.
  void OnTimer(WPARAM timer) {
    if (timer != kBlinkTimer || !player_ || player_->State() != ANN_PLAYER_RUNNING) return;
    blink_ = !blink_;
    ShowLight(blink_ ? IDI_LIGHT_BRIGHT_GREEN : IDI_LIGHT_DARK_GREEN);
  }

  void OnPlayerNotify(WPARAM what, LPARAM value) {
    if (!player_) return;
    switch (what) {
      case ANN_PLAYER_NOTIFY_STATE: return ShowState(LOWORD(value));
      case ANN_PLAYER_NOTIFY_POSITION: {
        SetPosition(static_cast<int>(value), false);
        const PlayerState state = player_->State();
        return EnableSeekButtons(state == ANN_PLAYER_STOPPED || state == ANN_PLAYER_PAUSED);
      }
      case ANN_PLAYER_NOTIFY_SELECTION: Send(IDC_PLAYER_POSITION, TBM_SETSEL, TRUE, value); return;
    }
  }

  // The picture's window is a child of the frame, and must be let go of before the frame goes.
  void OnDestroy() {
    KillTimer(Window(), kBlinkTimer);
    player_.reset();
    if (tips_) DestroyWindow(std::exchange(tips_, nullptr));
  }

  const std::wstring file_;
  Status result_ = ANN_ERR_NO_MEMORY;  // Until the dialog has shown the clip.
  bool blink_ = false;
  HWND tips_ = nullptr;
  PlayerLevels levels_;
  std::unique_ptr<Player> player_;
};

}  // namespace

Status AnnRunPlayerDialog(HWND owner, const std::wstring& file, const AnnObjectRecord* automation) {
  PlayerDialog dialog{file, const_cast<AnnObjectRecord*>(automation)};
  dialog.RunModal(owner, IDD_PLAYER);
  return dialog.Result();
}

}  // namespace zkann
