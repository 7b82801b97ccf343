/*
 * Keeps one notice per kind on a single process-wide board. Writers change a kind's slot and raise
 * the board's version only when the slot changes. Readers compare versions, then look the slot up.
 */
#include "platform/store/StoreNotices.h"

#include <algorithm>
#include <array>

namespace kg {

namespace {

struct Board {
  std::array<StoreNotices::Notice, StoreNotices::kKinds> notices;
  std::uint64_t version = 0;
};

Board& TheBoard() {
  static Board board;
  return board;
}

StoreNotices::Notice& Slot(StoreNotices::Kind kind) {
  return TheBoard().notices[static_cast<std::size_t>(kind)];
}

}  // namespace

void StoreNotices::Post(Kind kind, const std::string& detail) {
  Notice& notice = Slot(kind);
  if (std::find(notice.details.begin(), notice.details.end(), detail) != notice.details.end())
    return;
  ++notice.count;
  // With eight lines held, a ninth different one raises count to 9 and leaves details at 8; the
  // difference is the posts not kept.
  if (notice.details.size() < kMaxDetails) notice.details.push_back(detail);
  ++TheBoard().version;
}

void StoreNotices::Replace(Kind kind, const std::string& detail) {
  Notice& notice = Slot(kind);
  if (notice.count == 1 && notice.details.size() == 1 && notice.details[0] == detail) return;
  notice = Notice{{detail}, 1};
  ++TheBoard().version;
}

void StoreNotices::Clear(Kind kind) {
  Notice& notice = Slot(kind);
  if (notice.count == 0) return;
  notice = Notice{};
  ++TheBoard().version;
}

const StoreNotices::Notice* StoreNotices::Find(Kind kind) {
  const Notice& notice = Slot(kind);
  return notice.count == 0 ? nullptr : &notice;
}

std::uint64_t StoreNotices::Version() {
  return TheBoard().version;
}

void StoreNotices::Reset() {
  // Clearing slot by slot keeps the version rising; restarting it at 0 could match a number a
  // reader remembers and hide the change.
  for (int k = 0; k < kKinds; ++k) Clear(static_cast<Kind>(k));
}

}  // namespace kg
