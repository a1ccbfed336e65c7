// Plays a video or sound file inside a window, through DirectShow.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/kernel/gdi.h"
#include "platform/kernel/private_messages.h"

namespace zkann {

enum PlayerNotification : WPARAM {
  ANN_PLAYER_NOTIFY_STATE = 0,      // The PlayerState in the low word.
  ANN_PLAYER_NOTIFY_POSITION = 2,   // The position.
  ANN_PLAYER_NOTIFY_SELECTION = 3,  // The start in the low word, the end in the high word.
};

enum PlayerState { ANN_PLAYER_NOT_READY, ANN_PLAYER_STOPPED, ANN_PLAYER_PAUSED, ANN_PLAYER_RUNNING };

struct ClipTime {
  double Seconds = 0;
  int64_t Frame = 0;
};

struct PlayerMoves {
  bool Rewind = false;
  bool Forward = false;
  bool PreviousFrame = false;
  bool NextFrame = false;
};

// Volume and balance are in hundredths of a decibel.
struct PlayerLevels {
  int Volume = 0;
  int Balance = 0;
  double Rate = 1;
};

class Player : Pinned {
 public:
  // Positions run from 0 to this, whatever the length of the clip.
  static constexpr int kEndPosition = 10000;

  // The clip stopped at its start, all of it selected; null for a file that cannot be played. Destroy the
  // player before its frame.
  static std::unique_ptr<Player> Open(const std::wstring& file, HWND frame, HWND listener);
  virtual ~Player() = default;

  // Nothing for a clip without a picture.
  virtual std::optional<SIZE> VideoSize() const = 0;
  // Centres the picture in the frame.
  virtual void ShowVideo(SIZE size) = 0;
  virtual void SetLevels(const PlayerLevels& levels) = 0;

  virtual PlayerState State() const = 0;
  // Plays the selection, and stops at its end.
  virtual void Run() = 0;
  virtual void Pause() = 0;
  // Goes back to the start of the selection.
  virtual void Stop() = 0;

  virtual ClipTime Current() const = 0;
  virtual ClipTime End() const = 0;
  virtual PlayerMoves PossibleMoves() const = 0;
  virtual void Seek(int position) = 0;
  virtual void Rewind() = 0;
  virtual void FastForward() = 0;
  virtual void PreviousFrame() = 0;
  virtual void NextFrame() = 0;

  // A mark on the wrong side of the other one takes that one away.
  virtual void MarkSelectionStart() = 0;
  virtual void MarkSelectionEnd() = 0;
};

}  // namespace zkann
